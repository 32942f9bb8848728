// The Qt widgets behind buttons and combo boxes: the combo box's list gets the box's font when it
// opens, not before, and widgets with equal colours share what the style has drawn for them
// without one colour's look ever standing in for another's.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/qt/SharedPalette.h"
#include "platform/qt/WidgetHandle.h"

namespace {

std::unique_ptr<TForm> ShownForm(TColor color = clBtnFace) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetPosition(TPosition::poDesigned);
  form->SetBounds(100, 100, 240, 160);
  form->SetColor(color);
  form->Show();
  return form;
}

// A box that has been shown: its font has reached Qt, and any list it has, its items.
TComboBox* ShownBox(TForm& form, int points) {
  auto* box = new TComboBox(&form);
  box->SetParent(&form);
  box->SetBounds(10, 10, 150, 21);
  box->Items().Assign(std::vector<std::string>{"None", "120 Ohm TRx+ to TRx-"});
  TFont font = box->Font();
  font.SetSize(points);
  box->SetFont(font);
  QApplication::processEvents();
  return box;
}

QComboBox* WidgetOf(TComboBox* box) { return static_cast<QComboBox*>(box->Handle()->Widget()); }

bool HasListWindow(QComboBox* box) {
  for (QObject* child : box->children())
    if (auto* widget = qobject_cast<QWidget*>(child); widget && widget->isWindow()) return true;
  return false;
}

TEST(ControlWidgets, ComboBoxListIsBuiltOnlyWhenNeededAndOpensInTheBoxsFont) {
  const struct {
    const char* what;
    std::function<void(QComboBox*)> before;  // what happens between the font and the opening
  } cases[] = {
      {"opened once the font is set", [](QComboBox*) {}},
      {"list asked for before (as a screen reader does)", [](QComboBox* q) { q->view(); }},
      {"font changed again after an opening",
       [](QComboBox* q) {
         q->showPopup();
         q->hidePopup();
         QFont bigger = q->font();
         bigger.setPixelSize(bigger.pixelSize() + 5);
         q->setFont(bigger);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = ShownForm();
    QComboBox* q = WidgetOf(ShownBox(*form, 16));
    EXPECT_FALSE(HasListWindow(q)) << "a font alone builds no list";
    c.before(q);
    q->showPopup();
    EXPECT_EQ(q->view()->font().pixelSize(), q->font().pixelSize());
    EXPECT_EQ(q->view()->font().family(), q->font().family());
    q->hidePopup();
  }
}

TEST(ControlWidgets, ComboBoxSizeHintFollowsItsFontWithoutTheList) {
  auto form = ShownForm();
  QComboBox* small = WidgetOf(ShownBox(*form, 8));
  QComboBox* large = WidgetOf(ShownBox(*form, 20));
  EXPECT_GT(large->sizeHint().height(), small->sizeHint().height());
  EXPECT_GT(large->minimumSizeHint().width(), small->minimumSizeHint().width());
  // Asked before a change, then after it.
  const QSize before = small->sizeHint();
  QFont bigger = small->font();
  bigger.setPixelSize(40);
  small->setFont(bigger);
  EXPECT_GT(small->sizeHint().height(), before.height());
}

TEST(ControlWidgets, SharedPaletteIsOnePerSetOfColours) {
  QPalette a = QApplication::palette();
  a.setColor(QPalette::Window, QColor(240, 240, 240));
  QPalette b = QApplication::palette();
  b.setColor(QPalette::Window, QColor(240, 240, 240));
  ASSERT_NE(a.cacheKey(), b.cacheKey());
  EXPECT_EQ(platform::SharedPalette(a).cacheKey(), platform::SharedPalette(b).cacheKey());

  QPalette disabledOnly = a;
  disabledOnly.setColor(QPalette::Disabled, QPalette::Window, QColor(1, 2, 3));
  EXPECT_NE(platform::SharedPalette(disabledOnly).cacheKey(), platform::SharedPalette(a).cacheKey());

  b.setCurrentColorGroup(QPalette::Inactive);
  EXPECT_EQ(platform::SharedPalette(b).currentColorGroup(), QPalette::Inactive);
  EXPECT_EQ(platform::SharedPalette(a).currentColorGroup(), QPalette::Active);
}

// Buttons of equal colours in different windows draw alike; a button of other colours drawn
// after them still draws in its own colours, and does not leave them to the next.
TEST(ControlWidgets, ButtonsDrawInTheirOwnColours) {
  auto shot = [](QColor face) {
    auto form = ShownForm();
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    button->SetBounds(20, 20, 58, 25);
    button->SetCaption("Done");
    QWidget* widget = button->Handle()->Widget();
    if (face.isValid()) {
      QPalette palette = widget->palette();
      palette.setColor(QPalette::Button, face);
      widget->setPalette(palette);
    }
    QApplication::processEvents();
    return widget->grab().toImage();
  };
  const QImage first = shot(QColor());
  const QImage second = shot(QColor());
  const QImage red = shot(QColor(255, 0, 0));
  const QImage third = shot(QColor());
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, third);
  EXPECT_NE(first, red);
}

}  // namespace
