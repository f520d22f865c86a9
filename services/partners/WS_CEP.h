// Postal-code data-module server binding: addresses by postal code or by address parts
// (interface ISDMCep, rpc style).
#pragma once

#include "services/partners/DataModuleOperations.h"
#include "services/soap/Interface.h"

// The interface namespace. The .cpp file builds the default SOAPAction template from it, giving
// "urn:U_SDM-ISDMCep#%operationName%".
#define WS_CEP_NAMESPACE "urn:U_SDM-ISDMCep"
// CepStruct and CepStructArray are registered under this namespace rather than the interface's, so
// the types and the operations are qualified differently on the wire.
#define WS_CEP_TYPES_NAMESPACE "urn:ActionWebService"

// CepStructArray is the result type of both lookup operations, so any member change here reaches
// both replies.
#define WS_CEP_TYPES(ENUM, ALIAS, ARRAY, CLASS, ELEMENT)                                                          \
  CLASS(CepStruct, WS_CEP_CepStruct_MEMBERS)                                                                      \
  ARRAY(CepStructArray, CepStruct)

// One address; every member is written on every call.
#define WS_CEP_CepStruct_MEMBERS(M)                                                                               \
  M(cod_munic, xs_WideString, always)                                                                             \
  M(cep, xs_WideString, always)                                                                                   \
  M(endereco, xs_WideString, always)                                                                              \
  M(uf, xs_WideString, always)                                                                                    \
  M(nome_munic, xs_WideString, always)                                                                            \
  M(bairro, xs_WideString, always)

// pHashAut is the caller's authentication hash.
#define WS_CEP_INTERFACES(INTERFACE)                                                                              \
  INTERFACE(ISDMCep, "{FBC15975-7967-BAC4-3087-4AD43087F34B}", ISDMCep_OPERATIONS)
// The operations shared through U_SDM_OPERATIONS come first, then the two address lookups.
#define ISDMCep_OPERATIONS(OP)                                                                                    \
  U_SDM_OPERATIONS(OP)                                                                                  \
  OP(ConsultaCep, CepStructArray, ISDMCep_ConsultaCep)                                                            \
  OP(ConsultaEndereco, CepStructArray, ISDMCep_ConsultaEndereco)
// Lookup by one postal code: pHashAut is tagged secret, while cep and pInfo are plain inputs.
#define ISDMCep_ConsultaCep(P) P(pHashAut, xs_WideString, secret) P(cep, xs_WideString, in) P(pInfo, xs_WideString, in)
// Lookup by address parts whose names match CepStruct members (endereco, bairro, nome_munic, uf).
// limit is the only integer parameter; pHashAut again leads and is tagged secret.
#define ISDMCep_ConsultaEndereco(P)                                                                               \
  P(pHashAut, xs_WideString, secret) P(endereco, xs_WideString, in) P(bairro, xs_WideString, in)                  \
  P(nome_munic, xs_WideString, in) P(uf, xs_WideString, in) P(limit, xs_int, in) P(pInfo, xs_WideString, in)

// Set before the declaration macros and undefined at the end of this header, so it does not reach
// files that include it.
#define SOAP_UNIT WS_CEP
namespace WS_CEP {
SOAP_DECLARE_TYPES(WS_CEP_TYPES)
SOAP_DECLARE_INTERFACES(WS_CEP_INTERFACES)

void Initialization();
// Finalization and InitializationCounter work on the same counter that Initialization passes to
// RunInitialization in the .cpp file.
void Finalization();
int InitializationCounter();
} // namespace WS_CEP
#undef SOAP_UNIT
