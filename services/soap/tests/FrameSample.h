// A small binding unit for the frame's tests: every kind of type and member the frame expands.
#pragma once

#include "services/soap/Interface.h"

// Each entry picks its kind by the callback it uses. ELEMENT(Item, Item2) pairs an element name
// with a class: the registration test expects Item2 registered with external name "Item", Item
// registered as its own class, and one XML type for both. That log has no line for ArrayOfTrecho,
// Vazio, Trecho2 or Trecho, and the alias Codigo comes last.
#define FrameSample_TYPES(ENUM, ALIAS, ARRAY, CLASS, ELEMENT)                                                     \
  ENUM(TipoCarga, FrameSample_TipoCarga_VALUES)                                                                   \
  ALIAS(Codigo, xs_string)                                                                                        \
  ARRAY(ArrayOfItem, Item2)                                                                                       \
  ARRAY(ArrayOfint, xs_int)                                                                                       \
  ARRAY(ArrayOfTrecho, Trecho2)                                                                                   \
  CLASS(Item2, FrameSample_Item_MEMBERS)                                                                          \
  ELEMENT(Item, Item2)                                                                                            \
  CLASS(Carga2, FrameSample_Carga_MEMBERS)                                                                        \
  ELEMENT(Carga, Carga2)                                                                                          \
  CLASS(Vazio, FrameSample_Vazio_MEMBERS)                                                                         \
  CLASS(Trecho2, FrameSample_Trecho_MEMBERS)                                                                      \
  ELEMENT(Trecho, Trecho2)

#define FrameSample_TipoCarga_VALUES(V) V(Seca) V(Refrigerada) V(Congelada)

// Each M is member name, type and presence kind; the kinds used here are optional,
// optional_nillable, nillable and always.
#define FrameSample_Item_MEMBERS(M)                                                                               \
  M(Nome, xs_string, optional_nillable)                                                                           \
  M(Peso, xs_decimal, optional)

// Item is both a member and the element class it holds.
#define FrameSample_Carga_MEMBERS(M)                                                                              \
  M(Codigo, xs_int, optional)                                                                                     \
  M(Descricao, xs_string, optional_nillable)                                                                      \
  M(Tipo, TipoCarga, optional)                                                                                    \
  M(Itens, ArrayOfItem, optional_nillable)                                                                        \
  M(Valor, xs_decimal, optional)                                                                                  \
  M(Emissao, xs_dateTime, optional_nillable)                                                                      \
  M(Principal, Item2, optional_nillable)                                                                          \
  M(Reserva, Item2, optional)                                                                                     \
  M(Numeros, ArrayOfint, optional_nillable)                                                                       \
  M(Outros, ArrayOfItem, optional_nillable)                                                                       \
  M(Versao, xs_long, always)                                                                                      \
  M(Ativo, xs_boolean, nillable)                                                                                  \
  M(Item, Item, optional_nillable)

// A class with no members, which adds nothing to the expected registration log or to its class
// count of four.
#define FrameSample_Vazio_MEMBERS(M)

// Members that may hold an object of the class itself (not registered).
#define FrameSample_Trecho_MEMBERS(M)                                                                             \
  M(Nome, xs_string, optional)                                                                                    \
  M(Seguinte, Trecho2, optional)                                                                                  \
  M(Desvios, ArrayOfTrecho, optional_nillable)                                                                    \
  M(Anterior, Trecho, nillable)

// INTERFACE gives the name, the GUID text that guid.toString() must return unchanged, and the
// operations list.
#define FrameSample_INTERFACES(INTERFACE)                                                                         \
  INTERFACE(IFrameSample, "{0F0E0D0C-0B0A-0908-0706-050403020100}", IFrameSample_OPERATIONS)
// OP is name, result and parameter list: no_result gives a null result and a void method,
// SOAP_NO_PARAMS an empty list, and xs_variant becomes soap::xsd::Variant, or rtl::Variant in C++.
#define IFrameSample_OPERATIONS(OP)                                                                               \
  OP(Enviar, ArrayOfItem, IFrameSample_Enviar)                                                                    \
  OP(Trocar, xs_variant, IFrameSample_Trocar)                                                                     \
  OP(Limpar, no_result, SOAP_NO_PARAMS)
// P is name, type and mode: secret sets the secret flag but still passes a const std::string&, an
// in class arrives as a pointer and an in array as a const reference.
#define IFrameSample_Enviar(P) P(usuario, xs_string, secret) P(carga, Carga2, in) P(numeros, ArrayOfint, in)
// inout and out become non-const references with modes InOut and Out; an in enum is passed by
// value.
#define IFrameSample_Trocar(P) P(Dados, xs_variant, inout) P(Total, xs_int, out) P(Tipo, TipoCarga, in)

// The unit name the log filters by, as in lines("FrameSample"); it is undefined after the
// namespace so no later header inherits it.
#define SOAP_UNIT FrameSample
namespace FrameSample {
SOAP_DECLARE_TYPES(FrameSample_TYPES)
SOAP_DECLARE_INTERFACES(FrameSample_INTERFACES)

void Initialization();
// Each call gives back one step of the counter, but no registration is removed.
void Finalization();
// Zero before any load, minus one per Initialization (-1, then -2), up one per Finalization; only
// the first Initialization writes to the log.
int InitializationCounter();
} // namespace FrameSample
#undef SOAP_UNIT
