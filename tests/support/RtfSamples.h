// Rich text for the reader's tests and benchmark.
#pragma once

#include <string>

// The help window's text for a multi-port card with a series name, built the way the supporter
// builds it.
inline std::string HelpText() {
  // The colour table's entries are numbered from 0, so \cf1 picks the second entry (255, 255, 64)
  // for the yellow circles, \cf2 the third for the blue and \cf3 the fourth for the red, while
  // \cf0 is the dark grey of the body. \fs counts half-points: \fs32 is 16-point and \fs24
  // 12-point. Each brace group's formatting ends with the group, and the last "}" closes the \rtf1
  // group. After \emdash the first space only ends the control word and the second is real text;
  // the \r\n breaks are not text in RTF.
  return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
         "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;"
         "\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n{\\b "
         "ARNIX VELA-S Series Settings Program}\\par\\par\\fs24\r\n"
         "This program will help you configure the option jumpers and settings associated with this product. "
         "You should have the product in-hand when first using this program.\\par\\par\r\n"
         "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par\r\n"
         "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and "
         "optional features of the product family.\\par\\par\r\n"
         "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually "
         "controlling the hardware device. Run this settings program again once the card is installed. "
         "Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, then perform "
         "the {\\cf3 calibration circles}.\\par\\par\r\n"
         "Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, "
         "{\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. "
         "You can have all or as many of these popups onscreen at the same time as you desire.\\par\\par\r\n"
         "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration "
         "options for each port are handled identically; this program only shows the setup once, but you need "
         "to perform this setup for each group of options on your device.\\par\\par\r\n"
         "}";
}
