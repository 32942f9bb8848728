// The technical support window: the maker's support text and a Close button.
#pragma once

#include <string>

#include "platform/core/Events.h"

class TForm;
class TTextForm;

// "TechForm", owned by `main`, hidden: stays on top; its text box "TechMemo" holds `text`, and its
// Close button runs `onClose`. Fitted to its controls, the button centred below the text.
TTextForm* CreateTechForm(TForm& main, const std::string& text, const TNotifyEvent& onClose);
