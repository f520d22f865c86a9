// Invoice-care partner binding: fetches electronic invoices, their data or a list for a period
// (interface InvoiceCareServicesSoap). Its two result types are string aliases.
#pragma once

#include "services/soap/Interface.h"
#include "services/soap/Namespaces.h"

// One namespace macro serves the interface, its default SOAP action and both result aliases in the
// registrations.
#define InvoiceCareServices1_NAMESPACE SOAP_NS_WCF_DEFAULT_SERVICE

// Only the ALIAS expander is used: both results are declared as plain strings, with no enums,
// arrays or classes.
#define InvoiceCareServices1_TYPES(ENUM, ALIAS, ARRAY, CLASS, ELEMENT)                                            \
  ALIAS(ObterDadosNFeResult, xs_string)                                                                           \
  ALIAS(ObterListagemNFeResult, xs_string)

// Interface entry: its name, its GUID and the macro that lists its operations.
#define InvoiceCareServices1_INTERFACES(INTERFACE)                                                                \
  INTERFACE(InvoiceCareServicesSoap, "{FD8528D2-28B5-6B58-DB7B-2B480F856475}", InvoiceCareServicesSoap_OPERATIONS)
// Each operation returns its own string alias.
#define InvoiceCareServicesSoap_OPERATIONS(OP)                                                                    \
  OP(ObterDadosNFe, ObterDadosNFeResult, InvoiceCareServicesSoap_ObterDadosNFe)                                   \
  OP(ObterListagemNFe, ObterListagemNFeResult, InvoiceCareServicesSoap_ObterListagemNFe)
// The credentials are marked secret rather than in; chaveNFe is an ordinary in string.
#define InvoiceCareServicesSoap_ObterDadosNFe(P)                                                                  \
  P(userName, xs_string, secret) P(Password, xs_string, secret) P(chaveNFe, xs_string, in)
// Same credentials; tipoNfe is an int and PeriodoMesAno is a string.
#define InvoiceCareServicesSoap_ObterListagemNFe(P)                                                               \
  P(userName, xs_string, secret) P(Password, xs_string, secret) P(tipoNfe, xs_int, in) P(PeriodoMesAno, xs_string, in)

// SOAP_UNIT names this unit for the declaring macros and is undefined at the end of the header, so
// the source file must define it again.
#define SOAP_UNIT InvoiceCareServices1
namespace InvoiceCareServices1 {
SOAP_DECLARE_TYPES(InvoiceCareServices1_TYPES)
SOAP_DECLARE_INTERFACES(InvoiceCareServices1_INTERFACES)

void Initialization();
void Finalization();
int InitializationCounter();
} // namespace InvoiceCareServices1
#undef SOAP_UNIT
