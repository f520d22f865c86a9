// Exception routing of the application object, the slot wrapper and component ownership.
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/tests/TestApp.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vcl;

namespace {

// Clears the handler when the scope ends, so later tests get the default routing to an error box.
struct HandlerScope {
  explicit HandlerScope(TExceptionEvent h) { Application().setOnException(std::move(h)); }
  ~HandlerScope() { Application().setOnException(nullptr); }
};

TEST(Application, RoutesExceptionsToTheHandlerAndDropsTheSilentAbort) {
  vcltest::app();
  std::vector<std::string> seen;
  QObject sender;
  TObject *gotSender = nullptr;
  // The handler receives the sender given to guarded and the caught exception.
  HandlerScope scope([&](TObject *s, const std::exception &e) {
    gotSender = s;
    seen.push_back(e.what());
  });
  guarded(&sender, [] { throw rtl::Exception("falha no servidor"); });
  // The silent abort is dropped without calling the handler, so it adds nothing to seen.
  guarded(&sender, [] { rtl::Abort(); });
  guarded(&sender, [] { throw std::runtime_error("std"); });
  // A thrown value that is not a std::exception reaches the handler with the text "Unknown
  // exception".
  guarded(&sender, [] { throw 42; });
  // A body that throws nothing calls no handler, so seen ends with exactly three entries.
  guarded(&sender, [] {});
  EXPECT_EQ(seen, (std::vector<std::string>{"falha no servidor", "std", "Unknown exception"}));
  EXPECT_EQ(gotSender, &sender);
}

TEST(Application, WithoutHandlerAnErrorBoxShowsTheMessage) {
  vcltest::app();
  // The recorder captures message boxes instead of showing them, so the test never blocks.
  MessageRecorder boxes;
  guarded(nullptr, [] { throw rtl::Exception("Tabela inexistente"); });
  guarded(nullptr, [] { rtl::Abort(); });
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().type, mtError);
  EXPECT_EQ(boxes.last().text, "Tabela inexistente");
  // An error box with a single OK button, and nothing for the silent abort.
  EXPECT_EQ(boxes.last().buttons, std::vector<TMsgDlgBtn>{mbOK});
}

TEST(Application, AFailingHandlerStillShowsAMessageAndNothingEscapes) {
  vcltest::app();
  MessageRecorder boxes;
  // A handler that throws has its own exception's message shown instead of the original, and
  // guarded lets nothing escape.
  HandlerScope scope([](TObject *, const std::exception &) { throw rtl::Exception("conexão perdida"); });
  EXPECT_NO_THROW(guarded(nullptr, [] { throw rtl::Exception("original"); }));
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "conexão perdida");
  // A handler that ends with the silent abort shows nothing.
  Application().setOnException([](TObject *, const std::exception &) { rtl::Abort(); });
  guarded(nullptr, [] { throw rtl::Exception("x"); });
  EXPECT_EQ(boxes.count(), 1u);
}

TEST(Application, FireSkipsEmptyEventsAndPassesTheSender) {
  vcltest::app();
  QObject s;
  TObject *got = nullptr;
  // An empty event is skipped rather than called.
  fire(TNotifyEvent{}, &s);
  fire([&](TObject *o) { got = o; }, &s);
  EXPECT_EQ(got, &s);
}

class Tracked : public TForm {
public:
  // The name is set here, before OnCreate runs, so the log entries carry it.
  Tracked(QObject *owner, std::string name, std::vector<std::string> *log) : TForm(owner), log_(log) {
    setName(name);
    OnCreate = [this](TObject *) { log_->push_back("create " + Name()); };
    OnDestroy = [this](TObject *) { log_->push_back("destroy " + Name()); };
  }

private:
  // Not owned: it points to the test's log, which outlives every form.
  std::vector<std::string> *log_;
};

TEST(Application, OwnsFormsAndFreesThemLastFirstOrOneByOne) {
  vcltest::app();
  std::vector<std::string> log;
  Tracked *a = nullptr, *b = nullptr, *c = nullptr;
  // createForm fills the pointer and makes the application the owner; the list keeps creation
  // order.
  Application().createForm(a, "A", &log);
  Application().createForm(b, "B", &log);
  Application().createForm(c, "C", &log);
  EXPECT_EQ(Application().components(), (std::vector<QObject *>{a, b, c}));
  EXPECT_EQ(ownerOf(a), &Application());
  // A form owned by a form is freed with it, before it.
  auto *child = create<Tracked>(b, "B1", &log);
  EXPECT_EQ(child->parentWidget(), b);
  EXPECT_TRUE(child->isWindow());
  FreeAndNil(a);
  EXPECT_EQ(a, nullptr);
  Application().freeComponents();
  EXPECT_TRUE(Application().components().empty());
  // A is freed alone first; freeComponents then frees the rest newest first, C before B, and B's
  // OnDestroy is logged before B1's.
  EXPECT_EQ(log, (std::vector<std::string>{"create A", "create B", "create C", "create B1", "destroy A", "destroy C",
                                           "destroy B", "destroy B1"}));
}

TEST(Application, HandleFlagIsSetOnRequest) {
  // A local application, separate from Application(), which has no handle until CreateHandle is
  // called.
  TApplication app;
  EXPECT_FALSE(app.HandleAllocated());
  app.CreateHandle();
  EXPECT_TRUE(app.HandleAllocated());
}

} // namespace
