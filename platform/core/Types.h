// Basic value types shared by every layer: colours, points, rectangles, sets and the
// enumerations of the component model.
#pragma once

#include <cstdint>
#include <initializer_list>

using TColor = std::int32_t;  // 0x00BBGGRR; system colours have the top bit set

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
// Has no system bit, so ColorToRGB returns it unchanged.
constexpr TColor clNone = 0x1FFFFFFF;

// System colours: resolved to RGB by ColorToRGB.
constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
// The low byte is what ColorToRGB switches on: clBtnFace is 0x8000000F and resolves to RGB(240,
// 240, 240).
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnText = clSystemColor | 18;

// The RGB value a colour stands for (system colours mapped to this desktop's scheme).
TColor ColorToRGB(TColor color);

inline constexpr std::uint8_t GetRValue(TColor c) { return static_cast<std::uint8_t>(c & 0xFF); }
inline constexpr std::uint8_t GetGValue(TColor c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
inline constexpr std::uint8_t GetBValue(TColor c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }
// Each channel is masked to 8 bits, so RGB(1, 2, 3) is 0x030201 and RGB(256, 0, 0) wraps to 0.
inline constexpr TColor RGB(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  // Right and Bottom are exclusive: (0,0,10,10) contains (9,9) but not (10,10).
  bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  // A zero or negative width or height makes the rectangle empty, whatever its other sides.
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
// Takes a size rather than corners: Bounds(5, 5, 10, 20) equals Rect(5, 5, 15, 25).
inline TRect Bounds(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }
TRect Intersect(const TRect& a, const TRect& b);
// The smallest rectangle holding both; an empty one adds nothing.
TRect Union(const TRect& a, const TRect& b);

// A small set of enumeration values, as the component model's set types.
template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  // Each value is the bit 1 << its ordinal in a 32-bit mask, so an enumeration used here must have
  // at most 32 values.
  constexpr TSet(std::initializer_list<E> values) {
    for (E v : values) bits_ |= Bit(v);
  }
  constexpr bool Contains(E v) const { return (bits_ & Bit(v)) != 0; }
  constexpr TSet& Include(E v) { bits_ |= Bit(v); return *this; }
  constexpr TSet& Exclude(E v) { bits_ &= ~Bit(v); return *this; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr std::uint32_t Bits() const { return bits_; }
  // Takes the raw mask as Bits gives it, so FromBits(s.Bits()) == s for every set s.
  static constexpr TSet FromBits(std::uint32_t bits) { TSet s; s.bits_ = bits; return s; }
  // Two sets are equal exactly when their bit masks are equal.
  friend constexpr bool operator==(TSet, TSet) = default;

 private:
  static constexpr std::uint32_t Bit(E v) { return 1u << static_cast<unsigned>(v); }
  std::uint32_t bits_ = 0;
};

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TBorderStyle { bsNone, bsSingle };
enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum class TBrushStyle { bsSolid, bsClear };
// The declared order fixes each style's bit: fsBold is 1, fsItalic 2, fsUnderline 4, fsStrikeOut
// 8.
enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
// The order fixes the bits as well: ssShift is 1 and ssDouble 64.
enum class TShiftStateKind { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateKind>;
