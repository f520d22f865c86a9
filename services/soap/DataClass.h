// Expansion of a binding unit's declarative type lists into real data classes, element classes,
// arrays, enumerations and string aliases, and into the descriptions the registries read.
//
// A unit writes one list of its types, each entry taking two arguments:
//
//   #define WS_X_TYPES(ENUM, ALIAS, ARRAY, CLASS, ELEMENT)
//     ENUM(TipoX, TipoX_VALUES)          enumeration; #define TipoX_VALUES(V) V(Primeiro) V(Segundo)
//     ALIAS(Resultado, xs_string)        a named XML type over a scalar
//     ARRAY(ArrayOfItem, Item)           dynamic array of a class (owned items) or of a scalar
//     CLASS(Item, Item_MEMBERS)          type class; #define Item_MEMBERS(M) M(Nome, xs_string, optional) ...
//     ELEMENT(ItemElement, Item)         element class: derives from the type class, declares nothing
//
// A member is M(Name, Type, Presence): Type is a scalar (xs_string, xs_WideString, xs_int, xs_long,
// xs_short, xs_unsignedByte, xs_double, xs_boolean, xs_decimal, xs_dateTime, xs_anyType), an XML
// document held by reference (xml_document, presence "reference") or a type of the unit; Presence is
// one of the words below. Member order is declaration order, which is wire order.
//
// In the unit's header, inside its namespace and with SOAP_UNIT defined as that namespace's name:
//   SOAP_DECLARE_TYPES(WS_X_TYPES)
// and in its source, in the same namespace:
//   SOAP_DEFINE_TYPES(WS_X_TYPES)
// A large unit may write its list as several parts joined into one (#define WS_X_TYPES(...) WS_X_PART1(...)
// WS_X_PART2(...)), declare the joined list in its header and define each part in a source of its own,
// so that its classes compile in parallel.
//
// For a member Prop an optional member has the fields FProp and FProp_Specified, the reader Prop(),
// the setter SetProp() (stores and marks present; for objects and arrays it returns what it replaced;
// it refuses the object itself, or an array holding it, with soap::EOwnershipError and changes nothing)
// and the stored predicate Prop_Specified(). Any other member has only FProp, read by Prop() and written
// directly by SetProp(). A type class's destructor frees its owned members in the fixed order: the items
// of every object array in declaration order (each slot set to nil before its item is freed, then the
// array cleared), then every held object in declaration order, then TRemotable's destructor.
#pragma once

#include "services/soap/MemberTraits.h"

// Presence words, as the member tables name the flag combinations.
#define SOAP_PRESENCE_always 0
#define SOAP_PRESENCE_none 0
#define SOAP_PRESENCE_optional 1
#define SOAP_PRESENCE_nillable 4
#define SOAP_PRESENCE_optional_nillable 5
#define SOAP_PRESENCE_unqualified 8
#define SOAP_PRESENCE_optional_unqualified 9
#define SOAP_PRESENCE_optional_unbounded_nillable_unqualified 15
#define SOAP_PRESENCE_reference 128

// Which accessor template a presence word selects: OPT has a presence field, REQ is always written.
#define SOAP_PKIND_always REQ
#define SOAP_PKIND_optional OPT
#define SOAP_PKIND_nillable REQ
#define SOAP_PKIND_optional_nillable OPT
#define SOAP_PKIND_optional_unqualified OPT
#define SOAP_PKIND_optional_unbounded_nillable_unqualified OPT
#define SOAP_PKIND_reference REQ

#define SOAP_CAT(a, b) SOAP_CAT_I(a, b)
#define SOAP_CAT_I(a, b) a##b
#define SOAP_NONE(a, b)

// Inside a class a member function may carry the name of a type (a member TipoContainer of type
// TipoContainer): member declarations therefore name the unit's types fully qualified.
#define SOAP_T(t) ::SOAP_UNIT::t

// ---- members: accessors and fields (in the class); tables, field views and releases (in the source)

#define SOAP_ACCESSORS(n, t, p) SOAP_CAT(SOAP_ACCESSORS_, SOAP_PKIND_##p)(n, t)
#define SOAP_ACCESSORS_OPT(n, t)                                                                                  \
  ::binding::Get<SOAP_T(t)> n() const { return ::binding::Slot<SOAP_T(t)>::read(F##n); }                       \
  ::binding::Ret<SOAP_T(t)> Set##n(::binding::SetterArg<SOAP_T(t)> value) {                                     \
    ::binding::Slot<SOAP_T(t)>::refuseSelf(value, this, #n);                                                    \
    F##n##_Specified = true;                                                                                      \
    return ::binding::Slot<SOAP_T(t)>::set(F##n, std::move(value));                                             \
  }                                                                                                               \
  bool n##_Specified() const { return F##n##_Specified; }
#define SOAP_ACCESSORS_REQ(n, t)                                                                                  \
  ::binding::Get<SOAP_T(t)> n() const { return ::binding::Slot<SOAP_T(t)>::read(F##n); }                       \
  ::binding::Ret<SOAP_T(t)> Set##n(::binding::SetterArg<SOAP_T(t)> value) {                                     \
    ::binding::Slot<SOAP_T(t)>::refuseSelf(value, this, #n);                                                    \
    return ::binding::Slot<SOAP_T(t)>::set(F##n, std::move(value));                                             \
  }

#define SOAP_FIELDS(n, t, p) SOAP_CAT(SOAP_FIELDS_, SOAP_PKIND_##p)(n, t)
#define SOAP_FIELDS_OPT(n, t)                                                                                     \
  ::binding::Storage<SOAP_T(t)> F##n{};                                                                          \
  bool F##n##_Specified = false;
#define SOAP_FIELDS_REQ(n, t) ::binding::Storage<SOAP_T(t)> F##n{};

#define SOAP_MEMBER_INFO(n, t, p) {#n, ::binding::TypeOf<SOAP_T(t)>(), SOAP_PRESENCE_##p, ::binding::Slot<SOAP_T(t)>::held},

#define SOAP_FIELD_REF(n, t, p) SOAP_CAT(SOAP_FIELD_REF_, SOAP_PKIND_##p)(n, t)
#define SOAP_FIELD_REF_OPT(n, t) *out++ = {&self.F##n, &self.F##n##_Specified};
#define SOAP_FIELD_REF_REQ(n, t) *out++ = {&self.F##n, nullptr};

#define SOAP_RELEASE_ARRAY(n, t, p) ::binding::Slot<SOAP_T(t)>::releaseArray(F##n);
#define SOAP_RELEASE_OBJECT(n, t, p) ::binding::Slot<SOAP_T(t)>::releaseObject(F##n);
#define SOAP_OWNS(n, t, p) || ::binding::Slot<SOAP_T(t)>::owns

// ---- declarations, in the order that lets any member name any type of the unit

#define SOAP_ENUM_VALUE(v) v,
#define SOAP_ENUM_NAME(v) #v,

#define SOAP_ENUM_DECLARE(Name, VALUES)                                                                           \
  enum class Name : int32_t { VALUES(SOAP_ENUM_VALUE) };                                                         \
  extern const ::soap::EnumInfo Name##_SoapInfo;                                                                 \
  constexpr const ::soap::EnumInfo *SoapEnumInfo(Name) { return &Name##_SoapInfo; }                              \
  constexpr ::binding::Category SoapCategoryOf(const Name *) { return ::binding::Category::Enumeration; }

#define SOAP_ALIAS_DECLARE(Name, Base)                                                                            \
  struct Name {                                                                                                   \
    using AliasBase = SOAP_T(Base);                                                                               \
    static const ::soap::AliasInfo SoapInfo;                                                                      \
  };                                                                                                              \
  constexpr ::binding::Category SoapCategoryOf(const Name *) { return ::binding::Category::Alias; }

#define SOAP_CLASS_FORWARD(Name, Other)                                                                           \
  class Name;                                                                                                     \
  constexpr ::binding::Category SoapCategoryOf(const Name *) { return ::binding::Category::Class; }

// A setter hands back the array it replaced, with the items it owns: the type is nodiscard for that.
#define SOAP_ARRAY_DECLARE(Name, Item)                                                                            \
  struct [[nodiscard]] Name : ::binding::ArrayOf<SOAP_T(Item)> {                                                                \
    using Base = ::binding::ArrayOf<SOAP_T(Item)>;                                                                \
    using Base::Base;                                                                                             \
    static const ::soap::ArrayInfo SoapInfo;                                                                      \
  };                                                                                                              \
  constexpr ::binding::Category SoapCategoryOf(const Name *) { return ::binding::Category::Array; }

#define SOAP_CLASS_DECLARE(Name, MEMBERS)                                                                         \
  class Name : public ::soap::TRemotable {                                                                        \
  public:                                                                                                         \
    /* not inlined: the factory and the element class would each repeat every member's initialization */        \
    [[gnu::noinline]] Name();                                                                                     \
    ~Name() override;                                                                                             \
    static const ::soap::ClassInfo SoapInfo;                                                                      \
    const ::soap::ClassInfo &classInfo() const override;                                                          \
    MEMBERS(SOAP_ACCESSORS)                                                                                       \
  private:                                                                                                        \
    static const ::soap::MemberInfo SoapMembers_[];                                                               \
    static void SoapFields_(const ::soap::TRemotable &, ::soap::MemberRef *);                                     \
    MEMBERS(SOAP_FIELDS)                                                                                          \
  };

#define SOAP_ELEMENT_DECLARE(Name, Type)                                                                          \
  class Name : public SOAP_T(Type) {                                                                              \
  public:                                                                                                         \
    static const ::soap::ClassInfo SoapInfo;                                                                      \
    const ::soap::ClassInfo &classInfo() const override;                                                          \
  };

#define SOAP_DECLARE_TYPES(LIST)                                                                                  \
  using namespace ::binding::xs;                                                                                  \
  LIST(SOAP_ENUM_DECLARE, SOAP_NONE, SOAP_NONE, SOAP_NONE, SOAP_NONE)                                            \
  LIST(SOAP_NONE, SOAP_ALIAS_DECLARE, SOAP_NONE, SOAP_CLASS_FORWARD, SOAP_CLASS_FORWARD)                         \
  LIST(SOAP_NONE, SOAP_NONE, SOAP_ARRAY_DECLARE, SOAP_NONE, SOAP_NONE)                                           \
  LIST(SOAP_NONE, SOAP_NONE, SOAP_NONE, SOAP_CLASS_DECLARE, SOAP_NONE)                                           \
  LIST(SOAP_NONE, SOAP_NONE, SOAP_NONE, SOAP_NONE, SOAP_ELEMENT_DECLARE)

// ---- definitions

#define SOAP_ENUM_DEFINE(Name, VALUES)                                                                            \
  static constinit const std::string_view Name##_SoapValues_[] = {VALUES(SOAP_ENUM_NAME)};                       \
  constinit const ::soap::EnumInfo Name##_SoapInfo{{::soap::TypeKind::Enumeration, #Name}, Name##_SoapValues_};

#define SOAP_ALIAS_DEFINE(Name, Base)                                                                             \
  constinit const ::soap::AliasInfo Name::SoapInfo{{::soap::TypeKind::Alias, #Name},                             \
                                                   ::binding::TypeOf<SOAP_T(Base)>()};

#define SOAP_ARRAY_DEFINE(Name, Item)                                                                             \
  constinit const ::soap::ArrayInfo Name::SoapInfo{{::soap::TypeKind::Array, #Name},                             \
                                                   ::binding::TypeOf<SOAP_T(Item)>(),                             \
                                                   &::binding::ArrayOps<Name>::length,                            \
                                                   ::binding::ArrayOps<Name>::objectAt};

#define SOAP_CLASS_DEFINE(Name, MEMBERS)                                                                          \
  Name::Name() = default;                                                                                         \
  Name::~Name() {                                                                                                 \
    MEMBERS(SOAP_RELEASE_ARRAY)                                                                                   \
    MEMBERS(SOAP_RELEASE_OBJECT)                                                                                  \
  }                                                                                                               \
  constinit const ::soap::MemberInfo Name::SoapMembers_[] = {MEMBERS(SOAP_MEMBER_INFO){}};                        \
  void Name::SoapFields_([[maybe_unused]] const ::soap::TRemotable &o, [[maybe_unused]] ::soap::MemberRef *out) { \
    [[maybe_unused]] const Name &self = static_cast<const Name &>(o);                                             \
    MEMBERS(SOAP_FIELD_REF)                                                                                       \
  }                                                                                                               \
  constinit const ::soap::ClassInfo Name::SoapInfo{{::soap::TypeKind::Class, #Name},                             \
                                                   nullptr,                                                       \
                                                   ::binding::Listed(SoapMembers_),                               \
                                                   &::binding::Create<Name>,                                      \
                                                   &Name::SoapFields_,                                            \
                                                   false MEMBERS(SOAP_OWNS)};                                     \
  const ::soap::ClassInfo &Name::classInfo() const { return SoapInfo; }

#define SOAP_ELEMENT_DEFINE(Name, Type)                                                                           \
  constinit const ::soap::ClassInfo Name::SoapInfo{                                                               \
      {::soap::TypeKind::Class, #Name}, &SOAP_T(Type)::SoapInfo, {}, &::binding::Create<Name>, nullptr, false};   \
  const ::soap::ClassInfo &Name::classInfo() const { return SoapInfo; }

#define SOAP_DEFINE_TYPES(LIST)                                                                                   \
  LIST(SOAP_ENUM_DEFINE, SOAP_ALIAS_DEFINE, SOAP_ARRAY_DEFINE, SOAP_CLASS_DEFINE, SOAP_ELEMENT_DEFINE)
