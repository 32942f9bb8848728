// The photograph of the card: draws its picture, keeps itself centred in its parent at run
// time, remembers where the layout placed it and parents the highlight circles.
#pragma once

#include <memory>

#include "platform/controls/ExtCtrls.h"
#include "platform/graphics/Graphics.h"

class TMainMenu;
class TBoardHighlight;

class TBoardImage : public TCustomPanel {
  DECLARE_CLASS_INFO()

 public:
  explicit TBoardImage(TComponent* owner);
  ~TBoardImage() override;

  // The circle that the start message opens; not owned.
  TBoardHighlight* First() const { return first_; }
  void SetFirst(TBoardHighlight* value);
  // The main menu that the circles on this image enter themselves into; not owned.
  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* value);

  bool CenterOnForm() const { return center_on_form_; }
  void SetCenterOnForm(bool value);
  bool Scale() const { return scale_; }
  void SetScale(bool value);
  bool Center() const { return center_; }
  void SetCenter(bool value);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  TPicture& Picture() { return *picture_; }
  // Copies the given picture into the image's own.
  void SetPicture(const TPicture& value);

  double AspectRatio() const { return aspect_ratio_; }
  bool Painting() const { return painting_; }
  // Where the layout placed the image: its position at the first paint, before centring.
  int DesignedLeft() const { return designed_left_; }
  int DesignedTop() const { return designed_top_; }
  bool DesignedPositionKnown() const { return designed_position_known_; }

  // The rectangle, in client coordinates, that the picture is drawn into.
  TRect PictureRect() const;
  bool CanAutoSize(int& newWidth, int& newHeight) override;
  // The palette the image needs realised: its picture's graphic's, or none.
  bool HasPalette() const;

  void Dispatch(TMessage& message) override;
  // A picture, named after the card when the page names it; its circles are its children.
  TAccessibleDescription Describe() const override;

 protected:
  void Paint() override;
  // Centres the image at once when its parent changes size, so that the first paint already
  // finds it in its place instead of moving it and painting a second time.
  void ParentResized() override;
  // Takes over the picture's changes and the settings that change how it is drawn.
  void PictureUpdate();
  // Tells the form that the picture brought a new palette; true when the form was told.
  bool PaletteNotice();
  // The start message: opens and pins the pop-up window of the First circle.
  virtual void StartWalk(TMessage& message);
  void Notification(TComponent* component, bool removing) override;

 private:
  void PictureChanged(TObject* sender);
  void SetOpaque(bool value);
  // Takes Left and Top as the designed position, once.
  void RememberDesignedPosition();
  // At run time, with CenterOnForm, moves the image to the centre of its parent's outer size.
  void CentreOnParent();

  std::unique_ptr<TPicture> picture_;
  TBoardHighlight* first_ = nullptr;
  TMainMenu* menu_ = nullptr;
  double aspect_ratio_ = 1.0;
  bool painting_ = false;
  bool center_on_form_ = true;
  bool scale_ = true;
  bool center_ = false;
  bool stretch_ = false;
  bool transparent_ = false;
  int designed_left_ = 0;
  int designed_top_ = 0;
  bool designed_position_known_ = false;
  bool constructed_ = false;
};
