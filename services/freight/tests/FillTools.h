// Test tools for data contracts: a data context that records what is created and freed, and values of every
// member type to fill contracts with. A test unit declares Fill(Type &, int depth) for each class it fills.
#pragma once

#include "platform/rtl/Variant.h"
#include "platform/soap/Remotable.h"
#include "services/soap/MemberTraits.h"

#include <string>
#include <type_traits>
#include <vector>

namespace contract_test {

// Records the objects created and freed while it is active.
class Tracker : public soap::TDataContext {
public:
  std::vector<const soap::TRemotable *> freed;
  std::size_t created = 0;

protected:
  void AddObjectToDestroy(soap::TRemotable *object) override {
    ++created;
    TDataContext::AddObjectToDestroy(object);
  }
  void RemoveObjectToDestroy(soap::TRemotable *object) override {
    freed.push_back(object);
    TDataContext::RemoveObjectToDestroy(object);
  }
};

template <class T> struct IsObjectArray : std::false_type {};
template <class I> struct IsObjectArray<binding::ObjectArray<I>> : std::true_type {};

template <class V> V Make(int depth);

template <class Ptr> Ptr MakeObject(int depth) {
  using T = typename Ptr::element_type;
  if constexpr (std::is_same_v<T, soap::TXSDecimal>)
    return Ptr(new T("12.50"));
  else if constexpr (std::is_same_v<T, soap::TXSDateTime>)
    return Ptr(new T("2024-03-01T10:00:00Z"));
  else {
    Ptr p(new T);
    if (depth > 0)
      Fill(*p, depth - 1);
    return p;
  }
}

template <class V> [[gnu::noinline]] V Make(int depth) {
  if constexpr (std::is_same_v<V, std::string>)
    return "x";
  else if constexpr (std::is_same_v<V, rtl::Variant>)
    return rtl::Variant(int32_t{1});
  else if constexpr (std::is_enum_v<V>)
    return static_cast<V>(1);
  else if constexpr (std::is_arithmetic_v<V>)
    return static_cast<V>(1);
  else if constexpr (requires { typename V::element_type; })
    return MakeObject<V>(depth);
  else if constexpr (IsObjectArray<typename V::Base>::value) {
    V array;
    using Item = typename V::value_type;
    array.push_back(MakeObject<Item>(depth));
    array.push_back(nullptr); // a nil slot is cleared without freeing anything
    array.push_back(MakeObject<Item>(0));
    return array;
  } else {
    V array;
    array.push_back(Make<typename V::value_type>(depth));
    array.push_back(Make<typename V::value_type>(depth));
    return array;
  }
}

// Takes what a setter hands back (nothing, or the replaced value) so that filling a thousand members stays
// one call each.
struct Taken {};
template <class R> Taken operator,(R &&, Taken) { return {}; }

} // namespace contract_test
