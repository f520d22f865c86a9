// Counting event deliveries around QApplication::notify.
#include "standin/host/HostApplication.h"

namespace standin::host {

namespace {
// Per thread: a thread with an event loop of its own delivers through notify too.
thread_local int depth = 0;
} // namespace

HostApplication::HostApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool HostApplication::notify(QObject *receiver, QEvent *event) {
  struct Count {
    Count() { ++depth; }
    ~Count() { --depth; }
  } count;
  return QApplication::notify(receiver, event);
}

int HostApplication::deliveryDepth() { return depth; }

bool HostApplication::screenless() {
  const QString platform = platformName();
  return platform == "offscreen" || platform == "minimal";
}

} // namespace standin::host
