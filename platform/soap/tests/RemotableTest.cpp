// The remotable base class and the per-thread data context.
#include "platform/soap/Remotable.h"
#include "platform/soap/XSDecimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>

namespace {

using soap::TDataContext;
using soap::TXSDecimal;

// Records the order in which listed objects leave the context.
class RecordingContext : public TDataContext {
public:
  std::vector<std::uintptr_t> removed; // addresses: the objects are gone when looked at

protected:
  void RemoveObjectToDestroy(soap::TRemotable *object) override {
    removed.push_back(reinterpret_cast<std::uintptr_t>(object));
    TDataContext::RemoveObjectToDestroy(object);
  }
};

TEST(DataContext, ListsObjectsCreatedWhileActiveUntilTheyAreFreed) {
  auto before = std::make_unique<TXSDecimal>();
  EXPECT_EQ(before->dataContext(), nullptr);
  {
    RecordingContext ctx;
    EXPECT_EQ(TDataContext::Active(), &ctx);
    auto a = std::make_unique<TXSDecimal>();
    auto b = std::make_unique<TXSDecimal>();
    EXPECT_EQ(ctx.objectsToDestroy(), (std::vector<soap::TRemotable *>{a.get(), b.get()}));
    EXPECT_EQ(a->dataContext(), &ctx);
    const auto pa = reinterpret_cast<std::uintptr_t>(a.get());
    a.reset();
    EXPECT_EQ(ctx.removed, (std::vector<std::uintptr_t>{pa}));
    EXPECT_EQ(ctx.objectsToDestroy(), (std::vector<soap::TRemotable *>{b.get()}));
    before.reset(); // made outside any context: nothing to remove
    EXPECT_EQ(ctx.removed.size(), 1u);
    b.reset();
    EXPECT_TRUE(ctx.objectsToDestroy().empty());
  }
  EXPECT_EQ(TDataContext::Active(), nullptr);
}

TEST(DataContext, ObjectLeavesTheContextItWasListedInEvenUnderAnother) {
  RecordingContext outer;
  auto a = std::make_unique<TXSDecimal>();
  {
    RecordingContext inner;
    EXPECT_EQ(TDataContext::Active(), &inner);
    auto b = std::make_unique<TXSDecimal>();
    a.reset(); // freed while inner is active: leaves outer's list, not inner's
    EXPECT_EQ(outer.removed.size(), 1u);
    EXPECT_TRUE(outer.objectsToDestroy().empty());
    EXPECT_TRUE(inner.removed.empty());
    EXPECT_EQ(inner.objectsToDestroy().size(), 1u);
  }
  EXPECT_EQ(TDataContext::Active(), &outer);
}

TEST(DataContext, ObjectOutlivingItsContextIsForgottenNotFreed) {
  std::unique_ptr<TXSDecimal> survivor;
  {
    TDataContext ctx;
    survivor = std::make_unique<TXSDecimal>("1.25");
  }
  EXPECT_EQ(survivor->dataContext(), nullptr);
  EXPECT_EQ(survivor->text(), "1.25");
  survivor.reset(); // touches no freed context
}

TEST(DataContext, IsPerThread) {
  TDataContext ctx;
  soap::TDataContext *seen = &ctx;
  std::thread([&] { seen = TDataContext::Active(); }).join();
  EXPECT_EQ(seen, nullptr);
}

} // namespace
