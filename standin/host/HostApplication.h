// The host's application object: it counts the event deliveries on the stack, so that the script runner
// can tell a tick that runs inside an event handler from one that runs in a loop of its own.
#pragma once

#include <QApplication>

namespace standin::host {

class HostApplication : public QApplication {
public:
  HostApplication(int &argc, char **argv);
  bool notify(QObject *receiver, QEvent *event) override;
  // Event deliveries of the calling thread now on the stack, the innermost one included.
  static int deliveryDepth();
};

} // namespace standin::host
