/*
 * Converts layout values into the typed values that property setters take, raising
 * TPropertyValueError with a detail message that the reader turns into an ELayoutError. Each
 * converter first checks the value's kind with Expect, then its content. That means inclusive
 * ranges for integers, case-insensitive name lookup for booleans, enumerations, sets and colours,
 * and resource lookup for pictures. Name lists are vectors of C strings in which a name's index is
 * its ordinal or its bit.
 */
#include "platform/layout/Published.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Errors.h"
#include "platform/graphics/Graphics.h"
#include "platform/system/Resources.h"

namespace published {

void Fail(const std::string& detail) { throw TPropertyValueError{detail}; }

const char* KindName(TLayoutValue::Kind kind) {
  switch (kind) {
    case TLayoutValue::Kind::Integer: return "an integer";
    case TLayoutValue::Kind::Float: return "a number";
    case TLayoutValue::Kind::String: return "a string";
    case TLayoutValue::Kind::Identifier: return "a name";
    case TLayoutValue::Kind::Set: return "a set";
    case TLayoutValue::Kind::StringList: return "a list of strings";
    case TLayoutValue::Kind::Resource: return "a resource";
  }
  return "a value";
}

void Expect(const TLayoutValue& v, TLayoutValue::Kind kind, const std::string& what) {
  if (v.ValueKind != kind) Fail("expected " + what + ", found " + KindName(v.ValueKind));
}

// Bounds are inclusive and compared on long long before narrowing, so callers pass bounds that fit
// in an int.
int ToInt(const TLayoutValue& v, long long min, long long max) {
  Expect(v, TLayoutValue::Kind::Integer, "an integer");
  if (v.Integer < min || v.Integer > max)
    Fail(std::to_string(v.Integer) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
  return static_cast<int>(v.Integer);
}

bool ToBool(const TLayoutValue& v) {
  Expect(v, TLayoutValue::Kind::Identifier, "True or False");
  if (SameText(v.Text, "True")) return true;
  if (SameText(v.Text, "False")) return false;
  Fail("expected True or False, found '" + v.Text + "'");
}

namespace {
// Index of the first case-insensitive match, or -1.
int FindName(const std::string& name, const std::vector<const char*>& names) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (SameText(name, names[i])) return static_cast<int>(i);
  return -1;
}
std::string NameList(const std::vector<const char*>& names) {
  std::string list;
  for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
  return list;
}
}  // namespace

int ToOrdinal(const TLayoutValue& v, const std::vector<const char*>& names) {
  Expect(v, TLayoutValue::Kind::Identifier, "a name");
  int i = FindName(v.Text, names);
  if (i < 0) Fail("'" + v.Text + "' is not one of " + NameList(names));
  return i;
}

// Each item sets the bit at its index in names, and a repeated item sets the same bit again.
// Example: names {A, B, C} and [C, A] give 0b101 = 5.
std::uint32_t ToSetBits(const TLayoutValue& v, const std::vector<const char*>& names) {
  Expect(v, TLayoutValue::Kind::Set, "a set such as [" + std::string(names.empty() ? "" : names[0]) + "]");
  std::uint32_t bits = 0;
  for (const std::string& item : v.Items) {
    int i = FindName(item, names);
    if (i < 0) Fail("'" + item + "' is not one of " + NameList(names));
    bits |= 1u << i;
  }
  return bits;
}

// Inverse of ToSetBits, listing names in declared order: bits 5 with names {A, B, C} gives "[A,
// C]".
std::string SetText(std::uint32_t bits, const std::vector<const char*>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (bits & (1u << i)) text += (text.empty() ? "" : ", ") + std::string(names[i]);
  return "[" + text + "]";
}

namespace {
struct NamedColor {
  const char* name;
  TColor color;
};
constexpr NamedColor kColors[] = {
    {"clBlack", clBlack},   {"clMaroon", clMaroon}, {"clGreen", clGreen},     {"clOlive", clOlive},
    {"clNavy", clNavy},     {"clPurple", clPurple}, {"clTeal", clTeal},       {"clGray", clGray},
    {"clSilver", clSilver}, {"clRed", clRed},       {"clLime", clLime},       {"clYellow", clYellow},
    {"clBlue", clBlue},     {"clFuchsia", clFuchsia}, {"clAqua", clAqua},     {"clWhite", clWhite},
    {"clBtnFace", clBtnFace}, {"clWindow", clWindow}, {"clWindowText", clWindowText}, {"clBtnText", clBtnText},
};
}  // namespace

TColor ToColor(const TLayoutValue& v) {
  if (v.ValueKind == TLayoutValue::Kind::Integer) {
    // Both signed and unsigned 32-bit spellings are accepted; -1 wraps through the uint32 cast to
    // 0xFFFFFFFF.
    if (v.Integer < -2147483648LL || v.Integer > 0xFFFFFFFFLL) Fail("colour value out of range");
    return static_cast<TColor>(static_cast<std::uint32_t>(v.Integer));
  }
  Expect(v, TLayoutValue::Kind::Identifier, "a colour");
  for (const NamedColor& c : kColors)
    if (SameText(v.Text, c.name)) return c.color;
  Fail("'" + v.Text + "' is not a colour name");
}

std::string ColorText(TColor c) {
  for (const NamedColor& n : kColors)
    if (n.color == c) return n.name;
  char buf[16];
  // Any other value is written in hex with at least six digits: 255 gives "0x0000FF".
  std::snprintf(buf, sizeof buf, "0x%06X", static_cast<unsigned>(c));
  return buf;
}

TStringList ToStrings(const TLayoutValue& v) {
  Expect(v, TLayoutValue::Kind::StringList, "a list of strings in parentheses");
  TStringList list;
  list.Assign(v.Items);
  return list;
}

int ToPosition(const TLayoutValue& v) { return ToInt(v, -kMaxBitmapSide, kMaxBitmapSide); }

// A reserved part larger than the limit clamps the maximum to 0, so only 0 is accepted.
int ToSide(const TLayoutValue& v, int reserved) { return ToInt(v, 0, std::max(kMaxBitmapSide - reserved, 0)); }

void CheckArea(long long width, long long height) {
  // The product is taken in long long.
  if (width * height > kMaxBitmapPixels)
    Fail(std::to_string(width) + " x " + std::to_string(height) + " pixels is more than the " +
         std::to_string(kMaxBitmapPixels) + " that a control may have");
}

void LoadPictureResource(const TLayoutValue& v, TPicture& picture) {
  Expect(v, TLayoutValue::Kind::Resource, "resource(\"name\")");
  const platform::TResource* res = platform::FindResource(v.Text);
  if (!res) Fail("there is no resource named '" + v.Text + "'");
  // A loader Exception becomes a TPropertyValueError naming the resource.
  try {
    picture.LoadFromBytes(res->Data, res->Size);
  } catch (const Exception& e) {
    Fail("resource '" + v.Text + "': " + e.Message());
  }
}

}  // namespace published
