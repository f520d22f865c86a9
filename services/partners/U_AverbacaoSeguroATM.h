// Cargo-insurance endorsement partner binding: endorses transport documents and invoices with the
// insurer, lists errors and sends mail (interface ATMWebSvrPortType, rpc style). Every parameter and
// result is a string. No types of its own.
#pragma once

#include "services/soap/Interface.h"

// A URN rather than a web address. The .cpp registers the interface under it and forms the default
// action by appending "#%operationName%" to it through string-literal concatenation, so editing it
// changes the action of every operation.
#define U_AverbacaoSeguroATM_NAMESPACE "urn:ATMWebSvr"

// Expands to nothing whatever callbacks it receives, so this unit adds no entries to the declare
// and define type expansions.
#define U_AverbacaoSeguroATM_TYPES(ENUM, ALIAS, ARRAY, CLASS, ELEMENT)

#define U_AverbacaoSeguroATM_INTERFACES(INTERFACE)                                                                \
  INTERFACE(ATMWebSvrPortType, "{7B838219-78E4-EEC2-9CDB-E58C0CBE8435}", ATMWebSvrPortType_OPERATIONS)
// Seven operations, each returning xs_string. The third argument names a parameter list, so
// averbaCTe20 reuses the averbaCTe list and averbaNFe20 the averbaNFe list; editing either list
// changes both operations of its pair. listaErros takes only the account list.
#define ATMWebSvrPortType_OPERATIONS(OP)                                                                          \
  OP(averbaCTe, xs_string, ATMWebSvrPortType_averbaCTe)                                                           \
  OP(averbaCTe20, xs_string, ATMWebSvrPortType_averbaCTe)                                                         \
  OP(averbaNFe, xs_string, ATMWebSvrPortType_averbaNFe)                                                           \
  OP(averbaNFe20, xs_string, ATMWebSvrPortType_averbaNFe)                                                         \
  OP(averbaATM, xs_string, ATMWebSvrPortType_averbaATM)                                                           \
  OP(listaErros, xs_string, ATMWebSvrPortType_ACCOUNT)                                                            \
  OP(AddBackMail, xs_string, ATMWebSvrPortType_AddBackMail)

// The insurer account every operation begins with.
#define ATMWebSvrPortType_ACCOUNT(P) P(usuario, xs_string, secret) P(senha, xs_string, secret) P(codatm, xs_string, in)
// Expands to four parameters: usuario, senha and codatm from the account list, then the document's
// XML passed as one string.
#define ATMWebSvrPortType_averbaCTe(P) ATMWebSvrPortType_ACCOUNT(P) P(xmlCTe, xs_string, in)
#define ATMWebSvrPortType_averbaNFe(P) ATMWebSvrPortType_ACCOUNT(P) P(xmlNFe, xs_string, in)
// Forty-nine parameters: the three account ones, then 46 more, all xs_string, so values such as
// ValorFrete and DataEmissao reach the service as text the caller has already formatted.
#define ATMWebSvrPortType_averbaATM(P)                                                                            \
  ATMWebSvrPortType_ACCOUNT(P)                                                                                    \
  P(Serie, xs_string, in) P(Numero, xs_string, in) P(UFOrigem, xs_string, in) P(UFDestino, xs_string, in)         \
  P(Urbano, xs_string, in) P(TipoMercadoria, xs_string, in) P(ValorMercadoria, xs_string, in)                     \
  P(Placa, xs_string, in) P(CodigoLiberacao, xs_string, in) P(CPFMotorista, xs_string, in)                        \
  P(CNPJEmissor, xs_string, in) P(OCD, xs_string, in) P(IC, xs_string, in) P(RI, xs_string, in)                   \
  P(TranspProprio, xs_string, in) P(DataEmissao, xs_string, in) P(TipoDocto, xs_string, in)                       \
  P(TipoTransporte, xs_string, in) P(TipoMovimento, xs_string, in) P(TaxaRCFDC, xs_string, in)                    \
  P(PercursoComplementar, xs_string, in) P(PercursoComplementarTransporte, xs_string, in)                         \
  P(PercursoComplementarUFOrigem, xs_string, in) P(PercursoComplementarUFDestino, xs_string, in)                  \
  P(RGMotorista, xs_string, in) P(Ramo, xs_string, in) P(Filial, xs_string, in) P(Rastreado, xs_string, in)       \
  P(Escolta, xs_string, in) P(Observacoes, xs_string, in) P(ValorContainner, xs_string, in)                       \
  P(ValorAcessorios, xs_string, in) P(MeiosProprios, xs_string, in) P(DataEmbarque, xs_string, in)                \
  P(ValorFrete, xs_string, in) P(ValorDespesas, xs_string, in) P(ValorImpostos, xs_string, in)                    \
  P(ValorLucrosEsperados, xs_string, in) P(ValorAvarias, xs_string, in) P(CodigoDaMercadoria, xs_string, in)      \
  P(HoraEmbarque, xs_string, in) P(CEPOrigem, xs_string, in) P(CEPDestino, xs_string, in)                         \
  P(CNPJDDR, xs_string, in) P(MercadoriaNova, xs_string, in) P(TipoDeViagem, xs_string, in)
// Ten parameters: the account three, then seven strings from aplicacao through chaveresp, in that
// order.
#define ATMWebSvrPortType_AddBackMail(P)                                                                          \
  ATMWebSvrPortType_ACCOUNT(P)                                                                                    \
  P(aplicacao, xs_string, in) P(assunto, xs_string, in) P(remetentes, xs_string, in)                              \
  P(destinatarios, xs_string, in) P(corpo, xs_string, in) P(chave, xs_string, in) P(chaveresp, xs_string, in)

// Set for the two declare expansions below and undefined at the end of the header, so an including
// file is left without SOAP_UNIT; the .cpp defines it again before its define expansions.
#define SOAP_UNIT U_AverbacaoSeguroATM
namespace U_AverbacaoSeguroATM {
SOAP_DECLARE_TYPES(U_AverbacaoSeguroATM_TYPES)
SOAP_DECLARE_INTERFACES(U_AverbacaoSeguroATM_INTERFACES)

void Initialization();
// Defined in the .cpp, where it hands the unit's file-local counter to binding::RunFinalization;
// InitializationCounter returns that same counter.
void Finalization();
int InitializationCounter();
} // namespace U_AverbacaoSeguroATM
#undef SOAP_UNIT
