// LibExit frees every form the application still owns, whatever their destroy handlers free on the way.
#include "framework/C_Print_Form5.h"
#include "framework/U_RelatorioExportar.h"
#include "shell/Biblioteca.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/tests/TestApp.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <vector>

namespace {

using namespace vcl;

// LibExit frees the application's forms last created first: each case sets up forms whose destroy
// handlers free another of them before LibExit comes to it.
struct Case {
  // Label for the case; SCOPED_TRACE attaches it to every failure reported while the case runs.
  const char *what;
  // Builds the case's forms and returns QPointers to them. Each pointer must be non-null on return
  // and null once LibExit has run.
  std::vector<QPointer<QObject>> (*make)();
};

// The three cases run in order against the same application, each between its own start of the
// library and its own LibExit.
const Case kCases[] = {
    {"the export dialog releases its exporter, made after it",
     [] {
       Application().createForm(F_RelatorioExportar);
       QObject *exporter = F_RelatorioExportar->F_Print_Form5;
       std::vector<QPointer<QObject>> made{F_RelatorioExportar, exporter};
       // Clears the global so that only the QPointers in made still follow the dialog and its
       // exporter.
       F_RelatorioExportar = nullptr;
       return made;
     }},
    {"a form frees one made before it",
     [] {
       auto *first = create<TForm>(&Application());
       auto *second = create<TForm>(&Application());
       // The handler holds a QPointer, so it skips Free when first is already destroyed by the
       // time second is.
       QPointer<TForm> watched = first;
       second->OnDestroy = [watched](TObject *) {
         if (watched) Free(watched.data());
       };
       return std::vector<QPointer<QObject>>{first, second};
     }},
    {"a form releases one made after it, which frees one made before both",
     [] {
       auto *first = create<TForm>(&Application());
       auto *dialog = create<TForm>(&Application());
       auto *helper = create<TForm>(&Application());
       QPointer<TForm> watchedHelper = helper, watchedFirst = first;
       // The chain runs dialog's handler, which calls Release on helper; helper's handler then
       // frees first, which was created before both.
       dialog->OnDestroy = [watchedHelper](TObject *) {
         if (watchedHelper) watchedHelper->Release();
       };
       helper->OnDestroy = [watchedFirst](TObject *) {
         if (watchedFirst) Free(watchedFirst.data());
       };
       return std::vector<QPointer<QObject>>{first, dialog, helper};
     }},
};

TEST(LibExit, FreesOnlyWhatIsStillThere) {
  vcltest::app();
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.what);
    // The library is started anew for each case because the previous case's LibExit ended it;
    // ASSERT stops the test if starting fails.
    biblioteca::IniciaBiblioteca();
    ASSERT_TRUE(biblioteca::BibliotecaIniciada());
    const std::vector<QPointer<QObject>> made = c.make();
    // Every form must exist before LibExit, or the null checks after it would prove nothing.
    for (const auto &p : made) ASSERT_FALSE(p.isNull());
    biblioteca::LibExit();
    EXPECT_FALSE(biblioteca::BibliotecaIniciada());
    for (const auto &p : made) EXPECT_TRUE(p.isNull()) << "a form outlived LibExit";
    // Besides the tracked forms, nothing at all may remain among the application's components.
    EXPECT_TRUE(Application().components().empty());
    EXPECT_EQ(biblioteca::EstadoBiblioteca(), "not-started");
  }
}

} // namespace
