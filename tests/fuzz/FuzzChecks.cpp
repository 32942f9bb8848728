/*
 * Runs one input through a reader or control and throws FuzzFailure, through Fail, whenever the
 * result breaks a promise; the reader's own exception type counts as a refusal and ends the check
 * quietly. JPEG and bitmap pictures share CheckPicture's limits, and the switch block's results
 * are compared with ReadAddress and UpperHex, a reading written apart from the block's code. SetUp
 * must come first: it starts the run-time, swaps in a dialog service that fails on any message
 * box, and registers the layout classes.
 */
#include "FuzzChecks.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/KeptBitmaps.h"
#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/graphics/BitmapFile.h"
#include "platform/graphics/CanvasSurface.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/layout/LayoutReader.h"
#include "platform/system/Runtime.h"
#include "platform/text/RtfReader.h"
#include "setupctrls/BaseAddress.h"
#include "setupctrls/Register.h"
#include "tests/support/FakeDialogs.h"

namespace fuzz_checks {
namespace {

[[noreturn]] void Fail(const std::string& what) { throw FuzzFailure(what); }

// A tiny arithmetic-coded file may hold the largest picture allowed; the pixel scan is kept out of
// the coverage the fuzzer traces, which would make it many times slower and teaches nothing.
SURFACE_PIXEL_LOOP void CheckPicture(const TBitmap& bitmap) {
  // The sides are long long so that w * h cannot overflow before it is compared with
  // kMaxBitmapPixels; a zero or negative side fails as well.
  const long long w = bitmap.Width(), h = bitmap.Height();
  if (w <= 0 || h <= 0 || w > kMaxBitmapSide || h > kMaxBitmapSide || w * h > kMaxBitmapPixels)
    Fail("a picture of " + std::to_string(w) + " x " + std::to_string(h) + " was read");
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < w; ++x)
      if (row[4 * x + 3] != 0) Fail("a read pixel has a fourth byte other than 0");
  }
}

// The address text as the switch block must read it, worked out without its code: the
// hexadecimal digits in any case, everything else dropped, at most eight significant digits.
struct AddressReading {
  bool hasDigits = false;
  bool tooLong = false;
  std::uint32_t value = 0;
};

// Example: "0x01A0" keeps "001A0" (the x is dropped), loses its leading zeros and reads as 0x1A0.
// Digits that are all zeros give hasDigits set and value 0; nine or more significant digits set
// tooLong and leave value at 0.
AddressReading ReadAddress(std::string_view text) {
  AddressReading r;
  std::string digits;
  for (char c : text)
    if (std::string_view("0123456789abcdefABCDEF").find(c) != std::string_view::npos) digits += c;
  r.hasDigits = !digits.empty();
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return r;
  digits.erase(0, first);
  // Eight hexadecimal digits are the most 32 bits hold, so strtoul cannot overflow here.
  if (digits.size() > 8) {
    r.tooLong = true;
    return r;
  }
  r.value = static_cast<std::uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
  return r;
}

// The do-while writes one digit even for 0, giving "0"; 0x2A0 gives "2A0", with no leading zeros.
std::string UpperHex(std::uint32_t value) {
  std::string text;
  do {
    text.insert(text.begin(), "0123456789ABCDEF"[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return text;
}

}  // namespace

void SetUp(int& argc, char** argv) {
  // The last argument 0 keeps a platform already set in the environment, so a run can still ask
  // for another one.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::StartRuntime(argc, argv);
  // A message box would wait for a user who is not there; nothing these inputs reach may show one.
  auto dialogs = std::make_unique<dialog_testing::TFakeDialogs>();
  dialogs->WhileOpen = [](const dialog_testing::TShownBox& box) { Fail("a message box was shown: " + box.Text); };
  SetDialogService(std::move(dialogs));
  RegisterSetupCtrls();
}

void CheckLayout(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<TComponent> root;
  try {
    root.reset(ReadLayoutCreate(text, "fuzz.layout", nullptr));
  } catch (const ELayoutError&) {
    return;
  }
  if (!root) Fail("the layout was read but gave no root");
  // What a window shows first: its own background and the window-less controls on it. Drawings
  // that would keep more pixels than their window's budget are refused.
  auto paint = [](TComponent* component) {
    // Only windowed controls are painted, each on a fresh bitmap. EOutOfResources is the accepted
    // refusal of a drawing past the budget, but the kept pixels must stay within
    // kKeptPixelsPerWindow whether or not it was raised.
    if (auto* control = dynamic_cast<TWinControl*>(component)) {
      TBitmap surface;
      try {
        control->PaintTo(surface);
      } catch (const EOutOfResources&) {
      }
      if (*control->KeptPixels() > kKeptPixelsPerWindow) Fail("a window's drawings keep more than its budget");
    }
  };
  paint(root.get());
  for (int i = 0; i < root->ComponentCount(); ++i) paint(root->Components(i));
}

void CheckRtf(const std::uint8_t* data, std::size_t size) {
  TRtfDocument document;
  try {
    document = ReadRtf(data, size);
  } catch (const ERtfError&) {
    return;
  }
  // Paragraphs are joined with one line break between them, none after the last, before the
  // comparison with PlainText.
  if (document.ParagraphCount() == 0) Fail("the document has no paragraph");
  std::string text;
  for (std::size_t i = 0; i < document.ParagraphCount(); ++i) {
    const TRtfParagraph paragraph = document.Paragraph(i);
    if (i > 0) text += '\n';
    for (std::size_t r = 0; r < paragraph.RunCount(); ++r) {
      const TRtfRun run = paragraph.Run(r);
      if (run.Text.empty()) Fail("a run is empty");
      if (r > 0 && paragraph.Run(r - 1).FormatIndex == run.FormatIndex) Fail("two adjacent runs share a format");
      text += run.Text;
    }
  }
  if (text != document.PlainText()) Fail("the runs' text is not the document's text");
}

void CheckJpeg(const std::uint8_t* data, std::size_t size) {
  TJPEGImage image;
  try {
    image.LoadFromBytes(data, size);
  } catch (const EJPEGError&) {
    if (image.Bitmap() != nullptr || image.Width() != 0) Fail("a refused JPEG image left a picture");
    return;
  }
  if (image.Bitmap() == nullptr) Fail("a JPEG image was read without a picture");
  CheckPicture(*image.Bitmap());
}

void CheckBitmapFile(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<TBitmap> bitmap;
  try {
    bitmap = ReadBitmapFile(data, size);
  } catch (const EInvalidGraphic&) {
    return;
  }
  if (!bitmap) Fail("a bitmap file was read without a picture");
  CheckPicture(*bitmap);
}

void CheckBaseAddress(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  TBaseAddress block(nullptr);
  // The first byte drives four settings: % 12 gives counts 0..11, one past each end of the allowed
  // range; / 12 % 4 the orientation; bit 0x80 the meaning of a set switch; / 48 % 2 the direction.
  // Example: byte 133 gives 1 switch, orientation 3, OnIsOne set and left-to-right off.
  block.SetNumSwitches(data[0] % 12);  // 0 and 11 test the clamping
  block.SetOrientation(static_cast<TOrientationType>(data[0] / 12 % 4));
  block.SetOnIsOne(data[0] & 0x80);
  block.SetLeftToRight(data[0] / 48 % 2);
  const std::uint32_t mask = block.SwitchMask();
  if (block.NumSwitches() < TBaseAddress::kMinSwitches || block.NumSwitches() > TBaseAddress::kMaxSwitches)
    Fail("the switch count " + std::to_string(block.NumSwitches()) + " is outside 1..10");

  // After the first byte the texts are cut at each '\n'; the piece after the last break, even an
  // empty one, is written as well.
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  while (true) {
    const std::size_t end = rest.find('\n');
    const std::string text(rest.substr(0, end));
    const std::uint32_t valueBefore = block.AddressValue();
    const std::string textBefore = block.BaseAddressStr();
    const AddressReading expected = ReadAddress(text);
    bool refused = false;
    try {
      block.SetBaseAddressStr(text);
    } catch (const EConvertError&) {
      refused = true;
    }
    const std::string context = " for the text \"" + text + "\" with mask " + UpperHex(mask);
    if (refused != expected.tooLong) Fail(std::string(refused ? "refused" : "accepted") + context);
    if (refused || !expected.hasDigits) {
      if (block.AddressValue() != valueBefore || block.BaseAddressStr() != textBefore) Fail("a change" + context);
    } else {
      const std::uint32_t value = expected.value & mask;
      if (block.AddressValue() != value) Fail("the value " + UpperHex(block.AddressValue()) + context);
      // When the masked value equals the old one, the block keeps the text it showed; only a new
      // value is shown as UpperHex spells it. Example: with a mask of 0x380, "2A5" gives 0x280,
      // shown as "280" unless 0x280 was already the value.
      const std::string shown = value == valueBefore ? textBefore : UpperHex(value);
      if (block.BaseAddressStr() != shown) Fail("the text \"" + block.BaseAddressStr() + "\"" + context);
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }

  TBitmap surface(block.Width(), block.Height());
  TCanvas canvas(&surface);
  block.PaintOn(canvas);
}

const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = {
      {"layout", CheckLayout},         {"rtf", CheckRtf},
      {"jpeg", CheckJpeg},             {"bmp", CheckBitmapFile},
      {"base-address", CheckBaseAddress},
  };
  return targets;
}

}  // namespace fuzz_checks
