#include "platform/qt/ControlWidgets.h"

#include <QStylePainter>

#include "platform/qt/SharedPalette.h"

namespace platform {

// As QPushButton paints, with the shared palette.
void TButtonWidget::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.palette = SharedPalette(option.palette);
  painter.drawControl(QStyle::CE_PushButton, option);
}

void TComboBoxWidget::showPopup() {
  ApplyHeldFont();
  QComboBox::showPopup();
}

QSize TComboBoxWidget::sizeHint() const {
  ApplyHeldFont();
  return QComboBox::sizeHint();
}

QSize TComboBoxWidget::minimumSizeHint() const {
  ApplyHeldFont();
  return QComboBox::minimumSizeHint();
}

void TComboBoxWidget::changeEvent(QEvent* event) {
  if (event->type() != QEvent::FontChange) {
    QComboBox::changeEvent(event);
    return;
  }
  // The box itself repaints and passes the font on to its field at once; the list and the size
  // hints wait.
  font_held_ = true;
  QWidget::changeEvent(event);
}

void TComboBoxWidget::ApplyHeldFont() const {
  if (!font_held_) return;
  font_held_ = false;
  QEvent change(QEvent::FontChange);
  const_cast<TComboBoxWidget*>(this)->QComboBox::changeEvent(&change);
}

// As QComboBox paints, with the shared palette.
void TComboBoxWidget::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.palette = SharedPalette(option.palette);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  if (currentIndex() < 0 && !placeholderText().isEmpty()) {
    option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
    option.currentText = placeholderText();
  }
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace platform
