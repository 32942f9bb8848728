// The text of a multi-line box: a Qt document with one block per line of the box's Lines.
#pragma once

#include <QTextDocument>

#include <string>
#include <vector>

#include "platform/core/Strings.h"

// Makes the document, which showed the lines as they were before `change`, show `lines`. A
// change of one line touches that line's block alone, so the view keeps its scroll position and
// the user's selection; a list replaced as a whole, or a line with a line break in it, sets the
// whole text anew. No step of it can be undone by the user.
void FollowLines(QTextDocument& document, const std::vector<std::string>& lines, const TStrings::TChange& change);
