/*
 * Splits layout text into tokens on demand. Peek scans one token ahead and caches it, and Take
 * moves it out. Scan skips blanks and '#' comments, then picks a number, string, identifier or
 * one-character symbol scanner from the next character. Only newlines skipped between tokens
 * advance the line count, so each token carries its starting line. Every lexical error throws
 * ELayoutError through Fail.
 */
#include "platform/layout/LayoutLexer.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "platform/core/Errors.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }

std::string DescribeChar(char c) {
  auto u = static_cast<unsigned char>(c);
  // Printable ASCII other than space is quoted. Anything else, space included, is shown as a hex
  // byte, for example a tab as byte 0x09.
  if (u > 0x20 && u < 0x7F) return std::string("'") + c + "'";
  char buf[16];
  std::snprintf(buf, sizeof buf, "byte 0x%02X", u);
  return buf;
}

// Expects a character already accepted by IsHexDigit.
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

}  // namespace

std::string TLayoutToken::Describe() const {
  switch (TokenKind) {
    case Kind::Identifier:
    case Kind::Integer:
    case Kind::Float:
    case Kind::Symbol: return "'" + Text + "'";
    case Kind::String: return "a string";
    case Kind::End: return "end of file";
  }
  return "a token";
}

TLayoutLexer::TLayoutLexer(std::string_view text, std::string fileName) : text_(text), file_(std::move(fileName)) {
  // A UTF-8 byte order mark at the very start is skipped.
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

const TLayoutToken& TLayoutLexer::Peek() {
  if (!ahead_) ahead_ = Scan();
  return *ahead_;
}

TLayoutToken TLayoutLexer::Take() {
  Peek();
  TLayoutToken t = std::move(*ahead_);
  ahead_.reset();
  return t;
}

void TLayoutLexer::Fail(int line, const std::string& detail) const { throw ELayoutError(file_, line, "", detail); }

void TLayoutLexer::SkipSpaceAndComments() {
  while (pos_ < text_.size()) {
    char c = text_[pos_];
    if (c == '\n') {
      ++line_;
      ++pos_;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      ++pos_;
    } else if (c == '#') {
      while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
    } else {
      return;
    }
  }
}

TLayoutToken TLayoutLexer::Scan() {
  SkipSpaceAndComments();
  TLayoutToken t;
  t.Line = line_;
  if (pos_ >= text_.size()) return t;
  char c = text_[pos_];
  // A leading '-' always goes to ScanNumber, which refuses it unless a digit follows.
  if (IsDigit(c) || c == '-') return ScanNumber();
  if (c == '"') return ScanString();
  if (IsNameStart(c)) return ScanIdentifier();
  static constexpr std::string_view kSymbols = ":{}=[](),";
  if (kSymbols.find(c) != std::string_view::npos) {
    ++pos_;
    t.TokenKind = TLayoutToken::Kind::Symbol;
    t.Text = std::string(1, c);
    return t;
  }
  Fail(line_, "unexpected character " + DescribeChar(c));
}

TLayoutToken TLayoutLexer::ScanNumber() {
  TLayoutToken t;
  t.Line = line_;
  const std::size_t start = pos_;
  const std::size_t n = text_.size();
  bool negative = false;
  if (text_[pos_] == '-') {
    negative = true;
    ++pos_;
    if (pos_ >= n || !IsDigit(text_[pos_])) Fail(line_, "'-' must be followed by a number");
  }
  bool hex = false, isFloat = false;
  if (text_[pos_] == '0' && pos_ + 1 < n && (text_[pos_ + 1] == 'x' || text_[pos_ + 1] == 'X')) {
    hex = true;
    pos_ += 2;
    while (pos_ < n && IsHexDigit(text_[pos_])) ++pos_;
  } else {
    while (pos_ < n && IsDigit(text_[pos_])) ++pos_;
    // A '.' makes a float only when a digit follows it. '1.' therefore keeps the dot for the
    // malformed check below.
    if (pos_ + 1 < n && text_[pos_] == '.' && IsDigit(text_[pos_ + 1])) {
      isFloat = true;
      ++pos_;
      while (pos_ < n && IsDigit(text_[pos_])) ++pos_;
    }
    // An exponent counts only with digits after its optional sign. In '2e' the scan stops at 'e',
    // which the check below then rejects.
    if (pos_ < n && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      std::size_t p = pos_ + 1;
      if (p < n && (text_[p] == '+' || text_[p] == '-')) ++p;
      if (p < n && IsDigit(text_[p])) {
        isFloat = true;
        pos_ = p;
        while (pos_ < n && IsDigit(text_[pos_])) ++pos_;
      }
    }
  }
  // A bare '0x' or '-0x' is malformed. So is any letter, digit or '.' glued to the number, as in
  // '12px' or '1.2.3'.
  bool malformed = hex && pos_ == start + (negative ? 3 : 2);
  while (pos_ < n && (IsNameChar(text_[pos_]) || text_[pos_] == '.')) {
    malformed = true;
    ++pos_;
  }
  t.Text = std::string(text_.substr(start, pos_ - start));
  if (malformed) Fail(line_, "malformed number '" + t.Text + "'");

  const char* first = text_.data() + start;
  const char* last = text_.data() + pos_;
  if (hex) {
    unsigned long long magnitude = 0;
    // Hex is parsed as an unsigned magnitude after the prefix and negated afterwards. The
    // magnitude may be at most the long long maximum, whatever the sign.
    auto r = std::from_chars(first + (negative ? 3 : 2), last, magnitude, 16);
    if (r.ec != std::errc() || magnitude > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
      Fail(line_, "number '" + t.Text + "' is out of range");
    t.TokenKind = TLayoutToken::Kind::Integer;
    t.Integer = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  } else if (isFloat) {
    // from_chars reports values beyond double's range, such as '1e400', as an error.
    auto r = std::from_chars(first, last, t.Float);
    if (r.ec != std::errc()) Fail(line_, "number '" + t.Text + "' is out of range");
    t.TokenKind = TLayoutToken::Kind::Float;
  } else {
    // Decimal text keeps its '-' for from_chars, so the full long long range is accepted, down to
    // -9223372036854775808.
    auto r = std::from_chars(first, last, t.Integer);
    if (r.ec != std::errc()) Fail(line_, "number '" + t.Text + "' is out of range");
    t.TokenKind = TLayoutToken::Kind::Integer;
  }
  return t;
}

TLayoutToken TLayoutLexer::ScanString() {
  TLayoutToken t;
  t.TokenKind = TLayoutToken::Kind::String;
  t.Line = line_;
  const std::size_t n = text_.size();
  ++pos_;  // the opening quote
  for (;;) {
    // A raw newline or the end of input before the closing quote fails. The error is reported at
    // the string's starting line.
    if (pos_ >= n || text_[pos_] == '\n') Fail(t.Line, "unterminated string");
    char c = text_[pos_++];
    if (c == '"') return t;
    if (c != '\\') {
      t.Text += c;
      continue;
    }
    if (pos_ >= n || text_[pos_] == '\n') Fail(t.Line, "unterminated string");
    char e = text_[pos_++];
    switch (e) {
      case '"': t.Text += '"'; break;
      case '\\': t.Text += '\\'; break;
      case 'n': t.Text += '\n'; break;
      case 't': t.Text += '\t'; break;
      case 'x':
        // Exactly two hex digits are read. Strings never span lines, so line_ here equals t.Line.
        if (pos_ + 1 >= n || !IsHexDigit(text_[pos_]) || !IsHexDigit(text_[pos_ + 1]))
          Fail(line_, "'\\x' must be followed by two hexadecimal digits");
        t.Text += static_cast<char>(HexValue(text_[pos_]) * 16 + HexValue(text_[pos_ + 1]));
        pos_ += 2;
        break;
      default: Fail(line_, "unknown escape '\\' followed by " + DescribeChar(e) + " in a string");
    }
  }
}

TLayoutToken TLayoutLexer::ScanIdentifier() {
  TLayoutToken t;
  t.TokenKind = TLayoutToken::Kind::Identifier;
  t.Line = line_;
  const std::size_t start = pos_;
  const std::size_t n = text_.size();
  for (;;) {
    while (pos_ < n && IsNameChar(text_[pos_])) ++pos_;
    // Dotted names such as Font.Height are one name.
    if (pos_ + 1 < n && text_[pos_] == '.' && IsNameStart(text_[pos_ + 1])) {
      // The dot is taken only with the next segment's start. In 'Font.' the scan stops before the
      // dot, which Scan then rejects as an unexpected character.
      ++pos_;
      continue;
    }
    break;
  }
  t.Text = std::string(text_.substr(start, pos_ - start));
  return t;
}
