// Places and sizes of the standard controls as a layout gives them: within reach of the window
// system and of a picture's size, or refused with the file, line and property.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/controls/Forms.h"
#include "platform/core/Errors.h"
#include "platform/layout/LayoutReader.h"
#include "platform/controls/StandardClasses.h"

namespace {

// A form holding a panel holding a label, each with the given property lines.
std::string Layout(const std::string& form, const std::string& panel = "", const std::string& label = "") {
  return "F: TForm {\n" + form + "  Group: TPanel {\n" + panel + "    Caption1: TLabel {\n" + label + "    }\n  }\n}\n";
}

struct THostileValue {
  const char* What;
  std::string Text;
  int Line;
  const char* Property;
  // Matched as a substring, so a case may give only the start of the message.
  const char* Detail;  // a part of the message after the property
};

// Each value is refused on its own, before any sum with another, so a left of 2147483647 never
// gets added to a width. In the pixel-count cases the expected line and property are those of the
// height value, whichever of the pair comes first.
TEST(ControlBounds, PlacesAndSizesBeyondTheLimitsAreRefusedWithFileLineAndProperty) {
  RegisterStandardClasses();
  // 8192 x 8193 is 8192 pixels over the limit of 67108864, which is 8192 x 8192 or 16384 x 4096.
  const THostileValue cases[] = {
      {"form left at the integer limit", Layout("  Left = 2147483647\n"), 2, "Left",
       "2147483647 is out of range (-16384 to 16384)"},
      {"panel left where left + width overflows", Layout("", "    Left = 2147483647\n"), 3, "Left",
       "2147483647 is out of range (-16384 to 16384)"},
      {"label top at the lowest integer", Layout("", "", "      Top = -2147483648\n"), 4, "Top",
       "-2147483648 is out of range (-16384 to 16384)"},
      {"panel wider than any picture", Layout("", "    Width = 2147483647\n"), 3, "Width",
       "2147483647 is out of range (0 to 16384)"},
      {"form of 100,000 pixels", Layout("  Width = 100000\n"), 2, "Width", "100000 is out of range (0 to 16384)"},
      {"label taller than any picture", Layout("", "", "      Height = 100000\n"), 4, "Height",
       "100000 is out of range (0 to 16384)"},
      {"form with more pixels than any picture", Layout("  Width = 16384\n  Height = 16384\n"), 3, "Height",
       "16384 x 16384 pixels is more than the 67108864 that a control may have"},
      {"panel with more pixels than any picture", Layout("", "    Height = 8193\n    Width = 8192\n"), 3, "Height",
       "8192 x 8193 pixels is more than"},
      {"client width past the outer limit", Layout("  ClientWidth = 16384\n"), 2, "ClientWidth",
       "16384 is out of range (0 to "},
      {"client height making too many pixels", Layout("  Width = 16384\n  ClientHeight = 8000\n"), 3, "ClientHeight",
       "pixels is more than the 67108864"},
      {"minimum width beyond the limit", Layout("", "    Constraints.MinWidth = 100000\n"), 3,
       "Constraints.MinWidth", "100000 is out of range (0 to 16384)"},
      {"minimum size with too many pixels",
       Layout("  Constraints.MinHeight = 16384\n  Constraints.MinWidth = 16384\n"), 2, "Constraints.MinHeight",
       "16384 x 16384 pixels is more than"},
      {"maximum width beyond the limit", Layout("  Constraints.MaxWidth = 2147483647\n"), 2, "Constraints.MaxWidth",
       "2147483647 is out of range (0 to 16384)"},
  };
  // Each case gets its own owner, so the count check at the end looks only at what that load left
  // behind.
  for (const THostileValue& c : cases) {
    SCOPED_TRACE(c.What);
    TComponent owner(nullptr);
    try {
      std::unique_ptr<TComponent> form(ReadLayoutCreate(c.Text, "hostile.layout", &owner));
      ADD_FAILURE() << "loaded without error";
    } catch (const ELayoutError& e) {
      EXPECT_EQ(e.Line(), c.Line) << e.what();
      EXPECT_EQ(e.Property(), c.Property) << e.what();
      EXPECT_NE(e.Detail().find(c.Detail), std::string::npos) << e.what();
    }
    // A refused layout leaves nothing attached to the owner.
    EXPECT_EQ(owner.ComponentCount(), 0);
  }
}

// Every value sits exactly on a limit: the form's 16384 x 4096 is exactly 67108864 pixels, and a
// height of 0 gives the label no pixels at all.
TEST(ControlBounds, PlacesAndSizesAtTheLimitsLoad) {
  RegisterStandardClasses();
  const std::string text = Layout("  Left = -16384\n  Top = 16384\n  Width = 16384\n  Height = 4096\n",
                                  "    Left = 16384\n    Top = -16384\n    Width = 4096\n    Height = 16384\n",
                                  "      Width = 16384\n      Height = 0\n");
  std::unique_ptr<TComponent> root(ReadLayoutCreate(text, "limits.layout"));
  auto* form = static_cast<TForm*>(root.get());
  EXPECT_EQ(form->Left(), -16384);
  EXPECT_EQ(form->Width(), 16384);
  EXPECT_EQ(form->Height(), 4096);
  auto* group = static_cast<TControl*>(form->FindComponent("Group"));
  // Only left, top and size are limited, so the right edge can reach 16384 + 4096 = 20480.
  EXPECT_EQ(group->BoundsRect(), Rect(16384, -16384, 16384 + 4096, 0));
  EXPECT_EQ(static_cast<TControl*>(form->FindComponent("Caption1"))->Width(), 16384);
}

}  // namespace
