#include "platform/Runtime.h"

#include <QApplication>

namespace platform {

void StartRuntime(int& argc, char** argv) {
  if (QApplication::instance()) return;
  new QApplication(argc, argv);  // lives for the rest of the process
}

bool RuntimeStarted() { return QApplication::instance() != nullptr; }

}  // namespace platform
