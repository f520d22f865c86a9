// Expansion of the freight platform's shared type lists into one binding's own classes, arrays and
// enumerations, and into that binding's type registrations.
//
// Every shared contract is written once, in the list file of its group (lists/*.def), as member lists
// keyed by namespace tag and XML name: FREIGHT_MEMBERS_Carga_Motorista(M) and FREIGHT_ITEMS_Carga_Motorista(I, C).
// A binding selects the types it uses, each under its own name, in one list:
//
//   #define WSX_FREIGHT(ENUM, ARRAY, CONTRACT)
//     ENUM(Enumeradores, UnidadeMedida, UnidadeMedida2)     tag, XML name, the binding's name of the type
//     ARRAY(Carga, ArrayOfMotorista, ArrayOfMotorista2)
//     CONTRACT(Carga, Motorista, Motorista6, Motorista3)    tag, XML name, type class, element class
//
// In the binding's header, inside its namespace and with SOAP_UNIT defined as for the frame:
//   FREIGHT_DECLARE_TYPES(WSX_FREIGHT)
// and in its source, in the same namespace:
//   FREIGHT_DEFINE_TYPES(WSX_FREIGHT)
// Each selected type also gets its key as an alias in the binding's namespace (Carga_Motorista names
// Motorista6), and the shared member lists name their member types through these aliases; a selection that
// leaves out a type that a selected contract holds does not compile. The binding's own types may follow in
// an ordinary SOAP_DECLARE_TYPES list and name shared types by their aliases; shared types never name them.
// Only the selected types are expanded, so a binding pays for what it declares and nothing else. The lists of
// what each of the four bindings declares, under its names, are ready in lists/Bindings.def
// (FREIGHT_TYPES_WSNFe and the like); freight::CheckRegistrations (BindingCheck.h) checks a unit's steps.
//
// Registrations: inside a unit's registration list (Registration.h), FREIGHT_TYPE_STEPS(WSX_FREIGHT) makes the
// steps of the selected types in list order: an enumeration or array with RegisterXSInfo, a contract's type
// class with RegisterXSClass directly followed by the item names of its array members in member order, then
// its element class; each under the namespace of its tag, with the XML name as ExtName where the binding's
// name differs. A binding whose order mixes shared and own types splits its selection into several lists.
#pragma once

#include "services/freight/lists/Catalogue.def"
#include "services/freight/lists/Enumerations.def"
#include "services/freight/lists/Envelopes.def"
#include "services/freight/lists/Carga.def"
#include "services/freight/lists/TransportDocument.def"
#include "services/freight/lists/TransportDocumentService.def"
#include "services/freight/lists/Fleet.def"
#include "services/freight/lists/People.def"
#include "services/freight/lists/Invoice.def"
#include "services/freight/lists/LoadService.def"
#include "services/freight/lists/FreightTaxManifest.def"
#include "services/freight/lists/Bindings.def"
#include "services/soap/DataClass.h"

#include <string_view>

namespace freight {
// ExtName of a registration: the XML name where the binding's name of the type differs from it.
constexpr std::string_view ExtName(std::string_view name, std::string_view xmlName) {
  return name == xmlName ? std::string_view{} : xmlName;
}
} // namespace freight

#define FREIGHT_NONE3(a, b, c)
#define FREIGHT_NONE4(a, b, c, d)

#define FREIGHT_ENUM_DECLARE(Tag, Xml, Name)                                                                      \
  SOAP_ENUM_DECLARE(Name, FREIGHT_VALUES_##Tag##_##Xml)                                                          \
  using Tag##_##Xml = Name;
#define FREIGHT_CLASS_FORWARD(Tag, Xml, Type, Element)                                                            \
  SOAP_CLASS_FORWARD(Type, ) SOAP_CLASS_FORWARD(Element, ) using Tag##_##Xml = Type;
#define FREIGHT_ARRAY_DECLARE(Tag, Xml, Name)                                                                     \
  SOAP_ARRAY_DECLARE(Name, FREIGHT_ITEM_##Tag##_##Xml)                                                           \
  using Tag##_##Xml = Name;
#define FREIGHT_CLASS_DECLARE(Tag, Xml, Type, Element) SOAP_CLASS_DECLARE(Type, FREIGHT_MEMBERS_##Tag##_##Xml)
#define FREIGHT_ELEMENT_DECLARE(Tag, Xml, Type, Element) SOAP_ELEMENT_DECLARE(Element, Type)

#define FREIGHT_DECLARE_TYPES(LIST)                                                                               \
  using namespace ::binding::xs;                                                                                  \
  LIST(FREIGHT_ENUM_DECLARE, FREIGHT_NONE3, FREIGHT_NONE4)                                                        \
  LIST(FREIGHT_NONE3, FREIGHT_NONE3, FREIGHT_CLASS_FORWARD)                                                       \
  LIST(FREIGHT_NONE3, FREIGHT_ARRAY_DECLARE, FREIGHT_NONE4)                                                       \
  LIST(FREIGHT_NONE3, FREIGHT_NONE3, FREIGHT_CLASS_DECLARE)                                                       \
  LIST(FREIGHT_NONE3, FREIGHT_NONE3, FREIGHT_ELEMENT_DECLARE)

#define FREIGHT_ENUM_DEFINE(Tag, Xml, Name) SOAP_ENUM_DEFINE(Name, FREIGHT_VALUES_##Tag##_##Xml)
#define FREIGHT_ARRAY_DEFINE(Tag, Xml, Name) SOAP_ARRAY_DEFINE(Name, FREIGHT_ITEM_##Tag##_##Xml)
#define FREIGHT_CLASS_DEFINE(Tag, Xml, Type, Element)                                                             \
  SOAP_CLASS_DEFINE(Type, FREIGHT_MEMBERS_##Tag##_##Xml) SOAP_ELEMENT_DEFINE(Element, Type)

#define FREIGHT_DEFINE_TYPES(LIST) LIST(FREIGHT_ENUM_DEFINE, FREIGHT_ARRAY_DEFINE, FREIGHT_CLASS_DEFINE)

// ---- registration steps (expanded inside a SOAP_REGISTRATION_TABLE list)

#define FREIGHT_INFO_STEP(Tag, Xml, Name) SOAP_REGISTER_XSInfo(Name, FREIGHT_URI_##Tag, ::freight::ExtName(#Name, #Xml))
#define FREIGHT_ITEMNAME_STEP(C, Member, Item)                                                                        \
  SOAP_REGISTER_ExternalPropName(C, Member, "[ArrayItemName=\"" #Item "\"]")
#define FREIGHT_CONTRACT_STEPS(Tag, Xml, Type, Element)                                                           \
  SOAP_REGISTER_XSClass(Type, FREIGHT_URI_##Tag, ::freight::ExtName(#Type, #Xml))                                \
  FREIGHT_ITEMS_##Tag##_##Xml(FREIGHT_ITEMNAME_STEP, Type)                                                           \
  SOAP_REGISTER_XSClass(Element, FREIGHT_URI_##Tag, ::freight::ExtName(#Element, #Xml))

#define FREIGHT_TYPE_STEPS(LIST) LIST(FREIGHT_INFO_STEP, FREIGHT_INFO_STEP, FREIGHT_CONTRACT_STEPS)

// A binding that registers its types in an order of its own lists them in that order, in batch lists of the
// selection list's entries ENUM, ARRAY and CONTRACT, and, where a contract's element class does not follow its
// type class, TYPECLASS(Tag, Xml, Type) (with the item names of its array members) and ELEMENT(Tag, Xml,
// Element) apart. FREIGHT_BATCH_STEPS(LIST) makes the steps of a batch list in list order, and
// FREIGHT_BATCH_SIZE(LIST) is how many steps that is.
#define FREIGHT_TYPECLASS_STEPS(Tag, Xml, Type)                                                                   \
  SOAP_REGISTER_XSClass(Type, FREIGHT_URI_##Tag, ::freight::ExtName(#Type, #Xml))                                \
  FREIGHT_ITEMS_##Tag##_##Xml(FREIGHT_ITEMNAME_STEP, Type)
#define FREIGHT_ELEMENT_STEP(Tag, Xml, Element)                                                                   \
  SOAP_REGISTER_XSClass(Element, FREIGHT_URI_##Tag, ::freight::ExtName(#Element, #Xml))
#define FREIGHT_BATCH_STEPS(LIST)                                                                                 \
  LIST(FREIGHT_INFO_STEP, FREIGHT_INFO_STEP, FREIGHT_CONTRACT_STEPS, FREIGHT_TYPECLASS_STEPS, FREIGHT_ELEMENT_STEP)

#define FREIGHT_COUNT_ONE(...) +1
#define FREIGHT_COUNT_CONTRACT(Tag, Xml, Type, Element) +2 FREIGHT_ITEMS_##Tag##_##Xml(FREIGHT_COUNT_ONE, Type)
#define FREIGHT_COUNT_TYPECLASS(Tag, Xml, Type) +1 FREIGHT_ITEMS_##Tag##_##Xml(FREIGHT_COUNT_ONE, Type)
#define FREIGHT_BATCH_SIZE(LIST)                                                                                  \
  (0 LIST(FREIGHT_COUNT_ONE, FREIGHT_COUNT_ONE, FREIGHT_COUNT_CONTRACT, FREIGHT_COUNT_TYPECLASS, FREIGHT_COUNT_ONE))
