#!/usr/bin/env bash
# Installs what is missing, builds, and then starts the program or runs the tests.
#   bash build.sh run [diagram-file]   build and start Tessaron
#   bash build.sh test                 build and run every test (window tests under xvfb-run)
#   bash build.sh plain                build the CMake defaults (no batches) in build-plain/,
#                                      where a file that does not include what it uses fails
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

# The C++ sources that the commits of the three hours before the newest one
# (a working session's) changed, and those changed since: ';'-separated.
recent_sources() {
    git rev-parse --is-inside-work-tree >/dev/null 2>&1 || return 0
    local newest base
    newest=$(git log -1 --format=%ct 2>/dev/null) || return 0
    base=$(git rev-list -1 --first-parent --before=$((newest - 3 * 3600)) HEAD)
    {
        if [ -n "$base" ]; then
            git diff --name-only "$base" HEAD
        elif [ "$(git rev-parse --is-shallow-repository)" = false ]; then
            git ls-files # the whole history is recent
        fi
        git diff --name-only HEAD
        git ls-files --others --exclude-standard
    } | { grep -E '^(src|tests)/.*[.]cpp$' || true; } | sort -u | while read -r file; do
        if [ -f "$file" ]; then printf '%s;' "$PWD/$file"; fi
    done
}

# build <tests ON|OFF> [sources compiled alone]
build() {
    local dir=build sanitize=${TESSARON_SANITIZE:-OFF} bench=${TESSARON_BENCH:-$1} alone=${2:-}
    [ "$sanitize" = ON ] && dir=build-asan
    say "configuring in $dir"
    cmake -S . -B "$dir" -DTESSARON_SANITIZE="$sanitize" -DTESSARON_UNITY=ON -DTESSARON_WERROR=ON -DTESSARON_TESTS="$1" -DTESSARON_BENCH="$bench" "-DTESSARON_UNBATCHED=$alone" >/dev/null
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
    # The files changed lately are compiled alone, outside the batches, so
    # that one that does not include what it uses fails here as it would in
    # the default build (for a few CPU-seconds, where a second, unbatched
    # build would cost twice the build).
    alone=$(recent_sources)
    say "compiling $(printf '%s' "$alone" | tr -cd ';' | wc -c) recently changed sources alone"
    build ON "$alone"
    say "running the tests"
    cd "$BUILD_DIR"
    # A test run that hangs is stopped at its timeout and started once more,
    # so that a rare stall of the shared display does not fail the run while
    # a test that fails still fails. A window test's watchdog prints where
    # each thread of a stuck run stands before that (tests/support/TestWatchdog.h).
    status=0
    mkdir -p Testing
    xvfb-run -a ctest --output-on-failure --parallel "$(nproc)" --timeout 300 --repeat after-timeout:2 2>&1 |
        tee Testing/ctest-output.log || status=$?
    repeated=$(grep -E '[*]{3}Timeout' Testing/ctest-output.log | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .*/\1/' | paste -sd' ' || true)
    if [ -n "$repeated" ]; then
        say "timed out and started once more (their output is above): $repeated"
    fi
    exit "$status"
    ;;
plain)
    install_missing
    say "configuring the CMake defaults in build-plain"
    cmake -S . -B build-plain >/dev/null
    say "building with $(nproc) jobs"
    cmake --build build-plain --parallel "$(nproc)"
    ;;
*)
    echo "usage: bash build.sh run [diagram-file] | bash build.sh test | bash build.sh plain" >&2
    exit 2
    ;;
esac
