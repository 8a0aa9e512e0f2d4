// Sizes and memory figures shared by the benchmarks: the 1x, 4x and 16x scales and the process's resident memory.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

// The scales every sized benchmark runs at: 1 and 4, and 16 when the
// environment variable TESSARON_BENCH_16X is set (those runs take minutes).
inline void BenchScales(benchmark::internal::Benchmark* bench)
{
    bench->Arg(1)->Arg(4);
    if (std::getenv("TESSARON_BENCH_16X"))
        bench->Arg(16);
}

// A line "Key:   1234 kB" of /proc/self/status, in bytes; 0 when missing.
inline double BenchStatusBytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.compare(0, key.size(), key) == 0 && line.size() > key.size() && line[key.size()] == ':')
            return std::strtod(line.c_str() + key.size() + 1, nullptr) * 1024.0;
    }
    return 0.0;
}

inline double BenchResidentBytes()
{
    return BenchStatusBytes("VmRSS");
}
inline double BenchPeakBytes()
{
    return BenchStatusBytes("VmHWM");
}

// Starts a new peak: the kernel sets the high-water mark back to the current size.
inline void BenchResetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}
