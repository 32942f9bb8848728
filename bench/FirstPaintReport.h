// What a start-up probe prints at its first complete paint: the wall clock in nanoseconds, the
// peak resident memory in KB and the CPU time used so far (user and system, all threads) in
// microseconds, for bench/startup.sh to read.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWindow>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

// With VELA_STARTUP_STAGES set, the time of each stage since the first goes to standard error.
inline void Stage(const char* name) {
  static const auto start = std::chrono::steady_clock::now();
  if (!std::getenv("VELA_STARTUP_STAGES")) return;
  const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "%8.1f ms  %s\n", ms, name);
}

inline void ReportFirstPaint() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const long long cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec +
                        usage.ru_stime.tv_usec;
  std::printf("%lld %ld %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
              usage.ru_maxrss, cpu);
}

// Runs the event loop until `done()` holds right after a window has painted (an expose or an
// update request handled), then reports and ends the process at once: what the loop would do
// next, such as work that waits for the first paint, is not part of the start-up.
template <class Done>
[[noreturn]] void RunUntilPainted(Done done) {
  class Watch : public QObject {
   public:
    explicit Watch(Done d) : done_(std::move(d)) {}

   protected:
    bool eventFilter(QObject* object, QEvent* event) override {
      if (inside_ || !object->isWindowType() ||
          (event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest))
        return false;
      inside_ = true;
      const bool expose = event->type() == QEvent::Expose;
      Stage(expose ? "expose handled" : "update request handled");
      QCoreApplication::sendEvent(object, event);
      inside_ = false;
      Stage(expose ? "expose painted" : "update request painted");
      if (done_()) {
        ReportFirstPaint();
        std::fflush(stdout);
        std::_Exit(0);
      }
      return true;
    }

   private:
    Done done_;
    bool inside_ = false;
  };
  QCoreApplication::instance()->installEventFilter(new Watch(std::move(done)));
  for (;;) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
