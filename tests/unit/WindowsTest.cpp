// The window half of the platform: idle-time mouse tracking, activation, closing, sizes,
// combo boxes, timers, menus and libraries.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/system/Library.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/system/Timers.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/WidgetHandle.h"
#include "support/FakeDialogs.h"

namespace {

std::vector<std::string> gLog;

// A window-less control that logs the mouse notices it gets.
class TProbe : public TGraphicControl {
 public:
  explicit TProbe(TComponent* owner, const std::string& name, bool handles = true)
      : TGraphicControl(owner), handles_(handles) {
    SetName(name);
  }
  void Dispatch(TMessage& m) override {
    if (handles_ && (m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE)) {
      gLog.push_back((m.Msg == CM_MOUSEENTER ? "enter " : "leave ") + Name());
      return;
    }
    TGraphicControl::Dispatch(m);
  }

 private:
  bool handles_;
};

// A form that logs activation notices and what reaches it.
class TLogForm : public TForm {
 public:
  explicit TLogForm(const std::string& name) : TForm(nullptr) {
    SetName(name);
    SetBorderStyle(TFormBorderStyle::bsSizeable);
    SetPosition(TPosition::poDesigned);
  }
  void Dispatch(TMessage& m) override {
    if (m.Msg == WM_ACTIVATE) gLog.push_back(Name() + (m.WParam == WA_INACTIVE ? " inactive" : " active"));
    if (m.Msg == CM_MOUSEENTER) gLog.push_back("enter " + Name());
    if (m.Msg == CM_MOUSELEAVE) gLog.push_back("leave " + Name());
    TForm::Dispatch(m);
  }
};

void MoveCursorTo(TControl* control, int x, int y) {
  TPoint p = control->ClientToScreen({x, y});
  SetCursorPos(p);
  QApplication::processEvents();
  Application->Idle();
}

class Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog.clear();
    SetCursorPos({0, 0});
    Application->Idle();
  }
};

TEST_F(Windows, TrackerSendsLeaveThenEnterToTheTopmostVisibleControl) {
  TLogForm form("Form");
  form.SetBounds(100, 100, 300, 200);
  auto* below = new TProbe(&form, "Below");
  below->SetParent(&form);
  below->SetBounds(10, 10, 100, 100);
  auto* above = new TProbe(&form, "Above");
  above->SetParent(&form);
  above->SetBounds(50, 50, 100, 100);
  auto* hidden = new TProbe(&form, "Hidden");
  hidden->SetParent(&form);
  hidden->SetBounds(0, 0, 300, 200);
  hidden->SetVisible(false);
  form.Show();
  QApplication::processEvents();
  gLog.clear();

  MoveCursorTo(&form, 20, 20);   // only Below
  MoveCursorTo(&form, 60, 60);   // both: Above is on top
  MoveCursorTo(&form, 61, 61);   // same control: nothing
  below->BringToFront();
  MoveCursorTo(&form, 62, 62);   // Below is on top now
  MoveCursorTo(&form, 250, 150); // the form itself: the notice passes to the form
  EXPECT_EQ(gLog, (std::vector<std::string>{"enter Below", "leave Below", "enter Above", "leave Above",
                                            "enter Below", "leave Below", "enter Form"}));
}

TEST_F(Windows, ControlHoldingTheCaptureKeepsTheMouse) {
  TLogForm form("Form");
  form.SetBounds(100, 100, 300, 200);
  auto* a = new TProbe(&form, "A");
  a->SetParent(&form);
  a->SetBounds(10, 10, 50, 50);
  auto* b = new TProbe(&form, "B");
  b->SetParent(&form);
  b->SetBounds(100, 10, 50, 50);
  form.Show();
  gLog.clear();
  MoveCursorTo(&form, 20, 20);
  a->SetMouseCapture(true);
  MoveCursorTo(&form, 120, 20);
  a->SetMouseCapture(false);
  MoveCursorTo(&form, 121, 20);
  EXPECT_EQ(gLog, (std::vector<std::string>{"enter A", "leave A", "enter B"}));
}

TEST_F(Windows, MovingFromAControlIntoAnotherFormLeavesThenEnters) {
  TLogForm first("First"), second("Second");
  first.SetBounds(0, 0, 200, 150);
  second.SetBounds(400, 0, 200, 150);
  auto* a = new TProbe(&first, "A");
  a->SetParent(&first);
  a->SetBounds(0, 0, 50, 50);
  auto* b = new TProbe(&second, "B");
  b->SetParent(&second);
  b->SetBounds(0, 0, 50, 50);
  first.Show();
  second.Show();
  QApplication::processEvents();
  MoveCursorTo(&first, 10, 10);
  gLog.clear();
  MoveCursorTo(&second, 10, 10);
  EXPECT_EQ(gLog, (std::vector<std::string>{"leave A", "enter B"}));
}

TEST_F(Windows, NoControlIsUnderAWindowThatIsNotOneOfOurForms) {
  TLogForm form("Form");
  form.SetBounds(100, 100, 300, 200);
  auto* spot = new TProbe(&form, "Spot");
  spot->SetParent(&form);
  spot->SetBounds(10, 10, 100, 100);
  auto* combo = new TComboBox(&form);
  combo->SetParent(&form);
  combo->SetBounds(150, 10, 100, 21);
  combo->Items().Assign(std::vector<std::string>{"None", "IRQ2", "IRQ3"});
  form.Show();
  QApplication::processEvents();
  QWidget* formWindow = form.Handle()->Widget();
  auto* qbox = static_cast<QComboBox*>(combo->Handle()->Widget());
  struct TCase {
    const char* what;
    std::function<QWidget*()> open;  // shows the window and gives the widget the pointer goes onto
    std::function<void(QWidget*)> close;
  };
  const TCase cases[] = {
      {"a menu's pop-up",
       [&] {
         auto* menu = new QMenu(formWindow);  // as the menu bar's menus are
         menu->addAction("Termination &Load");
         menu->popup(QPoint(650, 450));
         return static_cast<QWidget*>(menu);
       },
       [](QWidget* w) { delete w; }},
      {"a combo box's list",
       [&] {
         qbox->showPopup();
         return static_cast<QWidget*>(qbox->view());
       },
       [&](QWidget*) { qbox->hidePopup(); }},
      {"a window of another kind",
       [&] {
         auto* other = new QWidget(formWindow, Qt::Window);
         other->setGeometry(650, 450, 120, 80);
         other->show();
         return other;
       },
       [](QWidget* w) { delete w; }},
  };
  for (const TCase& c : cases) {
    MoveCursorTo(&form, 20, 20);
    ASSERT_EQ(MouseControl(), spot) << c.what;
    gLog.clear();
    QWidget* target = c.open();
    QApplication::processEvents();
    SetCursorPos({target->mapToGlobal(target->rect().center()).x(), target->mapToGlobal(target->rect().center()).y()});
    QApplication::processEvents();
    Application->Idle();
    EXPECT_EQ(MouseControl(), nullptr) << c.what;
    std::vector<std::string> notices;
    for (const std::string& line : gLog)
      if (line.rfind("enter", 0) == 0 || line.rfind("leave", 0) == 0) notices.push_back(line);
    EXPECT_EQ(notices, std::vector<std::string>{"leave Spot"}) << c.what;
    c.close(target);
    QApplication::processEvents();
  }
}

TEST_F(Windows, NoticeThatAControlDoesNotHandleGoesToItsParent) {
  TLogForm form("Form");
  auto* plain = new TProbe(&form, "Plain", false);
  plain->SetParent(&form);
  plain->Perform(CM_MOUSEENTER, 0, 0);
  plain->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(gLog, (std::vector<std::string>{"enter Form", "leave Form"}));
}

TEST_F(Windows, ActivationIsDeliveredInsideShowOncePerChange) {
  TLogForm main("Main"), popup("Popup");
  main.Show();
  EXPECT_EQ(gLog, (std::vector<std::string>{"Main active"}));
  gLog.clear();
  popup.Show();
  // Delivered synchronously: the old form first, then the new one.
  EXPECT_EQ(gLog, (std::vector<std::string>{"Main inactive", "Popup active"}));
  gLog.clear();
  // The window system's later reports of the same change are not delivered again.
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    QTest::qWait(10);
  }
  EXPECT_EQ(gLog, std::vector<std::string>{});
  popup.Show();  // already visible and active: nothing changes
  EXPECT_EQ(gLog, std::vector<std::string>{});
  popup.Hide();
  EXPECT_EQ(gLog, (std::vector<std::string>{"Popup inactive", "Main active"}));
}

// The window system's reports of the focus window, as it would send them.
void WindowSystemReports(TForm* form) {
  emit qApp->focusWindowChanged(form ? form->Handle()->Widget()->windowHandle() : nullptr);
}

TEST_F(Windows, WindowSystemReportsChangeTheActiveFormWhenTheyDisagreeWithIt) {
  TLogForm main("Main"), popup("Popup"), hidden("Hidden");
  popup.SetBounds(400, 0, 200, 150);
  hidden.Show();
  hidden.Hide();
  main.Show();
  popup.Show();
  for (int i = 0; i < 5; ++i) QTest::qWait(10);  // the reports of our own changes come and go
  ASSERT_TRUE(popup.Active());
  gLog.clear();
  WindowSystemReports(nullptr);  // another program got the focus
  EXPECT_EQ(gLog, std::vector<std::string>{"Popup inactive"});
  EXPECT_EQ(Screen->ActiveForm(), nullptr);
  WindowSystemReports(nullptr);
  WindowSystemReports(&hidden);  // a hidden form cannot have the focus
  EXPECT_EQ(gLog, std::vector<std::string>{"Popup inactive"});
  WindowSystemReports(&popup);  // back in our program
  WindowSystemReports(&popup);
  WindowSystemReports(&main);  // the user clicked the main window
  EXPECT_EQ(gLog, (std::vector<std::string>{"Popup inactive", "Popup active", "Popup inactive", "Main active"}));
}

TEST_F(Windows, ReportsOfStatesPassedThroughInsideOurOwnShowAndHideAreNotDelivered) {
  TLogForm main("Main"), p1("P1");
  p1.SetBounds(400, 0, 200, 150);
  main.Show();
  for (int i = 0; i < 5; ++i) QTest::qWait(10);
  gLog.clear();
  // In one pass: shown and hidden again, as the pointer crossing a circle does.
  p1.Show();
  p1.Hide();
  EXPECT_EQ(gLog, (std::vector<std::string>{"Main inactive", "P1 active", "P1 inactive", "Main active"}));
  gLog.clear();
  // The window system catches up: the focus passes through nothing and the hidden window.
  WindowSystemReports(nullptr);
  WindowSystemReports(&p1);
  for (int i = 0; i < 40; ++i) QTest::qWait(10);
  EXPECT_EQ(gLog, std::vector<std::string>{});
  EXPECT_TRUE(main.Active());
}

TEST_F(Windows, CloseRunsOnCloseAndHides) {
  struct THandler {
    TCloseAction answer = TCloseAction::caHide;
    int calls = 0;
    void OnClose(TObject*, TCloseAction& action) {
      ++calls;
      action = answer;
    }
  } handler;
  TLogForm form("Form");
  form.SetOnClose(TCloseEvent::Of<&THandler::OnClose>(&handler));
  form.Show();
  handler.answer = TCloseAction::caNone;
  form.Close();
  EXPECT_TRUE(form.Visible());
  handler.answer = TCloseAction::caHide;
  form.Close();
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(handler.calls, 2);
  // The window's own close box goes the same way.
  form.Show();
  form.Handle()->Widget()->close();
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(handler.calls, 3);
}

TEST_F(Windows, CloseWithCaFreeFreesTheFormOnceTheCloseHandlingHasReturned) {
  struct TCase {
    const char* how;
    bool fromOwnButton;  // closed by a click handler running on the form
    bool ownerFirst;     // the owner is destroyed before the program gets back to its loop
  };
  for (TCase c : {TCase{"by code", false, false}, TCase{"by its own button", true, false},
                  TCase{"owner destroyed first", false, true}}) {
    struct TFreeForm : TLogForm {
      TFreeForm(bool* gone) : TLogForm("Free"), gone_(gone) {}
      ~TFreeForm() override { *gone_ = true; }
      bool* gone_;
    };
    bool gone = false;
    auto* owner = new TComponent(nullptr);
    auto* form = new TFreeForm(&gone);
    owner->InsertComponent(form);
    form->SetOnClose(TCloseEvent::FromFunction([](TObject*, TCloseAction& a) { a = TCloseAction::caFree; }));
    auto* done = new TButton(form);
    done->SetParent(form);
    std::string afterClose;
    done->SetOnClick(TNotifyEvent::FromFunction([&](TObject* sender) {
      form->Close();
      // The handler goes on using its form and its button after the close.
      afterClose = form->Name() + "." + static_cast<TButton*>(sender)->Caption();
    }));
    done->SetCaption("Done");
    int forms = Screen->FormCount();
    form->Show();
    if (c.fromOwnButton) {
      done->Click();
    } else {
      form->Close();
    }
    EXPECT_FALSE(form->Visible()) << c.how;
    EXPECT_FALSE(gone) << c.how;
    if (c.fromOwnButton) {
      EXPECT_EQ(afterClose, "Free.Done");
    }
    if (c.ownerFirst) {
      delete owner;
      owner = nullptr;
      EXPECT_TRUE(gone) << c.how;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone) << c.how;
    EXPECT_EQ(Screen->FormCount(), forms - 1) << c.how;
    delete owner;
  }
}

TEST_F(Windows, OuterSizeIsClientSizePlusTheFrameOfTheBorderStyle) {
  TLogForm form("Form");
  form.SetBorderStyle(TFormBorderStyle::bsSizeToolWin);
  form.SetClientWidth(194);
  form.SetClientHeight(100);
  TFormFrame frame = FrameOf(TFormBorderStyle::bsSizeToolWin);
  EXPECT_EQ(form.Width(), 194 + 2 * frame.Border);
  EXPECT_EQ(form.Height(), 100 + frame.Caption + frame.Border);
  // A menu bar takes its room from the client area; the outer size stays.
  TMainMenu menu(&form);
  form.SetMenu(&menu);
  EXPECT_EQ(form.Height(), 100 + frame.Caption + frame.Border);
  EXPECT_EQ(form.ClientHeight(), 100 - kMenuBarHeight);
  form.SetClientHeight(100);
  EXPECT_EQ(form.Height(), 100 + frame.Caption + frame.Border + kMenuBarHeight);
  // Changing the border style keeps the client size.
  form.SetBorderStyle(TFormBorderStyle::bsSingle);
  EXPECT_EQ(form.ClientWidth(), 194);
  EXPECT_EQ(form.ClientHeight(), 100);
  // Minimum sizes hold for code and for the window system alike.
  TSizeConstraints limits;
  limits.MinWidth = form.Width();
  limits.MinHeight = form.Height();
  form.SetConstraints(limits);
  form.SetBounds(form.Left(), form.Top(), 50, 50);
  EXPECT_EQ(form.Width(), limits.MinWidth);
  EXPECT_EQ(form.Height(), limits.MinHeight);
  QWidget* window = form.Handle()->Widget();
  EXPECT_EQ(window->minimumWidth(), limits.MinWidth - 2 * FrameOf(TFormBorderStyle::bsSingle).Border);
}

TEST_F(Windows, ShownFormFollowsSizeAndPlaceSetFromCode) {
  TLogForm form("Form");
  form.Show();
  QWidget* window = form.Handle()->Widget();
  form.SetClientWidth(305);
  form.SetClientHeight(122);
  EXPECT_EQ(window->size(), QSize(305, 122));
  const int x = window->x(), left = form.Left();
  form.SetLeft(left + 30);
  QApplication::processEvents();
  EXPECT_EQ(window->x(), x + 30);
  EXPECT_EQ(form.Left(), left + 30);
  EXPECT_EQ(form.ClientWidth(), 305) << "the window system's report of the change changes nothing";
  EXPECT_EQ(form.ClientHeight(), 122);
}

// A window the window manager minimised or maximised comes back in the state its form asks for
// when the form is shown again or brought to the front: a raise alone leaves it iconified, and a
// hidden one would reopen as it was left.
TEST_F(Windows, ShowingOrBringingToFrontRestoresTheFormsWindowState) {
  const struct {
    const char* what;
    TWindowState wanted;
    Qt::WindowState userState;
    bool hiddenBetween;
    Qt::WindowStates expected;
  } cases[] = {
      {"minimised, brought to the front", TWindowState::wsNormal, Qt::WindowMinimized, false, Qt::WindowNoState},
      {"maximised, brought to the front", TWindowState::wsNormal, Qt::WindowMaximized, false, Qt::WindowNoState},
      {"minimised, closed and shown again", TWindowState::wsNormal, Qt::WindowMinimized, true, Qt::WindowNoState},
      {"maximised, closed and shown again", TWindowState::wsNormal, Qt::WindowMaximized, true, Qt::WindowNoState},
      {"a maximised form minimised, brought to the front", TWindowState::wsMaximized, Qt::WindowMinimized, false,
       Qt::WindowMaximized},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TLogForm form("Form");
    form.SetBorderStyle(TFormBorderStyle::bsSizeToolWin);
    form.SetBounds(100, 120, 240, 160);
    form.SetWindowState(c.wanted);
    form.Show();
    QWidget* window = static_cast<TFormHandle*>(form.Handle())->Window();
    const TRect bounds = form.BoundsRect();
    window->windowHandle()->setWindowStates(c.userState);  // as the window manager reports it
    QApplication::processEvents();
    ASSERT_TRUE(window->windowState() & c.userState);
    if (c.hiddenBetween) form.Close();
    form.Show();
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen),
              c.expected);
    // A minimised window keeps its place; a maximised one may report its size before its state.
    if (c.userState == Qt::WindowMinimized && c.wanted == TWindowState::wsNormal) {
      EXPECT_EQ(form.BoundsRect(), bounds);
      EXPECT_EQ(window->size(), QSize(form.ClientWidth(), form.ClientHeight()));
    }
  }
}

// A window-less control that logs its clicks, double-clicks and presses.
class TClickProbe : public TGraphicControl {
 public:
  TClickProbe(TComponent* owner, bool doubleClicks) : TGraphicControl(owner) {
    if (!doubleClicks) control_style_.Exclude(TControlStyleKind::csDoubleClicks);
    SetOnClick(TNotifyEvent::FromFunction([this](TObject*) { log += "click "; }));
    SetOnDblClick(TNotifyEvent::FromFunction([this](TObject*) { log += "double "; }));
    SetOnMouseDown(TMouseEvent::FromFunction([this](TObject*, TMouseButton, TShiftState shift, int, int) {
      log += shift.Contains(TShiftStateKind::ssDouble) ? "down(double) " : "down ";
    }));
  }
  std::string log;
};

// A double-click through the window system: the first press and release are a click, the second
// press a double-click and no click; a control without double-clicks takes it as a second click.
TEST_F(Windows, TheSecondPressOfADoubleClickIsADoubleClickNotAClick) {
  for (const bool doubleClicks : {true, false}) {
    SCOPED_TRACE(doubleClicks ? "takes double-clicks" : "without double-clicks");
    TLogForm form("Form");
    form.SetBounds(100, 100, 200, 150);
    auto* probe = new TClickProbe(&form, doubleClicks);
    probe->SetBounds(10, 10, 40, 30);
    probe->SetParent(&form);
    form.Show();
    QApplication::processEvents();
    QWidget* client = static_cast<TFormHandle*>(form.Handle())->Window()->ClientArea();
    const QPoint at = client->mapTo(client->window(), QPoint(20, 20));
    QTest::mouseDClick(client->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    // Qt may or may not deliver a plain press before the double-click; the clicks are what count.
    auto count = [&](const std::string& word) {
      int n = 0;
      for (std::size_t i = probe->log.find(word); i != std::string::npos; i = probe->log.find(word, i + 1)) ++n;
      return n;
    };
    EXPECT_EQ(count("click "), doubleClicks ? 1 : 2) << probe->log;
    EXPECT_EQ(count("double "), doubleClicks ? 1 : 0) << probe->log;
    EXPECT_EQ(count("down(double) "), doubleClicks ? 1 : 0) << probe->log;
  }
}

struct TChangeCounter {
  int changes = 0;
  int lastIndex = -2;
  TComboBox* box = nullptr;
  void OnChange(TObject*) {
    ++changes;
    lastIndex = box->ItemIndex();
  }
};

TEST_F(Windows, ComboBoxRaisesOnChangeOncePerUserChangeAndNeverForCode) {
  TLogForm form("Form");
  auto* box = new TComboBox(&form);
  box->SetParent(&form);
  box->Items().Assign(std::vector<std::string>{"None", "IRQ2", "IRQ3"});
  TChangeCounter counter;
  counter.box = box;
  box->SetOnChange(TNotifyEvent::Of<&TChangeCounter::OnChange>(&counter));
  form.Show();
  EXPECT_EQ(box->ItemIndex(), -1);

  box->SetItemIndex(2);  // from code
  EXPECT_EQ(counter.changes, 0);
  EXPECT_EQ(box->ItemIndex(), 2);
  EXPECT_EQ(box->Text(), "IRQ3");

  auto* qbox = static_cast<QComboBox*>(box->Handle()->Widget());
  emit qbox->activated(1);  // the user picks "IRQ2" from the list
  qbox->setCurrentIndex(1);
  emit qbox->activated(1);  // Return on a matching item reports it again
  EXPECT_EQ(counter.changes, 1);
  EXPECT_EQ(counter.lastIndex, 1);

  // Typing: the index reads -1 while the text is not the selected item.
  qbox->lineEdit()->setFocus();
  QTest::keyClick(qbox->lineEdit(), Qt::Key_Backspace);
  EXPECT_EQ(counter.changes, 2);
  EXPECT_EQ(box->Text(), "IRQ");
  EXPECT_EQ(box->ItemIndex(), -1);
  QTest::keyClicks(qbox->lineEdit(), "2");
  EXPECT_EQ(counter.changes, 3);
  EXPECT_EQ(box->ItemIndex(), 1);

  box->SetItemIndex(-1);
  EXPECT_EQ(box->Text(), "");
  EXPECT_EQ(counter.changes, 3);
}

// Typed text selects the item it equals exactly, whatever was selected before; Return after
// typing confirms what is there and raises nothing more.
TEST_F(Windows, ComboBoxIndexFollowsTheTypedTextAndReturnAddsNoChange) {
  struct TCase {
    int selected;  // set from code first
    const char* typed;
    int index;
  };
  const TCase cases[] = {
      {1, "IRQ3", 2}, {2, "IRQ2", 1}, {1, "IRQ2", 1}, {-1, "None", 0},
      {2, "irq2", -1}, {1, "IRQ", -1}, {0, "IRQ22", -1},
  };
  TLogForm form("Form");
  auto* box = new TComboBox(&form);
  box->SetParent(&form);
  box->Items().Assign(std::vector<std::string>{"None", "IRQ2", "IRQ3"});
  TChangeCounter counter;
  counter.box = box;
  box->SetOnChange(TNotifyEvent::Of<&TChangeCounter::OnChange>(&counter));
  form.Show();
  auto* edit = static_cast<QComboBox*>(box->Handle()->Widget())->lineEdit();
  edit->setFocus();
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string("selected ") + std::to_string(c.selected) + ", typed " + c.typed);
    box->SetItemIndex(c.selected);
    edit->selectAll();
    counter.changes = 0;
    QTest::keyClicks(edit, c.typed);
    EXPECT_EQ(box->Text(), c.typed);
    EXPECT_EQ(box->ItemIndex(), c.index);
    EXPECT_EQ(counter.lastIndex, c.index);
    const int typing = counter.changes;
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(counter.changes, typing);
    EXPECT_EQ(box->Text(), c.typed);
    EXPECT_EQ(box->ItemIndex(), c.index);
  }
}

TEST_F(Windows, EditRaisesOnChangeForEveryChangeOfItsText) {
  TLogForm form("Form");
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  TChangeCounter counter;
  edit->SetOnChange(TNotifyEvent::FromFunction([&](TObject*) { ++counter.changes; }));
  edit->SetText("200");
  edit->SetText("200");
  EXPECT_EQ(counter.changes, 1);
  QTest::keyClicks(static_cast<QLineEdit*>(edit->Handle()->Widget()), "1");
  EXPECT_EQ(edit->Text(), "2001");
  EXPECT_EQ(counter.changes, 2);
}

// A hidden control has no widget yet: what code writes and reads goes to the control's own
// state, which must answer exactly as the widget would. Each step runs on a box with a widget and
// on one without, and both must read the same.
TEST_F(Windows, ComboBoxWithoutAWidgetAnswersAsOneWithAWidget) {
  using TStep = std::function<void(TComboBox*)>;
  auto items = [](std::vector<std::string> v) { return TStep([v](TComboBox* b) { b->Items().Assign(v); }); };
  auto index = [](int i) { return TStep([i](TComboBox* b) { b->SetItemIndex(i); }); };
  auto text = [](const char* t) { return TStep([t](TComboBox* b) { b->SetText(t); }); };
  const std::vector<std::pair<const char*, TStep>> steps = {
      {"items", items({"None", "IRQ2", "IRQ3", "IRQ2"})},
      {"index 2", index(2)},
      {"index 3 (a repeated item)", index(3)},
      {"fewer items, the current one gone", items({"None", "IRQ2"})},
      {"the items back", items({"None", "IRQ2", "IRQ3", "IRQ2"})},
      {"text of a repeated item", text("IRQ2")},
      {"text of no item", text("irq3")},
      {"index out of range", index(7)},
      {"text again", text("IRQ3")},
      {"fewer items, the current one gone", items({"None", "IRQ2"})},
      {"index -1", index(-1)},
      {"index 1", index(1)},
      {"items again, the current one kept", items({"None", "IRQ2", "IRQ5"})},
  };
  TLogForm form("Form");
  auto* shown = new TComboBox(&form);
  shown->SetParent(&form);
  auto* panel = new TPanel(&form);
  panel->SetVisible(false);
  panel->SetParent(&form);
  auto* hidden = new TComboBox(&form);
  hidden->SetParent(panel);
  ASSERT_TRUE(shown->HandleAllocated());
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    step(shown);
    step(hidden);
    EXPECT_FALSE(hidden->HandleAllocated());
    EXPECT_EQ(hidden->ItemIndex(), shown->ItemIndex());
    EXPECT_EQ(hidden->Text(), shown->Text());
  }
}

// Shown at last, hidden controls get widgets that carry what was set before, raise no event for
// it, and take their places in the tab order and the stacking order.
TEST_F(Windows, HiddenControlsGetTheirWidgetsWhenShownWithTheirState) {
  TLogForm form("Form");
  auto* panel = new TPanel(&form);
  panel->SetVisible(false);
  panel->SetParent(&form);
  panel->SetBounds(0, 0, 200, 100);
  auto* over = new TPanel(&form);  // later in child order: stays above the panel
  over->SetParent(&form);
  over->SetBounds(50, 0, 200, 100);
  TChangeCounter counter;
  auto* box = new TComboBox(&form);
  counter.box = box;
  box->SetParent(panel);
  box->SetOnChange(TNotifyEvent::Of<&TChangeCounter::OnChange>(&counter));
  box->Items().Assign(std::vector<std::string>{"X1", "X4"});
  box->SetItemIndex(1);
  int edits = 0;
  auto* edit = new TEdit(&form);
  edit->SetParent(panel);
  edit->SetOnChange(TNotifyEvent::FromFunction([&](TObject*) { ++edits; }));
  edit->SetText("200");
  edit->SetText("200");
  EXPECT_EQ(edits, 1);  // a change of the text, as with a widget
  edit->SetReadOnly(true);
  auto* first = new TButton(&form);
  first->SetParent(panel);
  first->SetCaption("&Later");
  auto* second = new TButton(&form);
  second->SetParent(panel);
  second->SetCaption("&Sooner");
  second->SetDefault(true);
  second->SetTabOrder(0);
  for (TWinControl* c : std::vector<TWinControl*>{panel, box, edit, first, second})
    EXPECT_FALSE(c->HandleAllocated());

  form.Show();
  EXPECT_FALSE(panel->HandleAllocated());
  panel->SetVisible(true);
  ASSERT_TRUE(box->HandleAllocated());
  auto* qbox = static_cast<QComboBox*>(box->Handle()->Widget());
  EXPECT_EQ(qbox->count(), 2);
  EXPECT_EQ(qbox->currentText(), "X4");
  EXPECT_EQ(box->ItemIndex(), 1);
  auto* qedit = static_cast<QLineEdit*>(edit->Handle()->Widget());
  EXPECT_EQ(qedit->text(), "200");
  EXPECT_TRUE(qedit->isReadOnly());
  auto* qfirst = static_cast<QPushButton*>(first->Handle()->Widget());
  auto* qsecond = static_cast<QPushButton*>(second->Handle()->Widget());
  EXPECT_EQ(qfirst->text(), "&Later");
  EXPECT_TRUE(qsecond->isDefault());
  EXPECT_EQ(counter.changes, 0);
  EXPECT_EQ(edits, 1);

  // The focus chain follows the tab order: the second button, the box, the edit, the first.
  const std::vector<QWidget*> order{qsecond, qbox, qedit, qfirst};
  std::vector<QWidget*> chain;
  QWidget* w = qsecond;
  for (int i = 0; i < 50 && chain.size() < order.size(); ++i, w = w->nextInFocusChain())
    if (std::find(order.begin(), order.end(), w) != order.end()) chain.push_back(w);
  EXPECT_EQ(chain, order);
  // The panel's widget lies below the one that follows it in child order.
  const QObjectList& stack = form.Handle()->Client()->children();
  EXPECT_LT(stack.indexOf(panel->Handle()->Widget()), stack.indexOf(over->Handle()->Widget()));

  // Typing into the box is a user's change, reported once.
  qbox->lineEdit()->setFocus();
  QTest::keyClick(qbox->lineEdit(), Qt::Key_Backspace);
  EXPECT_EQ(counter.changes, 1);
  EXPECT_EQ(box->Text(), "X");
}

// A label on a hidden panel measures its text only when it comes into view or its size is read;
// every reader sees the size a label in view has, and a size set from code still wins.
TEST_F(Windows, LabelOutOfViewAnswersWithTheMeasuredSize) {
  TLogForm form("Form");
  auto* shown = new TPanel(&form);
  shown->SetParent(&form);
  auto* hidden = new TPanel(&form);
  hidden->SetVisible(false);
  hidden->SetParent(&form);
  auto label = [&](TWinControl* parent) {
    auto* l = new TLabel(&form);
    l->SetParent(parent);
    l->SetCaption("Termination");
    return l;
  };
  TLabel* reference = label(shown);
  ASSERT_GT(reference->Width(), 20);
  const TRect measured = Bounds(0, 0, reference->Width(), reference->Height());

  TLabel* read = label(hidden);
  EXPECT_EQ(read->BoundsRect(), measured);
  TLabel* sized = label(hidden);
  sized->SetWidth(7);
  EXPECT_EQ(sized->BoundsRect(), Bounds(0, 0, 7, measured.Height()));
  TLabel* moved = label(hidden);
  moved->SetLeft(5);
  EXPECT_EQ(moved->BoundsRect(), Bounds(5, 0, measured.Width(), measured.Height()));
  TLabel* later = label(hidden);
  hidden->SetVisible(true);
  EXPECT_EQ(later->BoundsRect(), measured);

  // A font the canvas refuses is refused where it is set, in view or not.
  hidden->SetVisible(false);
  TLabel* refused = label(hidden);
  TFont huge = refused->Font();
  huge.Height = -5000;
  EXPECT_THROW(refused->SetFont(huge), EInvalidOperation);
}

TEST_F(Windows, TimerMessagesReachTheProcedureAndErrorsReachTheExceptionDisplay) {
  dialog_testing::TDialogsInPlace dialogs;
  int ticks = 0;
  platform::HWND window = platform::AllocateHWnd([&](TMessage& m) {
    if (m.Msg != WM_TIMER || m.WParam != 1) return;
    if (++ticks == 2) throw EOutOfResources("tick failed");
  });
  ASSERT_TRUE(platform::SetTimer(window, 1, 5));
  for (int i = 0; i < 100 && ticks < 3; ++i) QTest::qWait(5);
  EXPECT_GE(ticks, 3);  // the error did not stop the timer
  EXPECT_EQ(dialogs->Texts(), (std::vector<std::string>{"tick failed"}));
  EXPECT_TRUE(platform::KillTimer(window, 1));
  EXPECT_FALSE(platform::KillTimer(window, 1));
  int after = ticks;
  QTest::qWait(30);
  EXPECT_EQ(ticks, after);
  platform::DeallocateHWnd(window);
}

TEST_F(Windows, TimerProcedureMayFreeItsOwnWindow) {
  // The procedure keeps using what it holds after the window is freed.
  for (bool sent : {false, true}) {
    platform::HWND window = nullptr;
    int calls = 0;
    std::string seen;
    window = platform::AllocateHWnd([&, text = std::string(40, 'x')](TMessage&) {
      ++calls;
      platform::DeallocateHWnd(window);
      seen = text;
    });
    if (sent) {
      TMessage m{WM_USER, 0, 0, 0};
      platform::SendMessageTo(window, m);
    } else {
      ASSERT_TRUE(platform::SetTimer(window, 1, 1));
      for (int i = 0; i < 200 && calls == 0; ++i) QTest::qWait(2);
      QTest::qWait(20);  // a freed window's timer does not tick again
    }
    EXPECT_EQ(calls, 1) << (sent ? "sent" : "timer");
    EXPECT_EQ(seen, std::string(40, 'x'));
  }
}

TEST_F(Windows, MenuItemsInsertAtTheirIndexAndCarryCheckMarks) {
  TLogForm form("Form");
  auto* menu = new TMainMenu(&form);
  form.SetMenu(menu);
  auto item = [&](const std::string& caption) {
    auto* i = new TMenuItem(&form);
    i->SetCaption(caption);
    return i;
  };
  TMenuItem* file = item("&File");
  TMenuItem* help = item("&Help");
  menu->Items()->Add(file);
  menu->Items()->Add(help);
  TMenuItem* settings = item("&Settings");
  menu->Items()->Insert(1, settings);
  TMenuItem* load = item("Termination &Load");
  settings->Add(load);
  load->SetChecked(true);
  std::vector<std::string> captions;
  for (int i = 0; i < menu->Items()->Count(); ++i) captions.push_back(menu->Items()->Items(i)->Caption());
  EXPECT_EQ(captions, (std::vector<std::string>{"&File", "&Settings", "&Help"}));
  EXPECT_TRUE(load->Checked());
  EXPECT_THROW(menu->Items()->Insert(9, item("x")), EInvalidOperation);
  // Destroying an item takes it out of its menu.
  delete settings;
  EXPECT_EQ(menu->Items()->Count(), 2);
}

TEST_F(Windows, EnterFiresWhenTheFocusMovesIntoAControlFromOutside) {
  TLogForm form("Form");
  std::vector<std::string> entered;
  auto panel = [&](const std::string& name, int top) {
    auto* p = new TPanel(&form);
    p->SetName(name);
    p->SetParent(&form);
    p->SetBounds(0, top, 200, 60);
    p->SetOnEnter(TNotifyEvent::FromFunction([&entered, name](TObject*) { entered.push_back(name); }));
    return p;
  };
  TPanel* first = panel("First", 0);
  TPanel* second = panel("Second", 80);
  auto edit = [&](TPanel* parent, int left) {
    auto* e = new TEdit(&form);
    e->SetParent(parent);
    e->SetBounds(left, 10, 80, 21);
    return e;
  };
  TEdit* a = edit(first, 0);
  TEdit* b = edit(first, 100);
  TEdit* c = edit(second, 0);
  form.Show();
  QApplication::processEvents();
  a->SetFocus();
  b->SetFocus();  // within the same panel: no new entry
  c->SetFocus();
  a->SetFocus();
  first->SetFocus();  // the panel itself, from inside it: no new entry
  EXPECT_EQ(entered, (std::vector<std::string>{"First", "Second", "First"}));
}

TEST_F(Windows, EnterPressesTheDefaultButtonAndEscapeTheCancelButton) {
  TLogForm form("Form");
  std::vector<std::string> clicks;
  auto button = [&](const std::string& name, bool isDefault, bool isCancel, int left) {
    auto* b = new TButton(&form);
    b->SetName(name);
    b->SetParent(&form);
    b->SetBounds(left, 10, 60, 25);
    b->SetDefault(isDefault);
    b->SetCancel(isCancel);
    b->SetOnClick(TNotifyEvent::FromFunction([&clicks, name](TObject*) { clicks.push_back(name); }));
    return b;
  };
  button("Ok", true, false, 0);
  button("Cancel", false, true, 80);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(0, 50, 80, 21);
  form.Show();
  QApplication::processEvents();
  edit->SetFocus();
  QWidget* focused = edit->Handle()->Widget();
  QTest::keyClick(focused, Qt::Key_Return);
  QTest::keyClick(focused, Qt::Key_Escape);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Ok", "Cancel"}));
}

TEST_F(Windows, ScreenShowsTheBackgroundAndTheWindowLessChildrenOnIt) {
  struct TBlock : TGraphicControl {
    using TGraphicControl::TGraphicControl;
    void Paint() override {
      // Reads what lies beneath it: the parent's background.
      TColor beneath = Canvas().Pixel(0, 0);
      Canvas().Brush().Color = beneath == clWhite ? clYellow : clRed;
      Canvas().FillRect(Rect(0, 0, Width(), Height()));
    }
  };
  TLogForm form("Form");
  form.SetColor(clWhite);
  auto* block = new TBlock(&form);
  block->SetParent(&form);
  block->SetBounds(20, 10, 30, 20);
  form.Show();
  QImage shot = form.Handle()->Client()->grab().toImage();
  EXPECT_EQ(shot.pixelColor(25, 15), QColor(255, 255, 0));
  EXPECT_EQ(shot.pixelColor(100, 100), QColor(255, 255, 255));
  // A repaint of a part without window-less children, and of one with them.
  form.Handle()->Client()->repaint(QRect(90, 90, 20, 20));
  form.Handle()->Client()->repaint(QRect(15, 5, 20, 20));
  shot = form.Handle()->Client()->grab().toImage();
  EXPECT_EQ(shot.pixelColor(21, 11), QColor(255, 255, 0));
  EXPECT_EQ(shot.pixelColor(95, 95), QColor(255, 255, 255));
}

TEST_F(Windows, ApplicationDestroysWhatItOwnsWhileStillTheApplication) {
  // A window's components may ask the application for its idle handler as they go.
  struct TAsker : TComponent {
    TAsker(TComponent* owner, bool* sawApplication) : TComponent(owner), saw(sawApplication) {}
    ~TAsker() override { *saw = dynamic_cast<TApplication*>(Owner()) != nullptr; }
    bool* saw;
  };
  bool sawApplication = false;
  auto* app = new TApplication(nullptr);
  new TAsker(app, &sawApplication);
  delete app;
  EXPECT_TRUE(sawApplication);
}

TEST(Libraries, MissingLibraryAndMissingNameAreReportedByResult) {
  EXPECT_EQ(platform::LoadLibrary("libdoes-not-exist-anywhere.so"), nullptr);
  EXPECT_EQ(platform::LoadLibrary("./libm.so.6"), nullptr);  // folders are not searched
  platform::HMODULE libm = platform::LoadLibrary("libm.so.6");
  ASSERT_NE(libm, nullptr);
  EXPECT_NE(platform::GetProcAddress(libm, "cos"), nullptr);
  EXPECT_EQ(platform::GetProcAddress(libm, "NoSuchEntryPoint"), nullptr);
  EXPECT_EQ(platform::LibraryFileName("ZELWDM"), "libZELWDM.so");
}

}  // namespace

namespace {

TEST_F(Windows, MenuBarOpensMenusByTheirMnemonicAndShowsCheckMarks) {
  TLogForm form("Form");
  auto* menu = new TMainMenu(&form);
  form.SetMenu(menu);
  auto* settings = new TMenuItem(&form);
  settings->SetCaption("&Settings");
  menu->Items()->Add(settings);
  auto* load = new TMenuItem(&form);
  load->SetCaption("Termination &Load");
  settings->Add(load);
  auto* irq = new TMenuItem(&form);
  irq->SetCaption("&IRQ Level");
  settings->Add(irq);
  int clicks = 0;
  irq->SetOnClick(TNotifyEvent::FromFunction([&clicks](TObject*) { ++clicks; }));
  irq->SetChecked(true);
  form.Show();
  QApplication::processEvents();

  auto* bar = form.Handle()->Widget()->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 1);
  QMenu* qmenu = bar->actions()[0]->menu();
  ASSERT_NE(qmenu, nullptr);
  ASSERT_EQ(qmenu->actions().size(), 2);
  EXPECT_FALSE(qmenu->actions()[0]->isChecked());
  EXPECT_TRUE(qmenu->actions()[1]->isCheckable() && qmenu->actions()[1]->isChecked());

  QTest::keyClick(form.Handle()->Widget(), Qt::Key_S, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return qmenu->isVisible(); }, 1000));
  QTest::keyClick(qmenu, Qt::Key_I);
  EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }, 1000));
}

}  // namespace
