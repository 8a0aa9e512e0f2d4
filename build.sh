#!/usr/bin/env bash
# Installs what is missing, builds, and then starts the program or runs the tests.
#   bash build.sh run [diagram-file]   build and start Tessaron
#   bash build.sh test                 build and run every test (window tests under xvfb-run)
# Set TESSARON_SANITIZE=ON for an AddressSanitizer/UBSan build in build-asan/.
# The test command also builds the benchmarks, so that a change that breaks
# one is caught; TESSARON_BENCH=OFF leaves them out.
# Warnings are errors in both builds.
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-run}
if [ $# -gt 0 ]; then shift; fi

packages=(cmake g++ make git gdb clang-format libwxgtk3.2-dev libgtest-dev libgmock-dev libbenchmark-dev libuemf-dev libpng-dev emf2svg libwmf-bin file libpango1.0-dev pkg-config xvfb xauth openbox x11-utils openjdk-17-jdk-headless mono-mcs poppler-utils)

say() { printf '==> %s\n' "$*"; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        say "all packages present"
        return
    fi
    say "installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

build() {
    local dir=build sanitize=${TESSARON_SANITIZE:-OFF} bench=${TESSARON_BENCH:-$1}
    [ "$sanitize" = ON ] && dir=build-asan
    say "configuring in $dir"
    cmake -S . -B "$dir" -DTESSARON_SANITIZE="$sanitize" -DTESSARON_UNITY=ON -DTESSARON_WERROR=ON -DTESSARON_TESTS="$1" -DTESSARON_BENCH="$bench" >/dev/null
    say "building with $(nproc) jobs"
    cmake --build "$dir" --parallel "$(nproc)"
    BUILD_DIR=$dir
}

case "$mode" in
run)
    install_missing
    build OFF
    say "starting tessaron"
    exec "$BUILD_DIR/src/app/tessaron" "$@"
    ;;
test)
    install_missing
    build ON
    say "running the tests"
    cd "$BUILD_DIR"
    # A test process now and then never gets going on the shared display
    # under load (no output at all; not reproduced alone): such a run is
    # stopped after 5 minutes and started once more, so a stuck start does
    # not fail the run, while a test that fails still fails.
    xvfb-run -a ctest --output-on-failure --parallel "$(nproc)" --timeout 300 --repeat after-timeout:2
    ;;
*)
    echo "usage: bash build.sh run [diagram-file] | bash build.sh test" >&2
    exit 2
    ;;
esac
