// One keystroke in the card page's base-address field, from the key event to the switch block
// redrawn on the panel: the edit's change, the page's handler (parse, mask, feedback label,
// colour) and the paint of the dirty area. Keys alternate between deleting and typing the last
// digit of "3f0", so every keystroke moves switches (3F0 and 38).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>
#include <string>

#include "app/MainForm.h"
#include "platform/controls/StdCtrls.h"
#include "platform/qt/WidgetHandle.h"
#include "platform/system/Runtime.h"
#include "setupctrls/BaseAddress.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/Register.h"

namespace {

// Counts the paints that reach a widget.
class TPaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void Key(QLineEdit* edit, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(edit, &press);
  QApplication::sendEvent(edit, &release);
}

struct TPage {
  std::unique_ptr<TMainForm> form;
  QLineEdit* edit = nullptr;
  TPaintCounter counter;

  explicit TPage(bool shown) {
    RegisterSetupCtrls();
    form = std::make_unique<TMainForm>(nullptr);
    form->SetWindowState(TWindowState::wsNormal);
    form->BaseEdit->SetText("3f0");
    if (shown) {
      form->BasePanel->SetVisible(true);
      form->Show();
      QApplication::processEvents();
    }
    edit = static_cast<QLineEdit*>(form->BaseEdit->Handle()->Widget());
    edit->setCursorPosition(3);
    form->BasePanel->Handle()->Client()->installEventFilter(&counter);
  }
  ~TPage() {
    if (form->Visible()) form->Hide();
  }
  // Deletes or types the last digit; returns the switches' address it should leave.
  const char* Keystroke(bool type) {
    if (type) Key(edit, Qt::Key_0, "0");
    else Key(edit, Qt::Key_Backspace, QString());
    return type ? "3F0" : "38";
  }
};

void BM_BaseKeystrokeToSwitchesRedrawn(benchmark::State& state) {
  TPage page(true);
  bool type = false;
  int keystrokes = 0;
  const int paintsBefore = page.counter.paints;
  for (auto _ : state) {
    const char* expected = page.Keystroke(type);
    QApplication::processEvents();  // the invalidated area is painted
    type = !type;
    ++keystrokes;
    if (page.form->BaseBA->BaseAddressStr() != expected) {
      state.SkipWithError("the keystroke did not reach the switch block");
      break;
    }
  }
  state.counters["paints_per_key"] = keystrokes ? double(page.counter.paints - paintsBefore) / keystrokes : 0;
}
BENCHMARK(BM_BaseKeystrokeToSwitchesRedrawn)->Unit(benchmark::kMicrosecond);

// The same keystrokes with the panel hidden: the edit and the handler alone, nothing painted.
void BM_BaseKeystrokeHandlerOnly(benchmark::State& state) {
  TPage page(false);
  bool type = false;
  for (auto _ : state) {
    const char* expected = page.Keystroke(type);
    type = !type;
    if (page.form->BaseBA->BaseAddressStr() != expected) {
      state.SkipWithError("the keystroke did not reach the switch block");
      break;
    }
  }
}
BENCHMARK(BM_BaseKeystrokeHandlerOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::StartRuntime(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
