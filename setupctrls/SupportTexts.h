// The supporter's texts: the help window's rich text and the support window's plain text, built
// from the supporter's names and settings.
#pragma once

#include <string>

class TSetupSupporter;

// The help text as RTF. Names are inserted as rich-text characters: backslashes and braces are
// escaped and characters beyond ASCII written as Unicode escapes, so any name keeps the text whole.
std::string HelpText(const TSetupSupporter& supporter);
// The support text: a paragraph, an empty line and a second paragraph, lines ending in CR LF.
std::string SupportText(const TSetupSupporter& supporter);
// Text written into RTF as the characters themselves (UTF-8 in, 7-bit RTF out).
std::string RtfCharacters(const std::string& text);
