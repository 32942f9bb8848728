#include "setupctrls/SupportTexts.h"

#include <cstdint>

#include "setupctrls/SetupSupporter.h"

namespace {

// Decodes one UTF-8 sequence at `i`; a byte that starts no whole sequence stands for itself.
std::uint32_t NextCodePoint(const std::string& s, std::size_t& i) {
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = at(i);
  // The lead byte's range gives the number of continuation bytes: F0–F4 three, E0–EF two, C2–DF
  // one. Anything else, including a stray continuation byte or the leads C0 and C1, is a single
  // byte.
  const int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 && lead <= 0xEF ? 2 : lead >= 0xC2 && lead <= 0xDF ? 1 : 0;
  // Keeps the lead's payload bits, 6, 5, 4 or 3 of them. For example, lead 0xE2 with extra 2 gives
  // 0xE2 & 0x0F = 2.
  std::uint32_t cp = lead & (0x3F >> extra);
  // The sequence counts only if its last byte, at i + extra, lies inside the string, so a
  // truncated tail falls back to single bytes.
  bool whole = extra > 0 && i + extra < s.size();
  for (int k = 1; whole && k <= extra; ++k) {
    // A byte outside 10xxxxxx breaks the sequence; cp is still shifted, but it is then thrown
    // away.
    if ((at(i + k) & 0xC0) != 0x80) whole = false;
    cp = (cp << 6) | (at(i + k) & 0x3F);
  }
  if (!whole) {
    ++i;
    return lead;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

}  // namespace

std::string RtfCharacters(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t cp = NextCodePoint(text, i);
    // Backslash and both braces are RTF control characters, so each one gets a backslash before
    // it.
    if (cp == '\\' || cp == '{' || cp == '}') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x10000) {
      // \u takes a signed 16-bit number; the one fallback character after it is skipped (\uc1).
      out += "\\u" + std::to_string(static_cast<std::int16_t>(cp)) + '?';
    } else {
      std::uint32_t v = cp - 0x10000;
      out += "\\u" + std::to_string(static_cast<std::int16_t>(0xD800 + (v >> 10))) + '?';
      out += "\\u" + std::to_string(static_cast<std::int16_t>(0xDC00 + (v & 0x3FF))) + '?';
    }
  }
  return out;
}

// Builds the RTF in a fixed order: the header and a four-entry colour table, the title from the
// escaped names and SeriesSuffix, then the paragraphs. In the table, index 1 is yellow, 2 blue and
// 3 red, which \cf1 to \cf3 pick below.
std::string HelpText(const TSetupSupporter& s) {
  const std::string company = RtfCharacters(s.CompanyName());
  const std::string card = RtfCharacters(s.CardName());
  std::string t;
  t += R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Verdana;}})"
       R"({\colortbl\red64\green64\blue64;\red255\green255\blue64;\red64\green64\blue255;\red255\green64\blue64;})"
       R"(\viewkind4\uc1\pard\f0\fs32\cf0)" "\r\n" R"({\b )";
  t += company + " " + card + s.SeriesSuffix();
  t += R"( Settings Program}\par\par\fs24)" "\r\n";
  t += "This program will help you configure the option jumpers and settings associated with this product. "
       "You should have the product in-hand when first using this program." R"(\par\par)" "\r\n";
  t += R"({\cf1\fs24\b Yellow circles} provide information on configuring jumpers and switches.\par\par)" "\r\n";
  t += R"({\cf2\fs24\b Blue circles} are informational only. They provide information on standard and optional )"
       R"(features of the product family.\par\par)" "\r\n";
  t += R"({\cf3\fs24\b Red circles} handle calibration and types of configuration that require actually )"
       "controlling the hardware device. Run this settings program again once the card is installed. ";
  t += R"(Repeat the {\cf1 setup circles} (using the same settings) to configure this program, then perform )"
       R"(the {\cf3 calibration circles}.\par\par)" "\r\n";
  t += "Mouse over the highlight circles to see configuration or information popups for "
       R"({\cf1 setup}, {\cf2 features}, and {\cf3 calibration}. Click a highlight circle to make its popup )"
       "remain on-screen. ";
  t += R"(You can have all or as many of these popups onscreen at the same time as you desire.\par\par)" "\r\n";
  // Only a multi-port supporter gets the note that each port's option group needs the same jumper
  // setup.
  if (s.MultiPort()) {
    t += R"({\fs32\b Note:} Make sure to set the jumpers for each option group \emdash  the configuration )"
         "options for each port are handled identically; ";
    t += "this program only shows the setup once, but you need to perform this setup for each group of options "
         R"(on your device.\par\par)" "\r\n";
  }
  // The cards-installed paragraph is written only when OnGetCardString() tests true; it uses the
  // escaped card name twice.
  if (s.OnGetCardString()) {
    t += "To see a list of " + card + " cards installed, click \"Display " + card +
         R"( Cards Installed" under the File menu.\par\par)" "\r\n";
  }
  // Closes the group opened by {\rtf1; each group opened in between is closed within its own
  // piece.
  t += "}";
  return t;
}

// Plain text, not RTF, so the names go in unescaped. "\r\n\r\n" ends the first paragraph and
// leaves one empty line before the second.
std::string SupportText(const TSetupSupporter& s) {
  return "There are several ways to get technical support. First and fastest is to skim the relevant sections "
         "of the manual. However, some questions require personal assistance, and " +
         s.CompanyName() + " stands ready to provide that help. You can call us " + s.CallHow() +
         " for any of your product questions.\r\n\r\nIn order to provide the best and fastest support possible, "
         "we ask that you be at your computer when you call, and have the " +
         s.CompanyName() + " product manual and Quorvan CD at hand.";
}
