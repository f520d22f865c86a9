// How a type named in a binding's declarative lists is held in a data class: its value field, its
// reader and setter types, whether the containing object owns it, and its description for the registries.
#pragma once

#include "platform/rtl/Variant.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/TypeInfo.h"
#include "platform/soap/XSBuiltins.h"
#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"
#include "platform/soap/XMLDocument.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace binding {

// What a name in a list stands for. Each declared type announces its category through an
// overload of SoapCategoryOf found by argument-dependent lookup, so that a class still only
// forward-declared can be held by a member.
enum class Category : uint8_t { Scalar, Class, Array, Enumeration, Alias, NoResult };

namespace xs {
struct ScalarTag {};
// XML Schema scalars as the lists name them.
struct xs_string : ScalarTag {};
struct xs_WideString : ScalarTag {};
struct xs_int : ScalarTag {};
struct xs_long : ScalarTag {};
struct xs_short : ScalarTag {};
struct xs_unsignedByte : ScalarTag {};
struct xs_double : ScalarTag {};
struct xs_boolean : ScalarTag {};
struct xs_decimal : ScalarTag {};
struct xs_dateTime : ScalarTag {};
struct xs_anyType : ScalarTag {};
struct xs_variant : ScalarTag {}; // the data-module packets: a variant like anyType
struct xml_document : ScalarTag {}; // an XML document of any content, held by reference
// The result of an operation that answers nothing.
struct no_result {};

constexpr Category SoapCategoryOf(const ScalarTag *) { return Category::Scalar; }
constexpr Category SoapCategoryOf(const no_result *) { return Category::NoResult; }
} // namespace xs

template <class T> constexpr Category CategoryOf = SoapCategoryOf(static_cast<const T *>(nullptr));

// Refuses an object given to a member of its own (it would own, and free, itself); throws
// soap::EOwnershipError naming the class and the member.
[[noreturn]] void RefuseSelfMember(const soap::TRemotable &owner, const char *member);

// Whether held is owner itself. Every data class derives from TRemotable alone, so one object has one
// address whatever class it is seen as; comparing addresses needs no complete type.
inline bool IsOwner(const void *held, const soap::TRemotable *owner) { return held == static_cast<const void *>(owner); }

// Plain values: copied in, read by value (texts by reference).
template <class S, class Get = S> struct ValueSlot {
  using storage = S;
  using get = Get;
  using arg = S;
  using setterArg = S;
  using ret = void;
  using in = std::conditional_t<std::is_scalar_v<S>, S, const S &>;
  static constexpr bool owns = false;
  static constexpr const soap::TRemotable *(*held)(const void *) = nullptr;
  static get read(const S &f) { return f; }
  static void refuseSelf(const S &, const soap::TRemotable *, const char *) {}
  static void set(S &f, S v) { f = std::move(v); }
  static void releaseArray(S &) {}
  static void releaseObject(S &) {}
};

// What a setter hands back: the object it replaced, now its caller's. Dropping it unseen would free an
// object the caller may still hold a pointer to, so a caller has to take it.
template <class T> struct [[nodiscard]] Replaced : std::unique_ptr<T> {
  using std::unique_ptr<T>::unique_ptr;
  Replaced(std::unique_ptr<T> &&object) noexcept : std::unique_ptr<T>(std::move(object)) {}
};

// An owned object: the setter hands the object it replaces back to its caller. It takes the object by
// reference, so that a refused object stays where it was.
template <class T> struct ObjectSlot {
  using storage = std::unique_ptr<T>;
  using get = T *;
  using arg = std::unique_ptr<T>;
  using setterArg = std::unique_ptr<T> &&;
  using ret = Replaced<T>;
  using in = T *; // a parameter passes the object; it stays its caller's
  static constexpr bool owns = true;
  static const soap::TRemotable *heldBy(const void *field) { return static_cast<const storage *>(field)->get(); }
  static constexpr const soap::TRemotable *(*held)(const void *) = &heldBy;
  static T *read(const storage &f) { return f.get(); }
  static void refuseSelf(const storage &v, const soap::TRemotable *owner, const char *member) {
    if (v && IsOwner(v.get(), owner))
      RefuseSelfMember(*owner, member);
  }
  static ret set(storage &f, storage v) { return std::exchange(f, std::move(v)); }
  static void releaseArray(storage &) {}
  static void releaseObject(storage &f) {
    std::unique_ptr<T> object = std::move(f); // the field is nil before the object is freed
    object.reset();
  }
};

template <class Tag> struct ScalarSlot;
template <> struct ScalarSlot<xs::xs_string> : ValueSlot<std::string, const std::string &> {
  static constexpr const soap::TypeInfo *info() { return &soap::xsd::String; }
};
template <> struct ScalarSlot<xs::xs_WideString> : ValueSlot<std::string, const std::string &> {
  static constexpr const soap::TypeInfo *info() { return &soap::xsd::WideString; }
};
template <> struct ScalarSlot<xs::xs_int> : ValueSlot<int32_t> {
  static constexpr const soap::TypeInfo *info() { return &soap::xsd::Int; }
};
template <> struct ScalarSlot<xs::xs_long> : ValueSlot<int64_t> {
  static constexpr const soap::TypeInfo *info() { return &soap::xsd::Long; }
};
template <> struct ScalarSlot<xs::xs_short> : ValueSlot<int16_t> {
  static constexpr const soap::TypeInfo *info() { return &soap::xsd::Short; }
};
template <> struct ScalarSlot<xs::xs_unsignedByte> : ValueSlot<uint8_t> {
  static constexpr const soap::TypeInfo *info() { return &soap::xsd::UnsignedByte; }
};
template <> struct ScalarSlot<xs::xs_double> : ValueSlot<double> {
  static constexpr const soap::TypeInfo *info() { return &soap::xsd::Double; }
};
template <> struct ScalarSlot<xs::xs_boolean> : ValueSlot<bool> {
  static constexpr const soap::TypeInfo *info() { return &soap::xsd::Boolean; }
};
template <> struct ScalarSlot<xs::xs_anyType> : ValueSlot<rtl::Variant, const rtl::Variant &> {
  static constexpr const soap::TypeInfo *info() { return &soap::xsd::Variant; }
};
template <> struct ScalarSlot<xs::xs_variant> : ScalarSlot<xs::xs_anyType> {};
// A document shared by reference: the setter stores one more reference and frees nothing; the
// holder's destructor drops its reference, and the document goes when no reference is left.
template <> struct ScalarSlot<xs::xml_document> {
  using storage = soap::IXMLDocument;
  using get = const soap::IXMLDocument &;
  using arg = soap::IXMLDocument;
  using setterArg = soap::IXMLDocument;
  using ret = void;
  using in = const soap::IXMLDocument &;
  static constexpr bool owns = true;
  static constexpr const soap::TRemotable *(*held)(const void *) = nullptr;
  static const storage &read(const storage &f) { return f; }
  static void refuseSelf(const storage &, const soap::TRemotable *, const char *) {} // not a data object
  static void set(storage &f, storage v) { f = std::move(v); }
  static void releaseArray(storage &) {}
  static void releaseObject(storage &f) {
    storage reference = std::move(f); // the field is empty before the reference goes
    reference.reset();
  }
  static constexpr const soap::TypeInfo *info() { return &soap::TXMLDocument::SoapInfo; }
};
template <> struct ScalarSlot<xs::xs_decimal> : ObjectSlot<soap::TXSDecimal> {
  static constexpr const soap::TypeInfo *info() { return &soap::TXSDecimal::SoapInfo; }
};
template <> struct ScalarSlot<xs::xs_dateTime> : ObjectSlot<soap::TXSDateTime> {
  static constexpr const soap::TypeInfo *info() { return &soap::TXSDateTime::SoapInfo; }
};

template <class T, Category C = CategoryOf<T>> struct Slot;

template <class T> struct Slot<T, Category::Scalar> : ScalarSlot<T> {
  using result = typename ScalarSlot<T>::storage;
};

template <class T> struct Slot<T, Category::Class> : ObjectSlot<T> {
  using result = std::unique_ptr<T>;
  static constexpr const soap::TypeInfo *info() { return &T::SoapInfo; }
};

template <class T> struct Slot<T, Category::Enumeration> : ValueSlot<T> {
  using result = T;
  static constexpr const soap::TypeInfo *info() { return SoapEnumInfo(T{}); }
};

template <class T> struct Slot<T, Category::Alias> : Slot<typename T::AliasBase> {
  static constexpr const soap::TypeInfo *info() { return &T::SoapInfo; }
};

template <class T> struct Slot<T, Category::NoResult> {
  using result = void;
  static constexpr const soap::TypeInfo *info() { return nullptr; }
};

// Arrays: dynamic arrays of owned objects or of scalar values.
template <class Item> struct ObjectArray : std::vector<std::unique_ptr<Item>> {
  using std::vector<std::unique_ptr<Item>>::vector;
  static constexpr bool kObjects = true;
};
template <class Item> struct ScalarArray : std::vector<typename Slot<Item>::storage> {
  using std::vector<typename Slot<Item>::storage>::vector;
  static constexpr bool kObjects = false;
};
template <class Item>
using ArrayOf = std::conditional_t<CategoryOf<Item> == Category::Class, ObjectArray<Item>, ScalarArray<Item>>;

// An array member: moved in, never shared with the caller; the setter hands the replaced array back.
// An array of objects is taken by reference, so that a refused array keeps its items where they were.
template <class A> struct Slot<A, Category::Array> {
  using storage = A;
  using get = const A &;
  using arg = A;
  using setterArg = std::conditional_t<A::kObjects, A &&, A>;
  using ret = A;
  using in = const A &;
  using result = A;
  static constexpr bool owns = A::kObjects;
  static constexpr const soap::TRemotable *(*held)(const void *) = nullptr;
  static constexpr const soap::TypeInfo *info() { return &A::SoapInfo; }
  static const A &read(const A &f) { return f; }
  static void refuseSelf(const A &v, const soap::TRemotable *owner, const char *member) {
    if constexpr (A::kObjects) {
      for (const auto &item : v)
        if (item && IsOwner(item.get(), owner))
          RefuseSelfMember(*owner, member);
    }
  }
  static A set(A &f, A v) { return std::exchange(f, std::move(v)); }
  static void releaseArray(A &f) {
    if constexpr (A::kObjects) {
      for (auto &slot : f) {
        auto item = std::move(slot); // the slot is nil before the item is freed
        item.reset();
      }
    }
    f.clear();
  }
  static void releaseObject(A &) {}
};

template <class A> struct ArrayOps {
  static std::size_t length(const void *a) { return static_cast<const A *>(a)->size(); }
  static const soap::TRemotable *item(const void *a, std::size_t i) {
    if constexpr (A::kObjects)
      return (*static_cast<const A *>(a))[i].get();
    else
      return nullptr;
  }
  static constexpr const soap::TRemotable *(*objectAt)(const void *, std::size_t) = A::kObjects ? &item : nullptr;
};

template <class T> using Storage = typename Slot<T>::storage;
template <class T> using Get = typename Slot<T>::get;
template <class T> using Arg = typename Slot<T>::arg;
template <class T> using SetterArg = typename Slot<T>::setterArg;
template <class T> using Ret = typename Slot<T>::ret;
template <class T> using Result = typename Slot<T>::result;
template <class T, soap::ParamMode M>
using Param = std::conditional_t<M == soap::ParamMode::In, typename Slot<T>::in, typename Slot<T>::storage &>;

template <class T> constexpr const soap::TypeInfo *TypeOf() { return Slot<T>::info(); }

// Not make_unique: converting a unique_ptr<T> for each of a thousand classes costs seconds of compilation.
template <class T> std::unique_ptr<soap::TRemotable> Create() { return std::unique_ptr<soap::TRemotable>(new T); }

// The tables end in an empty sentinel so that an empty list still makes a valid array.
template <class E, std::size_t N> constexpr std::span<const E> Listed(const E (&table)[N]) { return {table, N - 1}; }

} // namespace binding
