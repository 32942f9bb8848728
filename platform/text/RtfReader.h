// Reading rich text (RTF) into a small document of our own: paragraphs of runs, each run with
// one character format. The reader knows the words that plain formatted text uses: groups and
// their character state, paragraphs, bold, italic, underline, size, colour and font tables, the
// Windows-1252 code page, Unicode escapes and the common symbols. Destinations it does not show
// are skipped and unknown control words ignored. As common readers do, a value out of its range
// is clamped into it, another code page or character set is read as Windows-1252 and anything
// after the document's last brace is ignored. Text that cannot be read (cut short, nested or
// long beyond the limits below, broken escapes) raises ERtfError; the reader never reads outside
// its input and its work and memory grow linearly with it.
#pragma once

#include <cstddef>
#include <cstdint>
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

// A character format. A document keeps each distinct format once, and each font name once.
struct TRtfFormat {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  int HalfPoints = 24;          // size in half points (24: 12 points)
  TColor Color = kRtfAutoColor;
  int Font = -1;                // index into the document's font names; -1: the control's own font
  friend bool operator==(const TRtfFormat&, const TRtfFormat&) = default;
};

class TRtfDocument;

// A run of text in one format, as its document lends it: valid while the document lives.
// Text is UTF-8: '\t' is a tab, '\n' a line break inside the paragraph.
struct TRtfRun {
  std::string_view Text;
  std::size_t FormatIndex;      // into the document's Formats()
  const TRtfFormat& Format;
};

// A paragraph as its document lends it. Adjacent runs always differ in format; none is empty.
class TRtfParagraph {
 public:
  std::size_t RunCount() const;
  TRtfRun Run(std::size_t index) const;
  // The format at the paragraph's end: the height of an empty line.
  std::size_t MarkFormatIndex() const;
  const TRtfFormat& MarkFormat() const;

 private:
  friend class TRtfDocument;
  TRtfParagraph(const TRtfDocument& document, std::size_t index) : document_(document), index_(index) {}
  const TRtfDocument& document_;
  std::size_t index_;
};

// Always at least one paragraph: text ending in \par ends with an empty one, as an editor shows
// it. The text is kept once, paragraphs and runs as offsets into it, so that a document costs a
// few bytes for each byte of rich text, however it is divided.
class TRtfDocument {
 public:
  TRtfDocument();
  std::size_t ParagraphCount() const { return paragraphs_.size(); }
  TRtfParagraph Paragraph(std::size_t index) const { return TRtfParagraph(*this, index); }
  // The text alone, paragraphs joined by '\n'.
  const std::string& PlainText() const { return text_; }
  const std::vector<TRtfFormat>& Formats() const { return formats_; }
  // The format's font name; empty for the control's own font.
  const std::string& FontName(const TRtfFormat& format) const;

 private:
  friend class TRtfParagraph;
  friend class TRtfParser;
  struct TRunEntry {
    std::uint32_t begin, end;   // offsets into text_
    std::uint32_t format;
  };
  struct TParagraphEntry {
    std::uint32_t first_run;    // its runs go up to the next paragraph's first
    std::uint32_t mark_format;
  };
  std::string text_;
  std::vector<TRunEntry> runs_;
  std::vector<TParagraphEntry> paragraphs_;
  std::vector<TRtfFormat> formats_;
  std::vector<std::string> font_names_;
};

// Limits on what well-formed text needs; beyond them the text is refused, as it would cost the
// reader more than any real document does. Values out of their range are clamped instead.
constexpr int kRtfMaxDepth = 100;          // nested groups
constexpr int kRtfMaxHalfPoints = 3276;    // \fs: 1638 points
constexpr int kRtfMaxUnicodeSkip = 16;     // \uc
// A byte of rich text adds at most three bytes of UTF-8 text, so the text's offsets fit in 32 bits.
constexpr std::size_t kRtfMaxBytes = std::size_t{1} << 30;

TRtfDocument ReadRtf(std::string_view rtf);
// The same for raw bytes, for fuzzing and for callers that hold a buffer.
TRtfDocument ReadRtf(const unsigned char* data, std::size_t size);
