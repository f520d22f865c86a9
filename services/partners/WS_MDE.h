// Received-invoice data-module server binding: the electronic invoices addressed to a company's tax
// number in a period, and a report on the stored XML of one invoice key (interface ISDM, rpc style).
#pragma once

#include "services/partners/DataModuleOperations.h"
#include "services/soap/Interface.h"

// The .cpp file's default SOAPAction is this namespace followed by "#%operationName%", the same
// pattern as the postal-code binding.
#define WS_MDE_NAMESPACE "urn:U_SDM-ISDM"
// NFeStruct and NFeStructArray are registered here. Unlike the postal-code binding's
// urn:ActionWebService, these types share the U_SDM prefix with the interface namespace.
#define WS_MDE_TYPES_NAMESPACE "urn:U_SDM"

// NFeStructArray is the reply of ConsultaNotasDestinadas. Every NFeStruct member is written on
// every call, so a new member changes each reply.
#define WS_MDE_TYPES(ENUM, ALIAS, ARRAY, CLASS, ELEMENT)                                                          \
  CLASS(NFeStruct, WS_MDE_NFeStruct_MEMBERS)                                                                      \
  ARRAY(NFeStructArray, NFeStruct)

// One received invoice; every member is written on every call.
#define WS_MDE_NFeStruct_MEMBERS(M)                                                                               \
  M(chave, xs_WideString, always)                                                                                 \
  M(situacao, xs_WideString, always)                                                                              \
  M(serie, xs_WideString, always)                                                                                 \
  M(dtautorizacao, xs_WideString, always)                                                                         \
  M(dtemissao, xs_WideString, always)                                                                             \
  M(dtcancelamento, xs_WideString, always)                                                                        \
  M(docdestinatario, xs_WideString, always)                                                                       \
  M(nomedestinatario, xs_WideString, always)                                                                      \
  M(cnpj, xs_WideString, always)                                                                                  \
  M(nnf, xs_int, always)                                                                                          \
  M(codnf, xs_int, always)                                                                                        \
  M(xmldestinatario, xs_WideString, always)                                                                       \
  M(eventos, xs_int, always)                                                                                      \
  M(email, xs_WideString, always)

#define WS_MDE_INTERFACES(INTERFACE)                                                                              \
  INTERFACE(ISDM, "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}", ISDM_OPERATIONS)
// Shared U_SDM_OPERATIONS come first. XmlArmazenado returns a single xs_unsignedByte, not the
// stored XML, while ConsultaNotasDestinadas returns a list of invoices.
#define ISDM_OPERATIONS(OP)                                                                                       \
  U_SDM_OPERATIONS(OP)                                                                                  \
  OP(XmlArmazenado, xs_unsignedByte, ISDM_XmlArmazenado)                                                          \
  OP(ConsultaNotasDestinadas, NFeStructArray, ISDM_ConsultaNotasDestinadas)
// chave has the same name and type as the NFeStruct member, so a key taken from a
// ConsultaNotasDestinadas result can be passed here. grupo appears in both operations but in no
// struct.
#define ISDM_XmlArmazenado(P) P(grupo, xs_WideString, in) P(chave, xs_WideString, in)
// Unlike the postal-code operations, there is no pHashAut and nothing tagged secret. The period
// bounds datainicial and datafinal travel as strings, like the date members of NFeStruct, and
// limit is the only integer.
#define ISDM_ConsultaNotasDestinadas(P)                                                                           \
  P(grupo, xs_WideString, in) P(cnpj, xs_WideString, in) P(datainicial, xs_WideString, in)                        \
  P(datafinal, xs_WideString, in) P(limit, xs_int, in) P(customwhere, xs_WideString, in)

// Set for the declaration macros and undefined at the end of this header, so the .cpp file defines
// it again itself.
#define SOAP_UNIT WS_MDE
namespace WS_MDE {
SOAP_DECLARE_TYPES(WS_MDE_TYPES)
SOAP_DECLARE_INTERFACES(WS_MDE_INTERFACES)

void Initialization();
// Finalization and InitializationCounter share the counter that the .cpp file hands to
// RunInitialization.
void Finalization();
int InitializationCounter();
} // namespace WS_MDE
#undef SOAP_UNIT
