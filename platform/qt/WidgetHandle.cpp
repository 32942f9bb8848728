/*
 * Maps Qt widgets back to the windowed controls that own them through a process-wide registry. The
 * constructor registers the handle and the destructor removes it. Lookups walk up the parent
 * widgets to the nearest registered one. The handle forwards a control's parent, geometry,
 * visibility, font and color to its outer widget, and free helpers convert fonts, colors and
 * strings to and from Qt.
 */
#include "platform/qt/WidgetHandle.h"

#include <QPalette>
#include <unordered_map>

#include "platform/qt/FontFamilies.h"

namespace {
std::unordered_map<const QWidget*, TWidgetHandle*>& Handles() {
  static std::unordered_map<const QWidget*, TWidgetHandle*> handles;
  return handles;
}
}  // namespace

TWidgetHandle::TWidgetHandle(TWinControl* control, QWidget* widget, QWidget* client)
    : control_(control), widget_(widget), client_(client ? client : widget) {
  Handles()[widget_] = this;
  // The client is registered too, so a widget placed inside the client resolves to the same
  // control.
  if (client_ != widget_) Handles()[client_] = this;
  widget_->setMouseTracking(true);
}

TWidgetHandle::~TWidgetHandle() {
  Handles().erase(widget_);
  Handles().erase(client_);
  // Child widgets of controls that are already gone must not be deleted twice: each windowed
  // control removes its own widget first, so by now only Qt's internal children remain.
  delete widget_;
}

TWinControl* TWidgetHandle::ControlOf(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    auto it = Handles().find(w);
    if (it != Handles().end()) return it->second->control_;
  }
  return nullptr;
}

TWinControl* TWidgetHandle::ControlInWindowOf(QWidget* widget) {
  // The walk stops once it has checked a widget that is a window, so a lookup never crosses into
  // the parent window.
  for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    auto it = Handles().find(w);
    if (it != Handles().end()) return it->second->control_;
  }
  return nullptr;
}

void TWidgetHandle::SetParentHandle(TWidgetHandle* parent) {
  QWidget* newParent = parent ? parent->Client() : nullptr;
  if (widget_->parentWidget() == newParent) return;
  // Qt hides a widget when its parent changes, so the prior visibility is saved and restored, but
  // only when the widget goes inside a parent.
  bool visible = !widget_->isHidden();
  widget_->setParent(newParent);
  if (newParent && visible) widget_->show();
}

void TWidgetHandle::SetGeometry(const TRect& bounds) {
  widget_->setGeometry(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

void TWidgetHandle::SetVisible(bool visible) { widget_->setVisible(visible); }

void TWidgetHandle::ApplyFont(const TFont& font) { widget_->setFont(ToQFont(font)); }

void TWidgetHandle::ApplyColor(TColor color) {
  QPalette palette = widget_->palette();
  // Only the Window role changes; the other roles keep the widget's current palette.
  palette.setColor(QPalette::Window, ToQColor(color));
  widget_->setPalette(palette);
}

QColor ToQColor(TColor color) {
  TColor c = ColorToRGB(color);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

QFont ToQFont(const TFont& font) {
  QFont f(QtFontFamily(font.Name));
  // The height's magnitude becomes the pixel size, so -12 gives 12 px; a zero height leaves Qt's
  // default size.
  if (font.Height < 0) f.setPixelSize(-font.Height);
  else if (font.Height > 0) f.setPixelSize(font.Height);
  f.setBold(font.Style.Contains(TFontStyle::fsBold));
  f.setItalic(font.Style.Contains(TFontStyle::fsItalic));
  f.setUnderline(font.Style.Contains(TFontStyle::fsUnderline));
  f.setStrikeOut(font.Style.Contains(TFontStyle::fsStrikeOut));
  return f;
}

std::string FromQString(const QString& s) { return s.toStdString(); }
QString ToQString(const std::string& s) { return QString::fromStdString(s); }
