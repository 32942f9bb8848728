/*
 * Finds text a listener can hear for a control from what surrounds it: the caption of the nearest
 * label on the same row, of the label whose centre lies nearest a point, or of the nearest
 * ancestor that has a caption. Only visible sibling labels with a non-empty caption are
 * considered.
 */
#include "setupctrls/ListenerNames.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/controls/StdCtrls.h"

namespace {
// The visible, captioned labels among the control's siblings.
template <class Visit>
void ForEachLabel(const TControl& control, Visit visit) {
  const TWinControl* parent = control.Parent();
  if (!parent) return;
  for (int i = 0; i < parent->ControlCount(); ++i)
    if (const auto* label = dynamic_cast<const TLabel*>(parent->Controls(i)))
      if (label->Visible() && !label->Caption().empty()) visit(*label);
}
}  // namespace

std::string LabelBeside(const TControl& control) {
  const TRect own = control.BoundsRect();
  const int reach = std::max(own.Width(), own.Height());
  const TLabel* best = nullptr;
  // A label counts only when it overlaps the control vertically and lies wholly to its left or
  // right. A 100 by 20 control has a reach of 100, so a label 101 pixels away is ignored, and one
  // 30 away beats one 60 away.
  int bestGap = reach + 1;
  ForEachLabel(control, [&](const TLabel& label) {
    const TRect r = label.BoundsRect();
    if (r.Bottom <= own.Top || r.Top >= own.Bottom) return;
    const int gap = r.Left >= own.Right ? r.Left - own.Right : r.Right <= own.Left ? own.Left - r.Right : -1;
    if (gap >= 0 && gap < bestGap) {
      best = &label;
      bestGap = gap;
    }
  });
  return best ? best->Caption() : std::string();
}

const TLabel* LabelNear(const TControl& control, TPoint point, int reach) {
  const TLabel* best = nullptr;
  double bestDistance = std::numeric_limits<double>::max();
  ForEachLabel(control, [&](const TLabel& label) {
    const TRect r = label.BoundsRect();
    const double distance = std::hypot((r.Left + r.Right) / 2.0 - point.X, (r.Top + r.Bottom) / 2.0 - point.Y);
    // On a tie the first label found is kept, because a later one must be strictly nearer to
    // replace it.
    if (distance <= reach && distance < bestDistance) {
      best = &label;
      bestDistance = distance;
    }
  });
  return best;
}

std::string EnclosingCaption(const TControl& control) {
  // The search climbs from the parent upward, so the control's own caption is never returned.
  for (const TControl* c = control.Parent(); c; c = c->Parent())
    if (!c->Caption().empty()) return c->Caption();
  return {};
}
