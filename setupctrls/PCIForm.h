// The cards-installed window of a card page that lists the maker's installed cards: its entry in
// the File menu, the window, and the listing through the driver library.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Events.h"

class TForm;
class TMemo;
class TTextForm;

// "DisplayPCI", "Display <cardName> Cards Installed", inserted first into the main menu's item
// captioned exactly "&File"; no such item, no entry.
void AddDisplayPCIItem(TForm& main, const std::string& cardName, const TNotifyEvent& onClick);

// "PCIForm", owned by `main` and shown at once: stays on top, captioned "<cardName> Cards
// installed"; its text box "PCIMemo" in Tahoma 10 points bold, its Close button running `onClose`
// centred on the new window's outer width and left there when the window is fitted.
TTextForm* CreatePCIForm(TForm& main, const std::string& cardName, const TNotifyEvent& onClose);

// Binds the driver library and, when it counts cards, replaces the lines of `memo` with one per
// card whose `cardText` is not empty. True when it listed one; otherwise the memo reads
// "No Card Found".
bool ListInstalledCards(TMemo& memo, const std::function<std::string(int cardIndex)>& cardText);
