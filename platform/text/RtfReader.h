// Reading rich text (RTF) into a small document of our own: paragraphs of runs, each run with
// one character format. The reader knows the words that plain formatted text uses: groups and
// their character state, paragraphs, bold, italic, underline, size, colour and font tables, the
// Windows-1252 code page, Unicode escapes and the common symbols. Destinations it does not show
// are skipped and unknown control words ignored. Malformed text raises ERtfError; the reader
// never reads outside its input and its work grows linearly with it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Types.h"

// Text that cannot be read as rich text. Offset() is the byte where reading stopped.
class ERtfError : public EConvertError {
 public:
  ERtfError(std::size_t offset, const std::string& detail);
  std::size_t Offset() const { return offset_; }
  const std::string& Detail() const { return detail_; }

 private:
  std::size_t offset_;
  std::string detail_;
};

// The colour of text that names no colour, or a colour-table entry without components: the
// control's own font colour.
constexpr TColor kRtfAutoColor = clWindowText;

struct TRtfFormat {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  int HalfPoints = 24;          // size in half points (24: 12 points)
  TColor Color = kRtfAutoColor;
  std::string FontName;         // empty: the control's own font
  friend bool operator==(const TRtfFormat&, const TRtfFormat&) = default;
};

// Text in UTF-8: '\t' is a tab, '\n' a line break inside the paragraph.
struct TRtfRun {
  std::string Text;
  TRtfFormat Format;
  friend bool operator==(const TRtfRun&, const TRtfRun&) = default;
};

struct TRtfParagraph {
  std::vector<TRtfRun> Runs;    // adjacent runs always differ in format; none is empty
  TRtfFormat MarkFormat;        // the format at the paragraph's end: the height of an empty line
};

// Always at least one paragraph: text ending in \par ends with an empty one, as an editor shows it.
struct TRtfDocument {
  std::vector<TRtfParagraph> Paragraphs = std::vector<TRtfParagraph>(1);
  // The text alone, paragraphs joined by '\n'.
  std::string PlainText() const;
};

// Limits on what well-formed text needs; beyond them the text is taken as malformed.
constexpr int kRtfMaxDepth = 100;          // nested groups
constexpr int kRtfMaxHalfPoints = 3276;    // \fs: 1638 points
constexpr int kRtfMaxUnicodeSkip = 16;     // \uc

TRtfDocument ReadRtf(std::string_view rtf);
// The same for raw bytes, for fuzzing and for callers that hold a buffer.
TRtfDocument ReadRtf(const unsigned char* data, std::size_t size);
