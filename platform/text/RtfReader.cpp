/*
 * Parses rich text in one forward pass into a TRtfDocument. TRtfParser keeps a stack of group
 * states and turns each control word into a state change or a character. Characters are appended
 * as UTF-8 to the document's single text buffer, and that text is cut into runs wherever the
 * format may change: at braces, control words and paragraphs. Formats and font names are interned,
 * so each distinct one is stored once. A paragraph entry records the index of its first run, and
 * the document's accessors read runs and paragraphs back as offsets into the buffer.
 */
#include "platform/text/RtfReader.h"

#include <algorithm>
#include <map>
#include <unordered_map>

ERtfError::ERtfError(std::size_t offset, const std::string& detail)
    : EConvertError("Malformed rich text at byte " + std::to_string(offset) + ": " + detail),
      offset_(offset),
      detail_(detail) {}

// A new document starts with one paragraph whose runs begin at 0 and whose mark format is 0.
// Format 0 is the default format, which the parser's format_index_ also maps to 0.
TRtfDocument::TRtfDocument() : paragraphs_{{0, 0}}, formats_{TRtfFormat{}} {}

// Font -1 (the control's own font) and any index past the names both return the shared empty
// string, so the result is always a valid reference.
const std::string& TRtfDocument::FontName(const TRtfFormat& format) const {
  static const std::string none;
  if (format.Font < 0 || static_cast<std::size_t>(format.Font) >= font_names_.size()) return none;
  return font_names_[static_cast<std::size_t>(format.Font)];
}

std::size_t TRtfParagraph::RunCount() const {
  const auto& paragraphs = document_.paragraphs_;
  // A paragraph's runs end where the next paragraph's runs begin, and the last paragraph's runs
  // end at the end of runs_. Example: first_run 3 and a next first_run of 7 give four runs.
  std::size_t end = index_ + 1 < paragraphs.size() ? paragraphs[index_ + 1].first_run : document_.runs_.size();
  return end - paragraphs[index_].first_run;
}

// index must be below RunCount(); the returned view points into the document's text and lives only
// as long as the document.
TRtfRun TRtfParagraph::Run(std::size_t index) const {
  const TRtfDocument::TRunEntry& run = document_.runs_[document_.paragraphs_[index_].first_run + index];
  return TRtfRun{std::string_view(document_.text_).substr(run.begin, run.end - run.begin), run.format,
                 document_.formats_[run.format]};
}

std::size_t TRtfParagraph::MarkFormatIndex() const { return document_.paragraphs_[index_].mark_format; }

const TRtfFormat& TRtfParagraph::MarkFormat() const { return document_.formats_[MarkFormatIndex()]; }

namespace {

// A 32-letter control word passes, and a 33rd letter fails.
constexpr int kMaxWordLetters = 32;
// At most ten digits, so a parameter of at most 9999999999 fits in long long before it is clamped.
constexpr int kMaxDigits = 10;
constexpr std::size_t kMaxFontName = 255;
constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 from 0x80 to 0x9F; the five bytes it leaves unassigned read as the replacement.
constexpr char32_t kCp1252High[32] = {
    0x20AC, kReplacement, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030,       0x0160, 0x2039, 0x0152, kReplacement, 0x017D, kReplacement,
    kReplacement, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122,       0x0161, 0x203A, 0x0153, kReplacement, 0x017E, 0x0178};

char32_t FromCp1252(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kCp1252High[byte - 0x80];
  return byte;  // the rest of the code page is Latin-1
}

// Encodes by range in one to four bytes; example: U+00E9 gives 0xC0|3 = 0xC3, then 0x80|0x29 =
// 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// dText adds to the document's text, dFontTable collects a font name, dColorTable collects colour
// components, and dSkip drops everything.
enum class TDestination { dText, dFontTable, dColorTable, dSkip };

// What a group carries and restores when it closes.
struct TGroupState {
  bool bold = false, italic = false, underline = false;
  // 24 half points, matching TRtfFormat's default of 12 points.
  int half_points = 24;
  int color = -1;  // colour-table index; negative: automatic
  int font = -1;   // font number; -1: the default font, -2: none
  int unicode_skip = 1;
  TDestination destination = TDestination::dText;
};

enum class TWord {
  wRtf, wDefaultFont, wFontTable, wColorTable, wSkipDestination,
  wParagraph, wParagraphDefaults, wPlain, wBold, wItalic, wUnderline, wUnderlineNone, wFontSize,
  wColor, wFont, wUnicodeSkip, wUnicode, wRed, wGreen, wBlue, wBinary, wTab, wLine, wSymbol
};

struct TWordInfo {
  TWord word;
  char32_t symbol = 0;  // for wSymbol
};

// Built once on first use; the keys view string literals, which live for the whole program, so the
// views stay valid.
const std::unordered_map<std::string_view, TWordInfo>& Words() {
  static const std::unordered_map<std::string_view, TWordInfo> words = [] {
    std::unordered_map<std::string_view, TWordInfo> w = {
        {"rtf", {TWord::wRtf}},
        // The character set and code page (\ansi, \mac, \pc, \pca, \ansicpgN) are not read:
        // every text is read as Windows-1252, as common readers read a code page they lack.
        {"deff", {TWord::wDefaultFont}},
        {"fonttbl", {TWord::wFontTable}},
        {"colortbl", {TWord::wColorTable}},
        {"par", {TWord::wParagraph}},
        {"sect", {TWord::wParagraph}},
        {"page", {TWord::wParagraph}},
        {"row", {TWord::wParagraph}},
        {"pard", {TWord::wParagraphDefaults}},
        {"plain", {TWord::wPlain}},
        {"b", {TWord::wBold}},
        {"i", {TWord::wItalic}},
        {"ul", {TWord::wUnderline}},
        {"uld", {TWord::wUnderline}},
        {"uldb", {TWord::wUnderline}},
        {"ulw", {TWord::wUnderline}},
        {"ulnone", {TWord::wUnderlineNone}},
        {"fs", {TWord::wFontSize}},
        {"cf", {TWord::wColor}},
        {"f", {TWord::wFont}},
        {"uc", {TWord::wUnicodeSkip}},
        {"u", {TWord::wUnicode}},
        {"red", {TWord::wRed}},
        {"green", {TWord::wGreen}},
        {"blue", {TWord::wBlue}},
        {"bin", {TWord::wBinary}},
        {"tab", {TWord::wTab}},
        {"cell", {TWord::wTab}},
        {"line", {TWord::wLine}},
        {"emdash", {TWord::wSymbol, 0x2014}},
        {"endash", {TWord::wSymbol, 0x2013}},
        {"bullet", {TWord::wSymbol, 0x2022}},
        {"lquote", {TWord::wSymbol, 0x2018}},
        {"rquote", {TWord::wSymbol, 0x2019}},
        {"ldblquote", {TWord::wSymbol, 0x201C}},
        {"rdblquote", {TWord::wSymbol, 0x201D}},
        {"emspace", {TWord::wSymbol, 0x2003}},
        {"enspace", {TWord::wSymbol, 0x2002}},
        {"qmspace", {TWord::wSymbol, 0x2005}},
        {"zwj", {TWord::wSymbol, 0x200D}},
        {"zwnj", {TWord::wSymbol, 0x200C}},
        {"ltrmark", {TWord::wSymbol, 0x200E}},
        {"rtlmark", {TWord::wSymbol, 0x200F}},
    };
    // Destinations whose text is not part of what is shown.
    for (std::string_view d :
         {"stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer", "footerl",
          "footerr", "footerf", "footnote", "annotation", "fldinst", "listtable", "listoverridetable", "revtbl",
          "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore",
          "filetbl", "pgdsctbl", "nonshppict", "shppict", "shpinst", "xe", "tc", "txe", "private", "author",
          "operator", "title", "subject", "keywords", "doccomm", "comment", "bkmkstart", "bkmkend", "atnid",
          "atnauthor", "panose", "falt", "fontemb", "fontfile", "mmathPr", "userprops", "template"})
      w.emplace(d, TWordInfo{TWord::wSkipDestination});
    return w;
  }();
  return words;
}

}  // namespace

// Reads rich text straight into a document: text goes into the document's one text buffer as it
// is read, and a run or paragraph is a few offsets into it.
class TRtfParser {
 public:
  // Only a view is kept, so the input must outlive Read().
  explicit TRtfParser(std::string_view in) : in_(in) {}

  TRtfDocument Read() {
    if (in_.size() > kRtfMaxBytes)
      throw ERtfError(0, "the text is longer than " + std::to_string(kRtfMaxBytes >> 20) + " MiB");
    // A letter right after {\rtf would make a different control word, so it is refused; {\rtf1
    // passes.
    if (in_.substr(0, 5) != "{\\rtf" || (in_.size() > 5 && IsLetter(in_[5])))
      throw ERtfError(0, "the text does not begin with {\\rtf");
    while (pos_ < in_.size()) {
      char c = in_[pos_];
      if (c == '{') {
        OpenGroup();
      } else if (c == '}') {
        CloseGroup();
        // Closing the outermost group ends the document; the stack is empty only here, because the
        // input starts with '{'.
        if (stack_.empty()) return std::move(document_);  // what follows the last brace is ignored
      } else if (c == '\\') {
        ControlWord();
      } else {
        ++pos_;
        // Line breaks in the source are layout, not text.
        if (c != '\r' && c != '\n') TextByte(static_cast<unsigned char>(c));
      }
    }
    throw ERtfError(in_.size(), std::to_string(stack_.size()) + " group(s) not closed at the end of the text");
  }

 private:
  static constexpr int kDefaultFont = -1;  // a group's font before any \f
  static constexpr int kNoFont = -2;       // a negative font number: no font of the table

  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  // Example: \f-3 gives kNoFont. fonts_ only ever holds numbers of zero or more, so such text
  // keeps the control's font.
  static int FontNumber(int param) { return param < 0 ? kNoFont : param; }

  // Called only while a group is open: the input begins with '{', and Read returns once the
  // outermost group closes.
  TGroupState& State() { return stack_.back(); }
  TDestination Destination() const { return stack_.back().destination; }

  void OpenGroup() {
    if (static_cast<int>(stack_.size()) >= kRtfMaxDepth)
      throw ERtfError(pos_, "groups nested deeper than " + std::to_string(kRtfMaxDepth));
    // Text read so far is flushed in the outer group's format before the copy is pushed, so the
    // new group's changes cannot reach it.
    if (!stack_.empty()) {
      ResolveSurrogate();
      Flush();
    }
    skip_ = 0;
    // The new group starts as a copy of its parent, so popping it restores the parent's state
    // exactly.
    stack_.push_back(stack_.empty() ? TGroupState{} : stack_.back());
    ++pos_;
  }

  void CloseGroup() {
    if (stack_.empty()) throw ERtfError(pos_, "a closing brace without its opening brace");
    ResolveSurrogate();
    Flush();
    skip_ = 0;
    // A font entry may close its group without a ';', so the name collected so far is committed
    // here.
    if (Destination() == TDestination::dFontTable) CommitFontName();
    // When the outermost group closes, the last paragraph's mark takes the format in force at that
    // point.
    if (stack_.size() == 1) document_.paragraphs_.back().mark_format = CurrentFormat();
    stack_.pop_back();
    ++pos_;
  }

  // One control word or control symbol, starting at its backslash.
  void ControlWord() {
    std::size_t start = pos_;
    if (pos_ + 1 >= in_.size()) throw ERtfError(start, "the text ends inside a control word");
    char c = in_[pos_ + 1];
    if (!IsLetter(c)) {
      pos_ += 2;
      ControlSymbol(start, c);
      return;
    }
    ++pos_;
    std::size_t letters = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_])) {
      if (static_cast<int>(pos_ - letters) >= kMaxWordLetters)
        throw ERtfError(start, "a control word longer than " + std::to_string(kMaxWordLetters) + " letters");
      ++pos_;
    }
    std::string_view name = in_.substr(letters, pos_ - letters);
    bool has_param = false;
    long long param = 0;
    // Example: \fs-5 reads -5; \fs- followed by a non-digit fails; \fs alone has no parameter.
    if (pos_ < in_.size() && (in_[pos_] == '-' || IsDigit(in_[pos_]))) {
      bool negative = in_[pos_] == '-';
      if (negative) ++pos_;
      std::size_t digits = pos_;
      while (pos_ < in_.size() && IsDigit(in_[pos_])) {
        if (static_cast<int>(pos_ - digits) >= kMaxDigits)
          throw ERtfError(start, "the number of \\" + std::string(name) + " is too long");
        param = param * 10 + (in_[pos_] - '0');
        ++pos_;
      }
      if (pos_ == digits) {
        if (pos_ >= in_.size()) throw ERtfError(start, "the text ends inside the control word \\" + std::string(name));
        throw ERtfError(start, "a minus sign without digits after \\" + std::string(name));
      }
      if (negative) param = -param;
      has_param = true;
    }
    // The end of the text right after a word fails even with digits, because the outermost '}'
    // must still follow.
    if (pos_ >= in_.size()) throw ERtfError(start, "the text ends inside the control word \\" + std::string(name));
    if (in_[pos_] == ' ') ++pos_;  // the delimiting space belongs to the word

    if (skip_ > 0) {
      --skip_;
      if (name == "bin" && has_param) SkipBinary(start, param);  // its data is part of what is skipped
      return;
    }
    if (name != "u") ResolveSurrogate();  // only a \u can be the second half of a pair
    // Flushes before Apply so that text read so far keeps the format in force before this word.
    Flush();
    auto found = Words().find(name);
    if (found == Words().end()) return;  // unknown words are ignored
    Apply(start, found->second, has_param, param);
  }

  void ControlSymbol(std::size_t start, char c) {
    if (c == '\'') {
      if (pos_ + 2 > in_.size()) throw ERtfError(start, "the text ends inside a \\' escape");
      int high = HexValue(in_[pos_]), low = HexValue(in_[pos_ + 1]);
      if (high < 0 || low < 0) throw ERtfError(start, "\\' is not followed by two hexadecimal digits");
      pos_ += 2;
      if (skip_ > 0) {
        --skip_;
        return;
      }
      Character(FromCp1252(static_cast<unsigned char>(high * 16 + low)));
      return;
    }
    if (skip_ > 0) {
      --skip_;
      return;
    }
    ResolveSurrogate();
    switch (c) {
      case '\\': case '{': case '}': Character(static_cast<unsigned char>(c)); break;
      case '~': Character(0x00A0); break;
      case '-': Character(0x00AD); break;
      case '_': Character(0x2011); break;
      // \* makes the group a skipped destination whether or not the word after it is known.
      case '*': Flush(); State().destination = TDestination::dSkip; break;
      // A backslash before a line break ends a paragraph.
      case '\r': case '\n': Flush(); Paragraph(); break;
      default: break;  // other symbols (index marks, formula characters) show nothing
    }
  }

  void Apply(std::size_t start, const TWordInfo& info, bool has_param, long long param) {
    TGroupState& s = State();
    // \bin data is skipped in every destination, because its bytes may hold braces or backslashes.
    if (info.word == TWord::wBinary) {
      if (!has_param) throw ERtfError(start, "\\bin without its length");
      SkipBinary(start, param);
      return;
    }
    if (s.destination == TDestination::dSkip) return;
    // A value out of its range is taken as the nearest one in it.
    auto clamped = [&](long long low, long long high, int fallback) {
      // Example: \fs5000 gives 3276, and \fs without a number gives 24.
      return has_param ? static_cast<int>(std::clamp(param, low, high)) : fallback;
    };
    const int number = clamped(INT32_MIN, INT32_MAX, 0);
    // \b and \b1 turn bold on; \b0 turns it off.
    bool on = !has_param || param != 0;
    switch (info.word) {
      case TWord::wRtf: case TWord::wParagraphDefaults: break;
      case TWord::wDefaultFont: default_font_ = FontNumber(number); break;
      case TWord::wFontTable: s.destination = TDestination::dFontTable; break;
      case TWord::wColorTable: s.destination = TDestination::dColorTable; break;
      case TWord::wSkipDestination: s.destination = TDestination::dSkip; break;
      case TWord::wParagraph: Paragraph(); break;
      case TWord::wPlain: {
        TGroupState plain;
        plain.unicode_skip = s.unicode_skip;
        plain.destination = s.destination;
        s = plain;
        break;
      }
      case TWord::wBold: s.bold = on; break;
      case TWord::wItalic: s.italic = on; break;
      case TWord::wUnderline: s.underline = on; break;
      case TWord::wUnderlineNone: s.underline = false; break;
      case TWord::wFontSize: s.half_points = clamped(1, kRtfMaxHalfPoints, 24); break;
      case TWord::wColor: s.color = number; break;  // a negative or missing entry is the automatic colour
      case TWord::wFont:
        // Inside the font table, \fN starts a new entry, so the previous entry's name is committed
        // under its own number first.
        if (s.destination == TDestination::dFontTable) {
          CommitFontName();
          font_number_ = FontNumber(number);
        } else {
          s.font = FontNumber(number);
        }
        break;
      case TWord::wUnicodeSkip: s.unicode_skip = clamped(0, kRtfMaxUnicodeSkip, 1); break;
      case TWord::wUnicode:
        if (!has_param) throw ERtfError(start, "\\u without its character number");
        // Beyond 16 bits there is no character: the replacement stands in for it.
        if (param < -32768 || param > 65535) Character(kReplacement);
        else Unicode(static_cast<char16_t>(param < 0 ? param + 65536 : param));
        skip_ = s.unicode_skip;
        break;
      case TWord::wRed: case TWord::wGreen: case TWord::wBlue:
        if (s.destination != TDestination::dColorTable) break;  // outside the table they mean nothing
        (info.word == TWord::wRed ? red_ : info.word == TWord::wGreen ? green_ : blue_) = clamped(0, 255, 0);
        has_components_ = true;
        break;
      case TWord::wTab: Character('\t'); break;
      // Goes straight to Emit, because Character would drop this control character.
      case TWord::wLine: Emit('\n'); break;
      case TWord::wSymbol: Character(info.symbol); break;
      case TWord::wBinary: break;
    }
  }

  void SkipBinary(std::size_t start, long long length) {
    // The length is compared as unsigned against the bytes left, so pos_ never passes the end of
    // the input.
    if (length < 0 || static_cast<unsigned long long>(length) > in_.size() - pos_)
      throw ERtfError(start, "\\bin" + std::to_string(length) + " does not fit in the text");
    pos_ += static_cast<std::size_t>(length);
  }

  void TextByte(unsigned char byte) {
    // Skipped fallback bytes leave a pending high surrogate waiting for its low half.
    if (skip_ > 0) {
      --skip_;
      return;
    }
    switch (Destination()) {
      case TDestination::dColorTable:
        // In the colour table only ';' matters: it ends an entry, and other bytes such as spaces
        // are dropped.
        if (byte == ';') CommitColor();
        return;
      case TDestination::dFontTable:
        if (byte == ';') {
          CommitFontName();
          return;
        }
        break;
      default: break;
    }
    Character(FromCp1252(byte));
  }

  void Unicode(char16_t unit) {
    // Example: 0xD800 then 0xDC00 gives U+10000; 0xD801 then 0xDC01 gives U+10401.
    if (unit >= 0xDC00 && unit <= 0xDFFF && high_surrogate_ != 0) {
      char32_t c = 0x10000 + ((static_cast<char32_t>(high_surrogate_) - 0xD800) << 10) + (unit - 0xDC00);
      high_surrogate_ = 0;
      Emit(c);
    } else if (unit >= 0xD800 && unit <= 0xDBFF) {
      ResolveSurrogate();
      high_surrogate_ = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      // A low surrogate with no high one before it reads as the replacement character.
      Character(kReplacement);
    } else {
      Character(unit);
    }
  }

  // A character of the text; control characters other than the tab show nothing.
  void Character(char32_t c) {
    if (c < 0x20 && c != '\t') return;
    Emit(c);
  }

  // A high surrogate that anything but its low half follows reads as the replacement character,
  // in its place: in its group, its paragraph and its format.
  void ResolveSurrogate() {
    if (high_surrogate_ == 0) return;
    // Cleared before Emit, so the nested ResolveSurrogate inside Emit returns at once.
    high_surrogate_ = 0;
    Emit(kReplacement);
  }

  // Adds a character to the current destination.
  void Emit(char32_t c) {
    ResolveSurrogate();
    // Characters in the colour table or in skipped destinations are dropped.
    switch (Destination()) {
      case TDestination::dText: AppendUtf8(document_.text_, c); break;
      case TDestination::dFontTable:
        AppendUtf8(font_name_, c);
        // The check runs after the append, so a name of up to 255 bytes passes.
        if (font_name_.size() > kMaxFontName)
          throw ERtfError(pos_, "a font name longer than " + std::to_string(kMaxFontName) + " bytes");
        break;
      default: break;
    }
  }

  void Paragraph() {
    // Paragraph marks inside tables or skipped destinations are ignored.
    if (Destination() != TDestination::dText) return;
    document_.paragraphs_.back().mark_format = CurrentFormat();
    // Callers flush before this, so the '\n' joins paragraphs in PlainText but belongs to no run:
    // run_begin_ moves past it.
    document_.text_ += '\n';
    run_begin_ = document_.text_.size();
    // The new paragraph's first run is the next run to be added.
    document_.paragraphs_.push_back({static_cast<std::uint32_t>(document_.runs_.size()), 0});
  }

  // Makes the text read since the last run a run of the format in force.
  void Flush() {
    const std::size_t end = document_.text_.size();
    if (end == run_begin_) return;
    const std::uint32_t format = CurrentFormat();
    auto& runs = document_.runs_;
    // Runs in one paragraph are contiguous, so a run of the same format is extended; example: {\b
    // a}{\b b} yields one run "ab". A new paragraph always starts a new run.
    if (runs.size() > document_.paragraphs_.back().first_run && runs.back().format == format)
      runs.back().end = static_cast<std::uint32_t>(end);
    else
      runs.push_back({static_cast<std::uint32_t>(run_begin_), static_cast<std::uint32_t>(end), format});
    run_begin_ = end;
  }

  // The index of the format in force in the document's formats, which gains it if it is new.
  std::uint32_t CurrentFormat() {
    const TGroupState& s = stack_.back();
    TRtfFormat f;
    f.Bold = s.bold;
    f.Italic = s.italic;
    f.Underline = s.underline;
    f.HalfPoints = s.half_points;
    // A colour index missing from the table leaves the automatic colour.
    if (s.color >= 0 && static_cast<std::size_t>(s.color) < colors_.size()) f.Color = colors_[s.color];
    // -1 means the number from \deff; a number absent from the table leaves Font at -1.
    auto font = fonts_.find(s.font == kDefaultFont ? default_font_ : s.font);
    if (font != fonts_.end()) f.Font = static_cast<int>(font->second);
    // A format unchanged since the last call skips hashing.
    if (f == last_format_) return last_format_index_;
    // Interning: the index of an equal format already seen, or the next free index for a new one.
    auto [known, added] = format_index_.try_emplace(f, static_cast<std::uint32_t>(document_.formats_.size()));
    if (added) document_.formats_.push_back(f);
    last_format_ = f;
    last_format_index_ = known->second;
    return known->second;
  }

  void CommitFontName() {
    // Surrounding spaces are trimmed. An empty or all-space name, or a negative number, commits
    // nothing; a repeated number takes the later name.
    std::size_t first = font_name_.find_first_not_of(' ');
    std::size_t last = font_name_.find_last_not_of(' ');
    if (first != std::string::npos && font_number_ >= 0) {
      std::string name = font_name_.substr(first, last - first + 1);
      auto [known, added] =
          font_name_index_.try_emplace(name, static_cast<std::uint32_t>(document_.font_names_.size()));
      if (added) document_.font_names_.push_back(std::move(name));
      fonts_[font_number_] = known->second;
    }
    font_name_.clear();
  }

  void CommitColor() {
    // An entry without components, like the leading ';' of a typical table, is the automatic
    // colour; example: ;\red255; gives automatic, then red 255 with green and blue 0.
    colors_.push_back(has_components_ ? RGB(red_, green_, blue_) : kRtfAutoColor);
    red_ = green_ = blue_ = 0;
    has_components_ = false;
  }

  struct TFormatHash {
    std::size_t operator()(const TRtfFormat& f) const {
      // Combines every field that operator== compares, so equal formats hash equally.
      std::size_t h = static_cast<std::size_t>(f.HalfPoints) * 8 + (f.Bold ? 4 : 0) + (f.Italic ? 2 : 0) +
                      (f.Underline ? 1 : 0);
      h = h * 1000003 ^ static_cast<std::size_t>(f.Color);
      return h * 1000003 ^ static_cast<std::size_t>(f.Font);
    }
  };

  std::string_view in_;
  std::size_t pos_ = 0;
  std::vector<TGroupState> stack_;
  TRtfDocument document_;
  std::size_t run_begin_ = 0;  // where the text not yet in a run begins
  // Text bytes, \'hh escapes and whole control words each count as one.
  int skip_ = 0;               // characters still to skip after a \u
  // 0 means none pending, since 0 is never a high surrogate.
  char16_t high_surrogate_ = 0;
  // Font number 0 until \deff sets another.
  int default_font_ = 0;
  std::map<int, std::uint32_t> fonts_;  // font number -> index of its name in the document
  std::unordered_map<std::string, std::uint32_t> font_name_index_;
  // The number of the font-table entry being read; its name collects in font_name_.
  int font_number_ = 0;
  std::string font_name_;
  // Seeded with the default format at index 0, matching the document's first format; last_format_
  // and last_format_index_ start with the same pair.
  std::unordered_map<TRtfFormat, std::uint32_t, TFormatHash> format_index_{{TRtfFormat{}, 0}};
  TRtfFormat last_format_;
  std::uint32_t last_format_index_ = 0;
  // Colour-table entries in order, indexed by \cf.
  std::vector<TColor> colors_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool has_components_ = false;
};

TRtfDocument ReadRtf(std::string_view rtf) { return TRtfParser(rtf).Read(); }

TRtfDocument ReadRtf(const unsigned char* data, std::size_t size) {
  // An empty buffer never uses the data pointer; the empty input then fails the {\rtf check.
  if (size == 0) return ReadRtf(std::string_view());
  return ReadRtf(std::string_view(reinterpret_cast<const char*>(data), size));
}
