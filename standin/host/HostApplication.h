// The host's application object: it counts the event deliveries on the stack, so that the script runner
// can tell whether an event handler lies below the tick it runs in.
#pragma once

#include <QApplication>

namespace standin::host {

class HostApplication : public QApplication {
public:
  HostApplication(int &argc, char **argv);
  bool notify(QObject *receiver, QEvent *event) override;
  // Event deliveries of the calling thread now on the stack, the innermost one included.
  static int deliveryDepth();
  // The platform shows nothing to a person (offscreen, minimal): no one could see or close a window.
  static bool screenless();
};

} // namespace standin::host
