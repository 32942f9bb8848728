#include "setupctrls/JumperControl.h"

#include "platform/layout/Published.h"

TJumperControl::TJumperControl(TComponent* owner) : TGraphicControl(owner) {
  control_style_.Include(TControlStyleKind::csReplicatable);
  drawing_.SetOrientation(TOrientationType::otUp);
}

void TJumperControl::SetOrientation(TOrientationType value) {
  if (drawing_.SetOrientation(value)) Invalidate();
}

void TJumperControl::Paint() {
  drawing_.Paint(*this, [this](TCanvas& canvas, int w, int h) { DrawUpright(canvas, w, h); });
}

// Publishes nothing of its own: each jumper class lists its properties in its own order.
const TClassInfo& TJumperControl::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TJumperControl, TGraphicControl>("TJumperControl", [](auto&) {});
  return info;
}
