// The application's loop: idle work belongs to the main loop alone, never to the nested loop
// of a modal box; closing the main form ends the loop at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/Errors.h"
#include "platform/system/Timers.h"
#include "support/FakeDialogs.h"

namespace {

std::vector<std::string> gLog;

class TSpot : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  void Dispatch(TMessage& m) override {
    if (m.Msg == CM_MOUSEENTER) return gLog.push_back("enter Spot");
    if (m.Msg == CM_MOUSELEAVE) return gLog.push_back("leave Spot");
    TGraphicControl::Dispatch(m);
  }
};

// A modal box stand-in: a nested event loop, as a real box runs, that ends after `open_ms`.
// While it is up the pointer moves onto `pointer_to`.
struct TNestedBox {
  int depth = 0;
  int deepest = 0;
  int open_ms = 60;
  TPoint pointer_to{};

  void RunModal() {
    ++depth;
    deepest = std::max(deepest, depth);
    gLog.push_back("box open");
    QEventLoop loop;
    TPoint to = pointer_to;
    QTimer::singleShot(10, &loop, [to] { QCursor::setPos(to.X, to.Y); });
    QTimer::singleShot(open_ms, &loop, &QEventLoop::quit);
    loop.exec();
    gLog.push_back("box closed");
    --depth;
  }
};

// Runs an event loop of the test's own, as the main loop, until `done` or two seconds pass.
void RunMainLoopUntil(const std::function<bool()>& done) {
  QEventLoop loop;
  QElapsedTimer clock;
  clock.start();
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done() || clock.elapsed() > 2000) loop.quit();
  });
  poll.start(5);
  loop.exec();
}

struct TModalCase {
  const char* where;
  // Starts the box; gets the box stand-in and a flag the idle handler raises on.
  std::function<void(TNestedBox& box, bool& raiseInIdle, platform::HWND& timer)> start;
};

void PrintTo(const TModalCase& c, std::ostream* os) { *os << c.where; }

class ModalLoops : public ::testing::TestWithParam<TModalCase> {};

TEST_P(ModalLoops, RunNoIdleWorkWhileTheBoxIsUp) {
  gLog.clear();
  SetCursorPos({0, 0});
  Application->Idle();
  TForm form(nullptr);
  form.SetPosition(TPosition::poDesigned);
  form.SetBounds(100, 100, 300, 200);
  auto* spot = new TSpot(&form);
  spot->SetParent(&form);
  spot->SetBounds(20, 20, 80, 60);
  form.Show();
  QApplication::processEvents();

  TNestedBox box;
  box.pointer_to = spot->ClientToScreen({30, 30});
  dialog_testing::TDialogsInPlace dialogs;
  // Boxes nested deeper than three are refused, so that a box re-entering itself cannot run away.
  dialogs->WhileOpen = [&box](const dialog_testing::TShownBox&) {
    if (box.depth < 3) box.RunModal();
  };
  int idleInsideBox = 0, idleCalls = 0;
  bool raiseInIdle = false;
  Application->SetOnIdle(TIdleEvent::FromFunction([&](TObject*, bool&) {
    ++idleCalls;
    if (box.depth > 0) ++idleInsideBox;
    if (raiseInIdle) {
      raiseInIdle = false;
      throw EInvalidOperation("idle failed");
    }
  }));
  platform::HWND timer = nullptr;
  GetParam().start(box, raiseInIdle, timer);

  RunMainLoopUntil([] { return !gLog.empty() && gLog.back() == "enter Spot"; });
  Application->SetOnIdle({});
  if (timer) platform::DeallocateHWnd(timer);
  EXPECT_EQ(box.deepest, 1);
  EXPECT_EQ(idleInsideBox, 0);
  EXPECT_GT(idleCalls, 0);
  // The pointer reached the spot while the box was up; the notice waits for the main loop.
  EXPECT_EQ(gLog, (std::vector<std::string>{"box open", "box closed", "enter Spot"}));
}

INSTANTIATE_TEST_SUITE_P(
    , ModalLoops,
    ::testing::Values(
        TModalCase{"IdleHandlersErrorBox", [](TNestedBox&, bool& raise, platform::HWND&) { raise = true; }},
        TModalCase{"MessageBoxOfATimerProcedure",
                   [](TNestedBox&, bool&, platform::HWND& timer) {
                     timer = platform::AllocateHWnd([&timer](TMessage& m) {
                       if (m.Msg != WM_TIMER) return;
                       platform::KillTimer(timer, 1);
                       Application->MessageBox("calibration", "Box", MB_OK);
                     });
                     platform::SetTimer(timer, 1, 5);
                   }},
        TModalCase{"ModalLoopOfATimerProcedure",
                   [](TNestedBox& box, bool&, platform::HWND& timer) {
                     timer = platform::AllocateHWnd([&timer, &box](TMessage& m) {
                       if (m.Msg != WM_TIMER) return;
                       platform::KillTimer(timer, 1);
                       box.RunModal();  // as a dialog's own exec would, outside the box service
                     });
                     platform::SetTimer(timer, 1, 5);
                   }}),
    [](const ::testing::TestParamInfo<TModalCase>& param) { return std::string(param.param.where); });

TEST(ApplicationLoop, RealErrorBoxOfAnIdleHandlerDoesNotRunTheHandlerAgain) {
  SetDialogService(nullptr);  // the window system's own message box
  int calls = 0, callsUnderBox = 0, boxesClosed = 0;
  Application->SetOnIdle(TIdleEvent::FromFunction([&](TObject*, bool&) {
    ++calls;
    if (QApplication::activeModalWidget()) ++callsUnderBox;
    if (calls == 1) throw EInvalidOperation("idle failed");
  }));
  QTimer closer;  // the user, closing the box a moment after it appears
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      box->close();
      ++boxesClosed;
    }
  });
  closer.start(50);
  RunMainLoopUntil([&] { return boxesClosed >= 1 && calls >= 2; });
  Application->SetOnIdle({});
  EXPECT_EQ(boxesClosed, 1);
  EXPECT_GE(calls, 2);  // the main loop goes on idling once the box is closed
  EXPECT_EQ(callsUnderBox, 0);
}

// Work left for the idle moment runs once, in the order given, and not at all once its owner
// is gone, also when an earlier task is what destroyed that owner.
TEST(ApplicationLoop, IdleTasksRunOnceUnlessTheirOwnerIsGone) {
  gLog.clear();
  auto* first = new TComponent(nullptr);
  auto* second = new TComponent(nullptr);
  auto* gone = new TComponent(nullptr);
  Application->WhenIdle(first, [&] {
    gLog.push_back("first");
    delete second;
  });
  Application->WhenIdle(second, [] { gLog.push_back("second"); });
  Application->WhenIdle(gone, [] { gLog.push_back("gone"); });
  Application->WhenIdle(first, [] { gLog.push_back("first again"); });
  delete gone;
  Application->Idle();
  Application->Idle();
  delete first;
  EXPECT_EQ(gLog, (std::vector<std::string>{"first", "first again"}));
}

// A form of the loop test that logs its close handling and its end.
class TClosingForm : public TForm {
 public:
  explicit TClosingForm(TComponent* owner) : TForm(owner) {
    SetPosition(TPosition::poDesigned);
    SetOnClose(TCloseEvent::FromFunction([this](TObject*, TCloseAction& action) {
      gLog.push_back("close " + Name());
      action = answer;
    }));
  }
  ~TClosingForm() override { gLog.push_back("destroyed " + Name()); }
  TCloseAction answer = TCloseAction::caHide;
};

TEST(ApplicationLoop, ClosingTheMainFormEndsTheProgramWithoutClosingTheOtherForms) {
  gLog.clear();
  TApplication* shared = Application;
  Application = new TApplication(nullptr);
  TClosingForm* main = nullptr;
  Application->CreateForm(main);
  main->SetName("Main");
  auto* other = new TClosingForm(main);
  other->SetName("Other");
  other->answer = TCloseAction::caNone;  // would refuse to close
  other->SetBounds(400, 0, 200, 100);
  other->Show();
  // The focus sits in a field of the main form: it leaves the field as the forms are destroyed.
  auto* field = new TEdit(main);
  field->SetParent(main);
  field->SetOnExit(TNotifyEvent::FromFunction([](TObject*) { gLog.push_back("exit field"); }));
  QTimer::singleShot(10, qApp, [field] { field->SetFocus(); });

  QTimer::singleShot(20, qApp, [main] { main->Close(); });
  bool stuck = false;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    stuck = true;
    QCoreApplication::exit(1);
  });
  watchdog.start(3000);
  Application->Run();
  watchdog.stop();

  EXPECT_FALSE(stuck);
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(other->Visible());
  EXPECT_EQ(gLog, (std::vector<std::string>{"close Main"}));
  // The other forms go with their owners.
  delete Application;
  Application = shared;
  EXPECT_EQ(gLog, (std::vector<std::string>{"close Main", "destroyed Main", "destroyed Other"}));
}

}  // namespace
