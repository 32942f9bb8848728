// Where a drawing finds the words that name it to a listener (a screen reader): the labels the
// page placed around it, or the caption of the window it stands in.
#pragma once

#include <string>

#include "platform/controls/Controls.h"

class TLabel;

// The caption of the label beside a control: a visible label of the same parent that shares rows
// with it, the nearest to its left or right edge, at most the control's longer side away. Empty
// when there is none.
std::string LabelBeside(const TControl& control);
// The visible label of the control's parent whose centre lies nearest to `point` (the parent's
// client coordinates), at most `reach` away; null when there is none.
const TLabel* LabelNear(const TControl& control, TPoint point, int reach);
// The caption of the nearest parent that has one: for a drawing in a pop-up window, the window's.
std::string EnclosingCaption(const TControl& control);
