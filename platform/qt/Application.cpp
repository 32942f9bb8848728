#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <algorithm>
#include <utility>

#include "platform/core/Errors.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/JPEGAhead.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/layout/Published.h"
#include "platform/system/Resources.h"
#include "platform/system/Runtime.h"
#include "platform/system/WindowSystemChoice.h"
#include "platform/qt/Accessibility.h"
#include "platform/qt/Activation.h"
#include "platform/qt/FontFamilies.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/WidgetHandle.h"

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {

class TQtDialogService : public TDialogService {
 public:
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override {
    QMessageBox box;
    box.setText(ToQString(text));
    box.setWindowTitle(ToQString(caption));
    switch (flags & 0xF0) {
      case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
      case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
      case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
      case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
      default: break;
    }
    struct Choice { QMessageBox::StandardButton button; int result; };
    std::vector<Choice> choices;
    switch (flags & 0x0F) {
      case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
      case MB_ABORTRETRYIGNORE:
        choices = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
        break;
      case MB_YESNOCANCEL:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
      case MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
      case MB_RETRYCANCEL: choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
      default: choices = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices) buttons |= c.button;
    box.setStandardButtons(buttons);
    const std::size_t defaultIndex = (flags & 0xF00) >> 8;
    if (defaultIndex < choices.size()) box.setDefaultButton(choices[defaultIndex].button);
    if (flags & MB_TOPMOST) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (flags & MB_SETFOREGROUND) {
      box.show();
      box.raise();
      box.activateWindow();
    }
    int answer = box.exec();
    for (const Choice& c : choices)
      if (answer == c.button) return c.result;
    return (flags & 0x0F) == MB_OK ? IDOK : IDCANCEL;
  }
};

std::unique_ptr<TDialogService>& DialogService() {
  static std::unique_ptr<TDialogService> service = std::make_unique<TQtDialogService>();
  return service;
}

// Idle work belongs to the application's own main loop. A modal box runs a nested loop of its own,
// which blocks (and so reaches the idle moment) while the code that opened the box is still on
// the stack: an event being delivered, a call from the window system into our code, or a box of
// ours. While any of these is in progress the loop that blocks is a nested one.
int gCallsInProgress = 0;
// Of those, the events being delivered: no box may open inside one (TApplication::ReportLater).
// A window timer's tick sets it aside while its procedure runs.
int gDeliveries = 0;

struct TCount {
  explicit TCount(int& counter) : counter_(counter) { ++counter_; }
  ~TCount() { --counter_; }
  TCount(const TCount&) = delete;
  TCount& operator=(const TCount&) = delete;

 private:
  int& counter_;
};

struct TCallInProgress : TCount {
  TCallInProgress() : TCount(gCallsInProgress) {}
};

class TQtApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    TCallInProgress call;
    TCount delivery(gDeliveries);
    return QApplication::notify(receiver, event);
  }
};

// Focus moving between widgets: OnExit for the controls it leaves, OnEnter for those it enters.
std::vector<TWinControl*> FocusChain(QWidget* widget) {
  std::vector<TWinControl*> chain;
  for (TWinControl* c = TWidgetHandle::ControlOf(widget); c; c = c->Parent())
    if (!dynamic_cast<TForm*>(c)) chain.push_back(c);
  return chain;  // innermost first
}

// As on the desktop the program was designed for, entering and leaving are reckoned within one
// window: a window that becomes active again gives its focus back to the control that had it,
// which enters nothing; focus leaving our windows leaves nothing.
void FocusMoved(QWidget*, QWidget* now) {
  if (!Application || Application->ClosingDown()) return;
  TWinControl* control = TWidgetHandle::ControlOf(now);
  while (control && control->Parent()) control = control->Parent();
  auto* form = dynamic_cast<TForm*>(control);
  if (!form) return;
  TFormWindow* window = static_cast<TFormHandle*>(form->Handle())->Window();
  QWidget* previous = window->last_focus;
  window->last_focus = now;
  std::vector<TWinControl*> from = FocusChain(previous), to = FocusChain(now);
  auto contains = [](const std::vector<TWinControl*>& v, TWinControl* c) {
    return std::find(v.begin(), v.end(), c) != v.end();
  };
  // Qt reports the change from inside its own focus handling, also where our code moved the
  // focus: a box there would take the focus in the middle of it. Its errors wait as an event's.
  TCount delivery(gDeliveries);
  Application->Guarded([&] {
    for (TWinControl* c : from)
      if (!contains(to, c)) c->DoExit();
    for (auto it = to.rbegin(); it != to.rend(); ++it)
      if (!contains(from, *it)) (*it)->DoEnter();
  });
}

// As on the desktop the program was designed for, a window's first paint comes before the idle
// moment: while a shown window waits for the window system to expose it, the queue does not count
// as empty yet. A window that never comes up (started minimized) holds idle work back only briefly.
bool FirstPaintPending() {
  constexpr qint64 kLongestWaitMs = 500;
  static QElapsedTimer waiting;
  bool pending = false;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!dynamic_cast<TFormWindow*>(w) || !w->isVisible() || w->property("velaExposed").toBool()) continue;
    if (w->windowHandle() && w->windowHandle()->isExposed())
      w->setProperty("velaExposed", true);
    else
      pending = true;
  }
  if (!pending) {
    waiting.invalidate();
    return false;
  }
  if (!waiting.isValid()) waiting.start();
  const qint64 left = kLongestWaitMs - waiting.elapsed();
  if (left <= 0) return false;
  QTimer::singleShot(static_cast<int>(left) + 1, qApp, [] {});  // looks again when the wait is over
  return true;
}

void ConnectWindowSystem() {
  auto* app = qApp;
  ConnectActivationReports();
  QObject::connect(app, &QApplication::focusChanged, app, [](QWidget* old, QWidget* now) { FocusMoved(old, now); });
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, app, [] {
    StartQueuedJPEGs();
    if (!Application || gCallsInProgress != 0) return;
    if (FirstPaintPending()) Application->ShowReports();
    else Application->Idle();
  });
}

// Names Qt's platform before Qt reads it: X11 in a Wayland session (WindowSystemChoice.h says
// why); without an X server there, the program stops with the reason.
void ChooseQtPlatform(int argc, char** argv) {
  switch (platform::ChooseWindowSystem([](const char* name) { return std::getenv(name); })) {
    case platform::TWindowSystemChoice::wsX11: setenv("QT_QPA_PLATFORM", "xcb", 1); break;
    case platform::TWindowSystemChoice::wsNoX11: {
      const std::string path = argc > 0 && argv[0] ? argv[0] : "vela-setup";
      std::fprintf(stderr, "%s: %s\n", path.substr(path.rfind('/') + 1).c_str(),
                   platform::NoX11Message(std::getenv("WAYLAND_DISPLAY")).c_str());
      std::exit(1);
    }
    case platform::TWindowSystemChoice::wsAsConfigured: break;
  }
}

// The photographs compiled into the program are decoded while it waits for the window system
// (JPEGAhead.h).
void MarkOwnPictures() {
  std::vector<TJPEGFile> jpegs;
  for (const platform::TResource& resource : platform::AllResources())
    if (LooksLikeJPEG(resource.Data, resource.Size)) jpegs.push_back(TJPEGFile{resource.Data, resource.Size});
  MarkOwnJPEGs(jpegs);
}

}  // namespace

std::unique_ptr<TDialogService> SetDialogService(std::unique_ptr<TDialogService> service) {
  std::unique_ptr<TDialogService> old = std::move(DialogService());
  DialogService() = service ? std::move(service) : std::make_unique<TQtDialogService>();
  return old;
}

namespace platform {

void StartRuntime(int& argc, char** argv) {
  if (QApplication::instance()) return;
  ChooseQtPlatform(argc, argv);
  MarkOwnPictures();
  // Our forms draw their menu bars inside their windows and hand none to a desktop's global menu:
  // this spares every menu bar the search for one (a connection to the session bus, on a thread
  // of its own).
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  new TQtApplication(argc, argv);  // lives for the rest of the process
  QApplication::setQuitOnLastWindowClosed(false);
  InstallFontStandIns();
  Screen = new TScreen();
  Application = new TApplication(nullptr);
  ConnectWindowSystem();
  InstallAccessibility();
}

bool RuntimeStarted() { return QApplication::instance() != nullptr; }

}  // namespace platform

// ---- TApplication ------------------------------------------------------------------------

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}
// The forms go here, while this is still the application: the window system reports their
// windows going away (the focus leaving them), and none of that may reach a form or control.
TApplication::~TApplication() {
  closing_down_ = true;
  while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
}

void TApplication::Initialize() {}

void TApplication::AddCreatedForm(TForm* form) {
  if (!main_form_) {
    main_form_ = form;
    FreeNotification(form);
  }
  form->DoCreate();
}

void TApplication::Notification(TComponent* component, bool removing) {
  TComponent::Notification(component, removing);
  if (removing && component == main_form_) main_form_ = nullptr;
  if (removing)
    std::erase_if(idle_tasks_, [component](const auto& task) { return task.first == component; });
}

void TApplication::Run() {
  if (!main_form_) return;
  running_ = true;
  Guarded([this] { main_form_->Show(); });
  if (!terminated_) {
    looping_ = true;
    QApplication::exec();
    looping_ = false;
  }
  running_ = false;
}

// Ends the loop, and any box's loop inside it, without closing a window: the forms go with their
// owners afterwards. (Quitting the application would close every window first, and any form
// could refuse.)
void TApplication::Terminate() {
  terminated_ = true;
  if (looping_) QCoreApplication::exit(0);
}

void TApplication::ProcessMessages() { QApplication::processEvents(); }

void TMouseTrackerIdle();

void TApplication::Idle() {
  ShowReports();
  Guarded([this] {
    bool done = true;
    Raise(on_idle_, this, done);
    // A handler that is not done is called again as soon as the queue is empty again.
    if (!done) QTimer::singleShot(0, qApp, [] {});
  });
  Guarded([] { TMouseTrackerIdle(); });
  // One at a time from the list: a task may destroy the owner of a later one, which takes that
  // task off. Tasks left during this moment wait for the next.
  for (std::size_t left = idle_tasks_.size(); left > 0 && !idle_tasks_.empty(); --left) {
    std::function<void()> task = std::move(idle_tasks_.front().second);
    idle_tasks_.erase(idle_tasks_.begin());
    Guarded(task);
  }
}

void TApplication::WhenIdle(TComponent* owner, std::function<void()> task) {
  FreeNotification(owner);
  idle_tasks_.emplace_back(owner, std::move(task));
}

void TApplication::HandleException(const std::exception& error) {
  MessageBox(error.what(), title_, MB_OK | MB_ICONERROR);
}

void TApplication::HandleUnknownException() { MessageBox("An unknown error occurred", title_, MB_OK | MB_ICONERROR); }

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  TCallInProgress box;
  return DialogService()->MessageBox(text, caption, flags);
}

bool TApplication::Guarded(const std::function<void()>& action) {
  if (closing_down_) return false;
  const bool boxMayOpen = gDeliveries == 0;
  TCallInProgress call;
  try {
    action();
    return true;
  } catch (...) {
    if (!boxMayOpen) {
      ReportLater(std::current_exception());
      return false;
    }
    try {
      throw;
    } catch (const std::exception& e) {
      try {
        HandleException(e);
      } catch (...) {
      }
    } catch (...) {
      try {
        HandleUnknownException();
      } catch (...) {
      }
    }
  }
  return false;
}

namespace {
std::string ErrorText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "An unknown error occurred";
  }
}
}  // namespace

void TApplication::ReportLater(std::exception_ptr error) {
  if (!error || closing_down_) return;
  std::string text = ErrorText(error);
  if (std::find(reports_.begin(), reports_.end(), text) == reports_.end()) reports_.push_back(std::move(text));
  // Wakes the main loop, so that its idle moment comes even when nothing else is waiting.
  QTimer::singleShot(0, qApp, [] {});
}

// A box shown here may keep more errors; they wait for the next idle moment.
void TApplication::ShowReports() {
  std::vector<std::string> reports = std::move(reports_);
  reports_.clear();
  for (const std::string& text : reports) {
    try {
      MessageBox(text, title_, MB_OK | MB_ICONERROR);
    } catch (...) {
    }
  }
}

void TApplication::RunTimerStep(const std::function<void()>& procedure) {
  const int deliveries = std::exchange(gDeliveries, 0);
  Guarded(procedure);  // catches everything
  gDeliveries = deliveries;
}

const TClassInfo& TApplication::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TApplication, TComponent>("TApplication", [](auto&) {});
  return info;
}

// ---- TScreen -----------------------------------------------------------------------------

int TScreen::Width() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 0;
}

int TScreen::Height() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 0;
}

TPoint GetCursorPos() {
  QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

void SetCursorPos(TPoint p) { QCursor::setPos(p.X, p.Y); }
