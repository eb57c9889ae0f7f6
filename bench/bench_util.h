// What every benchmark shares: a clock, the median of repeated runs, and the line it prints
// (the operation, its time, the floor's time and their ratio).
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

// The median time in milliseconds of `runs` runs of work, each after `prepare`.
inline double medianMs(int runs, const std::function<void()>& work, const std::function<void()>& prepare = {}) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare) prepare();
        auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The median of measurements taken one by one.
inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline double slowest(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

inline void report(const char* operation, double ms, const char* floorName, double floorMs) {
    std::printf("%-44s %9.2f ms   floor (%s) %9.2f ms   ratio %5.2f\n", operation, ms, floorName, floorMs,
                floorMs > 0 ? ms / floorMs : 0.0);
    std::fflush(stdout);
}

// The same line, with the ratio the operation must stay within.
inline void reportGoal(const char* operation, double ms, const char* floorName, double floorMs, double goal) {
    const double ratio = floorMs > 0 ? ms / floorMs : 0.0;
    std::printf("%-44s %9.2f ms   floor (%s) %9.2f ms   ratio %5.2f   goal <= %.2f: %s\n", operation, ms, floorName, floorMs,
                ratio, goal, floorMs > 0 && ratio <= goal ? "met" : "MISSED");
    std::fflush(stdout);
}

// The same operation against a second floor, for what it is worth beside the first.
inline void reportAlso(const char* floorName, double ms, double floorMs) {
    std::printf("  against %s: %.2f ms, ratio %.2f\n", floorName, floorMs, floorMs > 0 ? ms / floorMs : 0.0);
    std::fflush(stdout);
}

// An operation with a limit in milliseconds rather than a ratio: allowedMs is the limit, which
// goal describes (a second in all, or a second beyond the floor).
inline void reportWithin(const char* operation, double ms, const char* floorName, double floorMs, double allowedMs,
                         const char* goal) {
    const double ratio = floorMs > 0 ? ms / floorMs : 0.0;
    std::printf("%-44s %9.2f ms   floor (%s) %9.2f ms   ratio %5.2f   goal %s (<= %.0f ms): %s\n", operation, ms, floorName,
                floorMs, ratio, goal, allowedMs, ms <= allowedMs ? "met" : "MISSED");
    std::fflush(stdout);
}

// Resident memory against its floor, in megabytes: the goal is the floor plus allowedMb.
inline void reportMemory(const char* what, std::size_t bytes, const char* floorName, std::size_t floorBytes, double allowedMb) {
    const double mb = static_cast<double>(bytes) / (1 << 20), floorMb = static_cast<double>(floorBytes) / (1 << 20);
    const double ratio = floorMb > 0 ? mb / floorMb : 0.0;
    std::printf("%-44s %9.1f MB   floor (%s) %9.1f MB   ratio %5.2f   goal <= %.2f (+%.0f MB): %s\n", what, mb, floorName, floorMb,
                ratio, floorMb > 0 ? (floorMb + allowedMb) / floorMb : 0.0, allowedMb,
                bytes > 0 && mb <= floorMb + allowedMb ? "met" : "MISSED");
    std::fflush(stdout);
}

}  // namespace bench
