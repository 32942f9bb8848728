// Canvas text follows the session's font settings as Qt's own text does: smoothed or not, hinted
// lightly or fully, font by font, as fontconfig says. The session here is
// tests/data/fontconfig/session.conf, set before the run-time starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/graphics/Graphics.h"
#include "support/TextTesting.h"

namespace {

using namespace text_testing;

// Runs before main, so before the run-time reads the font settings.
const bool kSession = [] { return setenv("FONTCONFIG_FILE", VELA_TEST_DATA "/fontconfig/session.conf", 1) == 0; }();

TEST(TextSmoothing, FollowsTheSessionsSettingsForEachFont) {
  ASSERT_TRUE(kSession);
  const struct {
    const char* font;
    bool smoothed;
    bool wholePixelAdvances;  // full hinting puts each letter on a whole pixel
  } cases[] = {
      {"DejaVu Sans", true, false},
      {"Liberation Serif", false, false},
      {"DejaVu Serif", true, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.font);
    TBitmap bitmap(120, 24);
    TCanvas& c = bitmap.Canvas();
    c.Brush().Color = clWhite;
    c.FillRect(Rect(0, 0, 120, 24));
    c.Font().Name = k.font;
    c.Font().SetSize(10);
    c.Font().Color = clBlack;
    c.TextOut(2, 2, "Wavy AV 0.5");
    InkTally tally;
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x) tally.Add(InkShare(FromColor(c.Pixel(x, y)), {255, 255, 255}, {0, 0, 0}));
    EXPECT_EQ(tally.foreign, 0);
    EXPECT_GT(tally.ink, 10);
    if (k.smoothed) {
      EXPECT_GT(tally.shades, 20) << "edges in shades between the ink and the paper";
    } else {
      EXPECT_EQ(tally.shades, 0) << "only ink and paper";
    }
    const int ten = c.TextWidth(std::string(10, 'i'));
    if (k.wholePixelAdvances) {
      EXPECT_EQ(ten, 10 * c.TextWidth("i"));
    } else {
      EXPECT_NE(ten, 10 * c.TextWidth("i")) << "fractional advances";
    }
  }
}

}  // namespace
