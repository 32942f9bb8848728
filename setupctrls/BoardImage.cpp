/*
 * Implements the board image: a panel that paints its picture scaled, centred or stretched,
 * centres itself on its parent at run time and starts the highlight walk. Picture changes and the
 * Scale, Center, Stretch and Transparent setters all go through PictureUpdate. PictureUpdate
 * records the aspect ratio, applies AutoSize, sets transparency and opacity, and asks for a
 * repaint. Paint first keeps the designed position and re-centres, then draws, while painting_
 * tells PictureUpdate whether a paint is under way. First and Menu are references that
 * Notification clears when their components are freed.
 */
#include "setupctrls/BoardImage.h"

#include <cmath>
#include <limits>

#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/controls/PublishedControls.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/Messages.h"

TBoardImage::TBoardImage(TComponent* owner) : TCustomPanel(owner) {
  control_style_.Include(TControlStyleKind::csReplicatable);
  picture_ = std::make_unique<TPicture>();
  // The picture's change event routes every picture edit to PictureUpdate.
  picture_->OnChange = TNotifyEvent::Of<&TBoardImage::PictureChanged>(this);
  SetHeight(105);
  SetWidth(105);
  // AutoSize is set while constructed_ is still false, so CanAutoSize leaves the 105 x 105 size
  // alone.
  SetAutoSize(true);
  constructed_ = true;
}

TBoardImage::~TBoardImage() { picture_.reset(); }

void TBoardImage::SetFirst(TBoardHighlight* value) {
  if (value == first_) return;
  first_ = value;
  // FreeNotification lets Notification clear first_ when that circle is freed.
  if (first_) FreeNotification(first_);
}

void TBoardImage::SetMenu(TMainMenu* value) {
  if (value == menu_) return;
  menu_ = value;
  if (menu_) FreeNotification(menu_);
}

void TBoardImage::Notification(TComponent* component, bool removing) {
  TCustomPanel::Notification(component, removing);
  if (!removing) return;
  if (component == first_) first_ = nullptr;
  if (component == menu_) menu_ = nullptr;
}

void TBoardImage::SetCenterOnForm(bool value) { StoreAndInvalidate(center_on_form_, value); }

void TBoardImage::SetScale(bool value) {
  if (value == scale_) return;
  scale_ = value;
  PictureUpdate();
}

void TBoardImage::SetCenter(bool value) {
  if (value == center_) return;
  center_ = value;
  PictureUpdate();
}

void TBoardImage::SetStretch(bool value) {
  if (value == stretch_) return;
  stretch_ = value;
  PictureUpdate();
}

void TBoardImage::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  PictureUpdate();
}

void TBoardImage::SetPicture(const TPicture& value) { picture_->Assign(value); }

void TBoardImage::PictureChanged(TObject*) { PictureUpdate(); }

void TBoardImage::SetOpaque(bool value) {
  if (value) control_style_.Include(TControlStyleKind::csOpaque);
  else control_style_.Exclude(TControlStyleKind::csOpaque);
}

void TBoardImage::PictureUpdate() {
  const int pictureWidth = picture_->Width(), pictureHeight = picture_->Height();
  // A picture with a zero width or height keeps the previous aspect ratio and the current size.
  const bool hasSize = pictureWidth > 0 && pictureHeight > 0;
  if (hasSize) {
    const double ratio = static_cast<double>(pictureHeight) / pictureWidth;
    // Example: a 640 x 480 picture gives a ratio of 0.75.
    aspect_ratio_ = std::isfinite(ratio) ? ratio : 1.0;
  }
  if (AutoSize() && hasSize) SetBounds(Left(), Top(), pictureWidth, pictureHeight);
  if (TGraphic* graphic = picture_->Graphic()) {
    // Metafiles and icons keep their own transparency setting.
    if (!graphic->IsMetafileOrIcon()) graphic->SetTransparent(transparent_);
    // The image is opaque only when a non-transparent graphic fills it, by stretching or by being
    // at least as large as the control.
    const bool covers = stretch_ || (graphic->Width() >= Width() && graphic->Height() >= Height());
    SetOpaque(!graphic->Transparent() && covers);
    // A palette change during a paint forces an immediate repaint.
    if (PaletteNotice() && painting_) Repaint();
  } else {
    SetOpaque(false);
  }
  // Outside a paint the image is invalidated; during a paint nothing more is requested here.
  if (!painting_) Invalidate();
}

TRect TBoardImage::PictureRect() const {
  if (stretch_) return ClientRect();
  const int pictureWidth = picture_->Width(), pictureHeight = picture_->Height();
  if (center_)
    return Bounds((Width() - pictureWidth) / 2, (Height() - pictureHeight) / 2, pictureWidth, pictureHeight);
  return Bounds(0, 0, pictureWidth, pictureHeight);
}

bool TBoardImage::CanAutoSize(int& newWidth, int& newHeight) {
  // The constructor's AutoSize must not shrink the new image to its empty picture's 0 x 0: the
  // image takes its picture's size once it is built.
  if (!constructed_) return false;
  const int pictureWidth = picture_->Width(), pictureHeight = picture_->Height();
  // At design time an empty picture keeps the current size instead of collapsing to 0 x 0.
  if (IsDesigning() && (pictureWidth <= 0 || pictureHeight <= 0)) return true;
  const TAlign align = Align();
  // Edges set by the alignment keep their size: alLeft and alRight take only the picture width,
  // alTop and alBottom only the height, and other alignments neither.
  if (align == TAlign::alNone || align == TAlign::alLeft || align == TAlign::alRight) newWidth = pictureWidth;
  if (align == TAlign::alNone || align == TAlign::alTop || align == TAlign::alBottom) newHeight = pictureHeight;
  return true;
}

bool TBoardImage::HasPalette() const {
  const TGraphic* graphic = picture_->Graphic();
  return graphic && graphic->HasPalette();
}

namespace {
TForm* ParentFormOf(TControl* control) {
  TWinControl* top = control->Parent();
  while (top && top->Parent()) top = top->Parent();
  // Null when the topmost parent is not a form.
  return dynamic_cast<TForm*>(top);
}

// Height for a width at the picture's aspect ratio, halves to the even neighbour.
int ScaledHeight(int width, double aspectRatio) {
  const double height = std::nearbyint(width * aspectRatio);
  // Negative and NaN heights give 0; heights too large for int clamp to its maximum.
  if (!(height >= 0)) return 0;
  if (height > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(height);
}
}  // namespace

bool TBoardImage::PaletteNotice() {
  TGraphic* graphic = picture_->Graphic();
  if (!Visible() || IsLoading() || !graphic || !graphic->PaletteModified()) return false;
  // A graphic without a palette only has its flag cleared, and no message is sent.
  if (!graphic->HasPalette()) {
    graphic->SetPaletteModified(false);
    return false;
  }
  TForm* form = ParentFormOf(this);
  if (!form || !form->Active() || !form->HandleAllocated()) return false;
  // The platform delivers a control's messages at once, while painting or not.
  form->Perform(WM_QUERYNEWPALETTE, 0, 0);
  graphic->SetPaletteModified(false);
  return true;
}

void TBoardImage::RememberDesignedPosition() {
  // Only the first call records, so later centring moves do not overwrite the designed place.
  if (designed_position_known_) return;
  designed_left_ = Left();
  designed_top_ = Top();
  designed_position_known_ = true;
}

void TBoardImage::CentreOnParent() {
  // Example: a 300-wide image on a 640-wide parent moves to left (640 - 300) / 2 = 170.
  if (center_on_form_ && !IsDesigning() && Parent())
    SetBounds((Parent()->Width() - Width()) / 2, (Parent()->Height() - Height()) / 2, Width(), Height());
}

// While a layout is still being read the image may not have its designed place yet.
void TBoardImage::ParentResized() {
  if (!center_on_form_ || IsDesigning() || IsLoading() || !Parent() || Parent()->IsLoading()) return;
  RememberDesignedPosition();
  CentreOnParent();
}

void TBoardImage::Paint() {
  RememberDesignedPosition();
  CentreOnParent();
  TCanvas& canvas = Canvas();
  if (IsDesigning()) {
    // At design time Scale makes the height follow the width: width 400 at ratio 0.75 gives 300.
    if (scale_) SetHeight(ScaledHeight(Width(), aspect_ratio_));
    // Pen and brush are saved and restored around the dashed design outline.
    const TPen pen = canvas.Pen();
    const TBrush brush = canvas.Brush();
    canvas.Pen().Style = TPenStyle::psDash;
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.Rectangle(0, 0, Width(), Height());
    canvas.Pen() = pen;
    canvas.Brush() = brush;
  }
  // painting_ is restored afterwards, also when drawing throws, so a nested paint or a
  // PictureUpdate during drawing sees the state of its caller.
  const bool wasPainting = painting_;
  painting_ = true;
  try {
    if (const TGraphic* graphic = picture_->Graphic()) canvas.StretchDraw(PictureRect(), *graphic);
  } catch (...) {
    painting_ = wasPainting;
    throw;
  }
  painting_ = wasPainting;
}

void TBoardImage::Dispatch(TMessage& message) {
  if (message.Msg == WM_STARTWALK) {
    StartWalk(message);
    return;
  }
  TCustomPanel::Dispatch(message);
}

TAccessibleDescription TBoardImage::Describe() const {
  TAccessibleDescription d = TCustomPanel::Describe();
  d.Role = TAccessibleRole::arImage;
  return d;
}

// The first circle's group lights up, its window opens and is pinned, as after the mouse entered
// the circle, clicked it and left it.
void TBoardImage::StartWalk(TMessage& message) {
  // Result is 0 even when no first circle is set.
  message.Result = 0;
  if (!first_) return;
  // WParam is passed on as the word parameter, where 1 keeps the notice from reaching the rest of
  // the group.
  first_->Perform(CM_MOUSEENTER, message.WParam, 0);
  first_->Click();
  first_->Perform(CM_MOUSELEAVE, message.WParam, 0);
}

const TClassInfo& TBoardImage::StaticClassInfo() {
  // Lists the published properties with their defaults; First and Menu are references declared
  // without one.
  static const TClassInfo info = MakeClassInfo<TBoardImage, TCustomPanel>("TBoardImage", [](auto& b) {
    published::Bounds(b);
    published::Hint(b);
    b.Reference("First", &TBoardImage::SetFirst);
    b.Reference("Menu", &TBoardImage::SetMenu);
    b.Boolean("CenterOnForm", &TBoardImage::SetCenterOnForm, true);
    b.Boolean("Scale", &TBoardImage::SetScale, true);
    published::Align(b);
    published::Anchors(b);
    b.Boolean("AutoSize", &TBoardImage::SetAutoSize, true);
    b.Boolean("Center", &TBoardImage::SetCenter, false);
    published::Constraints(b);
    b.Boolean("Enabled", &TBoardImage::SetEnabled, true);
    b.Boolean("ParentShowHint", &TBoardImage::SetParentShowHint, true);
    b.Picture("Picture", &TBoardImage::Picture);
    b.Boolean("ShowHint", &TBoardImage::SetShowHint, false);
    b.Boolean("Stretch", &TBoardImage::SetStretch, false);
    b.Boolean("Transparent", &TBoardImage::SetTransparent, false);
    b.Boolean("Visible", &TBoardImage::SetVisible, true);
    b.Event("OnClick", &TBoardImage::SetOnClick);
    b.Event("OnDblClick", &TBoardImage::SetOnDblClick);
    published::MouseEvents(b);
  });
  return info;
}
