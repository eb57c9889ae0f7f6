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

inline void report(const char* operation, double ms, const char* floorName, double floorMs) {
    std::printf("%-44s %9.2f ms   floor (%s) %9.2f ms   ratio %5.2f\n", operation, ms, floorName, floorMs,
                floorMs > 0 ? ms / floorMs : 0.0);
    std::fflush(stdout);
}

}  // namespace bench
