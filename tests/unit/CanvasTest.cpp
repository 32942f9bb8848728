// The canvas: coverage of the shapes against the reference table, pixels, copies and text.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/ShapeCoverage.h"
#include "support/TextTesting.h"

namespace {

using text_testing::FromColor;
using text_testing::InkShare;

constexpr TColor kUntouched = 0x030201;
constexpr TColor kPen = clRed;
constexpr TColor kBrush = clBlue;

using Picture = std::vector<std::string>;

void Clear(TBitmap& bitmap, TColor color) {
  TCanvas& canvas = bitmap.Canvas();
  canvas.Brush().Style = TBrushStyle::bsSolid;
  canvas.Brush().Color = color;
  canvas.FillRect(Rect(0, 0, bitmap.Width(), bitmap.Height()));
}

TColor PixelAt(const TBitmap& bitmap, int x, int y) {
  const std::uint8_t* p = bitmap.ScanLine(y) + 4 * x;
  return RGB(p[2], p[1], p[0]);
}

// The bitmap's pixels, whatever its canvas's origin: '.' untouched, '#' pen, 'o' brush, '?' other.
Picture Snapshot(const TBitmap& bitmap) {
  Picture rows;
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::string row;
    for (int x = 0; x < bitmap.Width(); ++x) {
      const TColor c = PixelAt(bitmap, x, y);
      row += c == kUntouched ? '.' : c == kPen ? '#' : c == kBrush ? 'o' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

std::string SideBySide(const Picture& expected, const Picture& actual) {
  std::string out = "expected | actual\n";
  for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
    out += (i < expected.size() ? expected[i] : "") + "   " + (i < actual.size() ? actual[i] : "") + "\n";
  }
  return out;
}

// A shape drawn at (1, 1) on a bitmap one pixel larger all round, with a clear or solid pen.
struct ShapeCase {
  std::string title;
  bool ellipse = true;
  int width = 0;
  int height = 0;
  int cornerWidth = 0;
  int cornerHeight = 0;
  bool solidPen = true;
  Picture expected;
};

Picture Draw(const ShapeCase& shape) {
  TBitmap bitmap(shape.width + 2, shape.height + 2);
  Clear(bitmap, kUntouched);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen().Color = kPen;
  canvas.Pen().Style = shape.solidPen ? TPenStyle::psSolid : TPenStyle::psClear;
  canvas.Brush().Color = kBrush;
  if (shape.ellipse) {
    canvas.Ellipse(1, 1, 1 + shape.width, 1 + shape.height);
  } else {
    canvas.RoundRect(1, 1, 1 + shape.width, 1 + shape.height, shape.cornerWidth, shape.cornerHeight);
  }
  return Snapshot(bitmap);
}

// Title lines: "ellipse (0,0,W,H) pen clear|solid" or "roundrect (0,0,W,H) corners CW CH pen solid".
bool ParseTitle(const std::string& line, ShapeCase& shape) {
  char pen[8] = {};
  if (std::sscanf(line.c_str(), "ellipse (0,0,%d,%d) pen %7s", &shape.width, &shape.height, pen) == 3) {
    shape.ellipse = true;
  } else if (std::sscanf(line.c_str(), "roundrect (0,0,%d,%d) corners %d %d pen %7s", &shape.width, &shape.height,
                         &shape.cornerWidth, &shape.cornerHeight, pen) == 5) {
    shape.ellipse = false;
  } else {
    return false;
  }
  shape.title = line;
  shape.solidPen = std::string(pen) == "solid";
  return shape.solidPen || std::string(pen) == "clear";
}

std::vector<ShapeCase> ReadReference() {
  std::ifstream file(std::string(VELA_TEST_DATA) + "/canvas-reference.txt");
  EXPECT_TRUE(file) << "cannot open the reference table";
  std::vector<ShapeCase> cases;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    ShapeCase shape;
    if (!ParseTitle(line, shape)) {
      ADD_FAILURE() << "unexpected line in the reference table: " << line;
      continue;
    }
    for (int i = 0; i < shape.height + 2 && std::getline(file, line); ++i) shape.expected.push_back(line);
    cases.push_back(shape);
  }
  return cases;
}

TEST(CanvasCoverage, MatchesEveryBlockOfTheReferenceTable) {
  // This block of the table shows the fill spilling one pixel outside the ellipse's rectangle
  // on two rows, against the rule that a shape covers only its rectangle. Inside that rule it
  // must cover what the same ellipse covers with a solid pen, as every other clear-pen
  // ellipse of 3 x 3 pixels or more does.
  const std::string spilling = "ellipse (0,0,3,15) pen clear";

  const std::vector<ShapeCase> cases = ReadReference();
  ASSERT_EQ(cases.size(), 800u + 945u);
  int mismatches = 0;
  for (const ShapeCase& shape : cases) {
    const Picture actual = Draw(shape);
    if (shape.title == spilling) {
      EXPECT_NE(actual, shape.expected) << "the reference block is no longer the spilling one";
      ShapeCase solid = shape;
      solid.solidPen = true;
      Picture filled = Draw(solid);
      for (std::string& row : filled) std::replace(row.begin(), row.end(), '#', 'o');
      EXPECT_EQ(actual, filled) << SideBySide(filled, actual);
      continue;
    }
    if (actual != shape.expected && ++mismatches == 1) {
      ADD_FAILURE() << "first mismatch: " << shape.title << "\n" << SideBySide(shape.expected, actual);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(CanvasCoverage, RectangleWithSolidAndClearPen) {
  const struct {
    bool solidPen;
    Picture expected;
  } cases[] = {
      {true, {"......", ".####.", ".#oo#.", ".####.", "......"}},
      // A clear pen leaves the last column and row uncovered.
      {false, {"......", ".ooo..", ".ooo..", "......", "......"}},
  };
  for (const auto& c : cases) {
    TBitmap bitmap(6, 5);
    Clear(bitmap, kUntouched);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen().Color = kPen;
    canvas.Pen().Style = c.solidPen ? TPenStyle::psSolid : TPenStyle::psClear;
    canvas.Brush().Color = kBrush;
    canvas.Rectangle(1, 1, 5, 4);
    EXPECT_EQ(Snapshot(bitmap), c.expected) << (c.solidPen ? "solid" : "clear");
  }
}

TEST(CanvasCoverage, BrushAndPenStylesAndDegenerateShapes) {
  TBitmap bitmap(8, 6);
  Clear(bitmap, kUntouched);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen().Color = kPen;
  canvas.Brush().Color = kBrush;
  canvas.Brush().Style = TBrushStyle::bsClear;
  canvas.Ellipse(1, 1, 7, 5);
  EXPECT_EQ(Snapshot(bitmap), (Picture{"........", "..####..", ".#....#.", ".#....#.", "..####..", "........"}));

  Clear(bitmap, kUntouched);
  canvas.Brush().Style = TBrushStyle::bsSolid;
  canvas.Brush().Color = kBrush;
  canvas.Rectangle(5, 1, 5, 4);  // no width
  canvas.Ellipse(6, 4, 2, 1);    // reversed
  canvas.RoundRect(1, 3, 7, 3, 2, 2);
  canvas.FillRect(Rect(4, 4, 2, 5));
  EXPECT_EQ(Snapshot(bitmap), Picture(6, "........"));
}

TEST(CanvasCoverage, DashedFrameFollowsThePerimeter) {
  TBitmap bitmap(30, 20);
  Clear(bitmap, kUntouched);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen().Color = kPen;
  canvas.Pen().Style = TPenStyle::psDash;
  canvas.Brush().Style = TBrushStyle::bsClear;
  canvas.Rectangle(0, 0, 30, 20);
  const Picture p = Snapshot(bitmap);
  // 18 on, 6 off, clockwise from the top-left pixel: the top row is on for 0..17, off for
  // 18..23, on again from 24; the pattern goes on down the right edge (positions 30..47).
  EXPECT_EQ(p[0], std::string(18, '#') + std::string(6, '.') + std::string(6, '#'));
  for (int y = 1; y < 19; ++y) {
    EXPECT_EQ(p[y][29], 29 + y < 42 ? '#' : '.') << "right edge, row " << y;
    EXPECT_EQ(p[y].substr(1, 28), std::string(28, '.')) << "interior untouched, row " << y;
  }
}

TEST(CanvasCoverage, RoundedRectangleBeyondTheTableIsSymmetric) {
  // The jumper base: 32 x 16 with 9 x 9 corners, inside a 34 x 18 picture.
  TBitmap bitmap(34, 18);
  Clear(bitmap, kUntouched);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen().Color = kPen;
  canvas.Brush().Color = kBrush;
  canvas.RoundRect(1, 1, 33, 17, 9, 9);
  const Picture p = Snapshot(bitmap);
  for (int y = 0; y < 18; ++y) {
    EXPECT_EQ(p[y], std::string(p[y].rbegin(), p[y].rend())) << "row " << y;
    EXPECT_EQ(p[y], p[17 - y]) << "row " << y;
  }
  EXPECT_EQ(p[1][1], '.');                // rounded corner
  EXPECT_EQ(p[1].substr(5, 24), std::string(24, '#'));  // straight top edge
  EXPECT_EQ(p[8][1], '#');                // straight side
  EXPECT_EQ(p[8][2], 'o');
  // The corners are the quarters of the 9 x 9 ellipse.
  TBitmap corner(11, 11);
  Clear(corner, kUntouched);
  corner.Canvas().Pen().Color = kPen;
  corner.Canvas().Brush().Color = kBrush;
  corner.Canvas().Ellipse(1, 1, 10, 10);
  const Picture e = Snapshot(corner);
  for (int y = 0; y < 5; ++y) EXPECT_EQ(p[y].substr(0, 5), e[y].substr(0, 5)) << "row " << y;
}

TEST(CanvasCoverage, HugeShapes) {
  TBitmap bitmap(4, 4);
  Clear(bitmap, kUntouched);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen().Color = kPen;
  canvas.Brush().Color = kBrush;
  canvas.Rectangle(INT_MIN, -5, INT_MAX, 2);  // wider than int: bottom edge at row 1
  EXPECT_EQ(Snapshot(bitmap), (Picture{"oooo", "####", "....", "...."}));
  canvas.RoundRect(-100000, 3, 100000, 100000, 8, 8);
  EXPECT_EQ(Snapshot(bitmap)[3], "####");
  EXPECT_THROW(canvas.Ellipse(-100000, 0, 100000, 4), EInvalidOperation);
  EXPECT_EQ(Snapshot(bitmap)[2], "....") << "a rejected shape draws nothing";
}

// Shapes drawn through an origin and a clip land exactly where the unclipped drawing would,
// and touch nothing outside the clip or the bitmap.
TEST(CanvasCoverage, OriginAndClipLimitEveryDrawing) {
  const auto paint = [](TCanvas& canvas) {
    canvas.Pen().Color = kPen;
    canvas.Brush().Color = kBrush;
    canvas.Ellipse(-4, -3, 9, 8);
    canvas.RoundRect(5, 2, 30, 14, 9, 9);
    canvas.Pen().Style = TPenStyle::psClear;
    canvas.Ellipse(12, 9, 18, 15);
    canvas.Pen().Style = TPenStyle::psSolid;
    canvas.Rectangle(20, -6, 40, 5);
    canvas.SetPixel(3, 13, kPen);
    canvas.SetPixel(-1, 0, kPen);
    canvas.Brush().Color = kPen;
    canvas.FrameRect(Rect(0, 12, 30, 20));
  };
  // Reference: canvas coordinates (x, y) at pixel (x + 10, y + 10) of a large bitmap.
  TBitmap large(60, 40);
  Clear(large, kUntouched);
  large.Canvas().SetOrigin({10, 10});
  paint(large.Canvas());

  TBitmap small(20, 12);
  Clear(small, kUntouched);
  TCanvas& canvas = small.Canvas();
  canvas.SetOrigin({-3, 2});  // canvas (x, y) at pixel (x - 3, y + 2)
  const TRect clip = Rect(4, 0, 40, 7);
  canvas.SetClipRect(clip);
  EXPECT_EQ(canvas.ClipRect(), Rect(4, 0, 23, 7)) << "the clip is cut to the bitmap";
  paint(canvas);
  const Picture expected = Snapshot(large);
  const Picture actual = Snapshot(small);
  int drawn = 0;
  for (int py = 0; py < 12; ++py) {
    for (int px = 0; px < 20; ++px) {
      const int x = px + 3;
      const int y = py - 2;
      const char want = clip.Contains({x, y}) ? expected[y + 10][x + 10] : '.';
      EXPECT_EQ(actual[py][px], want) << "pixel " << px << "," << py;
      drawn += want != '.';
    }
  }
  EXPECT_GT(drawn, 40);
}

TEST(CanvasPixels, ByteOrderAndFourthByte) {
  TBitmap bitmap(3, 2);
  std::uint8_t* row = bitmap.ScanLine(1);
  for (int i = 0; i < 12; ++i) row[i] = 0xAB;
  TCanvas& canvas = bitmap.Canvas();
  canvas.SetPixel(1, 1, clRed);
  EXPECT_EQ(std::vector<std::uint8_t>(row + 4, row + 8), (std::vector<std::uint8_t>{0, 0, 255, 0}));
  EXPECT_EQ(canvas.Pixel(1, 1), clRed);
  canvas.SetPixel(2, 1, RGB(1, 2, 3));
  EXPECT_EQ(std::vector<std::uint8_t>(row + 8, row + 12), (std::vector<std::uint8_t>{3, 2, 1, 0}));
  canvas.SetPixel(0, 0, clBtnFace);
  EXPECT_EQ(canvas.Pixel(0, 0), ColorToRGB(clBtnFace));
  EXPECT_EQ(canvas.Pixel(0, 1), RGB(0xAB, 0xAB, 0xAB));
  EXPECT_EQ(canvas.Pixel(3, 0), clBlack);
  EXPECT_EQ(canvas.Pixel(-1, 0), clBlack);
  canvas.SetPixel(3, 0, clRed);  // outside: ignored
  canvas.SetPixel(0, -1, clRed);
}

TEST(CanvasBitmap, ResizeKeepsPixelsAndRejectsBadSizes) {
  TBitmap bitmap(3, 2);
  bitmap.Canvas().SetPixel(2, 1, clLime);
  bitmap.Canvas().SetPixel(0, 0, clRed);
  bitmap.SetSize(4, 3);
  EXPECT_EQ(bitmap.Canvas().Pixel(2, 1), clLime);
  EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), clRed);
  EXPECT_EQ(bitmap.Canvas().Pixel(3, 2), clBlack);
  EXPECT_EQ(bitmap.ScanLine(2)[15], 0);
  bitmap.SetSize(1, 1);
  EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), clRed);

  EXPECT_THROW(bitmap.SetSize(-1, 5), EInvalidGraphic);
  EXPECT_THROW(bitmap.SetSize(1 << 20, 1 << 20), EOutOfResources);
  EXPECT_EQ(bitmap.Width(), 1);
  EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), clRed) << "a rejected size changes nothing";
  EXPECT_THROW(bitmap.ScanLine(1), EInvalidGraphic);
  EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphic);

  const auto copy = bitmap.Clone();
  EXPECT_EQ(static_cast<TBitmap&>(*copy).Canvas().Pixel(0, 0), clRed);
}

TEST(CanvasCopy, StretchDrawTwoPixelsOverFourByThree) {
  TBitmap source(2, 1);
  std::uint8_t* s = source.ScanLine(0);
  const std::uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  std::copy(pixels, pixels + 8, s);
  TBitmap target(6, 5);
  Clear(target, kUntouched);
  target.Canvas().StretchDraw(Rect(1, 1, 5, 4), source);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) {
      const std::uint8_t* p = target.ScanLine(y) + 4 * x;
      const bool inside = x >= 1 && x < 5 && y >= 1 && y < 4;
      const std::uint8_t* want = !inside ? nullptr : x < 3 ? pixels : pixels + 4;
      if (want) {
        EXPECT_EQ(std::vector<std::uint8_t>(p, p + 4), std::vector<std::uint8_t>(want, want + 4)) << x << "," << y;
      } else {
        EXPECT_EQ(target.Canvas().Pixel(x, y), kUntouched) << x << "," << y;
      }
    }
  }
  target.Canvas().Draw(4, 4, source);  // one row inside, the rest clipped by the bitmap
  EXPECT_EQ(target.ScanLine(4)[4 * 4 + 3], 4);
  EXPECT_EQ(target.ScanLine(4)[4 * 5 + 3], 8);
}

TEST(CanvasCopy, CopyRectUsesBothOriginsAndTheClip) {
  TBitmap source(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) source.Canvas().SetPixel(x, y, RGB(x, y, 9));
  }
  source.ScanLine(2)[4 * 2 + 3] = 0x77;
  source.Canvas().SetOrigin({-1, -1});  // canvas (x, y) is pixel (x - 1, y - 1)

  TBitmap dest(5, 5);
  Clear(dest, kUntouched);
  TCanvas& canvas = dest.Canvas();
  canvas.SetOrigin({1, 0});
  canvas.SetClipRect(Rect(0, 0, 2, 10));
  canvas.CopyRect(Rect(0, 1, 3, 4), source.Canvas(), Rect(2, 2, 5, 5));  // source pixels (1..3, 1..3)
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      const bool inside = x >= 1 && x < 3 && y >= 1 && y < 4;
      EXPECT_EQ(canvas.Pixel(x - 1, y), inside ? RGB(x, y, 9) : kUntouched) << x << "," << y;
    }
  }
  EXPECT_EQ(dest.ScanLine(2)[4 * 2 + 3], 0x77) << "all four bytes are copied";

  // Parts of the source rectangle outside the source bitmap leave their pixels untouched.
  Clear(dest, kUntouched);
  canvas.SetOrigin({0, 0});
  canvas.ClearClip();
  canvas.CopyRect(Rect(0, 0, 5, 5), source.Canvas(), Rect(-1, 3, 4, 8));  // source pixels (-2..2, 2..6)
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      const bool inside = x >= 2 && y < 2;
      EXPECT_EQ(canvas.Pixel(x, y), inside ? RGB(x - 2, y + 2, 9) : kUntouched) << x << "," << y;
    }
  }

  // Overlapping copy on one bitmap reads the pixels as they were.
  source.Canvas().SetOrigin({0, 0});
  source.Canvas().CopyRect(Rect(1, 0, 4, 1), source.Canvas(), Rect(0, 0, 3, 1));
  EXPECT_EQ(source.Canvas().Pixel(1, 0), RGB(0, 0, 9));
  EXPECT_EQ(source.Canvas().Pixel(3, 0), RGB(2, 0, 9));
}

TEST(CanvasFont, SizeAndHeightAt96PixelsPerInch) {
  const struct {
    int points;
    int height;
  } cases[] = {{8, -11}, {10, -13}, {12, -16}, {18, -24}, {9, -12}};
  for (const auto& c : cases) {
    TFont font;
    font.SetSize(c.points);
    EXPECT_EQ(font.Height, c.height) << c.points;
    EXPECT_EQ(font.Size(), c.points) << c.height;
  }
  TFont font;
  EXPECT_THROW(font.SetSize(100000), EInvalidOperation);
  EXPECT_EQ(font.Height, -11);
}

class CanvasText : public ::testing::Test {
 protected:
  CanvasText() : bitmap_(60, 30) {
    Clear(bitmap_, kUntouched);
    for (int y = 0; y < bitmap_.Height(); ++y) {
      for (int x = 0; x < bitmap_.Width(); ++x) bitmap_.ScanLine(y)[4 * x + 3] = 0x5A;
    }
    canvas().Font().Color = clWhite;
    canvas().Font().SetSize(8);
  }
  TCanvas& canvas() { return bitmap_.Canvas(); }
  TBitmap bitmap_;
};

// The glyphs stand in the text cell, in the font's colour blended with what lay beneath them;
// the fourth byte of every pixel stays as it was.
TEST_F(CanvasText, ClearBrushDrawsOnlyInsideTheTextCell) {
  canvas().Brush().Style = TBrushStyle::bsClear;
  const int w = canvas().TextWidth("A");
  const int h = canvas().TextHeight("A");
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  // Advances may be fractional: a text's width is its own, not the sum of rounded letters.
  EXPECT_NEAR(canvas().TextWidth("AA"), 2 * w, 1);
  EXPECT_EQ(canvas().TextWidth(""), 0);

  canvas().SetOrigin({2, 1});
  canvas().TextOut(10, 5, "A");  // the cell starts at pixel (12, 6)
  text_testing::InkTally tally;
  for (int y = 0; y < bitmap_.Height(); ++y) {
    for (int x = 0; x < bitmap_.Width(); ++x) {
      const TColor c = canvas().Pixel(x - 2, y - 1);
      const bool inCell = x >= 12 && x < 12 + w && y >= 6 && y < 6 + h;
      if (!inCell) {
        EXPECT_EQ(c, kUntouched) << x << "," << y;
      }
      const int share = InkShare(FromColor(c), FromColor(kUntouched), FromColor(clWhite));
      EXPECT_GE(share, 0) << "neither background nor ink at " << x << "," << y;
      tally.Add(share);
      EXPECT_EQ(bitmap_.ScanLine(y)[4 * x + 3], 0x5A) << "fourth byte kept at " << x << "," << y;
    }
  }
  EXPECT_GT(tally.ink + tally.shades, 5);
}

// A solid brush fills the cell first, so the glyphs' edges blend with the brush's colour; the
// clip cuts cell and glyphs alike.
TEST_F(CanvasText, SolidBrushFillsTheCellAndTheClipHolds) {
  canvas().Brush().Color = kBrush;
  const int w = canvas().TextWidth("AB");
  const int h = canvas().TextHeight("AB");
  canvas().SetClipRect(Rect(0, 0, 4 + w / 2, 30));
  canvas().TextOut(4, 3, "AB");
  text_testing::InkTally tally;
  for (int y = 0; y < bitmap_.Height(); ++y) {
    for (int x = 0; x < bitmap_.Width(); ++x) {
      const TColor c = canvas().Pixel(x, y);
      const bool visibleCell = x >= 4 && x < 4 + w / 2 && y >= 3 && y < 3 + h;
      if (!visibleCell) {
        EXPECT_EQ(c, kUntouched) << x << "," << y;
      } else {
        const int share = InkShare(FromColor(c), FromColor(kBrush), FromColor(clWhite));
        EXPECT_GE(share, 0) << "neither brush nor ink at " << x << "," << y;
        tally.Add(share);
      }
    }
  }
  EXPECT_GT(tally.ink + tally.shades, 3);
}

// Fonts and measured texts are kept from one drawing to the next, and texts are painted in a
// kept image: whatever was drawn before, a text in a font gives the same pixels, and each
// thing the text backend is told of a font (name, height, each style) tells two fonts apart.
TEST_F(CanvasText, EarlierTextsAndFontsChangeNothing) {
  const auto drawn = [](const TFont& font, const std::string& text) {
    TBitmap bitmap(120, 40);
    Clear(bitmap, kUntouched);
    bitmap.Canvas().Font() = font;
    bitmap.Canvas().Brush().Style = TBrushStyle::bsClear;
    bitmap.Canvas().TextOut(3, 2, text);
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < bitmap.Height(); ++y)
      pixels.insert(pixels.end(), bitmap.ScanLine(y), bitmap.ScanLine(y) + 4 * bitmap.Width());
    return pixels;
  };
  TFont base;
  base.Name = "MS Sans Serif";
  base.Height = -13;
  base.Color = clWhite;
  const std::vector<std::uint8_t> first = drawn(base, "Wg");
  struct Variant {
    const char* what;
    void (*change)(TFont&);
  };
  const Variant variants[] = {
      {"name", [](TFont& f) { f.Name = "Courier New"; }},
      {"height", [](TFont& f) { f.Height = -17; }},
      {"bold", [](TFont& f) { f.Style.Include(TFontStyle::fsBold); }},
      {"italic", [](TFont& f) { f.Style.Include(TFontStyle::fsItalic); }},
      {"underline", [](TFont& f) { f.Style.Include(TFontStyle::fsUnderline); }},
      {"strike-out", [](TFont& f) { f.Style.Include(TFontStyle::fsStrikeOut); }},
  };
  for (const Variant& v : variants) {
    TFont font = base;
    v.change(font);
    EXPECT_NE(drawn(font, "Wg"), first) << v.what;
  }
  EXPECT_NE(drawn(base, "gW"), first);
  EXPECT_EQ(drawn(base, "Wg"), first);
}

// A text wider than the image the backend keeps for painting texts is drawn whole all the same.
TEST_F(CanvasText, LongTextIsDrawnToItsEnd) {
  TBitmap bitmap(1000, 30);
  Clear(bitmap, kUntouched);
  TCanvas& c = bitmap.Canvas();
  c.Font().Color = clWhite;
  c.Brush().Style = TBrushStyle::bsClear;
  std::string text;
  for (int i = 0; i < 12; ++i) text += "0123456789";
  const int width = c.TextWidth(text);
  ASSERT_GT(width, 700);
  ASSERT_LT(width, 990);
  c.TextOut(0, 2, text);
  int inkAtTheEnd = 0;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = width - 20; x < width; ++x) inkAtTheEnd += PixelAt(bitmap, x, y) != kUntouched;
  EXPECT_GT(inkAtTheEnd, 10);
}

}  // namespace
