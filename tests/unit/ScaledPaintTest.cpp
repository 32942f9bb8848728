// Painting for a screen of scale 2 (Qt's scale factor, set before the run-time starts): drawings
// come out as exact 2 x 2 blocks of their 1:1 pixels, also where a later drawing lies over a
// text and where a repaint covers only part of a control; text drawn straight onto a control's
// surface is drawn, smoothed, at device resolution; a control's picture saved to a file stays
// 1:1; a fractional scale leaves no pixel unpainted.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Snapshot.h"
#include "platform/qt/WidgetHandle.h"
#include "setupctrls/BaseAddress.h"
#include "setupctrls/ThreeJumper.h"
#include "support/TextTesting.h"

namespace {

// Runs before main, so before the run-time creates the application.
const bool kScaled = [] { return setenv("QT_SCALE_FACTOR", "2", 1) == 0; }();

std::uint32_t Opaque(const TBitmap& bitmap, int x, int y) {
  return *reinterpret_cast<const std::uint32_t*>(bitmap.ScanLine(y) + 4 * x) | 0xFF000000u;
}

// A panel with a jumper, a switch block, and a label half under a second jumper.
class ScaledPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kScaled);
    form.SetBounds(0, 0, 320, 200);
    panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(3, 5, 300, 170);
    jumper = new TThreeJumper(&form);
    jumper->SetParent(panel);
    jumper->SetBounds(11, 9, 44, 16);
    block = new TBaseAddress(&form);
    block->SetParent(panel);
    block->SetBounds(160, 7, 90, 110);
    label = new TLabel(&form);
    label->SetParent(panel);
    label->SetCaption("IRQ5 Level");
    label->SetLeft(13);
    label->SetTop(61);
    over = new TThreeJumper(&form);
    over->SetParent(panel);
    over->SetBounds(label->Left() + label->Width() / 2, 57, 44, 16);
    form.Show();
    panel->PaintTo(reference);
    widget = panel->Handle()->Client();
  }

  // The label's rectangle with room for its glyphs' overhang, less what the second jumper covers.
  bool InText(int x, int y) const {
    const TRect r = label->BoundsRect();
    const TRect o = over->BoundsRect();
    const bool inLabel = x >= r.Left - 3 && x < r.Right + 3 && y >= r.Top - 3 && y < r.Bottom + 3;
    const bool inOver = x >= o.Left && x < o.Right && y >= o.Top && y < o.Bottom;
    return inLabel && !inOver;
  }

  TForm form{nullptr};
  TPanel* panel = nullptr;
  TThreeJumper* jumper = nullptr;
  TBaseAddress* block = nullptr;
  TLabel* label = nullptr;
  TThreeJumper* over = nullptr;
  TBitmap reference;
  QWidget* widget = nullptr;
};

TEST_F(ScaledPaint, DrawingsAreWholePixelBlocksAndTextIsSharp) {
  const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(image.width(), 2 * reference.Width());
  ASSERT_EQ(image.height(), 2 * reference.Height());
  int wrong = 0, uneven = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (InText(x / 2, y / 2)) continue;
      if (image.pixel(x, y) != Opaque(reference, x / 2, y / 2) && ++wrong <= 5)
        ADD_FAILURE() << "device pixel (" << x << ", " << y << ") is not a copy of pixel (" << x / 2 << ", " << y / 2 << ")";
    }
  }
  EXPECT_EQ(wrong, 0);

  // The label: its black ink blended with the panel's colour, in shades at device size (not
  // 2 x 2 blocks), covering twice the 1:1 ink's extent.
  const TRect r = label->BoundsRect();
  const QRgb paper = Opaque(reference, r.Left - 2, r.Top - 2);
  const text_testing::Rgb paperRgb{qRed(paper), qGreen(paper), qBlue(paper)}, black{0, 0, 0};
  text_testing::InkTally tally;
  QRect ink, inkAtOne;
  for (int y = 2 * (r.Top - 3); y < 2 * (r.Bottom + 3); ++y) {
    for (int x = 2 * (r.Left - 3); x < 2 * (r.Right + 3); ++x) {
      if (!InText(x / 2, y / 2)) continue;
      const QRgb c = image.pixel(x, y);
      const int share = text_testing::InkShare({qRed(c), qGreen(c), qBlue(c)}, paperRgb, black);
      EXPECT_GE(share, 0) << "pixel (" << x << ", " << y << ") is " << std::hex << c;
      tally.Add(share);
      if (c != paper) ink |= QRect(x, y, 1, 1);
      if (Opaque(reference, x / 2, y / 2) != paper) inkAtOne |= QRect(x / 2 * 2, y / 2 * 2, 2, 2);
      if (x % 2 == 0 && y % 2 == 0) {
        const bool same = image.pixel(x + 1, y) == c && image.pixel(x, y + 1) == c && image.pixel(x + 1, y + 1) == c;
        if (!same) ++uneven;
      }
    }
  }
  EXPECT_GT(uneven, 10) << "the label's text is made of 2 x 2 blocks";
  EXPECT_GT(tally.shades, 20) << "the label's text has no smoothed edges";
  EXPECT_GT(tally.ink, 20);
  EXPECT_NEAR(ink.left(), inkAtOne.left(), 2);
  EXPECT_NEAR(ink.right(), inkAtOne.right(), 2);
  EXPECT_NEAR(ink.top(), inkAtOne.top(), 2);
  EXPECT_NEAR(ink.bottom(), inkAtOne.bottom(), 2);
}

// A repaint of a rectangle at odd coordinates fills exactly its blocks and nothing beside them.
TEST_F(ScaledPaint, PartialRepaintFillsExactlyItsBlocks) {
  QPixmap pixmap(widget->size() * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(QColor(255, 0, 255));
  const QRect part(jumper->Left() + 3, jumper->Top() + 1, 17, 9);
  widget->render(&pixmap, part.topLeft(), QRegion(part), {});
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb expected = part.contains(x / 2, y / 2) ? Opaque(reference, x / 2, y / 2) : 0xFFFF00FFu;
      ASSERT_EQ(image.pixel(x, y), expected) << "device pixel (" << x << ", " << y << ")";
    }
  }
}

// A control's picture written to a file is 1:1 with the layout, its text as at 1:1 too.
TEST_F(ScaledPaint, SavedPictureIsOneToOne) {
  const std::string path = ::testing::TempDir() + "scaled-panel.png";
  std::string error;
  ASSERT_TRUE(platform::SaveControlImage(panel, path, &error)) << error;
  const QImage image = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
  std::remove(path.c_str());
  ASSERT_EQ(image.size(), QSize(reference.Width(), reference.Height()));
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      ASSERT_EQ(image.pixel(x, y), Opaque(reference, x, y)) << "pixel (" << x << ", " << y << ")";
}

// At 1.5, two neighbouring rectangles repainted apart (the seam at a half device pixel) leave no
// device pixel between them unpainted, and every device pixel shows the 1:1 pixel under its centre.
TEST_F(ScaledPaint, FractionalScaleLeavesNoGaps) {
  const double ratio = 1.5;
  QPixmap pixmap(std::ceil(widget->width() * ratio), std::ceil(widget->height() * ratio));
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(QColor(255, 0, 255));
  const QRect left(jumper->Left() + 1, jumper->Top() + 1, 5, 11), right(left.right() + 1, left.top(), 26, 11);
  for (const QRect& part : {left, right}) widget->render(&pixmap, part.topLeft(), QRegion(part), {});
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
  const QRect both = left.united(right);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const int sx = static_cast<int>((x + 0.5) / ratio), sy = static_cast<int>((y + 0.5) / ratio);
      if (image.pixel(x, y) == 0xFFFF00FFu) {
        ASSERT_FALSE(both.contains(sx, sy)) << "device pixel (" << x << ", " << y << ") is left unpainted";
        continue;
      }
      ASSERT_EQ(image.pixel(x, y), Opaque(reference, sx, sy)) << "device pixel (" << x << ", " << y << ")";
    }
  }
}

}  // namespace
