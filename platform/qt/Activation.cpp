// Each report of the focus window is compared with the screen's own active form; where they
// differ, the window system is right and the forms get WM_ACTIVATE. A report of no form of ours
// (another program has the focus, or one of our boxes) leaves no form active. Our own requests
// hold the reports back for a moment, so that the states the window system passes through on
// the way to them are never delivered; a request always expires, so nothing can wedge.
#include "platform/qt/Activation.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWindow>

#include "platform/controls/Forms.h"
#include "platform/qt/WidgetHandle.h"

namespace {

// Long enough for the round trip to the window manager, short enough to go unnoticed.
constexpr int kSettleMs = 300;

struct TReports {
  TForm* requested = nullptr;  // our own request, not yet reported
  QDeadlineTimer deadline;
  bool reported_since = false;  // a report has come since our last own change
  TForm* reported = nullptr;    // what it said: the form with the focus, or none of ours
  QTimer* settle = nullptr;
};

TReports& Reports() {
  static TReports reports;
  return reports;
}

QWindow* WindowOf(TForm* form) { return form->Handle()->Widget()->windowHandle(); }

TForm* FormOfWindow(QWindow* window) {
  for (int i = 0; window && Screen && i < Screen->FormCount(); ++i) {
    TForm* form = Screen->Forms(i);
    if (form->HandleAllocated() && WindowOf(form) == window) return form;
  }
  return nullptr;
}

void Reconcile() {
  TReports& r = Reports();
  if (r.requested && !r.deadline.hasExpired()) {
    if (!r.settle) {
      r.settle = new QTimer(qApp);
      r.settle->setSingleShot(true);
      QObject::connect(r.settle, &QTimer::timeout, qApp, [] { Reconcile(); });
    }
    r.settle->start(static_cast<int>(r.deadline.remainingTime()) + 1);
    return;
  }
  r.requested = nullptr;
  if (!r.reported_since || !Screen || !Application) return;
  TForm* now = r.reported;
  if (now == Screen->ActiveForm()) return;
  Application->Guarded([now] { Screen->SetActiveForm(now); });
}

void WindowSystemReported(QWindow* window) {
  if (!Application || Application->ClosingDown()) return;
  TForm* form = FormOfWindow(window);
  if (form && !form->Visible()) return;  // a hidden window cannot keep the focus
  // Menus, combo box lists and tool tips take no focus away from the form they belong to.
  if (!form && window && (window->type() == Qt::Popup || window->type() == Qt::ToolTip)) return;
  TReports& r = Reports();
  r.reported = form;
  r.reported_since = true;
  if (form && form == r.requested) r.requested = nullptr;
  Reconcile();
}

}  // namespace

void ActivationRequested(TForm* form) {
  TReports& r = Reports();
  r.reported_since = false;
  // With no request on its way, the focus window that the window system last reported is its
  // current state: a form that has it already brings no report to wait for.
  if (!r.requested && form && QGuiApplication::focusWindow() == WindowOf(form)) return;
  r.requested = form;
  r.deadline = QDeadlineTimer(kSettleMs);
}

void ForgetActivationOf(TForm* form) {
  TReports& r = Reports();
  if (r.requested == form) r.requested = nullptr;
  if (r.reported == form) {
    r.reported = nullptr;
    r.reported_since = false;
  }
}

void ConnectActivationReports() {
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* w) { WindowSystemReported(w); });
}
