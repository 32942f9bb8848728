// A window wider than a bitmap may be (16,384 pixels a side) paints whole: at 1:1 and on a
// screen of scale 2, on a plain background and inside a control that paints itself, also a
// window-less child wider than the limit. The size of a window never decides whether painting
// succeeds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/qt/WidgetHandle.h"
#include "support/FakeDialogs.h"

namespace {

class TSpot : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  void Paint() override {
    Canvas().Brush().Color = Color();
    Canvas().FillRect(Rect(0, 0, Width(), Height()));
  }
};

struct TLargeCase {
  const char* what;
  double ratio;
  bool inPanel;  // the children stand on a panel, which paints itself, or on the plain form
};

void PrintTo(const TLargeCase& c, std::ostream* os) { *os << c.what; }

class LargeWindow : public ::testing::TestWithParam<TLargeCase> {};

TEST_P(LargeWindow, PaintsWhole) {
  const TLargeCase& c = GetParam();
  dialog_testing::TDialogsInPlace dialogs;
  {
    TForm form(nullptr);
    form.SetPosition(TPosition::poDesigned);
    form.SetColor(clWhite);
    form.SetBounds(0, 0, 18000, 140);
    TWinControl* parent = &form;
    if (c.inPanel) {
      auto* panel = new TPanel(&form);
      panel->SetParent(&form);
      panel->SetAlign(TAlign::alClient);
      panel->SetBevelOuter(TBevelCut::bvNone);
      panel->SetColor(clWhite);
      parent = panel;
    }
    const int width = parent->ClientWidth();
    ASSERT_GT(width, 16384);
    auto spot = [&](TColor color, TRect bounds) {
      auto* s = new TSpot(&form);
      s->SetParent(parent);
      s->SetColor(color);
      s->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    };
    spot(clRed, Bounds(width - 60, 10, 50, 50));      // at the far end
    spot(clGreen, Bounds(100, 80, width - 200, 30));  // wider than a bitmap may be
    form.Show();
    QApplication::processEvents();

    QWidget* client = parent->Handle()->Client();
    QPixmap pixmap(static_cast<int>(std::ceil(client->width() * c.ratio)),
                   static_cast<int>(std::ceil(client->height() * c.ratio)));
    pixmap.setDevicePixelRatio(c.ratio);
    pixmap.fill(Qt::black);
    client->render(&pixmap, QPoint(), QRegion(client->rect()), QWidget::DrawChildren);
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    const auto at = [&](int x, int y) {
      return QColor(image.pixel(static_cast<int>(x * c.ratio), static_cast<int>(y * c.ratio)));
    };
    EXPECT_EQ(at(width - 35, 35), QColor(Qt::red)) << "the far end";
    EXPECT_EQ(at(width - 150, 95), QColor(0, 128, 0)) << "the wide child's far end";
    EXPECT_EQ(at(150, 95), QColor(0, 128, 0)) << "the wide child's near end";
    EXPECT_EQ(at(width / 2, 40), QColor(Qt::white)) << "the background";
    Application->Idle();
  }
  EXPECT_TRUE(dialogs->Shown.empty()) << dialogs->Shown.front().Text;
}

INSTANTIATE_TEST_SUITE_P(, LargeWindow,
                         ::testing::Values(TLargeCase{"PlainAt1", 1.0, false}, TLargeCase{"PanelAt1", 1.0, true},
                                           TLargeCase{"PlainAt2", 2.0, false}, TLargeCase{"PanelAt2", 2.0, true}),
                         [](const ::testing::TestParamInfo<TLargeCase>& param) { return std::string(param.param.what); });

}  // namespace
