// Qt's push button and combo box as our controls use them: they paint with a shared palette (see
// SharedPalette.h), and the combo box builds its drop-down list only when the list is needed.
#pragma once

#include <QComboBox>
#include <QPushButton>

namespace platform {

class TButtonWidget : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Qt builds a combo box's list (a window, a view, a model's connections) as soon as the box's font
// is set, to hand the font on to it: most boxes are never opened, and a setting panel's box gets
// its font as its pop-up window is built. A list built later takes the box's font as it is built
// and follows it, so this box holds a font change back from Qt's own handling of it until the
// list opens or its size hints are asked for.
class TComboBoxWidget : public QComboBox {
 public:
  using QComboBox::QComboBox;
  void showPopup() override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Hands a font change held back to Qt's own handling: the size hints are worked out anew, and
  // a list, if there is one, gets the font.
  void ApplyHeldFont() const;
  mutable bool font_held_ = false;
};

}  // namespace platform
