// What a start-up probe prints at its first complete paint: the wall clock in nanoseconds, the
// peak resident memory in KB and the CPU time used so far (user and system, all threads) in
// microseconds, for bench/startup.sh to read.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

inline void ReportFirstPaint() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const long long cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec +
                        usage.ru_stime.tv_usec;
  std::printf("%lld %ld %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
              usage.ru_maxrss, cpu);
}
