// Forms: modal and modeless show, close actions, events, window flags, the host's event loop.
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Vcl.h"
#include "platform/vcl/tests/TestApp.h"

#include <gtest/gtest.h>

#include <QTimer>

using namespace vcl;

namespace {

// Writes each lifecycle event to a log owned by the caller. OnClose answers with closeAction, so a
// test sets closeAction before a close to make that close hide, refuse or free the form.
class LoggedForm : public TForm {
public:
  explicit LoggedForm(QObject *owner, std::vector<std::string> *log) : TForm(owner), log_(log) {
    setName("F_Teste");
    setCaption("Relatorio");
    setClientSize(481, 199);
    setBorderStyle(bsSingle);
    setPosition(poScreenCenter);
    OnCreate = [this](TObject *) { log_->push_back("create"); };
    OnShow = [this](TObject *) { log_->push_back("show"); };
    OnHide = [this](TObject *) { log_->push_back("hide"); };
    OnDestroy = [this](TObject *) { log_->push_back("destroy"); };
    OnClose = [this](TObject *, TCloseAction &a) {
      log_->push_back("close");
      a = closeAction;
    };
  }
  TCloseAction closeAction = caHide;

private:
  // Not owned: the vector must outlive the form, because Free still pushes "destroy" through it.
  std::vector<std::string> *log_;
};

// Installs a modal hook for one scope and puts the previous hook back on destruction. Scopes
// therefore nest: hook2 below replaces hook, is destroyed first, and restores it.
struct ModalHookScope {
  explicit ModalHookScope(ModalHook h) : old(setModalHook(std::move(h))) {}
  ~ModalHookScope() { setModalHook(std::move(old)); }
  ModalHook old;
};

TEST(Form, ShowModalRunsALocalLoopUntilAResultIsSet) {
  vcltest::app();
  std::vector<std::string> log;
  auto *f = create<LoggedForm>(&Application(), &log);
  EXPECT_EQ(f->objectName(), "F_Teste");
  EXPECT_EQ(f->windowTitle(), "Relatorio");
  bool wasModal = false;
  // The hook runs once the form is up inside ShowModal. Setting a modal result from here is what
  // ends the local loop.
  ModalHookScope hook([&](TForm &form) {
    wasModal = form.isVisible() && form.Modal() && QApplication::activeModalWidget() == &form;
    form.setModalResult(mrOk);
  });
  EXPECT_EQ(f->ShowModal(), mrOk);
  EXPECT_TRUE(wasModal);
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(f->size(), QSize(481, 199));
  // A close that refuses (caNone) keeps the modal loop going.
  int rounds = 0;
  f->closeAction = caNone;
  // Trace: mrCancel asks for a close, and caNone refuses it, so the loop keeps running. The timer
  // then fires inside that loop (rounds becomes 1), switches to caHide and closes, and ShowModal
  // returns mrCancel.
  ModalHookScope hook2([&](TForm &form) {
    form.setModalResult(mrCancel);
    QTimer::singleShot(0, &form, [&] {
      ++rounds;
      EXPECT_TRUE(form.isVisible());
      static_cast<LoggedForm &>(form).closeAction = caHide;
      form.Close();
    });
  });
  EXPECT_EQ(f->ShowModal(), mrCancel);
  EXPECT_EQ(rounds, 1);
  Free(f);
  // The first modal run logs show, close, hide. The second logs show, close (refused), close,
  // hide. Free adds destroy.
  EXPECT_EQ(log, (std::vector<std::string>{"create", "show", "close", "hide", "show", "close", "close", "hide",
                                           "destroy"}));
}

TEST(Form, ModalCloseWithFreeActionReleasesTheForm) {
  vcltest::app();
  std::vector<std::string> log;
  // The QPointer turns null once the form is deleted, so the test can see that caFree defers the
  // deletion.
  QPointer<LoggedForm> f = create<LoggedForm>(&Application(), &log);
  f->closeAction = caFree;
  ModalHookScope hook([](TForm &form) { form.Close(); });
  // A close with no result set ends the loop with mrCancel. The form still exists until pending
  // events are pumped.
  EXPECT_EQ(f->ShowModal(), mrCancel);
  ASSERT_TRUE(f);
  vcltest::pump();
  EXPECT_FALSE(f);
  EXPECT_EQ(log.back(), "destroy");
}

TEST(Form, ShowModalOfAVisibleFormFails) {
  vcltest::app();
  std::vector<std::string> log;
  auto *f = create<LoggedForm>(&Application(), &log);
  f->Show();
  EXPECT_THROW(f->ShowModal(), rtl::Exception);
  Free(f);
}

TEST(Form, ModelessCloseHidesAndNeverEndsTheHostLoop) {
  auto &app = vcltest::app();
  // Quitting on the last closed window is on, yet hiding the only form must not end exec. Only
  // exit(42) at 60 ms does, which is why exec must return 42.
  ASSERT_TRUE(app.quitOnLastWindowClosed());
  std::vector<std::string> log;
  auto *f = create<LoggedForm>(&Application(), &log);
  QTimer::singleShot(0, [&] { f->Show(); });
  // QWidget::close goes through OnClose just as Close does, so the log gains close and hide.
  QTimer::singleShot(20, [&] { f->close(); }); // as the window manager's close button does
  QTimer::singleShot(60, [&] { app.exit(42); });
  EXPECT_EQ(app.exec(), 42);
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(log, (std::vector<std::string>{"create", "show", "close", "hide"}));
  // caNone keeps it open; caFree frees it.
  f->Show();
  f->closeAction = caNone;
  f->Close();
  EXPECT_TRUE(f->isVisible());
  QPointer<LoggedForm> p = f;
  f->closeAction = caFree;
  f->Close();
  vcltest::pump();
  EXPECT_FALSE(p);
}

TEST(Form, ExceptionsInEventsGoToTheApplication) {
  vcltest::app();
  std::vector<std::string> errors;
  // Reset to nullptr afterwards so the collector, which captures a local vector, does not outlive
  // this test.
  Application().setOnException([&](TObject *, const std::exception &e) { errors.push_back(e.what()); });
  auto *f = create<TForm>(&Application());
  f->OnShow = [](TObject *) { throw rtl::Exception("no show"); };
  f->OnClose = [](TObject *, TCloseAction &) { throw rtl::Exception("no close"); };
  f->Show();
  // OnClose throws, so the close is abandoned and the exception reaches the handler instead of the
  // caller.
  f->close();
  Application().setOnException(nullptr);
  EXPECT_EQ(errors, (std::vector<std::string>{"no show", "no close"}));
  // The failed close left the form open.
  EXPECT_TRUE(f->isVisible());
  Free(f);
}

TEST(Form, CentredOnTheScreenAndBorderStyles) {
  vcltest::app();
  auto *f = create<TForm>(&Application());
  f->setClientSize(200, 100);
  f->setPosition(poScreenCenter);
  f->setBorderStyle(bsNone);
  // bsNone gives a frameless window. The equal minimum and maximum sizes checked below mean the
  // form cannot be resized.
  EXPECT_TRUE(f->windowFlags() & Qt::FramelessWindowHint);
  f->Show();
  const QRect screen = f->screen()->availableGeometry();
  // A tolerance of 2 pixels absorbs rounding when the free space around the form is odd.
  EXPECT_NEAR(f->geometry().center().x(), screen.center().x(), 2);
  EXPECT_NEAR(f->geometry().center().y(), screen.center().y(), 2);
  EXPECT_EQ(f->minimumSize(), f->maximumSize());
  Free(f);
}

TEST(Form, ReleaseInsideItsOwnHandlerIsSafe) {
  vcltest::app();
  std::vector<std::string> log;
  QPointer<LoggedForm> f = create<LoggedForm>(&Application(), &log);
  auto *b = new TSpeedButton(f, "B_Sair");
  b->OnClick = [&](TObject *) {
    // Release only schedules deletion: the handler goes on to log "after release", and the form
    // survives until events are pumped.
    f->Release();
    log.push_back("after release");
  };
  f->Show();
  b->click();
  ASSERT_TRUE(f);
  vcltest::pump();
  EXPECT_FALSE(f);
  EXPECT_EQ(log.back(), "destroy");
}

} // namespace
