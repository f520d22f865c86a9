// One QApplication for all tests, created before the first test and destroyed after the last.
#include "platform/vcl/tests/TestApp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTest>

#include <cstdlib>

namespace vcltest {

namespace {
// Created lazily by app() and deleted by the environment's TearDown after the last test.
QApplication *g_app = nullptr;

class QtEnvironment : public ::testing::Environment {
public:
  void SetUp() override { app(); }
  void TearDown() override {
    delete g_app;
    g_app = nullptr;
  }
};

// Registered during static initialisation so it runs before any test; gtest owns the environment,
// and the pointer only forces the call.
const auto *const g_env = ::testing::AddGlobalTestEnvironment(new QtEnvironment);
} // namespace

QApplication &app() {
  // Static because QApplication keeps references to argc and argv for its whole lifetime.
  static int argc = 1;
  static char name[] = "qt_tests";
  static char *argv[] = {name, nullptr};
  if (!g_app)
    g_app = new QApplication(argc, argv);
  return *g_app;
}

void showActive(QWidget *w) {
  w->show();
  w->activateWindow();
  QApplication::setActiveWindow(w);
  (void)QTest::qWaitForWindowActive(w, 1000);
  pump();
}

void pump(int times) {
  for (int i = 0; i < times; ++i) {
    QCoreApplication::processEvents();
    // processEvents does not run deferred deletions, so objects passed to deleteLater are
    // destroyed explicitly in each round.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

int countPixels(QWidget *w, const QColor &colour) {
  // Converting to RGB32 makes pixel() comparable with colour.rgb(); only exact matches count, so
  // anti-aliased shades do not.
  const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      n += img.pixel(x, y) == colour.rgb();
  return n;
}

QString savePicture(QWidget *w, const QString &fileName) {
  const char *dir = std::getenv("CURVA_TEST_OUTPUT");
  // Without the variable nothing is written and the empty path is returned.
  if (!dir)
    return {};
  QDir().mkpath(dir);
  const QString path = QString(dir) + "/" + fileName;
  w->grab().save(path);
  return path;
}

} // namespace vcltest
