// Forms (top-level windows), the application object and the screen.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Controls.h"

class TMainMenu;

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum class TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
                       poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = TMethod<void(TObject* Sender, TCloseAction& Action)>;

// The fixed frame around a form's client area for each border style (menu bar excluded).
struct TFormFrame {
  int Border;   // left, right and bottom
  int Caption;  // title bar, above the client area
};
TFormFrame FrameOf(TFormBorderStyle style);
constexpr int kMenuBarHeight = 20;

class TForm : public TWinControl {
  DECLARE_CLASS_INFO()

 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  TFormBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TFormBorderStyle value);
  TFormStyle FormStyle() const { return form_style_; }
  void SetFormStyle(TFormStyle value);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition value) { position_ = value; }
  TWindowState WindowState() const { return window_state_; }
  void SetWindowState(TWindowState value);
  bool AutoScroll() const { return auto_scroll_; }
  void SetAutoScroll(bool value) { auto_scroll_ = value; }
  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu);
  // The menu's items changed: the window's menu bar is built again from them.
  void MenuChanged();

  int ClientWidth() const override;
  int ClientHeight() const override;
  // Outer size minus frame and menu bar.
  int FrameWidth() const;
  int FrameHeight() const;

  void Show();
  void Hide();
  void Close();
  void SetVisible(bool value) override;
  bool Active() const;
  // Brings a visible form to the front and makes it active.
  void BringToFrontAndActivate();
  // Focusing a form makes it the active window; a hidden or disabled one cannot take the focus.
  void SetFocus() override;

  void SetOnCreate(const TNotifyEvent& e) { on_create_ = e; }
  void SetOnActivate(const TNotifyEvent& e) { on_activate_ = e; }
  void SetOnDeactivate(const TNotifyEvent& e) { on_deactivate_ = e; }
  void SetOnClose(const TCloseEvent& e) { on_close_ = e; }
  void SetOnShow(const TNotifyEvent& e) { on_show_ = e; }
  void SetOnHide(const TNotifyEvent& e) { on_hide_ = e; }
  const TNotifyEvent& OnActivate() const { return on_activate_; }
  const TNotifyEvent& OnDeactivate() const { return on_deactivate_; }

  void Dispatch(TMessage& message) override;
  // Runs OnCreate; the application calls it once the form's layout is read.
  void DoCreate();
  void Loaded() override;

  // Called by the platform when the window system closes or moves the window.
  void WindowClosedByUser();
  void WindowGeometryChanged(int left, int top, int clientWidth, int clientHeight);

  // The control that gets the focus when the form is activated.
  TWinControl* ActiveControl() const { return active_control_; }
  void SetActiveControl(TWinControl* control) { active_control_ = control; }

 protected:
  std::unique_ptr<TWidgetHandle> CreateHandle() override;
  void PaintWindow(TCanvas& canvas) override;
  void TextChanged() override;
  void ConstraintsChanged() override;
  void BoundsChanged() override;
  virtual void Activate();
  virtual void Deactivate();
  void Notification(TComponent* component, bool removing) override;

 private:
  void PlaceOnFirstShow();

  TFormBorderStyle border_style_ = TFormBorderStyle::bsSizeable;
  TFormStyle form_style_ = TFormStyle::fsNormal;
  TPosition position_ = TPosition::poDefaultPosOnly;
  TWindowState window_state_ = TWindowState::wsNormal;
  bool auto_scroll_ = true;
  bool placed_ = false;
  bool taking_window_geometry_ = false;
  TMainMenu* menu_ = nullptr;
  TWinControl* active_control_ = nullptr;
  TNotifyEvent on_create_, on_activate_, on_deactivate_, on_show_, on_hide_;
  TCloseEvent on_close_;
};

// Message box buttons, icons and results.
enum : unsigned {
  MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
  MB_RETRYCANCEL = 0x5, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40, MB_DEFBUTTON1 = 0x0, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200,
  MB_SETFOREGROUND = 0x10000, MB_TOPMOST = 0x40000
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Shows message boxes. Tests put in their own to answer them.
class TDialogService {
 public:
  virtual ~TDialogService() = default;
  virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
};
// Replaces the dialog service; returns the previous one. Null restores the window system's.
std::unique_ptr<TDialogService> SetDialogService(std::unique_ptr<TDialogService> service);

using TIdleEvent = TMethod<void(TObject* Sender, bool& Done)>;

class TApplication : public TComponent {
  DECLARE_CLASS_INFO()

 public:
  explicit TApplication(TComponent* owner);
  ~TApplication() override;

  void Initialize();
  // Creates a form owned by the application; the first one becomes the main form.
  template <class T>
  void CreateForm(T*& reference) {
    reference = new T(this);
    AddCreatedForm(reference);
  }
  void Run();
  // Ends the main loop at once; no form is closed.
  void Terminate();
  bool Terminated() const { return terminated_; }
  void ProcessMessages();
  TForm* MainForm() const { return main_form_; }
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& t) { title_ = t; }

  const TIdleEvent& OnIdle() const { return on_idle_; }
  void SetOnIdle(const TIdleEvent& e) { on_idle_ = e; }

  // One idle moment: the errors kept by ReportLater, OnIdle, then the mouse tracker. The
  // platform calls it when the main loop has emptied its queue, never inside a modal box's loop;
  // tests may call it directly.
  void Idle();
  // Shows the error's text in a message box; the program goes on.
  void HandleException(const std::exception& error);
  void HandleUnknownException();
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags);

  // Runs an action that the window system asked for, handing any error to HandleException:
  // at once where a box may open (Run, the idle moment, a window timer's tick), else through
  // ReportLater. False when the action failed. Nothing runs while the application destroys its
  // forms at the end.
  bool Guarded(const std::function<void()>& action);
  // Keeps an error raised while the window system delivers an event (a paint, a resize, a click)
  // to be shown from the main loop's next idle moment: a box opened inside the delivery would
  // run the event loop there, and with it paint, resize and the rest inside their own handling.
  // A text that is already waiting is not kept twice.
  void ReportLater(std::exception_ptr error);
  // Runs a window timer's procedure as a step of its own, as the idle moment is: a box may open
  // in it (a calibration pass asks with one), and its errors are shown at once.
  void RunTimerStep(const std::function<void()>& procedure);
  // Shows the errors kept by ReportLater, one box each (the idle moment does this first).
  void ShowReports();
  bool ClosingDown() const { return closing_down_; }

 private:
  void AddCreatedForm(TForm* form);
  void Notification(TComponent* component, bool removing) override;

  TForm* main_form_ = nullptr;
  bool terminated_ = false;
  bool running_ = false;
  bool looping_ = false;       // inside the main loop
  bool closing_down_ = false;  // destroying the forms
  std::string title_ = "Setup";
  TIdleEvent on_idle_;
  std::vector<std::string> reports_;  // errors waiting for the idle moment, oldest first
};

class TScreen {
 public:
  int FormCount() const { return static_cast<int>(forms_.size()); }
  TForm* Forms(int index) const { return forms_.at(static_cast<std::size_t>(index)); }
  TForm* ActiveForm() const { return active_form_; }
  int Width() const;
  int Height() const;

  // Platform side.
  void AddForm(TForm* form);
  void RemoveForm(TForm* form);
  // Records the active form and delivers WM_ACTIVATE to the forms whose state changed:
  // first the one that stops being active, then the one that becomes active.
  void SetActiveForm(TForm* form);

 private:
  std::vector<TForm*> forms_;
  TForm* active_form_ = nullptr;
};

extern TApplication* Application;
extern TScreen* Screen;
