// The top-level window of a form: a menu bar of fixed height above the client area.
#pragma once

#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include "platform/controls/Forms.h"
#include "platform/qt/PaintWidget.h"
#include "platform/qt/WidgetHandle.h"

class TFormWindow : public QWidget {
 public:
  explicit TFormWindow(TForm* form);
  // The menu bar, with every change of the menu so far in it.
  QMenuBar* MenuBar() {
    MakeMenuBar();
    FillMenuBar();
    return menu_bar_;
  }
  TPaintWidget* ClientArea() const { return client_; }
  // Window flags for the form's border and form styles.
  void ApplyStyle(TFormBorderStyle border, TFormStyle style);
  // Gives a window in a stray state (see InStrayState) the state its form asks for; a hidden
  // window takes it when shown.
  void RestoreState(TWindowState wanted);
  // Shows the menu bar for a menu and hides it for none at once; fills it from the menu once the
  // event loop is back, so that a run of changes (the circles entering themselves one by one at
  // their first paint) builds it once. Reading MenuBar() fills it at once.
  void RebuildMenu(TMainMenu* menu);
  // The widget in this window that last had the focus; the focus entering and leaving controls is
  // reckoned within the window, so switching windows enters and leaves nothing.
  QPointer<QWidget> last_focus;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void ReportGeometry();
  // A window gets its menu bar when it first has a menu: most windows never do.
  void MakeMenuBar();
  void FillMenuBar();
  TForm* form_;
  TMainMenu* menu_ = nullptr;
  bool fill_pending_ = false;
  QMenuBar* menu_bar_ = nullptr;
  TPaintWidget* client_;
  std::vector<QMenu*> menus_;
  bool tool_ = false;
};

class TFormHandle : public TWidgetHandle {
 public:
  TFormHandle(TForm* form, TFormWindow* window) : TWidgetHandle(form, window, window->ClientArea()), window_(window) {}
  TFormWindow* Window() const { return window_; }
  // A form's bounds are its outer rectangle; the window system frames the client part.
  void SetGeometry(const TRect& bounds) override;
  void SetParentHandle(TWidgetHandle* parent) override;
  void SetVisible(bool visible) override;
  bool applying_geometry = false;

 private:
  TFormWindow* window_;
};

// Whether the window is minimised or maximised against the form's window state, as the window
// manager can leave it; the form keeps its own bounds meanwhile.
bool InStrayState(const QWidget* window, TWindowState wanted);

// Frees the form once control is back in the event loop that was running when it was closed:
// the handler that closed it may go on using it, and so may a box's loop opened after the
// close. A form that its owner frees first is not freed again.
void FreeFormLater(TForm* form);
