// The rich-text reader: what it makes of well-formed text, and how it refuses malformed text.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/text/RtfReader.h"
#include "tests/support/RtfSamples.h"

namespace {

// A format in short, naming only what differs from plain 12-point text: "b i u 16pt #rrggbb Font".
std::string Describe(const TRtfDocument& doc, const TRtfFormat& f) {
  // Builds the short form one part at a time, with spaces between. Half points become points with
  // ".5" for odd counts, e.g. 21 gives "10.5pt". The colour is hex unless automatic. The font name
  // is shown only when the format names one.
  std::string s;
  auto add = [&s](const std::string& part) { s += (s.empty() ? "" : " ") + part; };
  if (f.Bold) add("b");
  if (f.Italic) add("i");
  if (f.Underline) add("u");
  if (f.HalfPoints != 24) add(std::to_string(f.HalfPoints / 2) + (f.HalfPoints % 2 ? ".5pt" : "pt"));
  if (f.Color != kRtfAutoColor) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", GetRValue(f.Color), GetGValue(f.Color), GetBValue(f.Color));
    add(hex);
  }
  if (!doc.FontName(f).empty()) add(doc.FontName(f));
  return s;
}

// A paragraph's runs as "<format>text" (plain runs as their text alone).
std::string Describe(const TRtfDocument& doc, std::size_t paragraph) {
  // A run gets a "<…>" prefix only when its format differs from plain, so a plain run after a
  // formatted one reads as if joined to it: "<b>de" is bold "d" followed by plain "e".
  std::string s;
  const TRtfParagraph p = doc.Paragraph(paragraph);
  for (std::size_t r = 0; r < p.RunCount(); ++r) {
    const std::string format = Describe(doc, p.Run(r).Format);
    s += (format.empty() ? "" : "<" + format + ">") + std::string(p.Run(r).Text);
  }
  return s;
}

// The paragraphs joined by '|'.
std::string Describe(const TRtfDocument& doc) {
  // Paragraphs are joined with '|'; an empty last paragraph leaves a trailing '|', as in "a|b|".
  std::string s;
  for (std::size_t i = 0; i < doc.ParagraphCount(); ++i) s += (i > 0 ? "|" : "") + Describe(doc, i);
  return s;
}

struct TReadCase {
  const char* name;
  std::string rtf;
  std::string expected;
};

// Reads each case and compares its whole short form, with the case name in the trace.
void ExpectReads(const std::vector<TReadCase>& cases) {
  for (const TReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(ReadRtf(c.rtf)), c.expected);
  }
}

// Worked case: in "a{\b b{\i c}d}e", closing the \i group returns to bold for d, and closing the
// \b group returns to plain for e.
TEST(RtfReader, ReadsTextAndCharacterFormats) {
  const std::vector<TReadCase> cases = {
      {"plain text", R"({\rtf1 Hello, world})", "Hello, world"},
      {"groups restore their state", R"({\rtf1 a{\b b{\i c}d}e})", "a<b>b<b i>c<b>de"},
      {"switches on and off", R"({\rtf1\b a\b0 b\i c\i0\ul d\ulnone e\ul f\ul0 g})", "<b>ab<i>c<u>de<u>fg"},
      {"sizes in half points", R"({\rtf1\fs32 a\fs21 b\fs c})", "<16pt>a<10.5pt>bc"},
      {"plain resets the characters", R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs32\b\i\ul a\plain b})",
       "<b i u 16pt Arial>a<Arial>b"},
      {"colour table, its automatic entry, missing entries",
       R"({\rtf1{\colortbl;\red255\green0\blue0;\red64\green64\blue255;}a\cf1 b\cf2 c\cf0 d\cf9 e})",
       "a<#ff0000>b<#4040ff>cde"},
      {"font table with groups, default font",
       R"({\rtf1\deff1{\fonttbl{\f0\fnil Arial;}{\f1\fswiss\fprq2\fcharset0 Verdana;}}a\f0 b})",
       "<Verdana>a<Arial>b"},
      {"font table without groups, alternative names skipped",
       R"({\rtf1{\fonttbl\f0\fnil{\*\panose 020b0604}Tahoma{\*\falt Other};\f1 Courier New;}\f1 x})",
       "<Courier New>x"},
      {"paragraphs, the last one empty after \\par", R"({\rtf1 a\par b\pard\par})", "a|b|"},
      {"line breaks and tabs", "{\\rtf1 a\\line b\\tab c\td}", "a\nb\tc\td"},
      {"symbols", R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote\~\-\_x})",
       "\u2014\u2013\u2022\u2018\u2019\u201C\u201D\u00A0\u00AD\u2011x"},
      {"the space after a word is its delimiter, a second one is text", R"({\rtf1 a\emdash  b})", "a\u2014 b"},
      {"escaped braces and backslash", R"({\rtf1 \\\{\}})", "\\{}"},
      {"carriage returns and line feeds are not text", "{\\rtf1 a\r\nb\r\n}", "ab"},
      {"a backslash before a line end is a paragraph", "{\\rtf1 a\\\r\nb}", "a|b"},
      {"code page 1252 through escapes and raw bytes",
       "{\\rtf1\\ansi\\ansicpg1252 \\'80\\'93q\\'94\\'e9\\'81 \x80\x9f\xe9}",
       "\u20AC\u201Cq\u201D\u00E9\uFFFD \u20AC\u0178\u00E9"},
      {"unicode with its fallback skipped", R"({\rtf1\uc1\u8212?a\u-3913?})", "\u2014a\uF0B7"},
      {"\\uc counts an escape as one character", R"({\rtf1\uc2\u960\'70\'69x})", "\u03C0x"},
      {"\\uc0 skips nothing", R"({\rtf1\uc0\u960 x})", "\u03C0x"},
      {"skipping stops at a group", R"({\rtf1\uc3\u960{a}b})", "\u03C0ab"},
      {"\\uc belongs to its group", R"({\rtf1{\uc2\u960 ab}\u960 cd})", "\u03C0\u03C0d"},
      {"control characters show nothing but the tab", R"({\rtf1 a\'0a\'00\'09\u13?\u0?b})", "a\tb"},
      {"surrogate pairs and lone surrogates", R"({\rtf1\u-10179?\u-8704?\u-8704?\u-10179?x})",
       "\U0001F600\uFFFD\uFFFDx"},
      {"a pair without fallbacks", R"({\rtf1\uc0\u-10179 \u-8704 x})", "\U0001F600x"},
      {"a first half at the end", R"({\rtf1 a\u-10179?})", "a\uFFFD"},
      {"a first half before a paragraph end", R"({\rtf1 a\u-10179?\par b})", "a\uFFFD|b"},
      {"a first half before a change of format", R"({\rtf1 a\u-10179?\b b})", "a\uFFFD<b>b"},
      {"a first half at the end of its group", R"({\rtf1{\b a\u-10179?}\u-8704?c})", "<b>a\uFFFD\uFFFDc"},
      {"ignorable, unknown and skipped destinations, unknown words",
       R"({\rtf1{\*\generator Writer 1.0;}{\*\unknowndest x}{\info{\title T}}{\stylesheet{\s0 Normal;}}\foo a\bar12 b})",
       "ab"},
      {"binary data is skipped whatever it holds", R"({\rtf1{\pict\bin3 }}{}a})", "a"},
      {"a field shows its result", R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})", "link"},
      {"white space and NUL after the end", std::string("{\\rtf1 a}\r\n\0", 12), "a"},
      {"empty document", R"({\rtf1})", ""},
  };
  ExpectReads(cases);
}

// A value out of its range, a code page or character set other than Windows-1252 and whatever
// follows the last brace do not cost the rest of the document: they are read as common readers
// read them.
TEST(RtfReader, ReadsFaultyValuesAsCommonReadersDo) {
  const std::vector<TReadCase> cases = {
      {"size zero is the smallest size", R"({\rtf1 \fs0 a})", "<0.5pt>a"},
      {"a negative size is the smallest size", R"({\rtf1 \fs-4 a})", "<0.5pt>a"},
      {"a size too large is the largest size", R"({\rtf1 \fs99999 a})", "<1638pt>a"},
      {"a number beyond 32 bits is the largest one", R"({\rtf1 \fs4294967296 a})", "<1638pt>a"},
      {"a huge unicode skip is the largest skip", R"({\rtf1\uc99\u960 abcdefghijklmnopqrstu})", "\u03C0qrstu"},
      {"a character beyond 16 bits is the replacement", R"({\rtf1 \u70000?a})", "\uFFFDa"},
      {"colour components are clamped to 0 to 255",
       R"({\rtf1{\colortbl;\red256\green-1\blue300;}\cf1 a})", "<#ff00ff>a"},
      {"components before the colour table belong to no entry",
       R"({\rtf1\red255\green128 {\colortbl;\blue255;}\cf0 a\cf1 b})", "a<#0000ff>b"},
      {"a negative colour index is the automatic colour", R"({\rtf1{\colortbl;\red255;}\cf-1 a})", "a"},
      {"a negative font number names no font",
       R"({\rtf1\deff0{\fonttbl{\f0 Arial;}{\f-1 Ghost;}}\f-1 a\f0 b\deff-1\plain c})", "a<Arial>bc"},
      {"another code page is read as 1252", "{\\rtf1\\ansi\\ansicpg1251 \\'e9\xe9}", "\u00E9\u00E9"},
      {"another character set is read as 1252", "{\\rtf1\\mac \\'80}", "\u20AC"},
      {"text after the last brace", R"({\rtf1 a}b)", "a"},
      {"a closing brace too many", R"({\rtf1 a}})", "a"},
      {"a second document", R"({\rtf1 a}{\rtf1 b})", "a"},
  };
  ExpectReads(cases);
}

// Each paragraph keeps the format in force at its \par. Paragraph 0 ends at 16pt. \fs20\b is set
// before the second \par, so paragraph 1 and the final empty paragraph are bold 10pt.
TEST(RtfReader, ParagraphsKeepTheFormatOfTheirEnd) {
  TRtfDocument doc = ReadRtf(R"({\rtf1\fs32 a\par\fs20\b\par})");
  ASSERT_EQ(doc.ParagraphCount(), 3u);
  EXPECT_EQ(Describe(doc, doc.Paragraph(0).MarkFormat()), "16pt");
  EXPECT_EQ(Describe(doc, doc.Paragraph(1).MarkFormat()), "b 10pt");
  EXPECT_EQ(Describe(doc, doc.Paragraph(2).MarkFormat()), "b 10pt");
}

// body is the grey Verdana suffix ending in '>'. substr drops that '>' when comparing a bare mark
// format.
TEST(RtfReader, ReadsTheHelpText) {
  const std::string body = "#404040 Verdana>";
  const std::vector<std::string> expected = {
      "<b 16pt " + body + "ARNIX VELA-S Series Settings Program",
      "",
      "<" + body + "This program will help you configure the option jumpers and settings associated with this "
                   "product. You should have the product in-hand when first using this program.",
      "",
      "<b #ffff40 Verdana>Yellow circles<" + body + " provide information on configuring jumpers and switches.",
      "",
      "<b #4040ff Verdana>Blue circles<" + body +
          " are informational only. They provide information on standard and optional features of the product "
          "family.",
      "",
      "<b #ff4040 Verdana>Red circles<" + body +
          " handle calibration and types of configuration that require actually controlling the hardware "
          "device. Run this settings program again once the card is installed. Repeat the <#ffff40 Verdana>setup "
          "circles<" + body + " (using the same settings) to configure this program, then perform the "
          "<#ff4040 Verdana>calibration circles<" + body + ".",
      "",
      "<" + body + "Mouse over the highlight circles to see configuration or information popups for "
          "<#ffff40 Verdana>setup<" + body + ", <#4040ff Verdana>features<" + body + ", and <#ff4040 Verdana>"
          "calibration<" + body + ". Click a highlight circle to make its popup remain on-screen. You can have "
          "all or as many of these popups onscreen at the same time as you desire.",
      "",
      "<b 16pt " + body + "Note:<" + body + " Make sure to set the jumpers for each option group \u2014 the "
          "configuration options for each port are handled identically; this program only shows the setup once, "
          "but you need to perform this setup for each group of options on your device.",
      "",
      "",
  };
  TRtfDocument doc = ReadRtf(HelpText());
  ASSERT_EQ(doc.ParagraphCount(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("paragraph " + std::to_string(i));
    EXPECT_EQ(Describe(doc, i), expected[i]);
  }
  // The title's line ends at 16 points, so the empty line after it is as tall as the title.
  EXPECT_EQ(Describe(doc, doc.Paragraph(0).MarkFormat()), "16pt " + body.substr(0, body.size() - 1));
  EXPECT_EQ(Describe(doc, doc.Paragraph(2).MarkFormat()), body.substr(0, body.size() - 1));
}

// offset is the byte position the error must report.
struct TBadCase {
  const char* name;
  std::string rtf;
  std::size_t offset;
  std::string detail;  // a part of the message
};

// Offsets follow the input. "{\rtf1 a{\b b}" is 14 bytes long, so the open group is reported at
// its end. Control-word errors point at their backslash, e.g. byte 8. The font name starts at byte
// 19, so offset 275 means its 257th letter is refused. Braces fill bytes 6 to 105, so the one at
// 105 is the 101st level, counting the document's own group.
TEST(RtfReader, RefusesMalformedText) {
  const std::vector<TBadCase> cases = {
      {"empty", "", 0, "does not begin with {\\rtf"},
      {"not rich text", "Hello", 0, "does not begin with {\\rtf"},
      {"another first word", R"({\rtfx a})", 0, "does not begin with {\\rtf"},
      {"group left open", R"({\rtf1 a{\b b})", 14, "1 group(s) not closed"},
      {"ends at a backslash", "{\\rtf1 a\\", 8, "ends inside a control word"},
      {"ends inside a word", "{\\rtf1 a\\pa", 8, "ends inside the control word \\pa"},
      {"ends inside a number", "{\\rtf1 a\\fs2", 8, "ends inside the control word \\fs"},
      {"ends inside a minus", "{\\rtf1 a\\u-", 8, "ends inside the control word \\u"},
      {"ends inside an escape", "{\\rtf1 \\'4", 7, "ends inside a \\' escape"},
      {"escape without hex digits", R"({\rtf1 \'4g})", 7, "two hexadecimal digits"},
      {"minus without digits", R"({\rtf1 \b- a})", 7, "minus sign without digits"},
      {"word of 33 letters", "{\\rtf1 \\" + std::string(33, 'x') + " a}", 7, "longer than 32 letters"},
      {"number of eleven digits", R"({\rtf1 \fs12345678901 a})", 7, "number of \\fs is too long"},
      {"unicode without number", R"({\rtf1 \u a})", 7, "\\u without its character number"},
      {"binary data past the end", R"({\rtf1 \bin10 ab})", 7, "\\bin10 does not fit"},
      {"negative binary length", R"({\rtf1 \bin-1 })", 7, "\\bin-1 does not fit"},
      {"binary without length", R"({\rtf1 \bin ab})", 7, "\\bin without its length"},
      {"font name too long", "{\\rtf1{\\fonttbl\\f0 " + std::string(300, 'a') + ";}}", 275, "font name longer"},
      {"groups 101 deep", "{\\rtf1" + std::string(100, '{') + std::string(101, '}'), 105, "nested deeper than 100"},
      {"a flood of open braces", "{\\rtf1" + std::string(1000000, '{'), 105, "nested deeper than 100"},
  };
  for (const TBadCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ReadRtf(c.rtf);
      ADD_FAILURE() << "read without an error";
    } catch (const ERtfError& e) {
      EXPECT_EQ(e.Offset(), c.offset);
      EXPECT_NE(std::string(e.what()).find(c.detail), std::string::npos) << e.what();
    }
  }
  // 99 groups inside the document's own are still fine.
  EXPECT_EQ(ReadRtf("{\\rtf1" + std::string(99, '{') + "a" + std::string(100, '}')).PlainText(), "a");
}

// Every cut of the help text before its last brace is malformed; damaged copies either read or
// give the reader's error, and what they read keeps the document's promises.
TEST(RtfReader, DamagedTextGivesTheReadersErrorOrADocument) {
  // Every prefix shorter than the text minus one byte is refused.
  const std::string help = HelpText();
  for (std::size_t cut = 0; cut + 1 < help.size(); ++cut)
    EXPECT_THROW(ReadRtf(help.substr(0, cut)), ERtfError) << "cut at " << cut;

  // The fixed seed repeats the same damage on every run. Each round makes one to four changes:
  // replace a byte, insert one, or erase 1 to 8 bytes. A text left empty becomes "{" so the next
  // position pick stays in range.
  std::mt19937 random(11);
  int read = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = help;
    int changes = 1 + static_cast<int>(random() % 4);
    for (int k = 0; k < changes; ++k) {
      std::size_t at = random() % text.size();
      char byte = "{}\\'*;0123456789abuf- \x80\xff"[random() % 21];
      switch (random() % 3) {
        case 0: text[at] = byte; break;
        case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), byte); break;
        default: text.erase(at, 1 + random() % 8); break;
      }
      if (text.empty()) text = "{";
    }
    try {
      // The byte-pointer overload takes the damaged bytes as unsigned. An accepted document must
      // have at least one paragraph, runs that are not empty, neighbouring runs in different
      // formats, and a joined text, with '\n' between paragraphs, equal to PlainText.
      TRtfDocument doc = ReadRtf(reinterpret_cast<const unsigned char*>(text.data()), text.size());
      ++read;
      ASSERT_GT(doc.ParagraphCount(), 0u);
      std::string joined;
      for (std::size_t i = 0; i < doc.ParagraphCount(); ++i) {
        const TRtfParagraph p = doc.Paragraph(i);
        joined += i > 0 ? "\n" : "";
        for (std::size_t r = 0; r < p.RunCount(); ++r) {
          ASSERT_FALSE(p.Run(r).Text.empty());
          if (r > 0) {
            ASSERT_FALSE(p.Run(r).Format == p.Run(r - 1).Format);
          }
          joined += p.Run(r).Text;
        }
      }
      ASSERT_EQ(joined, doc.PlainText());
    } catch (const ERtfError&) {
    }
  }
  EXPECT_GT(read, 0);  // the damage is not always fatal, so the happy path is exercised too
}

}  // namespace
