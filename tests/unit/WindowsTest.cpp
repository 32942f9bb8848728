// The window half of the platform: idle-time mouse tracking, activation, closing, sizes,
// combo boxes, timers, menus and libraries.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/system/Library.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/system/Timers.h"
#include "platform/qt/WidgetHandle.h"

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

// Answers message boxes and remembers their texts.
class TRecordingDialogs : public TDialogService {
 public:
  explicit TRecordingDialogs(std::vector<std::string>* texts) : texts_(texts) {}
  int MessageBox(const std::string& text, const std::string&, unsigned) override {
    texts_->push_back(text);
    return IDOK;
  }

 private:
  std::vector<std::string>* texts_;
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

TEST_F(Windows, TimerMessagesReachTheProcedureAndErrorsReachTheExceptionDisplay) {
  std::vector<std::string> shown;
  auto previous = SetDialogService(std::make_unique<TRecordingDialogs>(&shown));
  int ticks = 0;
  platform::HWND window = platform::AllocateHWnd([&](TMessage& m) {
    if (m.Msg != WM_TIMER || m.WParam != 1) return;
    if (++ticks == 2) throw EOutOfResources("tick failed");
  });
  ASSERT_TRUE(platform::SetTimer(window, 1, 5));
  for (int i = 0; i < 100 && ticks < 3; ++i) QTest::qWait(5);
  EXPECT_GE(ticks, 3);  // the error did not stop the timer
  EXPECT_EQ(shown, (std::vector<std::string>{"tick failed"}));
  EXPECT_TRUE(platform::KillTimer(window, 1));
  EXPECT_FALSE(platform::KillTimer(window, 1));
  int after = ticks;
  QTest::qWait(30);
  EXPECT_EQ(ticks, after);
  platform::DeallocateHWnd(window);
  SetDialogService(std::move(previous));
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
