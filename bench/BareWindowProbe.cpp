// The floor for start-up: a bare Qt window with a menu bar, ending at its first paint.
#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include "FirstPaintReport.h"

namespace {
bool painted = false;

class TArea : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::white);
    painted = true;
  }
};
}  // namespace

int main(int argc, char** argv) {
  Stage("main");
  QApplication app(argc, argv);
  Stage("application started");
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* bar = new QMenuBar(&window);
  bar->addMenu("&File")->addAction("&Exit");
  bar->addMenu("&Help");
  layout->addWidget(bar);
  layout->addWidget(new TArea);
  window.setWindowTitle("Bare");
  Stage("window created");
  window.showMaximized();
  Stage("shown");
  RunUntilPainted([] {
    if (!painted) return false;
    Stage("first paint");
    return true;
  });
}
