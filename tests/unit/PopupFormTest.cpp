// The pop-up window of a highlight group: how the circle builds, places and shows it, its
// states (passing, held, pinned, hidden) and every move between them, its anchors, and the
// board image's start message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrls.h"
#include "platform/qt/WidgetHandle.h"
#include "setupctrls/Messages.h"
#include "support/BoardTesting.h"

namespace {

using board_testing::TBoard;

// Looks up a component by name and casts it to T. The result is null when no component has that
// name or it is of another type, so the callers that dereference it rely on the window having
// built that child.
template <class T>
T* Child(TForm* window, const char* name) {
  return dynamic_cast<T*>(window->FindComponent(name));
}

// Names of the window's direct child controls, in the order the window holds them. The tests
// compare this order with creation order, which also sets tab order.
std::vector<std::string> ChildNames(TWinControl* window) {
  std::vector<std::string> names;
  for (int i = 0; i < window->ControlCount(); ++i) names.push_back(window->Controls(i)->Name());
  return names;
}

// A key pressed where the focus is in the window, as a user presses it.
void PressKey(TForm* window, Qt::Key key) {
  // Pending messages run first so the focus has settled. If no widget has the focus, or it lies in
  // another window, the key goes to the window itself.
  Application->ProcessMessages();
  QWidget* target = QApplication::focusWidget();
  if (!target || target->window() != window->Handle()->Widget()->window()) target = window->Handle()->Widget();
  QTest::keyClick(target, key);
  Application->ProcessMessages();
}

// The name of the control that has the focus, or "none".
std::string FocusedName() {
  // Maps the focused Qt widget back to its control, and reports "none" when no control comes back.
  TWinControl* focused = TWidgetHandle::ControlOf(QApplication::focusWidget());
  return focused ? focused->Name() : "none";
}

// Inside is the window's centre, and Outside lies 3 pixels past its bottom-right corner. For
// example, a window at 50,40 sized 100 by 80 gives 100,80 inside and 153,123 outside.
TPoint Inside(const TForm* window) { return {window->Left() + window->Width() / 2, window->Top() + window->Height() / 2}; }
TPoint Outside(const TForm* window) { return {window->Left() + window->Width() + 3, window->Top() + window->Height() + 3}; }

// Records handler calls as words, in order. Activate tells the circle's pop-up apart from any
// other sender; until circle is set, every activation is logged as other.
struct TEvents {
  std::vector<std::string> log;
  void Enter(TObject*) { log.push_back("enter"); }
  void Activate(TObject* sender) {
    log.push_back(circle && sender == circle->Popup() ? "activate window" : "activate other");
  }
  void Deactivate(TObject*) { log.push_back("deactivate"); }
  void Click(TObject*) { log.push_back("click"); }
  TBoardHighlight* circle = nullptr;
};

// The panel is placed at 240,347, sized 217 by 222, and has two explanation lines. The image is
// painted at its designed place and then moved, so the window must follow the image's shift rather
// than the panel's raw place.
TEST(PopupForm, BuiltWithThePanelSizedPlacedAndFocused) {
  TBoard board;
  board.form->Show();
  TRadioPanel* panel = board.Panel("IRQPanel", Bounds(240, 347, 217, 222), {"Choose the", "interrupt line."});
  panel->SetFinalAnchors({TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight});
  TEvents events;
  panel->SetOnEnter(TNotifyEvent::Of<&TEvents::Enter>(&events));
  panel->SetOnActivate(TNotifyEvent::Of<&TEvents::Activate>(&events));
  panel->SetOnDeactivate(TNotifyEvent::Of<&TEvents::Deactivate>(&events));
  TBoardHighlight* irq = board.Circle("IRQ", "&IRQ Level", Bounds(100, 80, 40, 40), panel);
  events.circle = irq;
  board.Paint();  // the image takes its designed place, 50, 40
  board.image->SetBounds(20, 10, 300, 200);  // and moves, as centring would move it

  irq->Perform(CM_MOUSEENTER, 0, 0);
  TPopupForm* window = irq->Popup();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Owner(), irq);
  EXPECT_EQ(window->Highlight(), irq);
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(window->Caption(), "IRQ Level");
  EXPECT_EQ(window->Tag(), 1);
  EXPECT_EQ(window->BorderStyle(), TFormBorderStyle::bsSizeToolWin);
  EXPECT_EQ(window->FormStyle(), TFormStyle::fsStayOnTop);
  EXPECT_EQ(window->Position(), TPosition::poDesigned);
  EXPECT_FALSE(window->AutoScroll());
  EXPECT_EQ(window->ClientWidth(), 217);
  // The client height is the panel's 222 plus the explanation box's default 58 plus 51 for the
  // buttons and status bar, 331 in all.
  EXPECT_EQ(window->ClientHeight(), 222 + 58 + 51);
  // The minimum size equals the built size, so the user can enlarge the window but never shrink it
  // below its start.
  EXPECT_EQ(window->Constraints().MinWidth, window->Width());
  EXPECT_EQ(window->Constraints().MinHeight, window->Height());
  // The panel's laid-out place, shifted as the image moved: (20 - (50 - 240), 10 - (40 - 347)),
  // kept on the screen.
  EXPECT_EQ(window->Left(), std::min(20 + 190, Screen->Width() - window->Width()));
  EXPECT_EQ(window->Top(), std::min(10 + 307, Screen->Height() - window->Height()));

  // The panel comes first, then the status bar, the three buttons and the explanation box, in the
  // order they were added.
  EXPECT_EQ(ChildNames(window), (std::vector<std::string>{"IRQPanel", "PopupStatus", "PreviousButton", "NextButton",
                                                          "DoneButton", "StatusMemo"}));
  // Each child's TabOrder equals its index, so Tab follows the order in which the children were
  // added.
  for (int i = 0; i < window->ControlCount(); ++i)
    EXPECT_EQ(static_cast<TWinControl*>(window->Controls(i))->TabOrder(), i) << window->Controls(i)->Name();
  using A = TAnchorKind;
  struct TPlace {
    const char* name;
    TRect bounds;
    TAnchors anchors;
  };
  // Layout of the 217-wide client. The 25-high buttons sit at 287, just above the 19-high status
  // bar at 312. The box runs from 223 to 281 with a margin of 6 on each side, so it is 205 wide.
  for (const TPlace& p : {TPlace{"IRQPanel", Bounds(0, 0, 217, 222), {A::akLeft, A::akTop, A::akRight}},
                          {"PopupStatus", Bounds(0, 312, 217, 19), {A::akLeft, A::akRight, A::akBottom}},
                          {"PreviousButton", Bounds(6, 287, 58, 25), {A::akLeft, A::akBottom}},
                          {"NextButton", Bounds(79, 287, 58, 25), {A::akBottom}},
                          {"DoneButton", Bounds(153, 287, 58, 25), {A::akRight, A::akBottom}},
                          {"StatusMemo", Bounds(6, 223, 205, 58), {A::akLeft, A::akTop, A::akRight, A::akBottom}}}) {
    // The panel is taken directly because its owner stays the board form; the window's own
    // children are found through the window.
    auto* control = dynamic_cast<TControl*>(p.name == std::string("IRQPanel") ? static_cast<TComponent*>(panel)
                                                                              : window->FindComponent(p.name));
    ASSERT_NE(control, nullptr) << p.name;
    EXPECT_EQ(control->BoundsRect(), p.bounds) << p.name;
    EXPECT_EQ(control->Anchors(), p.anchors) << p.name;
  }
  EXPECT_EQ(window->PopupStatus, Child<TStatusBar>(window, "PopupStatus"));
  ASSERT_EQ(window->PopupStatus->PanelCount(), 1);
  EXPECT_EQ(window->PopupStatus->Panels(0).Bevel, TStatusPanelBevel::pbNone);
  EXPECT_EQ(Child<TButton>(window, "NextButton")->Caption(), "Next");
  auto* memo = Child<TMemo>(window, "StatusMemo");
  EXPECT_TRUE(memo->ReadOnly());
  EXPECT_EQ(memo->ScrollBars(), TScrollStyle::ssVertical);
  EXPECT_EQ(memo->Lines().Items(), (std::vector<std::string>{"Choose the", "interrupt line."}));
  panel->SetLines(TStringList());
  EXPECT_EQ(memo->Lines().Count(), 2) << "the box holds a copy";

  // The panel is reparented into the window but keeps the board form as its owner, and it reports
  // being in the pop-up.
  EXPECT_EQ(panel->Parent(), window);
  EXPECT_EQ(panel->Owner(), board.form);
  EXPECT_TRUE(panel->Visible() && panel->InPopup());
  // Shown and active while ShowPopup ran: the group's full look; the panel has the focus.
  EXPECT_TRUE(irq->Lit() && irq->PopupActive());
  EXPECT_FALSE(irq->Pinned());
  EXPECT_TRUE(window->Active());
  // Handling messages delivers the queued activation: the window's activate is logged before the
  // panel's enter.
  Application->ProcessMessages();
  EXPECT_EQ(events.log, (std::vector<std::string>{"activate window", "enter"}));

  // Activation moves with the main window; the panel's events are the window's.
  events.log.clear();
  // Showing the main form again takes activation from the window. PopupActive drops, and the
  // panel's deactivate handler fires exactly once.
  board.form->Show();
  EXPECT_FALSE(irq->PopupActive());
  EXPECT_EQ(events.log, std::vector<std::string>{"deactivate"});
}

// The panel is entered once, when the window first shows it; showing the window again, or
// switching between it and the main window, leaves the choices made in the panel alone.
TEST(PopupForm, ThePanelIsEnteredOnlyWhenTheFocusFirstMovesIntoIt) {
  // Sequence: enter the circle, focus the box inside the panel, switch to the main window and
  // back, close the window and enter the circle again. After all of it the log must still hold
  // only the first enter.
  TBoard board;
  board.form->Show();
  TRadioPanel* panel = board.Panel("LoadPanel", Bounds(40, 30, 200, 70));
  auto* box = new TComboBox(board.form);
  box->SetParent(panel);
  box->SetBounds(10, 10, 120, 21);
  TEvents events;
  panel->SetOnEnter(TNotifyEvent::Of<&TEvents::Enter>(&events));
  TBoardHighlight* circle = board.Circle("Load", "Termination &Load", Bounds(10, 10, 30, 30), panel);
  board.Paint();
  circle->Perform(CM_MOUSEENTER, 0, 0);
  Application->ProcessMessages();
  EXPECT_EQ(events.log, std::vector<std::string>{"enter"});
  box->SetFocus();
  board.form->Show();  // the main window active
  Application->ProcessMessages();
  circle->Popup()->SetFocus();
  Application->ProcessMessages();
  circle->Popup()->Close();
  Application->ProcessMessages();
  circle->Perform(CM_MOUSEENTER, 0, 0);
  Application->ProcessMessages();
  EXPECT_EQ(events.log, std::vector<std::string>{"enter"});
}

// A height set from code, unlike one read from a layout, may be any number: the window and its
// explanation box still get sizes a window may have.
TEST(PopupForm, ExplanationBoxHeightFromCodeKeepsTheWindowWithinTheSizes) {
  struct TRow {
    int memoHeight;
    int shown;
  };
  // The largest box height is the bitmap side limit less the panel's 222 and the extra height the
  // window adds around the panel. At that height the window's outer height just reaches the limit.
  const int largest = kMaxBitmapSide - 222 - PopupExtraHeight();
  // Zero and negative heights show as 0, and 58 shows as given. Any height above the largest, up
  // to INT_MAX, is brought down to the largest; INT_MIN and INT_MAX probe both ends of the int
  // range.
  for (const TRow& row : {TRow{58, 58}, TRow{0, 0}, TRow{-1, 0}, TRow{40000, largest}, TRow{INT_MAX, largest},
                          TRow{INT_MIN, 0}}) {
    SCOPED_TRACE(row.memoHeight);
    TBoard board;
    board.form->Show();
    TRadioPanel* panel = board.Panel("IRQPanel", Bounds(240, 347, 217, 222));
    panel->SetMemoHeight(row.memoHeight);
    TBoardHighlight* circle = board.Circle("IRQ", "&IRQ Level", Bounds(100, 80, 40, 40), panel);
    board.Paint();
    circle->Perform(CM_MOUSEENTER, 0, 0);
    TPopupForm* window = circle->Popup();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Child<TMemo>(window, "StatusMemo")->Height(), row.shown);
    // The client height is always the panel, plus the box as shown, plus the fixed strip of
    // buttons and status bar.
    EXPECT_EQ(window->ClientHeight(), 222 + row.shown + kPopupButtonsAndStatus);
    EXPECT_LE(window->Height(), kMaxBitmapSide);
  }
}

// With no panel, the window takes a fixed 194 by 141. It stands at the image's left of 50, 38
// below the image's bottom (40 plus 200), and holds an empty box of the default 58 height.
TEST(PopupForm, WithoutAPanelTheWindowStandsBelowTheBoardImage) {
  TBoard board;
  board.form->Show();
  TBoardHighlight* circle = board.Circle("Lone", "&Lone", Bounds(10, 10, 30, 30));
  board.Paint();
  circle->Perform(CM_MOUSEENTER, 0, 0);
  TPopupForm* window = circle->Popup();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Width(), 194);
  EXPECT_EQ(window->Height(), 141);
  EXPECT_EQ(window->Left(), 50);
  EXPECT_EQ(window->Top(), 40 + 200 + 38);
  auto* memo = Child<TMemo>(window, "StatusMemo");
  EXPECT_EQ(memo->Height(), 58);
  EXPECT_EQ(memo->Lines().Count(), 0);
  Application->ProcessMessages();
  // With no panel to take it, the focus goes to Done once messages are handled.
  EXPECT_TRUE(Child<TButton>(window, "DoneButton")->Focused());
}

// Each row puts the panel where the window would cross one screen edge. A negative left or top is
// raised to 0, and a place near the right or bottom edge is pulled back to the screen size less
// the window's size.
TEST(PopupForm, KeptOnTheScreen) {
  const int sw = Screen->Width(), sh = Screen->Height();
  struct TRow {
    int panelLeft, panelTop;
    int left, top;  // -1: screen edge minus the window's size
  };
  // For example, a panel at -30,20 gives a window at 0,20, and a panel at sw-10 gives a window
  // whose left is sw minus its width. The board is not shown here, since only placement is
  // checked.
  for (const TRow& row : {TRow{-30, 20, 0, 20}, {40, -5, 40, 0}, {sw - 10, 20, -1, 20}, {40, sh - 10, 40, -1}}) {
    TBoard board;
    TRadioPanel* panel = board.Panel("Panel", Bounds(row.panelLeft, row.panelTop, 120, 60));
    TBoardHighlight* circle = board.Circle("Circle", "&Circle", Bounds(10, 10, 30, 30), panel);
    board.Paint();
    circle->Perform(CM_MOUSEENTER, 0, 0);
    TPopupForm* window = circle->Popup();
    EXPECT_EQ(window->Left(), row.left < 0 ? sw - window->Width() : row.left) << row.panelLeft;
    EXPECT_EQ(window->Top(), row.top < 0 ? sh - window->Height() : row.top) << row.panelTop;
  }
}

// Eight circles share one panel and one caption. Entering the fourth circle lights all eight, and
// closing the window darkens them all.
TEST(PopupForm, TheEightBaseAddressCirclesShareOneWindow) {
  TBoard board;
  TRadioPanel* panel = board.Panel("BasePanel", Bounds(60, 60, 200, 80));
  std::vector<TBoardHighlight*> base;
  for (int i = 1; i <= 8; ++i)
    base.push_back(board.Circle("Base" + std::to_string(i), "&Base Address", Bounds(i * 30, 100, 25, 25), panel));
  board.Paint();
  base[3]->Perform(CM_MOUSEENTER, 0, 0);
  TPopupForm* window = base[3]->Popup();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Caption(), "Base Address");
  EXPECT_EQ(window->Tag(), 1);
  for (TBoardHighlight* c : base) EXPECT_TRUE(c->Lit()) << c->Name();
  window->Close();
  for (TBoardHighlight* c : base) EXPECT_FALSE(c->Lit()) << c->Name();
  // Another member entered: the window's creator shows the same window.
  base[1]->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(panel->Parent(), window);
  int windows = 0;
  // Counts the circles that hold a window; the group must have built exactly one, however many
  // members were entered.
  for (TBoardHighlight* c : base) windows += c->Popup() != nullptr;
  EXPECT_EQ(windows, 1);
}

// The window's states, read from the circle, the window and the group's menu item.
std::string StateOf(TBoardHighlight* circle, TMenuItem* item) {
  // Without a window, only the menu item's check can be reported. Otherwise, visibility, the pin
  // and close-on-leave give the base state, and a pinned window that still closes on leave reads
  // as held.
  TPopupForm* window = circle->Popup();
  if (!window) return item->Checked() ? "not created, checked" : "not created";
  std::string state;
  if (!window->Visible()) state = window->CloseOnLeave() ? "hidden, close on leave" : "hidden";
  else if (!circle->Pinned()) state = window->CloseOnLeave() ? "passing, close on leave" : "passing";
  else state = window->CloseOnLeave() ? "held" : "pinned";
  const bool open = window->Visible();
  // The item check and the circle light are added only when they disagree with the state. The item
  // should be checked just when held or pinned, and the circle lit just while the window shows;
  // for example, a hidden window with a lit circle reads "hidden, lit".
  if (item->Checked() != (state == "held" || state == "pinned")) state += item->Checked() ? ", checked" : ", unchecked";
  if (circle->Lit() != open) state += circle->Lit() ? ", lit" : ", dark";
  return state;
}

// Each row starts a fresh board, applies its moves in order and compares the state read back. A
// partner circle in the same group must be lit exactly while the window shows.
TEST(PopupForm, StatesAndEveryMoveBetweenThem) {
  struct TRow {
    std::vector<std::string> moves;
    std::string state;
  };
  // Entering then clicking pins the window, and a later leave outside keeps it pinned. Done, the
  // close box and Escape hide the window from any open state, and a later enter brings it back as
  // passing.
  const std::vector<TRow> rows{
      {{}, "not created"},
      {{"enter"}, "passing"},
      {{"start"}, "pinned"},
      {{"enter", "leave outside"}, "hidden"},
      {{"enter", "leave into window"}, "held"},
      {{"enter", "click"}, "pinned"},
      {{"enter", "leave into window", "leave a control inside"}, "held"},
      {{"enter", "leave into window", "leave window"}, "hidden"},
      {{"enter", "leave into window", "done"}, "hidden"},
      {{"enter", "leave into window", "close box"}, "hidden"},
      {{"enter", "leave into window", "leave window", "enter"}, "passing"},
      {{"enter", "leave window"}, "passing"},
      {{"enter", "click", "leave outside"}, "pinned"},
      {{"enter", "click", "leave outside", "leave window"}, "pinned"},
      {{"enter", "click", "done"}, "hidden"},
      {{"enter", "click", "close box"}, "hidden"},
      {{"enter", "click", "done", "enter"}, "passing"},
      {{"enter", "leave outside", "enter"}, "passing"},
      {{"enter", "leave outside", "start"}, "pinned"},
      {{"enter", "click", "done", "click"}, "hidden"},
      {{"enter", "click", "esc"}, "hidden"},
      {{"enter", "leave into window", "esc"}, "hidden"},
      {{"start", "esc", "enter"}, "passing"},
  };
  for (const TRow& row : rows) {
    TBoard board;
    board.form->Show();
    TRadioPanel* panel = board.Panel("Panel", Bounds(300, 200, 150, 60));
    TBoardHighlight* circle = board.Circle("Circle", "&Circle", Bounds(10, 10, 30, 30), panel);
    TBoardHighlight* partner = board.Circle("Partner", "&Circle", Bounds(60, 10, 30, 30), panel);
    // The circle is made the image's first, so the start message opens it pinned.
    board.image->SetFirst(circle);
    board.Paint();
    // The group's item is the first entry under the menu's second top item; the caption check
    // guards that index.
    TMenuItem* item = board.menu->Items()->Items(1)->Items(0);
    ASSERT_EQ(item->Caption(), "&Circle");
    const std::map<std::string, std::function<void()>> moves{
        {"enter", [&] { circle->Perform(CM_MOUSEENTER, 0, 0); }},
        {"start", [&] { board.image->Perform(WM_STARTWALK, 0, 0); }},
        {"click", [&] { circle->Click(); }},
        {"leave outside", [&] {
           // Each leave moves the cursor first, so the handler can tell a move into the window
           // from one past its corner.
           SetCursorPos(Outside(circle->Popup()));
           circle->Perform(CM_MOUSELEAVE, 0, 0);
         }},
        {"leave into window", [&] {
           SetCursorPos(Inside(circle->Popup()));
           circle->Perform(CM_MOUSELEAVE, 0, 0);
         }},
        {"leave a control inside", [&] {
           // This and "leave window" send the leave from a child control of the window rather than
           // from the circle, with the cursor inside or outside the window respectively.
           SetCursorPos(Inside(circle->Popup()));
           Child<TButton>(circle->Popup(), "DoneButton")->Perform(CM_MOUSELEAVE, 0, 0);
         }},
        {"leave window", [&] {
           SetCursorPos(Outside(circle->Popup()));
           Child<TMemo>(circle->Popup(), "StatusMemo")->Perform(CM_MOUSELEAVE, 0, 0);
         }},
        {"done", [&] { Child<TButton>(circle->Popup(), "DoneButton")->Click(); }},
        {"close box", [&] { circle->Popup()->WindowClosedByUser(); }},
        {"esc", [&] { PressKey(circle->Popup(), Qt::Key_Escape); }},
    };
    // The moves applied so far are printed with any failure, to name the row.
    std::string path;
    for (const std::string& move : row.moves) {
      moves.at(move)();
      path += move + "; ";
    }
    EXPECT_EQ(StateOf(circle, item), row.state) << path;
    // The partner check applies only once a window exists.
    if (circle->Popup()) {
      EXPECT_EQ(partner->Lit(), circle->Popup()->Visible()) << path << "the group lights together";
    }
  }
}

// The window is pinned so that moving the focus cannot close it. The panel holds a combo box,
// giving Tab a stop inside it.
TEST(PopupForm, TabWalksThePanelTheButtonsAndTheExplanation) {
  TBoard board;
  board.form->Show();
  TRadioPanel* panel = board.Panel("LoadPanel", Bounds(40, 30, 200, 70), {"Explained."});
  auto* box = new TComboBox(board.form);
  box->SetName("LoadBox");
  box->SetParent(panel);
  box->SetBounds(10, 10, 120, 21);
  TBoardHighlight* circle = board.Circle("Load", "Termination &Load", Bounds(10, 10, 30, 30), panel);
  board.Paint();
  circle->Perform(CM_MOUSEENTER, 0, 0);
  circle->Click();  // pinned
  TPopupForm* window = circle->Popup();
  ASSERT_NE(window, nullptr);
  Application->ProcessMessages();
  // The panel holds the focus first; Tab goes through its box and the buttons in the order they
  // were added, leaves the read-only explanation again and comes round.
  ASSERT_EQ(FocusedName(), "LoadPanel");
  std::vector<std::string> walked;
  for (int i = 0; i < 6; ++i) {
    PressKey(window, Qt::Key_Tab);
    walked.push_back(FocusedName());
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"LoadBox", "PreviousButton", "NextButton", "DoneButton", "StatusMemo",
                                              "LoadBox"}));
  // Enter on the focused Done closes the window as a click does.
  for (int i = 0; i < 3; ++i) PressKey(window, Qt::Key_Tab);
  ASSERT_EQ(FocusedName(), "DoneButton");
  PressKey(window, Qt::Key_Return);
  EXPECT_FALSE(window->Visible());
}

// The start message does nothing before a first circle is set. Once it is set, the message builds
// the window, pins it and fires the circle's click handler exactly once.
TEST(PopupForm, TheStartMessageClicksFirstOnceAndDoesNothingWithoutFirst) {
  TBoard board;
  TBoardHighlight* circle = board.Circle("Circle", "&Circle", Bounds(10, 10, 30, 30));
  TEvents events;
  circle->SetOnClick(TNotifyEvent::Of<&TEvents::Click>(&events));
  board.image->Perform(WM_STARTWALK, 0, 0);
  EXPECT_EQ(circle->Popup(), nullptr);
  board.image->SetFirst(circle);
  board.image->Perform(WM_STARTWALK, 0, 0);
  ASSERT_NE(circle->Popup(), nullptr);
  EXPECT_TRUE(circle->Popup()->Visible() && circle->Pinned());
  EXPECT_EQ(events.log, std::vector<std::string>{"click"});
}

// The window grows by 40 by 30. The panel keeps its place, and the box takes all the growth. The
// bottom-anchored buttons drop 30, and Next, anchored to neither side, moves right by half the
// extra width, 20.
TEST(PopupForm, EnlargedTheBoxGrowsAndTheButtonsKeepToTheBottom) {
  TBoard board;
  TRadioPanel* panel = board.Panel("Panel", Bounds(300, 200, 200, 80));
  TBoardHighlight* circle = board.Circle("Circle", "&Circle", Bounds(10, 10, 30, 30), panel);
  board.Paint();
  circle->Perform(CM_MOUSEENTER, 0, 0);
  TPopupForm* window = circle->Popup();
  std::map<std::string, TRect> before;
  for (int i = 0; i < window->ControlCount(); ++i) before[window->Controls(i)->Name()] = window->Controls(i)->BoundsRect();
  window->SetBounds(window->Left(), window->Top(), window->Width() + 40, window->Height() + 30);
  auto moved = [&](const char* name, int dl, int dt, int dw, int dh) {
    const TRect b = before.at(name);
    return Rect(b.Left + dl, b.Top + dt, b.Right + dl + dw, b.Bottom + dt + dh);
  };
  EXPECT_EQ(panel->BoundsRect(), moved("Panel", 0, 0, 0, 0));
  EXPECT_EQ(Child<TMemo>(window, "StatusMemo")->BoundsRect(), moved("StatusMemo", 0, 0, 40, 30));
  EXPECT_EQ(Child<TButton>(window, "PreviousButton")->BoundsRect(), moved("PreviousButton", 0, 30, 0, 0));
  EXPECT_EQ(Child<TButton>(window, "NextButton")->BoundsRect(), moved("NextButton", 20, 30, 0, 0));
  EXPECT_EQ(Child<TButton>(window, "DoneButton")->BoundsRect(), moved("DoneButton", 40, 30, 0, 0));
  EXPECT_EQ(window->PopupStatus->BoundsRect(), moved("PopupStatus", 0, 30, 40, 0));
  // Never smaller than at the start.
  window->SetBounds(window->Left(), window->Top(), 50, 50);
  EXPECT_EQ(window->Width(), window->Constraints().MinWidth);
  EXPECT_EQ(window->Height(), window->Constraints().MinHeight);
}

}  // namespace
