// Layouts that are large in every other way than their sizes: many children under one control,
// many components in one file, drawings far larger than their window, an explanation box
// height past every window size. Each is refused with an error that names the file, the line
// and the property, or is read and painted within the window's budget of kept bitmaps.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/controls/Forms.h"
#include "platform/controls/KeptBitmaps.h"
#include "platform/core/Errors.h"
#include "platform/layout/LayoutReader.h"
#include "setupctrls/Register.h"

namespace {

constexpr const char* kFile = "hostile.layout";

// A 600 x 400 form with `count` edit boxes in it, one a line from line 4 on.
std::string EditBoxes(int count) {
  std::string text = "Many: TForm {\n  ClientWidth = 600\n  ClientHeight = 400\n";
  for (int i = 0; i < count; ++i) text += "  E" + std::to_string(i) + ": TEdit { Width = 28 }\n";
  return text + "}\n";
}

// `panels` panels of `labels` labels each.
std::string LabelPanels(int panels, int labels) {
  std::string text = "Many: TForm {\n";
  for (int p = 0; p < panels; ++p) {
    text += "  P" + std::to_string(p) + ": TPanel {\n";
    for (int i = 0; i < labels; ++i) text += "    L" + std::to_string(p) + "_" + std::to_string(i) + ": TLabel { }\n";
    text += "  }\n";
  }
  return text + "}\n";
}

// A 600 x 400 form with `count` two-pin jumpers of 8,192 x 8,192 pixels and a small one.
std::string HugeJumpers(int count) {
  std::string text = "Big: TForm {\n  ClientWidth = 600\n  ClientHeight = 400\n";
  for (int i = 0; i < count; ++i)
    text += "  J" + std::to_string(i) + ": TTwoJumper { Left = " + std::to_string(10 * i) + "  Width = 8192  Height = 8192 }\n";
  return text + "  Small: TTwoJumper { Left = 500  Top = 300  Width = 34  Height = 18 }\n}\n";
}

std::string MemoHeight(long long value) {
  return "Form: TForm {\n  Panel: TRadioPanel {\n    Height = 100\n    MemoHeight = " + std::to_string(value) + "\n  }\n}\n";
}

struct THostile {
  const char* what;
  std::function<std::string()> text;
  int line;                // of the error; 0: the layout is read
  const char* property;    // of the error
  const char* detail;      // the error's detail, or the error painting the read form raises
};

void PrintTo(const THostile& h, std::ostream* os) { *os << h.what; }

class HostileLayouts : public ::testing::TestWithParam<THostile> {
 protected:
  void SetUp() override { RegisterSetupCtrls(); }
};

TEST_P(HostileLayouts, AreRefusedPreciselyOrReadAndPaintedWithinTheBudget) {
  const THostile& h = GetParam();
  std::unique_ptr<TComponent> root;
  try {
    root.reset(ReadLayoutCreate(h.text(), kFile, nullptr));
  } catch (const ELayoutError& e) {
    EXPECT_NE(h.line, 0) << "refused: " << e.what();
    EXPECT_EQ(e.File(), kFile);
    EXPECT_EQ(e.Line(), h.line);
    EXPECT_EQ(e.Property(), h.property);
    EXPECT_EQ(e.Detail(), h.detail);
    return;
  }
  ASSERT_EQ(h.line, 0) << "read, where it should be refused";
  auto* form = dynamic_cast<TForm*>(root.get());
  ASSERT_NE(form, nullptr);
  TBitmap surface;
  if (std::string(h.detail).empty()) {
    EXPECT_NO_THROW(form->PaintTo(surface));
  } else {
    try {
      form->PaintTo(surface);
      ADD_FAILURE() << "painted";
    } catch (const EOutOfResources& e) {
      EXPECT_EQ(std::string(e.what()).rfind(h.detail, 0), 0u) << e.what();
    }
  }
  EXPECT_LE(*form->KeptPixels(), kKeptPixelsPerWindow);
}

const std::string kTooManyChildren = "'Many' has more than 4096 components in it";
const std::string kTooManyComponents = "the layout has more than 16384 components";

INSTANTIATE_TEST_SUITE_P(
    , HostileLayouts,
    ::testing::Values(
        THostile{"EditBoxesUpToTheLimit", [] { return EditBoxes(4096); }, 0, "", ""},
        THostile{"OneEditBoxPastTheLimit", [] { return EditBoxes(4097); }, 4100, "", kTooManyChildren.c_str()},
        THostile{"ThirtyTwoThousandEditBoxes", [] { return EditBoxes(32000); }, 4100, "", kTooManyChildren.c_str()},
        THostile{"ComponentsNearTheLimit", [] { return LabelPanels(4, 4094); }, 0, "", ""},
        THostile{"OneComponentPastTheLimit", [] { return LabelPanels(5, 3276); }, 16389, "",
                 kTooManyComponents.c_str()},
        THostile{"AHugeJumper", [] { return HugeJumpers(1); }, 0, "", "'J0' would keep 134217728 pixels"},
        THostile{"FourHugeJumpers", [] { return HugeJumpers(4); }, 0, "", "'J0' would keep 134217728 pixels"},
        THostile{"MemoHeightLargest", [] { return MemoHeight(INT_MAX); }, 4, "MemoHeight",
                 "2147483647 is out of range (0 to 16210)"},
        THostile{"MemoHeightSmallest", [] { return MemoHeight(INT_MIN); }, 4, "MemoHeight",
                 "-2147483648 is out of range (0 to 16210)"},
        THostile{"MemoHeightPastTheWindowSizes", [] { return MemoHeight(40000); }, 4, "MemoHeight",
                 "40000 is out of range (0 to 16210)"},
        THostile{"MemoHeightUpToTheWindowSizes", [] { return MemoHeight(16210); }, 0, "", ""}),
    [](const ::testing::TestParamInfo<THostile>& param) { return std::string(param.param.what); });

}  // namespace
