// Splits layout text into tokens, one at a time, so that errors come out in file order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct TLayoutToken {
  enum class Kind { Identifier, Integer, Float, String, Symbol, End };
  Kind TokenKind = Kind::End;
  std::string Text;  // identifier, decoded string, number as written, or the symbol
  long long Integer = 0;
  double Float = 0;
  int Line = 0;

  bool Is(char symbol) const { return TokenKind == Kind::Symbol && Text[0] == symbol; }
  // How an error message names the token: "'{'", "end of file", "a string".
  std::string Describe() const;
};

class TLayoutLexer {
 public:
  TLayoutLexer(std::string_view text, std::string fileName);

  const TLayoutToken& Peek();
  TLayoutToken Take();
  const std::string& FileName() const { return file_; }

 private:
  TLayoutToken Scan();
  void SkipSpaceAndComments();
  TLayoutToken ScanNumber();
  TLayoutToken ScanString();
  TLayoutToken ScanIdentifier();
  [[noreturn]] void Fail(int line, const std::string& detail) const;

  std::string_view text_;
  std::string file_;
  std::size_t pos_ = 0;
  int line_ = 1;
  std::optional<TLayoutToken> ahead_;
};
