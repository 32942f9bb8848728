// From a circle's mouse-enter notice to its pop-up window's first complete paint on screen: the
// first showing (the window is built, the panel taken in) and later showings of the hidden
// window. Needs a display with a window manager: run it through tests/e2e/with-x.sh.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/system/Runtime.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/TwoJumper.h"

namespace {

constexpr const char* kCaption = "Termination Load";

// Every iteration's time in milliseconds, by benchmark, for the medians and spreads printed at
// the end: one slow iteration on a shared machine moves a mean, not a median.
std::map<std::string, std::vector<double>>& Samples() {
  static std::map<std::string, std::vector<double>> samples;
  return samples;
}

void Record(benchmark::State& state, const char* name, double seconds) {
  state.SetIterationTime(seconds);
  Samples()[name].push_back(seconds * 1000);
}

// The value below which the given share of the sorted samples lies (nearest rank).
double Quantile(std::vector<double> v, double share) {
  std::sort(v.begin(), v.end());
  const auto rank = static_cast<std::size_t>(share * static_cast<double>(v.size() - 1) + 0.5);
  return v[rank];
}

void PrintSummary() {
  const auto& s = Samples();
  std::printf("\nfrom the mouse-enter notice (the floor: from show()) to the end of the first paint, ms:\n");
  std::printf("  %-36s %8s %8s %8s %8s %8s\n", "", "median", "p25", "p75", "min", "max");
  for (const char* name : {"first showing", "later showing", "bare tool window", "first showing: call",
                           "first showing: call to expose", "first showing: expose to painted",
                           "bare tool window: call", "bare tool window: call to expose",
                           "bare tool window: expose to painted"}) {
    auto it = s.find(name);
    if (it == s.end() || it->second.empty()) continue;
    const auto& v = it->second;
    std::printf("  %-36s %8.2f %8.2f %8.2f %8.2f %8.2f\n", name, Quantile(v, 0.5), Quantile(v, 0.25), Quantile(v, 0.75),
                Quantile(v, 0), Quantile(v, 1));
  }
  auto first = s.find("first showing"), floor = s.find("bare tool window");
  if (first != s.end() && floor != s.end() && !first->second.empty() && !floor->second.empty())
    std::printf("  first showing / bare tool window (taken in turns), ratio of medians: %.2f\n",
                Quantile(first->second, 0.5) / Quantile(floor->second, 0.5));
}

// Notes when the window system's request to paint the pop-up window (an expose or an update
// request) has been handled, with every paint it brought: the end of its first paint.
class TPaintWatch : public QObject {
 public:
  bool painted = false;
  std::chrono::steady_clock::time_point painted_at;
  // When the window system's first expose of the window came in: the rest is its paint.
  std::chrono::steady_clock::time_point exposed_at;

  void Reset() {
    painted = false;
    exposed_ = false;
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      auto* widget = qobject_cast<QWidget*>(object);
      if (widget && widget->window()->windowTitle() == kCaption) paint_seen_ = true;
      return false;
    }
    if (inside_ || !object->isWindowType() ||
        (event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest))
      return false;
    if (!exposed_ && event->type() == QEvent::Expose && static_cast<QWindow*>(object)->title() == kCaption) {
      exposed_ = true;
      exposed_at = std::chrono::steady_clock::now();
    }
    inside_ = true;
    QCoreApplication::sendEvent(object, event);
    inside_ = false;
    if (paint_seen_ && !painted) {
      painted = true;
      painted_at = std::chrono::steady_clock::now();
    }
    paint_seen_ = false;
    return true;
  }

 private:
  bool exposed_ = false;
  bool inside_ = false;
  bool paint_seen_ = false;
};

// The times of one showing, in seconds from the notice (the floor: from show()): when that call
// returned (the window built, shown and activated), when the window system's expose came in
// (until then, the window manager's part), and when the first paint ended.
struct TShowing {
  double returned, exposed, painted;

  // Runs `call` (the notice, or show()), then the loop until the window has painted.
  static TShowing Of(TPaintWatch& watch, const std::function<void()>& call) {
    watch.Reset();
    const auto start = std::chrono::steady_clock::now();
    call();
    const auto returned = std::chrono::steady_clock::now();
    while (!watch.painted) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    auto seconds = [start](std::chrono::steady_clock::time_point t) {
      return std::chrono::duration<double>(t - start).count();
    };
    return {seconds(returned), seconds(watch.exposed_at), seconds(watch.painted_at)};
  }
  // Keeps the three parts among the samples, under the name's parts.
  void RecordParts(const std::string& name) const {
    Samples()[name + ": call"].push_back(returned * 1000);
    Samples()[name + ": call to expose"].push_back((exposed - returned) * 1000);
    Samples()[name + ": expose to painted"].push_back((painted - exposed) * 1000);
  }
};

// A shown main window with the photograph, one circle and its panel (a list and a jumper).
struct TPage {
  TPage() {
    // The pointer rests outside every window: the mouse tracker, which runs at each idle moment,
    // would otherwise send notices of its own for whatever lies under it (a pop-up window that
    // comes up there included) while the notice under test is measured.
    QCursor::setPos(0, 0);
    form = std::make_unique<TForm>(nullptr);
    form->SetCaption("Setup");
    form->SetPosition(TPosition::poDesigned);
    form->SetBounds(100, 100, 831, 645);
    auto* image = new TBoardImage(form.get());
    image->SetParent(form.get());
    image->SetAutoSize(false);
    image->SetStretch(true);
    image->SetBounds(166, 122, 600, 221);
    image->Picture().SetGraphic(std::make_unique<TBitmap>(599, 221));
    auto* panel = new TRadioPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(28, 25, 244, 72);
    auto* box = new TComboBox(form.get());
    box->SetParent(panel);
    box->SetBounds(13, 28, 156, 21);
    box->Items().Assign(std::vector<std::string>{"None", "120 Ohm TRx+ to TRx-"});
    auto* jumper = new TTwoJumper(form.get());
    jumper->SetParent(panel);
    jumper->SetBounds(187, 23, 18, 34);
    TStringList lines;
    lines.Add("Set the termination load jumpers for any port that is the terminal port on an RS-485 line.");
    panel->SetLines(lines);
    circle = new TBoardHighlight(form.get());
    circle->SetParent(image);
    circle->SetBounds(420, 120, 47, 59);
    circle->SetTitle("Termination &Load");
    circle->SetRadioPanel(panel);
    form->Show();
    // The page's own first paint is not part of what is measured, nor is the idle moment that
    // follows it, which a pointer coming to a circle finds over. A pointer comes to a page that
    // the window manager has put on the screen and activated, which it does in its own time: a
    // count of passes through the loop may be over before that, and leave the page's mapping,
    // first paint and activation to the measurement.
    WaitUntil([this] { return circle->FirstPaintDone() && form->Active(); });
    Settle();
  }
  // Runs the loop, waiting for events, until the condition holds (10 s at most).
  static void WaitUntil(const std::function<bool()>& done) {
    QTimer tick;  // looks again now and then, also when nothing comes
    tick.start(10);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) {
        std::fprintf(stderr, "the page was not painted and active within 10 s\n");
        return;
      }
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
  }
  // Runs the loop until nothing is left, then lets it reach its idle moment once: the loop
  // reaches it only when it would wait, which processEvents() alone never does.
  static void Settle() {
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    QTimer::singleShot(0, qApp, [] {});
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
  }
  // Enter, then run the loop until the window has painted. Out of line, so that a profiler can
  // count exactly this (valgrind's --toggle-collect='*EnterUntilPainted*').
  [[gnu::noinline]] TShowing EnterUntilPainted(TPaintWatch& watch) {
    return TShowing::Of(watch, [this] { circle->Perform(CM_MOUSEENTER, 0, 0); });
  }
  std::unique_ptr<TForm> form;
  TBoardHighlight* circle = nullptr;
};

TPaintWatch& Watch() {
  static TPaintWatch* watch = [] {
    auto* w = new TPaintWatch;
    qApp->installEventFilter(w);
    return w;
  }();
  return *watch;
}

// The floor under the same display and load: a bare tool window of the same size, from show()
// to its first paint, with nothing of ours in it.
TShowing BareToolWindow() {
  class TBare : public QWidget {
   public:
    TBare() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint) { setWindowTitle(kCaption); }
  };
  auto bare = std::make_unique<TBare>();
  bare->setGeometry(200, 200, 217, 331);
  const TShowing showing = TShowing::Of(Watch(), [&] { bare->show(); });
  bare.reset();
  TPage::Settle();
  return showing;
}

// Each iteration also measures the floor once, between two first showings, so that the ratio's
// two sides take turns under the same load.
void BM_FirstShowing(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto page = std::make_unique<TPage>();
    state.ResumeTiming();
    const TShowing first = page->EnterUntilPainted(Watch());
    Record(state, "first showing", first.painted);
    first.RecordParts("first showing");
    state.PauseTiming();
    page.reset();
    TPage::Settle();
    const TShowing bare = BareToolWindow();
    Samples()["bare tool window"].push_back(bare.painted * 1000);
    bare.RecordParts("bare tool window");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstShowing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LaterShowing(benchmark::State& state) {
  TPage page;
  page.EnterUntilPainted(Watch());
  for (auto _ : state) {
    page.circle->Popup()->Close();
    TPage::Settle();
    Record(state, "later showing", page.EnterUntilPainted(Watch()).painted);
  }
}
BENCHMARK(BM_LaterShowing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_BareToolWindowFloor(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(BareToolWindow().painted);
}
BENCHMARK(BM_BareToolWindowFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  platform::StartRuntime(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
