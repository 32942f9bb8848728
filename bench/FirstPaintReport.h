// What a start-up probe prints at its first complete paint: the wall clock in nanoseconds and
// the peak resident memory in KB, for bench/startup.sh to read.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

inline void ReportFirstPaint() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%lld %ld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
              usage.ru_maxrss);
}
