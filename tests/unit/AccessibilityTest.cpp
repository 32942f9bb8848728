// The window-less controls as assistive technology reads them through Qt's accessibility
// interfaces, on the real card page: each control's role, name, value, description and states,
// their places in the tree, the actions, the change events, and the pop-ups' focus order.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "platform/core/Messages.h"
#include "platform/qt/Accessibility.h"
#include "platform/qt/WidgetHandle.h"
#include "setupctrls/BaseAddress.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/Register.h"
#include "setupctrls/ThreeJumper.h"
#include "setupctrls/TwoJumper.h"

namespace {

// The events Qt would hand to assistive technology, as (type, changed states) pairs.
struct TSeenEvent {
  // The kind of event, such as StateChanged, TextUpdated or DescriptionChanged.
  QAccessible::Event Type;
  // The interface the event is about; tests compare it by pointer with what Of returns.
  QAccessibleInterface* Interface;
  // Filled only for StateChanged events and left empty for every other type.
  QAccessible::State Changed;
};
// Record is a free function, so the events it hears go to this global; SetUp and the tests clear
// it before the steps they measure.
std::vector<TSeenEvent> gSeen;

void Record(QAccessibleEvent* event) {
  QAccessible::State changed;
  // The cast is valid only for a state change event, which is why the type is checked first.
  if (event->type() == QAccessible::StateChanged) changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
  gSeen.push_back({event->type(), event->accessibleInterface(), changed});
}

std::string Text(QAccessibleInterface* iface, QAccessible::Text t) { return iface->text(t).toStdString(); }

class AccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSetupCtrls();
    form = std::make_unique<TMainForm>(nullptr);
    form->Show();
    // Cleared after the form is shown and before the sink is set, so the events of showing it are
    // not counted.
    gSeen.clear();
    platform::SetAccessibleEventSink(&Record);
  }
  void TearDown() override {
    // The sink goes first, so that events raised while the forms are hidden do not reach gSeen;
    // every form, pop-ups included, is hidden.
    platform::SetAccessibleEventSink(nullptr);
    for (int i = 0; i < Screen->FormCount(); ++i) Screen->Forms(i)->Hide();
  }

  template <class T>
  T* Named(const char* name) {
    // Null when no component has that name or it is not a T.
    return dynamic_cast<T*>(form->FindComponent(name));
  }
  // Opens a group's window as the pointer does.
  TPopupForm* Open(const char* circle) {
    auto* c = Named<TBoardHighlight>(circle);
    // Entering the circle lights it; processing events lets its window appear. Popup may still be
    // null, so callers assert on it.
    c->Perform(CM_MOUSEENTER, 0, 0);
    QApplication::processEvents();
    return c->Popup();
  }
  // A windowed control is read through its widget; the overload is chosen by the pointer's static
  // type, so a const TControl* always takes the window-less path below.
  static QAccessibleInterface* Of(TWinControl* control) {
    return QAccessible::queryAccessibleInterface(control->Handle()->Client());
  }
  static QAccessibleInterface* Of(const TControl* control) { return platform::WindowlessAccessible(control); }
  // The children of a control's widget that are window-less controls, by name.
  static std::vector<std::string> ChildNames(QAccessibleInterface* parent, QAccessible::Role role) {
    std::vector<std::string> names;
    for (int i = 0; i < parent->childCount(); ++i)
      if (QAccessibleInterface* c = parent->child(i); c && c->role() == role) names.push_back(Text(c, QAccessible::Name));
    return names;
  }

  std::unique_ptr<TMainForm> form;
};

struct TExpected {
  const char* Control;       // a component of the page, or "IRQ:k" for jumper k of the bank
  QAccessible::Role Role;
  const char* Name;
  const char* Value;
  const char* Description;
  bool Checked;
};

TEST_F(AccessibilityTest, EachControlSaysWhatItIsAndHowItStands) {
  Open("IRQ");
  Open("Load");
  Open("Clock");
  Open("Base1");
  const std::vector<TExpected> table = {
      {"Load", QAccessible::Button, "Termination Load", "", "", false},
      {"Base7", QAccessible::Button, "Base Address", "", "", false},
      {"LoadJumper", QAccessible::CheckBox, "Termination Load", "", "", false},
      {"IRQ:4", QAccessible::CheckBox, "IRQ5", "", "", false},
      {"IRQ:11", QAccessible::CheckBox, "IRQ15", "", "", false},
      {"ClockJumper", QAccessible::SpinBox, "CLKX1/CLKX4", "X1", "", false},
      {"BaseBA", QAccessible::Graphic, "Address switch", "200", "A3 on, A4 on, A5 on, A6 on, A7 on, A8 on, A9 off",
       false},
      {"Label13", QAccessible::StaticText, "X1", "", "", false},
  };
  for (const TExpected& e : table) {
    SCOPED_TRACE(e.Control);
    const std::string control = e.Control;
    // A prefix test: "IRQ:4" gives IRQJumpers(4), whose name is IRQ5, and "IRQ:11" gives IRQ15.
    const TControl* c = control.rfind("IRQ:", 0) == 0 ? form->IRQJumpers(std::stoi(control.substr(4)))
                                                      : dynamic_cast<TControl*>(form->FindComponent(control));
    ASSERT_NE(c, nullptr);
    QAccessibleInterface* iface = Of(c);
    // On failure, prints the role the control describes itself with and its class, to tell which
    // control lacks an interface.
    ASSERT_NE(iface, nullptr) << static_cast<int>(c->Describe().Role) << c->ClassName();
    EXPECT_EQ(iface->role(), e.Role);
    EXPECT_EQ(Text(iface, QAccessible::Name), e.Name);
    EXPECT_EQ(Text(iface, QAccessible::Value), e.Value);
    EXPECT_EQ(Text(iface, QAccessible::Description), e.Description);
    EXPECT_EQ(bool(iface->state().checked), e.Checked);
    // It lies where it is drawn, inside the widget of its parent, whose child it is.
    QAccessibleInterface* parent = iface->parent();
    ASSERT_NE(parent, nullptr);
    // The index must lead back to the same interface, so the tree can be walked both ways.
    EXPECT_GE(parent->indexOfChild(iface), 0);
    EXPECT_EQ(parent->child(parent->indexOfChild(iface)), iface);
    EXPECT_TRUE(parent->rect().contains(iface->rect())) << "its rectangle lies outside its parent's";
    EXPECT_EQ(iface->rect().size(), QSize(c->Width(), c->Height()));
  }
}

TEST_F(AccessibilityTest, TheBoardImageIsAPictureOfTheCardWithItsCirclesAsChildren) {
  QAccessibleInterface* image = Of(form->BoardImage1);
  EXPECT_EQ(image->role(), QAccessible::Graphic);
  EXPECT_EQ(Text(image, QAccessible::Name), "VELA-S");
  // Eleven circles, eight of them base address circles; this is layout order, not stacking order.
  const std::vector<std::string> layoutOrder = {"Termination Load", "CLKX1/CLKX4", "Base Address", "IRQ Level",
                                                "Base Address",     "Base Address", "Base Address", "Base Address",
                                                "Base Address",     "Base Address", "Base Address"};
  EXPECT_EQ(ChildNames(image, QAccessible::Button), layoutOrder);
  // A pop-up brings its circles to the top of the stacking order; they are read out as laid out.
  Open("IRQ");
  EXPECT_EQ(ChildNames(image, QAccessible::Button), layoutOrder);
  // The circle under a point is the one the pointer would find.
  QAccessibleInterface* irq = Of(Named<TBoardHighlight>("IRQ"));
  // childAt and rect both work in screen coordinates, so the centre of the IRQ circle must hit the
  // IRQ circle.
  EXPECT_EQ(image->childAt(irq->rect().center().x(), irq->rect().center().y()), irq);
}

TEST_F(AccessibilityTest, ACircleIsExpandedWhileLitAndPressedWhilePinnedAndItsActionOpensItsWindowPinned) {
  auto* circle = Named<TBoardHighlight>("Clock");
  QAccessibleInterface* iface = Of(circle);
  // A circle with no window open reports collapsed and not pressed, and offers only the press
  // action.
  EXPECT_TRUE(iface->state().collapsed);
  EXPECT_FALSE(iface->state().pressed);
  ASSERT_NE(iface->actionInterface(), nullptr);
  EXPECT_EQ(iface->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

  // Pressing opens the window pinned: open shows as expanded, pinned as pressed.
  iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QApplication::processEvents();
  ASSERT_NE(circle->Popup(), nullptr);
  EXPECT_TRUE(circle->Popup()->Visible());
  EXPECT_TRUE(circle->Pinned());
  EXPECT_TRUE(iface->state().expanded);
  EXPECT_TRUE(iface->state().pressed);
  bool heard = false;
  // Looks for a state change on this circle whose changed states include expanded.
  for (const TSeenEvent& e : gSeen) heard |= e.Interface == iface && e.Type == QAccessible::StateChanged && e.Changed.expanded;
  EXPECT_TRUE(heard) << "lighting was not announced";

  circle->Popup()->Close();
  EXPECT_TRUE(iface->state().collapsed);
  EXPECT_FALSE(iface->state().pressed);
}

TEST_F(AccessibilityTest, ChangesAreAnnouncedAsTheyHappen) {
  Open("IRQ");
  Open("Clock");
  Open("Base1");
  QAccessibleInterface* irq5 = Of(form->IRQJumpers(4));
  QAccessibleInterface* irq2 = Of(form->IRQJumpers(1));
  QAccessibleInterface* clock = Of(form->ClockJumper);
  QAccessibleInterface* block = Of(form->BaseBA);
  // Cleared after the windows are open, so that only the toggles below are counted.
  gSeen.clear();

  // Toggling a jumper is a click: the page then selects its item, and the one closed before opens.
  irq2->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  irq5->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(irq5->state().checked);
  EXPECT_FALSE(irq2->state().checked);
  EXPECT_EQ(form->IRQBox->Text(), "IRQ5");
  int checkedChanges = 0;
  for (const TSeenEvent& e : gSeen)
    if ((e.Interface == irq5 || e.Interface == irq2) && e.Type == QAccessible::StateChanged && e.Changed.checked)
      ++checkedChanges;
  EXPECT_EQ(checkedChanges, 3);  // IRQ2 closed, IRQ2 opened, IRQ5 closed

  // The cap moving, and the switches changing, are text updates of the value.
  auto textUpdates = [&](QAccessibleInterface* iface) {
    std::vector<std::string> texts;
    for (const TSeenEvent& e : gSeen)
      if (e.Interface == iface && e.Type == QAccessible::TextUpdated) texts.push_back(Text(iface, QAccessible::Value));
    return texts;
  };
  gSeen.clear();
  // The cap goes from X1 to X4 and then off; each move gives one TextUpdated event.
  clock->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Text(clock, QAccessible::Value), "X4");
  clock->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Text(clock, QAccessible::Value), "open");
  EXPECT_EQ(textUpdates(clock).size(), 2u);
  EXPECT_EQ(form->ClockBox->Text(), "X1");

  gSeen.clear();
  // 0x3F0 is 11 1111 0000 in binary: only bit 3 is 0, and a 0 reads as on here, so A3 is on and A4
  // to A9 are off. Lower case is given back in upper case.
  form->BaseEdit->SetText("3f0");
  EXPECT_EQ(Text(block, QAccessible::Value), "3F0");
  EXPECT_EQ(Text(block, QAccessible::Description), "A3 on, A4 off, A5 off, A6 off, A7 off, A8 off, A9 off");
  EXPECT_EQ(textUpdates(block), std::vector<std::string>{"3F0"});
  bool described = false;
  for (const TSeenEvent& e : gSeen) described |= e.Interface == block && e.Type == QAccessible::DescriptionChanged;
  EXPECT_TRUE(described);
  // Text that changes nothing on the switches announces nothing.
  gSeen.clear();
  // The trailing space leaves the address at 3F0, so no update is expected.
  form->BaseEdit->SetText("3F0 ");
  EXPECT_TRUE(textUpdates(block).empty());
}

TEST_F(AccessibilityTest, EachPopupReadsListDrawingExplanationButtonsAndFocusesNothingHidden) {
  for (const char* circle : {"Load", "Clock", "Base1", "IRQ"}) {
    SCOPED_TRACE(circle);
    TPopupForm* window = Open(circle);
    ASSERT_NE(window, nullptr);
    QAccessibleInterface* client = Of(window);
    std::vector<QAccessible::Role> roles;
    for (int i = 0; i < client->childCount(); ++i) roles.push_back(client->child(i)->role());
    // A grouping panel, the explanation memo, three buttons and a status bar, in that order.
    const std::vector<QAccessible::Role> expected = {QAccessible::Grouping,   QAccessible::EditableText,
                                                     QAccessible::Button,     QAccessible::Button,
                                                     QAccessible::Button,     QAccessible::StatusBar};
    EXPECT_EQ(roles, expected);
    // The panel, named after the window: its list or field first, then the drawings.
    QAccessibleInterface* panel = client->child(0);
    // The panel carries the same accessible name as the window's widget.
    EXPECT_EQ(Text(panel, QAccessible::Name), Text(QAccessible::queryAccessibleInterface(
                                                        window->Handle()->Widget()), QAccessible::Name));
    ASSERT_GT(panel->childCount(), 1);
    const QAccessible::Role first = panel->child(0)->role();
    EXPECT_TRUE(first == QAccessible::ComboBox || first == QAccessible::EditableText);
    // Tab walks the same order, and every widget it reaches is shown.
    QWidget* start = QApplication::focusWidget();
    ASSERT_NE(start, nullptr);
    std::vector<std::string> walked;
    QWidget* w = start;
    // Walks the focus chain once round from the focus widget. Only widgets that take tab focus and
    // lie in the same window are checked, and each one must be visible.
    do {
      if (w->focusPolicy() & Qt::TabFocus && w->window() == start->window()) {
        EXPECT_TRUE(w->isVisible()) << "a hidden widget takes the focus";
        if (TWinControl* c = TWidgetHandle::ControlInWindowOf(w)) walked.push_back(c->ClassName());
      }
      w = w->nextInFocusChain();
    } while (w != start);
    // min keeps the tail in range when fewer than four controls were reached.
    std::vector<std::string> tail(walked.end() - std::min<std::ptrdiff_t>(4, walked.size()), walked.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"TMemo", "TButton", "TButton", "TButton"}));
    // Hidden so that the next circle's window is checked on its own.
    window->Hide();
  }
}

TEST(ThreeJumperWordsTest, ThePlacesAreNamedByTheLabelsAtTheJumpersEndsInEveryOrientation) {
  // A jumper laid sideways with its labels beside its first and third pins, and one without labels.
  struct TCase {
    TOrientationType Orientation;
    TPoint FirstLabel, ThirdLabel;  // top-left corners, the jumper at (40, 40)
  };
  // The jumper is 43x18 upright and 18x43 sideways. For otUp, the labels lie above its left and
  // right ends; otDown swaps them, because pin 1 is then at the right. Sideways, the labels sit at
  // x = 62, beside the top and bottom ends, and otRight and otLeft swap which end holds pin 1.
  const std::vector<TCase> cases = {
      {TOrientationType::otUp, {38, 22}, {68, 22}},
      {TOrientationType::otDown, {68, 22}, {38, 22}},
      {TOrientationType::otRight, {62, 38}, {62, 68}},
      {TOrientationType::otLeft, {62, 68}, {62, 38}},
  };
  RegisterSetupCtrls();
  for (const TCase& c : cases) {
    TRadioPanel panel(nullptr);
    panel.SetBounds(0, 0, 200, 200);
    auto* jumper = new TThreeJumper(&panel);
    jumper->SetParent(&panel);
    const bool sideways = c.Orientation == TOrientationType::otLeft || c.Orientation == TOrientationType::otRight;
    jumper->SetBounds(40, 40, sideways ? 18 : 43, sideways ? 43 : 18);
    jumper->SetOrientation(c.Orientation);
    jumper->SetJumperState(TJumperState::jsLeft);
    // Without labels, the place is named by its pins.
    EXPECT_EQ(jumper->Describe().Value, "cap on pins 1 and 2");
    for (auto [place, caption] : {std::pair{c.FirstLabel, "slow"}, std::pair{c.ThirdLabel, "fast"}}) {
      auto* label = new TLabel(&panel);
      label->SetParent(&panel);
      label->SetBounds(place.X, place.Y, 13, 13);
      label->SetCaption(caption);
    }
    EXPECT_EQ(jumper->Describe().Value, "slow") << static_cast<int>(c.Orientation);
    jumper->SetJumperState(TJumperState::jsRight);
    EXPECT_EQ(jumper->Describe().Value, "fast") << static_cast<int>(c.Orientation);
    jumper->SetJumperState(TJumperState::jsOpen);
    EXPECT_EQ(jumper->Describe().Value, "open");
  }
}

TEST(SwitchDescriptionTest, EachSwitchInTheDrawingsOrderOnOrOff) {
  struct TCase {
    bool OnIsOne, LeftToRight;
    int Switches;
    const char* Description;
  };
  // 0x200 has only bit 9 set. With OnIsOne false a 0 bit reads on, so A3 to A8 are on and A9 is
  // off. OnIsOne true flips every switch, LeftToRight reverses the order, and three switches cover
  // only A7 to A9.
  const std::vector<TCase> cases = {
      {false, false, 7, "A3 on, A4 on, A5 on, A6 on, A7 on, A8 on, A9 off"},
      {true, false, 7, "A3 off, A4 off, A5 off, A6 off, A7 off, A8 off, A9 on"},
      {false, true, 7, "A9 off, A8 on, A7 on, A6 on, A5 on, A4 on, A3 on"},
      {false, false, 3, "A7 on, A8 on, A9 off"},
  };
  for (const TCase& c : cases) {
    TBaseAddress block(nullptr);
    block.SetOnIsOne(c.OnIsOne);
    block.SetLeftToRight(c.LeftToRight);
    block.SetNumSwitches(c.Switches);
    block.SetBaseAddressStr("200");
    const TAccessibleDescription d = block.Describe();
    EXPECT_EQ(d.Name, "Address switch");
    EXPECT_EQ(d.Value, "200");
    EXPECT_EQ(d.Description, c.Description);
  }
}

}  // namespace
