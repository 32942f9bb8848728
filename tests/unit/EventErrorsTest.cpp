// Errors raised while the window system delivers an event to one of our windows (a paint, a
// mouse press, a resize, a focus change): no box opens inside the delivery, whose loop would run paint, resize
// and the rest again inside their own handling; the error is shown from the main loop's next
// idle moment, once however often it was raised meanwhile.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/Errors.h"
#include "platform/qt/WidgetHandle.h"
#include "support/FakeDialogs.h"

namespace {

// A window-less control whose paint fails while `fails` is set.
class TFailingPaint : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  bool fails = false;

 protected:
  void Paint() override {
    if (fails) throw EInvalidOperation("paint failed");
    Canvas().FillRect(Rect(0, 0, Width(), Height()));
  }
};

class EventErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetPosition(TPosition::poDesigned);
    form.SetBounds(50, 50, 300, 200);
    child = new TFailingPaint(&form);
    child->SetParent(&form);
    child->SetBounds(20, 20, 60, 40);
    form.Show();
    QApplication::processEvents();
    Application->Idle();
    dialogs->Shown.clear();
  }

  QWidget* Client() { return form.Handle()->Client(); }
  void Paint() { Client()->repaint(); }

  std::vector<std::string> Shown() const { return dialogs->Texts(); }

  dialog_testing::TDialogsInPlace dialogs;
  TForm form{nullptr};
  TFailingPaint* child = nullptr;
};

struct TDelivery {
  const char* what;
  const char* error;
  // Arms the failure on the form and its child, then delivers the event once.
  std::function<void(TForm&, TFailingPaint&, QWidget*)> deliver;
};

void PrintTo(const TDelivery& d, std::ostream* os) { *os << d.what; }

class EveryDelivery : public EventErrors, public ::testing::WithParamInterface<TDelivery> {};

TEST_P(EveryDelivery, ShowsItsErrorAfterTheDeliveryOnce) {
  const TDelivery& d = GetParam();
  d.deliver(form, *child, Client());
  EXPECT_TRUE(Shown().empty()) << "a box opened inside the delivery";
  d.deliver(form, *child, Client());
  Application->Idle();
  EXPECT_EQ(Shown(), std::vector<std::string>{d.error});
  Application->Idle();
  EXPECT_EQ(Shown().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    , EveryDelivery,
    ::testing::Values(
        TDelivery{"Paint", "paint failed",
                  [](TForm&, TFailingPaint& child, QWidget* client) {
                    child.fails = true;
                    client->repaint();
                  }},
        TDelivery{"MousePress", "press failed",
                  [](TForm&, TFailingPaint& child, QWidget* client) {
                    child.SetOnMouseDown(TMouseEvent::FromFunction([](TObject*, TMouseButton, TShiftState, int, int) {
                      throw EInvalidOperation("press failed");
                    }));
                    const QPointF at(30, 30);
                    QMouseEvent press(QEvent::MouseButtonPress, at, client->mapToGlobal(at), Qt::LeftButton,
                                      Qt::LeftButton, Qt::NoModifier);
                    QApplication::sendEvent(client, &press);
                  }},
        TDelivery{"Resize", "resize failed",
                  [](TForm& form, TFailingPaint&, QWidget*) {
                    form.SetOnResize(TNotifyEvent::FromFunction([](TObject*) { throw EInvalidOperation("resize failed"); }));
                    QWidget* window = form.Handle()->Widget();
                    window->resize(window->width() + 10, window->height());
                  }},
        // Qt reports a focus change from inside its own focus handling, also one made by code.
        TDelivery{"FocusMovedByCode", "enter failed",
                  [](TForm& form, TFailingPaint&, QWidget*) {
                    auto* edit = new TEdit(&form);
                    edit->SetParent(&form);
                    edit->SetOnEnter(TNotifyEvent::FromFunction([](TObject*) { throw EInvalidOperation("enter failed"); }));
                    edit->SetFocus();
                  }}),
    [](const ::testing::TestParamInfo<TDelivery>& param) { return std::string(param.param.what); });

TEST_F(EventErrors, AFailingPaintIsShownAgainOnlyAfterAPaintHasSucceeded) {
  child->fails = true;
  Paint();
  Application->Idle();
  Paint();
  Paint();
  Application->Idle();
  EXPECT_EQ(Shown(), std::vector<std::string>{"paint failed"}) << "the same failure, reported once";

  child->fails = false;
  Paint();
  child->fails = true;
  Paint();
  Application->Idle();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"paint failed", "paint failed"}));
}

}  // namespace
