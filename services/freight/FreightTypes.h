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

// A binding whose element classes are not registered next to their type classes lists its registrations one
// by one, INFO(Tag, Xml, Name) for an array or enumeration, CLASS(Tag, Xml, Type) for a type class with the
// item names of its array members, ELEMENT(Tag, Xml, Element) for an element class; FREIGHT_ORDERED_STEPS(LIST)
// makes their steps in list order and FREIGHT_ORDERED_COUNT(LIST) is how many steps that is.
#define FREIGHT_CLASS_STEP(Tag, Xml, Type)                                                                        \
  SOAP_REGISTER_XSClass(Type, FREIGHT_URI_##Tag, ::freight::ExtName(#Type, #Xml))                                \
  FREIGHT_ITEMS_##Tag##_##Xml(FREIGHT_ITEMNAME_STEP, Type)
#define FREIGHT_ELEMENT_STEP(Tag, Xml, Element)                                                                   \
  SOAP_REGISTER_XSClass(Element, FREIGHT_URI_##Tag, ::freight::ExtName(#Element, #Xml))
#define FREIGHT_ORDERED_STEPS(LIST) LIST(FREIGHT_INFO_STEP, FREIGHT_CLASS_STEP, FREIGHT_ELEMENT_STEP)

#define FREIGHT_COUNT_ONE(Tag, Xml, Name) +1
#define FREIGHT_COUNT_ITEM(C, Member, Item) +1
#define FREIGHT_COUNT_CLASS(Tag, Xml, Type) +1 FREIGHT_ITEMS_##Tag##_##Xml(FREIGHT_COUNT_ITEM, Type)
#define FREIGHT_ORDERED_COUNT(LIST) (0 LIST(FREIGHT_COUNT_ONE, FREIGHT_COUNT_CLASS, FREIGHT_COUNT_ONE))
