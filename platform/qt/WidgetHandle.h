// The window system's widget behind a windowed control. Only platform sources include this.
#pragma once

#include <QWidget>

#include "platform/controls/Controls.h"

class TWidgetHandle {
 public:
  // `widget` is the outer widget; `client` (default: the same) holds the children.
  TWidgetHandle(TWinControl* control, QWidget* widget, QWidget* client = nullptr);
  virtual ~TWidgetHandle();
  TWidgetHandle(const TWidgetHandle&) = delete;
  TWidgetHandle& operator=(const TWidgetHandle&) = delete;

  QWidget* Widget() const { return widget_; }
  QWidget* Client() const { return client_; }
  TWinControl* Control() const { return control_; }

  // The windowed control that a widget (or its nearest mapped ancestor) belongs to. The search
  // goes on past window edges, so that a control's own pop-up (a combo box's list, which takes
  // the focus while it is open) still counts as the control.
  static TWinControl* ControlOf(QWidget* widget);
  // The same within the widget's own window: a menu, a combo box's list or any window that is not
  // a form of ours has no control in it.
  static TWinControl* ControlInWindowOf(QWidget* widget);

  // Places the widget inside the parent's client widget (or makes it a top-level window).
  virtual void SetParentHandle(TWidgetHandle* parent);
  virtual void SetGeometry(const TRect& bounds);
  virtual void SetVisible(bool visible);
  void SetEnabled(bool enabled) { widget_->setEnabled(enabled); }
  virtual void ApplyFont(const TFont& font);
  virtual void ApplyColor(TColor color);

 private:
  TWinControl* control_;
  QWidget* widget_;
  QWidget* client_;
};

QFont ToQFont(const TFont& font);
QColor ToQColor(TColor color);
std::string FromQString(const QString& s);
QString ToQString(const std::string& s);
