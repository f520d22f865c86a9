// Trip-monitoring partner binding: one SOAP interface and two plain-HTTP interfaces of the partner's
// service, and the data classes and arrays their operations exchange. Every operation carries the
// partner account's login and password, marked secret in the description.
#pragma once

#include "services/soap/Interface.h"

// The partner's service namespace: an http URI on the partner's host (configuration) with the fixed
// path of its service.
#define WSIntegracaoRavex_NAMESPACE "http://ravex.partner.invalid/sivirafull/Service.asmx"

// Type classes, the four element classes that answer the HTTP interfaces, and the arrays. The two
// dataset classes share the XML name ReturnDataset and hold their schema by reference.
#define WSIntegracaoRavex_TYPES(ENUM, ALIAS, ARRAY, CLASS, ELEMENT)                                               \
  CLASS(Retorno2, WSIntegracaoRavex_Retorno2_MEMBERS)                                                             \
  ELEMENT(Retorno, Retorno2)                                                                                      \
  CLASS(StatusVeiculo2, WSIntegracaoRavex_StatusVeiculo2_MEMBERS)                                                 \
  ELEMENT(StatusVeiculo, StatusVeiculo2)                                                                          \
  CLASS(sgrAdicionarProgramacaoResult, WSIntegracaoRavex_sgrAdicionarProgramacaoResult_MEMBERS)                   \
  CLASS(sgrEditarProgramacaoResult, WSIntegracaoRavex_sgrEditarProgramacaoResult_MEMBERS)                         \
  CLASS(ReturnDataset, WSIntegracaoRavex_ReturnDataset_MEMBERS)                                                   \
  CLASS(ReturnDataset2, WSIntegracaoRavex_ReturnDataset2_MEMBERS)                                                 \
  CLASS(sgrCancelaProgramacaoResult2, WSIntegracaoRavex_sgrCancelaProgramacaoResult2_MEMBERS)                     \
  ELEMENT(sgrCancelaProgramacaoResult, sgrCancelaProgramacaoResult2)                                              \
  CLASS(sgrRetornaReservasClienteResult2, WSIntegracaoRavex_sgrRetornaReservasClienteResult2_MEMBERS)             \
  ELEMENT(sgrRetornaReservasClienteResult, sgrRetornaReservasClienteResult2)                                      \
  CLASS(sgrRetornaReservasCliente, WSIntegracaoRavex_sgrRetornaReservasCliente_MEMBERS)                           \
  CLASS(Table1, WSIntegracaoRavex_Table1_MEMBERS)                                                                 \
  CLASS(programacao, WSIntegracaoRavex_programacao_MEMBERS)                                                       \
  CLASS(DestinatarioProgramacao, WSIntegracaoRavex_DestinatarioProgramacao_MEMBERS)                               \
  CLASS(Viagem, WSIntegracaoRavex_Viagem_MEMBERS)                                                                 \
  CLASS(Entrega, WSIntegracaoRavex_Entrega_MEMBERS)                                                               \
  CLASS(NotaFiscal, WSIntegracaoRavex_NotaFiscal_MEMBERS)                                                         \
  CLASS(Item, WSIntegracaoRavex_Item_MEMBERS)                                                                     \
  CLASS(ViagemPlanejada, WSIntegracaoRavex_ViagemPlanejada_MEMBERS)                                               \
  CLASS(EntregaPlanejada, WSIntegracaoRavex_EntregaPlanejada_MEMBERS)                                             \
  CLASS(RoteiroViagem, WSIntegracaoRavex_RoteiroViagem_MEMBERS)                                                   \
  CLASS(CoordenadaRoteiro, WSIntegracaoRavex_CoordenadaRoteiro_MEMBERS)                                           \
  CLASS(Pessoa, WSIntegracaoRavex_Pessoa_MEMBERS)                                                                 \
  CLASS(Motorista, WSIntegracaoRavex_Motorista_MEMBERS)                                                           \
  CLASS(Cliente, WSIntegracaoRavex_Cliente_MEMBERS)                                                               \
  CLASS(Transportadora, WSIntegracaoRavex_Transportadora_MEMBERS)                                                 \
  CLASS(Produto, WSIntegracaoRavex_Produto_MEMBERS)                                                               \
  CLASS(Anomalia, WSIntegracaoRavex_Anomalia_MEMBERS)                                                             \
  CLASS(ItemAnomalia, WSIntegracaoRavex_ItemAnomalia_MEMBERS)                                                     \
  CLASS(RetornoDevolucao, WSIntegracaoRavex_RetornoDevolucao_MEMBERS)                                             \
  CLASS(ItemDevolucao, WSIntegracaoRavex_ItemDevolucao_MEMBERS)                                                   \
  CLASS(NotaEntregue, WSIntegracaoRavex_NotaEntregue_MEMBERS)                                                     \
  CLASS(Indicadores, WSIntegracaoRavex_Indicadores_MEMBERS)                                                       \
  ARRAY(ArrayOfEntrega, Entrega)                                                                                  \
  ARRAY(ArrayOfTable1, Table1)                                                                                    \
  ARRAY(ArrayOfDestinatarioProgramacao, DestinatarioProgramacao)                                                  \
  ARRAY(ArrayOfAnomalia2, Anomalia)                                                                               \
  ARRAY(ArrayOfAnomalia, Anomalia)                                                                                \
  ARRAY(ArrayOfItemAnomalia, ItemAnomalia)                                                                        \
  ARRAY(ArrayOfCoordenadaRoteiro, CoordenadaRoteiro)                                                              \
  ARRAY(ArrayOfEntregaPlanejada, EntregaPlanejada)                                                                \
  ARRAY(ArrayOfNotaEntregue2, NotaEntregue)                                                                       \
  ARRAY(ArrayOfNotaEntregue, NotaEntregue)                                                                        \
  ARRAY(ArrayOfIndicadores, Indicadores)                                                                          \
  ARRAY(ArrayOfNotaFiscal, NotaFiscal)                                                                            \
  ARRAY(ArrayOfItem, Item)                                                                                        \
  ARRAY(ArrayOfItemDevolucao, ItemDevolucao)                                                                      \
  ARRAY(ArrayOfRetornoDevolucao2, RetornoDevolucao)                                                               \
  ARRAY(ArrayOfRetornoDevolucao, RetornoDevolucao)

// Id is an XML Schema int marked always; Mensagem and Identificador are optional. The type list
// pairs the element Retorno with this class. Fifteen SOAP operations return this class directly:
// Autenticar, the twelve Importar operations, CancelarViagem and CancelarViagemPlanejada. The HTTP
// forms of Autenticar and the two cancellations return Retorno instead. The .cpp registers this
// class under the XML name Retorno.
#define WSIntegracaoRavex_Retorno2_MEMBERS(M)                                                                     \
  M(Id, xs_int, always)                                                                                           \
  M(Mensagem, xs_string, optional)                                                                                \
  M(Identificador, xs_string, optional)
// Placa and Status are optional strings and CodigoStatus is an int marked always. On the SOAP
// interface, RetornarStatusVeiculo and ConsultarPlacaDisponivel return this class. Their HTTP
// forms return the paired element StatusVeiculo, and the .cpp registers this class under that
// element's XML name.
#define WSIntegracaoRavex_StatusVeiculo2_MEMBERS(M)                                                               \
  M(Placa, xs_string, optional)                                                                                   \
  M(Status, xs_string, optional)                                                                                  \
  M(CodigoStatus, xs_int, always)
// The result of both sgrImportarProgramacao and sgrAdicionarProgramacao. ReturnID is an int marked
// always and ReturnDescription an optional string. The dataset member is of type ReturnDataset,
// whose only member is a schema document held by reference.
#define WSIntegracaoRavex_sgrAdicionarProgramacaoResult_MEMBERS(M)                                                \
  M(ReturnID, xs_int, always)                                                                                     \
  M(ReturnDescription, xs_string, optional)                                                                       \
  M(ReturnDataset, ReturnDataset, optional)
// Same three member names and kinds as the add result, but its dataset member is typed
// ReturnDataset2. The .cpp registers ReturnDataset2 under the XML name ReturnDataset, so in both
// results the dataset type carries that one XML name.
#define WSIntegracaoRavex_sgrEditarProgramacaoResult_MEMBERS(M)                                                   \
  M(ReturnID, xs_int, always)                                                                                     \
  M(ReturnDescription, xs_string, optional)                                                                       \
  M(ReturnDataset, ReturnDataset2, optional)
// A single schema member of type xml_document, marked reference rather than optional or always.
// ReturnDataset2 repeats this line word for word, so the two classes differ only in their C++
// name.
#define WSIntegracaoRavex_ReturnDataset_MEMBERS(M)                                                                \
  M(schema, xml_document, reference)
// The member list of the class that sgrEditarProgramacaoResult uses. It is identical to the list
// above.
#define WSIntegracaoRavex_ReturnDataset2_MEMBERS(M)                                                               \
  M(schema, xml_document, reference)
// Codigo is an int marked always and Mensagem an optional string. The SOAP sgrCancelaProgramacao
// returns this class. The HTTP form returns the element sgrCancelaProgramacaoResult, which the
// type list pairs with this class and under whose XML name the .cpp registers it.
#define WSIntegracaoRavex_sgrCancelaProgramacaoResult2_MEMBERS(M)                                                 \
  M(Codigo, xs_int, always)                                                                                       \
  M(Mensagem, xs_string, optional)
// One optional member wrapping the answer to the reservation query. The rows sit three levels
// down: in this member, then in its Table array, then in each Table1 entry. An answer without the
// member carries no rows.
#define WSIntegracaoRavex_sgrRetornaReservasClienteResult2_MEMBERS(M)                                             \
  M(sgrRetornaReservasCliente, sgrRetornaReservasCliente, optional)
// Table is an array of Table1. The .cpp attaches ArrayItemName Table1 to this member, so the
// array's item name matches the row class's name.
#define WSIntegracaoRavex_sgrRetornaReservasCliente_MEMBERS(M)                                                    \
  M(Table, ArrayOfTable1, optional)
// A reservation row of 24 members: 20 optional strings and four dateTime values marked always
// (DTINCL, DTPREVORIG, DTPREVCHEGADA and DTULTPOS). Every column other than those four arrives as
// text, so any numeric meaning in it is left to the code that reads the row.
#define WSIntegracaoRavex_Table1_MEMBERS(M)                                                                       \
  M(CDMONIT, xs_string, optional)                                                                                 \
  M(CDPROGRAMACAO, xs_string, optional)                                                                           \
  M(NRPLACA, xs_string, optional)                                                                                 \
  M(CARRETA1, xs_string, optional)                                                                                \
  M(NRCPFMOT, xs_string, optional)                                                                                \
  M(DSMOT, xs_string, optional)                                                                                   \
  M(FLSITUACAO, xs_string, optional)                                                                              \
  M(DSFLSITUACAO, xs_string, optional)                                                                            \
  M(CDCIDORIG, xs_string, optional)                                                                               \
  M(DSNOMECIDORIG, xs_string, optional)                                                                           \
  M(CDCIDDEST, xs_string, optional)                                                                               \
  M(DSNOMECIDDEST, xs_string, optional)                                                                           \
  M(NRCONTROLEPROGRAMACAO1, xs_string, optional)                                                                  \
  M(NRCONTROLEPROGRAMACAO2, xs_string, optional)                                                                  \
  M(NRCONTROLEPROGRAMACAO3, xs_string, optional)                                                                  \
  M(NRCONTROLEPROGRAMACAO4, xs_string, optional)                                                                  \
  M(NRCONTROLEPROGRAMACAO6, xs_string, optional)                                                                  \
  M(DTINCL, xs_dateTime, always)                                                                                  \
  M(CARACTERISTICAVEICULO, xs_string, optional)                                                                   \
  M(DSNOMEDESTINATARIO, xs_string, optional)                                                                      \
  M(DTPREVORIG, xs_dateTime, always)                                                                              \
  M(DTPREVCHEGADA, xs_dateTime, always)                                                                           \
  M(DTULTPOS, xs_dateTime, always)                                                                                \
  M(PROGRAMADORINCLUSAO, xs_string, optional)
// The schedule sent by sgrImportarProgramacao, sgrAdicionarProgramacao and sgrEditarProgramacao.
// vlPeso is a decimal marked nillable, while the three dateTime members are marked always.
// destinatarios holds the DestinatarioProgramacao entries, and the .cpp attaches ArrayItemName
// DestinatarioProgramacao to it.
#define WSIntegracaoRavex_programacao_MEMBERS(M)                                                                  \
  M(nrProgramacao, xs_string, optional)                                                                           \
  M(cdProduto, xs_string, optional)                                                                               \
  M(vlPeso, xs_decimal, nillable)                                                                                 \
  M(cdTipoCarga, xs_string, optional)                                                                             \
  M(nrCGCCPFLocalCarregamento, xs_string, optional)                                                               \
  M(dtPrevIniCarreg, xs_dateTime, always)                                                                         \
  M(dtPrevFimCarreg, xs_dateTime, always)                                                                         \
  M(dtConfirmacao, xs_dateTime, always)                                                                           \
  M(destinatarios, ArrayOfDestinatarioProgramacao, optional)
// One recipient of a schedule, with nine members. dtPrevChegada is a dateTime marked always and
// vlProdutoDestinatario a nillable decimal; the other seven are optional strings, flTrocaNota
// among them.
#define WSIntegracaoRavex_DestinatarioProgramacao_MEMBERS(M)                                                      \
  M(nrCGCCPFLocalDescarga, xs_string, optional)                                                                   \
  M(dsCliDestino, xs_string, optional)                                                                            \
  M(cdCidDestino, xs_string, optional)                                                                            \
  M(dtPrevChegada, xs_dateTime, always)                                                                           \
  M(cdProdutoDestinatario, xs_string, optional)                                                                   \
  M(vlProdutoDestinatario, xs_decimal, nillable)                                                                  \
  M(nrControleProgramacao1, xs_string, optional)                                                                  \
  M(Observacao, xs_string, optional)                                                                              \
  M(flTrocaNota, xs_string, optional)
// The trip sent by ImportarViagem and ImportarViagemFaturada, 32 members. Only EstimativaInicio,
// EstimativaFim, ViagemPrioritaria, QtdCaixas and PossuiOrdemEspecial are marked always. The five
// Id ints, TemperaturaMinima, TemperaturaMaxima, Peso, Valor, Cubagem and the three loading
// dateTimes are nillable. Motorista and Produto are plain strings here, not the classes of those
// names, and ViagemPrioritaria is an int while PossuiOrdemEspecial is a boolean. The deliveries go
// in Entregas.
#define WSIntegracaoRavex_Viagem_MEMBERS(M)                                                                       \
  M(Identificador, xs_string, optional)                                                                           \
  M(EstimativaInicio, xs_dateTime, always)                                                                        \
  M(EstimativaFim, xs_dateTime, always)                                                                           \
  M(IdCliente, xs_int, nillable)                                                                                  \
  M(IdEmbarcador, xs_int, nillable)                                                                               \
  M(IdUnidade, xs_int, nillable)                                                                                  \
  M(CNPJUnidade, xs_string, optional)                                                                             \
  M(IdCooperativa, xs_int, nillable)                                                                              \
  M(IdTransportadora, xs_int, nillable)                                                                           \
  M(CodigoOrigem, xs_string, optional)                                                                            \
  M(Origem, xs_string, optional)                                                                                  \
  M(CodigoDestino, xs_string, optional)                                                                           \
  M(Destino, xs_string, optional)                                                                                 \
  M(TemperaturaMinima, xs_int, nillable)                                                                          \
  M(TemperaturaMaxima, xs_int, nillable)                                                                          \
  M(Produto, xs_string, optional)                                                                                 \
  M(Observacoes, xs_string, optional)                                                                             \
  M(Motorista, xs_string, optional)                                                                               \
  M(Placa, xs_string, optional)                                                                                   \
  M(FoneMotorista, xs_string, optional)                                                                           \
  M(Tipo, xs_string, optional)                                                                                    \
  M(Peso, xs_decimal, nillable)                                                                                   \
  M(Valor, xs_decimal, nillable)                                                                                  \
  M(Cubagem, xs_decimal, nillable)                                                                                \
  M(ViagemPrioritaria, xs_int, always)                                                                            \
  M(Entregas, ArrayOfEntrega, optional)                                                                           \
  M(NumeroOrdemCarregamento, xs_string, optional)                                                                 \
  M(QtdCaixas, xs_int, always)                                                                                    \
  M(PossuiOrdemEspecial, xs_boolean, always)                                                                      \
  M(InicioCarregamento, xs_dateTime, nillable)                                                                    \
  M(FimCarregamento, xs_dateTime, nillable)                                                                       \
  M(InicioPreFrio, xs_dateTime, nillable)
// One delivery inside a trip, with 21 members. Sequencia is an XML Schema short, spanning -32768
// to 32767, narrower than the int Sequencia of EntregaPlanejada. Latitude and Longitude are
// nillable decimals here but are marked always in Cliente. IniRecebManha through FimRecebTarde are
// strings, so the caller picks the text form of those times. Each delivery nests its own
// NotasFiscais array.
#define WSIntegracaoRavex_Entrega_MEMBERS(M)                                                                      \
  M(Sequencia, xs_short, always)                                                                                  \
  M(Codigo, xs_string, optional)                                                                                  \
  M(Referencia, xs_string, optional)                                                                              \
  M(Latitude, xs_decimal, nillable)                                                                               \
  M(Longitude, xs_decimal, nillable)                                                                              \
  M(EstimativaInicio, xs_dateTime, always)                                                                        \
  M(EstimativaFim, xs_dateTime, always)                                                                           \
  M(Peso, xs_decimal, nillable)                                                                                   \
  M(Cubagem, xs_decimal, nillable)                                                                                \
  M(Valor, xs_decimal, nillable)                                                                                  \
  M(Endereco, xs_string, optional)                                                                                \
  M(Bairro, xs_string, optional)                                                                                  \
  M(Cidade, xs_string, optional)                                                                                  \
  M(TipoCliente, xs_string, optional)                                                                             \
  M(NotasFiscais, ArrayOfNotaFiscal, optional)                                                                    \
  M(QtdCaixas, xs_int, always)                                                                                    \
  M(TempoEntrega, xs_int, nillable)                                                                               \
  M(IniRecebManha, xs_string, optional)                                                                           \
  M(FimRecebManha, xs_string, optional)                                                                           \
  M(IniRecebTarde, xs_string, optional)                                                                           \
  M(FimRecebTarde, xs_string, optional)
// One invoice inside a delivery. Sequencia is a short, while Serie, DivisaoEmpresarial and
// NumeroPedido are nillable ints. The Vendedor, Supervisor, Promotor and Gerente members repeat on
// each invoice as separate optional strings rather than as Pessoa objects. Itens nests the item
// array, so a trip descends Viagem, Entrega, NotaFiscal and then Item, all in the one Viagem
// parameter.
#define WSIntegracaoRavex_NotaFiscal_MEMBERS(M)                                                                   \
  M(Sequencia, xs_short, always)                                                                                  \
  M(Numero, xs_string, optional)                                                                                  \
  M(Serie, xs_int, nillable)                                                                                      \
  M(TipoOperacao, xs_string, optional)                                                                            \
  M(Referencia, xs_string, optional)                                                                              \
  M(EstimativaInicio, xs_dateTime, always)                                                                        \
  M(EstimativaFim, xs_dateTime, always)                                                                           \
  M(Peso, xs_decimal, nillable)                                                                                   \
  M(PesoLiquido, xs_decimal, nillable)                                                                            \
  M(Cubagem, xs_decimal, nillable)                                                                                \
  M(Valor, xs_decimal, nillable)                                                                                  \
  M(Observacoes, xs_string, optional)                                                                             \
  M(CodigoVendedor, xs_string, optional)                                                                          \
  M(CodigoPromotor, xs_string, optional)                                                                          \
  M(CodigoSupervisor, xs_string, optional)                                                                        \
  M(CodigoGerente, xs_string, optional)                                                                           \
  M(IdVendedor, xs_string, optional)                                                                              \
  M(NomeVendedor, xs_string, optional)                                                                            \
  M(FoneVendedor, xs_string, optional)                                                                            \
  M(EmailVendedor, xs_string, optional)                                                                           \
  M(NomeSupervisor, xs_string, optional)                                                                          \
  M(FoneSupervisor, xs_string, optional)                                                                          \
  M(EmailSupervisor, xs_string, optional)                                                                         \
  M(IdPromotor, xs_string, optional)                                                                              \
  M(NomePromotor, xs_string, optional)                                                                            \
  M(FonePromotor, xs_string, optional)                                                                            \
  M(EmailPromotor, xs_string, optional)                                                                           \
  M(IdGerente, xs_string, optional)                                                                               \
  M(NomeGerente, xs_string, optional)                                                                             \
  M(FoneGerente, xs_string, optional)                                                                             \
  M(EmailGerente, xs_string, optional)                                                                            \
  M(Itens, ArrayOfItem, optional)                                                                                 \
  M(DivisaoEmpresarial, xs_int, nillable)                                                                         \
  M(NumeroOrdem, xs_string, optional)                                                                             \
  M(QtdCaixas, xs_int, always)                                                                                    \
  M(OrdemEspecial, xs_boolean, always)                                                                            \
  M(NumeroPedido, xs_int, nillable)
// One item of an invoice. Sequencia is an unsignedByte holding 0 to 255, so items numbered from 1
// fit up to 255 and a value of 256 cannot be expressed. All seven decimals, from Quantidade
// through CubagemUnitaria, are marked always, as is DiasValidade. ValidoAte and FabricadoEm are
// the only nillable members.
#define WSIntegracaoRavex_Item_MEMBERS(M)                                                                         \
  M(Sequencia, xs_unsignedByte, always)                                                                           \
  M(Codigo, xs_string, optional)                                                                                  \
  M(Descricao, xs_string, optional)                                                                               \
  M(Unidade, xs_string, optional)                                                                                 \
  M(Quantidade, xs_decimal, always)                                                                               \
  M(ValorUnitario, xs_decimal, always)                                                                            \
  M(PesoUnitario, xs_decimal, always)                                                                             \
  M(PesoTotalBruto, xs_decimal, always)                                                                           \
  M(PesoTotalLiquido, xs_decimal, always)                                                                         \
  M(PesoLiquidoUnitario, xs_decimal, always)                                                                      \
  M(CubagemUnitaria, xs_decimal, always)                                                                          \
  M(Lote, xs_string, optional)                                                                                    \
  M(ValidoAte, xs_dateTime, nillable)                                                                             \
  M(FabricadoEm, xs_dateTime, nillable)                                                                           \
  M(DiasValidade, xs_int, always)
// The planned trip sent by ImportarViagemPlanejada. Id, IdVeiculo, Status, DataCriacao,
// DataEstimada, the four total decimals, QtdCaixas and QtdEntregas are marked always.
// DataConfirmacao, IdEmbarcador, IdUnidade, IdCooperativa and IdTransportadora are nillable.
// Entregas holds EntregaPlanejada entries, and the .cpp attaches ArrayItemName EntregaPlanejada to
// it.
#define WSIntegracaoRavex_ViagemPlanejada_MEMBERS(M)                                                              \
  M(Id, xs_int, always)                                                                                           \
  M(Identificador, xs_string, optional)                                                                           \
  M(DataCriacao, xs_dateTime, always)                                                                             \
  M(DataEstimada, xs_dateTime, always)                                                                            \
  M(CodigoRota, xs_string, optional)                                                                              \
  M(IdVeiculo, xs_int, always)                                                                                    \
  M(PesoTotal, xs_decimal, always)                                                                                \
  M(PesoLiquidoTotal, xs_decimal, always)                                                                         \
  M(CubagemTotal, xs_decimal, always)                                                                             \
  M(ValorTotal, xs_decimal, always)                                                                               \
  M(QtdCaixas, xs_int, always)                                                                                    \
  M(QtdEntregas, xs_int, always)                                                                                  \
  M(DataConfirmacao, xs_dateTime, nillable)                                                                       \
  M(Observacoes, xs_string, optional)                                                                             \
  M(IdEmbarcador, xs_int, nillable)                                                                               \
  M(IdUnidade, xs_int, nillable)                                                                                  \
  M(IdCooperativa, xs_int, nillable)                                                                              \
  M(IdTransportadora, xs_int, nillable)                                                                           \
  M(Status, xs_int, always)                                                                                       \
  M(Placa, xs_string, optional)                                                                                   \
  M(CNPJUnidade, xs_string, optional)                                                                             \
  M(OrdemEmbarque, xs_string, optional)                                                                           \
  M(Doca, xs_string, optional)                                                                                    \
  M(Entregas, ArrayOfEntregaPlanejada, optional)
// A planned delivery of 14 members. All of them are marked always except the two optional strings
// CodigoCliente and Observacoes. Its Sequencia is an int, unlike the short of Entrega.
#define WSIntegracaoRavex_EntregaPlanejada_MEMBERS(M)                                                             \
  M(Id, xs_int, always)                                                                                           \
  M(DataCriacao, xs_dateTime, always)                                                                             \
  M(CodigoCliente, xs_string, optional)                                                                           \
  M(IdReferencia, xs_int, always)                                                                                 \
  M(PesoTotal, xs_decimal, always)                                                                                \
  M(PesoLiquidoTotal, xs_decimal, always)                                                                         \
  M(CubagemTotal, xs_decimal, always)                                                                             \
  M(ValorTotal, xs_decimal, always)                                                                               \
  M(QtdCaixas, xs_int, always)                                                                                    \
  M(Sequencia, xs_int, always)                                                                                    \
  M(Observacoes, xs_string, optional)                                                                             \
  M(Status, xs_int, always)                                                                                       \
  M(EstimativaInicio, xs_dateTime, always)                                                                        \
  M(EstimativaFim, xs_dateTime, always)
// The route sent by ImportarRoteiroViagem. Identificador, Placa and Observacoes are optional
// strings. Coordenadas holds the points, and the .cpp attaches ArrayItemName CoordenadaRoteiro to
// it.
#define WSIntegracaoRavex_RoteiroViagem_MEMBERS(M)                                                                \
  M(Identificador, xs_string, optional)                                                                           \
  M(Placa, xs_string, optional)                                                                                   \
  M(Coordenadas, ArrayOfCoordenadaRoteiro, optional)                                                              \
  M(Observacoes, xs_string, optional)
// One route point: Latitude and Longitude are decimals and Orderm is an int. All three are marked
// always, so a point has no optional member.
#define WSIntegracaoRavex_CoordenadaRoteiro_MEMBERS(M)                                                            \
  M(Latitude, xs_decimal, always)                                                                                 \
  M(Longitude, xs_decimal, always)                                                                                \
  M(Orderm, xs_int, always)
// A contact with six optional strings. ImportarVendedor, ImportarGerente, ImportarSupervisor and
// ImportarPromotor all take it, each under its own parameter name, so changing a member here
// changes what all four operations send.
#define WSIntegracaoRavex_Pessoa_MEMBERS(M)                                                                       \
  M(Cargo, xs_string, optional)                                                                                   \
  M(Celular, xs_string, optional)                                                                                 \
  M(Codigo, xs_string, optional)                                                                                  \
  M(Email, xs_string, optional)                                                                                   \
  M(Fone, xs_string, optional)                                                                                    \
  M(Nome, xs_string, optional)
// The driver sent by ImportarMotorista, 24 members. Its five dateTime members are nillable, Ativo
// is a boolean and TempoServico an int, both marked always, and the other 17 are optional strings.
#define WSIntegracaoRavex_Motorista_MEMBERS(M)                                                                    \
  M(Apelido, xs_string, optional)                                                                                 \
  M(Nome, xs_string, optional)                                                                                    \
  M(Endereco, xs_string, optional)                                                                                \
  M(Complemento, xs_string, optional)                                                                             \
  M(Cep, xs_string, optional)                                                                                     \
  M(Cidade, xs_string, optional)                                                                                  \
  M(Estado, xs_string, optional)                                                                                  \
  M(RG, xs_string, optional)                                                                                      \
  M(CPF, xs_string, optional)                                                                                     \
  M(CNH, xs_string, optional)                                                                                     \
  M(Categoria, xs_string, optional)                                                                               \
  M(TelefoneCasa, xs_string, optional)                                                                            \
  M(Celular, xs_string, optional)                                                                                 \
  M(Email, xs_string, optional)                                                                                   \
  M(DataAdmissao, xs_dateTime, nillable)                                                                          \
  M(DataDemissao, xs_dateTime, nillable)                                                                          \
  M(Ativo, xs_boolean, always)                                                                                    \
  M(LicencaMotoristaVencimento, xs_dateTime, nillable)                                                            \
  M(DataLicenca, xs_dateTime, nillable)                                                                           \
  M(NomePai, xs_string, optional)                                                                                 \
  M(NomeMae, xs_string, optional)                                                                                 \
  M(TempoServico, xs_int, always)                                                                                 \
  M(DataValidadeCNH, xs_dateTime, nillable)                                                                       \
  M(TelefoneTrabalho, xs_string, optional)
// The customer sent by ImportarCliente. Latitude and Longitude are decimals marked always here,
// whereas the same-named members of Entrega are nillable. The other eight members are optional
// strings.
#define WSIntegracaoRavex_Cliente_MEMBERS(M)                                                                      \
  M(Latitude, xs_decimal, always)                                                                                 \
  M(Longitude, xs_decimal, always)                                                                                \
  M(Nome, xs_string, optional)                                                                                    \
  M(Cidade, xs_string, optional)                                                                                  \
  M(Codigo, xs_string, optional)                                                                                  \
  M(Endereco, xs_string, optional)                                                                                \
  M(Email, xs_string, optional)                                                                                   \
  M(Telefone, xs_string, optional)                                                                                \
  M(Cep, xs_string, optional)                                                                                     \
  M(Bairro, xs_string, optional)
// The carrier sent by ImportarTransportadora: 18 optional strings followed by two booleans,
// Unidade and Cooperativa, both marked always.
#define WSIntegracaoRavex_Transportadora_MEMBERS(M)                                                               \
  M(Nome, xs_string, optional)                                                                                    \
  M(NomeFantasia, xs_string, optional)                                                                            \
  M(CNPJ, xs_string, optional)                                                                                    \
  M(Endereco, xs_string, optional)                                                                                \
  M(Complemento, xs_string, optional)                                                                             \
  M(CEP, xs_string, optional)                                                                                     \
  M(Cidade, xs_string, optional)                                                                                  \
  M(Estado, xs_string, optional)                                                                                  \
  M(Fone, xs_string, optional)                                                                                    \
  M(Fax, xs_string, optional)                                                                                     \
  M(Celular, xs_string, optional)                                                                                 \
  M(Fone2, xs_string, optional)                                                                                   \
  M(Email, xs_string, optional)                                                                                   \
  M(Skype, xs_string, optional)                                                                                   \
  M(Email2, xs_string, optional)                                                                                  \
  M(EmailsPanico, xs_string, optional)                                                                            \
  M(Observacoes, xs_string, optional)                                                                             \
  M(Website, xs_string, optional)                                                                                 \
  M(Unidade, xs_boolean, always)                                                                                  \
  M(Cooperativa, xs_boolean, always)
// The product sent by ImportarProduto. Peso, Cubagem and Valor are nillable decimals, Status is an
// int marked always, and Codigo, Descricao and Unidade are optional strings.
#define WSIntegracaoRavex_Produto_MEMBERS(M)                                                                      \
  M(Codigo, xs_string, optional)                                                                                  \
  M(Descricao, xs_string, optional)                                                                               \
  M(Peso, xs_decimal, nillable)                                                                                   \
  M(Cubagem, xs_decimal, nillable)                                                                                \
  M(Valor, xs_decimal, nillable)                                                                                  \
  M(Unidade, xs_string, optional)                                                                                 \
  M(Status, xs_int, always)
// An anomaly as returned by RetornarAnomalias: in ArrayOfAnomalia2 on the SOAP interface and in
// ArrayOfAnomalia on the HTTP ones, both arrays of this class. Seven members are marked always:
// TipoRetorno, IdSetor, IdArea, IdUsuario, IdOperador, IdViagem and DevolucaoContabil.
// ItensDevolvidos holds ItemAnomalia entries, with that item name attached in the .cpp.
#define WSIntegracaoRavex_Anomalia_MEMBERS(M)                                                                     \
  M(TipoRetorno, xs_int, always)                                                                                  \
  M(SenhaControle, xs_string, optional)                                                                           \
  M(CodigoMotivo, xs_string, optional)                                                                            \
  M(Motivo, xs_string, optional)                                                                                  \
  M(IdSetor, xs_int, always)                                                                                      \
  M(Setor, xs_string, optional)                                                                                   \
  M(IdArea, xs_int, always)                                                                                       \
  M(Area, xs_string, optional)                                                                                    \
  M(Observacao, xs_string, optional)                                                                              \
  M(IdUsuario, xs_int, always)                                                                                    \
  M(IdOperador, xs_int, always)                                                                                   \
  M(LoginUsuario, xs_string, optional)                                                                            \
  M(Operador, xs_string, optional)                                                                                \
  M(NumeroViagem, xs_string, optional)                                                                            \
  M(CNPJUnidade, xs_string, optional)                                                                             \
  M(NumeroNF, xs_string, optional)                                                                                \
  M(SerieNF, xs_string, optional)                                                                                 \
  M(Placa, xs_string, optional)                                                                                   \
  M(IdViagem, xs_int, always)                                                                                     \
  M(DevolucaoContabil, xs_boolean, always)                                                                        \
  M(ItensDevolvidos, ArrayOfItemAnomalia, optional)
// One item of an anomaly. Its three decimals are nillable, IdSetor and IdArea are ints marked
// always, and the other seven members are optional strings.
#define WSIntegracaoRavex_ItemAnomalia_MEMBERS(M)                                                                 \
  M(Codigo, xs_string, optional)                                                                                  \
  M(QtdeDevolvida, xs_decimal, nillable)                                                                          \
  M(PesoBrutoDevolvido, xs_decimal, nillable)                                                                     \
  M(PesoLiquidoDevolvido, xs_decimal, nillable)                                                                   \
  M(NFDevolucao, xs_string, optional)                                                                             \
  M(SerieNFDevolucao, xs_string, optional)                                                                        \
  M(CodigoMotivo, xs_string, optional)                                                                            \
  M(Motivo, xs_string, optional)                                                                                  \
  M(IdSetor, xs_int, always)                                                                                      \
  M(Setor, xs_string, optional)                                                                                   \
  M(IdArea, xs_int, always)                                                                                       \
  M(Area, xs_string, optional)
// A record returned by RetornarViagemDevolucao, in ArrayOfRetornoDevolucao2 on SOAP or
// ArrayOfRetornoDevolucao on HTTP. Its first four members match those of Anomalia, but it has no
// IdSetor, IdArea, IdUsuario or IdOperador. Its ItensDevolvidos holds ItemDevolucao entries, not
// ItemAnomalia, under the item name attached in the .cpp.
#define WSIntegracaoRavex_RetornoDevolucao_MEMBERS(M)                                                             \
  M(TipoRetorno, xs_int, always)                                                                                  \
  M(SenhaControle, xs_string, optional)                                                                           \
  M(CodigoMotivo, xs_string, optional)                                                                            \
  M(Motivo, xs_string, optional)                                                                                  \
  M(NumeroViagem, xs_string, optional)                                                                            \
  M(CNPJUnidade, xs_string, optional)                                                                             \
  M(NumeroNF, xs_string, optional)                                                                                \
  M(Placa, xs_string, optional)                                                                                   \
  M(IdViagem, xs_int, always)                                                                                     \
  M(ItensDevolvidos, ArrayOfItemDevolucao, optional)
// One returned item: five nillable decimals, including ValorDevolvido and CubagemDevolida, which
// ItemAnomalia lacks, and three optional strings.
#define WSIntegracaoRavex_ItemDevolucao_MEMBERS(M)                                                                \
  M(Codigo, xs_string, optional)                                                                                  \
  M(QtdeDevolvida, xs_decimal, nillable)                                                                          \
  M(ValorDevolvido, xs_decimal, nillable)                                                                         \
  M(PesoBrutoDevolvido, xs_decimal, nillable)                                                                     \
  M(PesoLiquidoDevolvido, xs_decimal, nillable)                                                                   \
  M(CubagemDevolida, xs_decimal, nillable)                                                                        \
  M(NFDevolucao, xs_string, optional)                                                                             \
  M(SerieNFDevolucao, xs_string, optional)
// A delivered invoice as returned by RetornarNFsEntregues. NotaFiscal is a string member here, not
// the NotaFiscal class, and Serie is an int marked always, while the Serie of the NotaFiscal class
// is nillable.
#define WSIntegracaoRavex_NotaEntregue_MEMBERS(M)                                                                 \
  M(Identificador, xs_string, optional)                                                                           \
  M(IdViagem, xs_int, always)                                                                                     \
  M(Placa, xs_string, optional)                                                                                   \
  M(NotaFiscal, xs_string, optional)                                                                              \
  M(Serie, xs_int, always)                                                                                        \
  M(InicioEntrega, xs_dateTime, always)                                                                           \
  M(ConclusaoEntrega, xs_dateTime, always)                                                                        \
  M(EntregaManual, xs_boolean, always)                                                                            \
  M(IdOperador, xs_int, always)                                                                                   \
  M(Operador, xs_string, optional)
// One row returned by ConsultaIndicadores, which only the SOAP interface offers. TripId is an int
// and there are six decimals, all marked always, plus an optional Motivo string.
#define WSIntegracaoRavex_Indicadores_MEMBERS(M)                                                                  \
  M(TripId, xs_int, always)                                                                                       \
  M(EfetividadeNF, xs_decimal, always)                                                                            \
  M(Devolucao, xs_decimal, always)                                                                                \
  M(Reentrega, xs_decimal, always)                                                                                \
  M(ViagensAprovadasFrio, xs_decimal, always)                                                                     \
  M(Homologacao, xs_decimal, always)                                                                              \
  M(Largada, xs_decimal, always)                                                                                  \
  M(Motivo, xs_string, optional)

// Three interfaces, each with its own identifier string. The GET and POST interfaces name the same
// operation list macro, so they always declare identical operations, and any edit to that list
// reaches both.
#define WSIntegracaoRavex_INTERFACES(INTERFACE)                                                                   \
  INTERFACE(SiviraFullWebServiceSoap, "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}",                                   \
            SiviraFullWebServiceSoap_OPERATIONS)                                                                  \
  INTERFACE(SiviraFullWebServiceHttpGet, "{B967EE7D-5068-8102-A688-E873E4CF59D9}",                                \
            SiviraFullWebServiceHttp_OPERATIONS)                                                                  \
  INTERFACE(SiviraFullWebServiceHttpPost, "{6C49A10C-1583-6431-6EDC-3E776CC236E0}",                               \
            SiviraFullWebServiceHttp_OPERATIONS)

// The SOAP interface's 27 operations; then the 11 that both HTTP interfaces declare, every parameter a string.
#define SiviraFullWebServiceSoap_OPERATIONS(OP)                                                                   \
  OP(sgrImportarProgramacao, sgrAdicionarProgramacaoResult, SiviraFullWebServiceSoap_sgrImportarProgramacao)      \
  OP(sgrAdicionarProgramacao, sgrAdicionarProgramacaoResult, SiviraFullWebServiceSoap_sgrAdicionarProgramacao)    \
  OP(sgrCancelaProgramacao, sgrCancelaProgramacaoResult2, SiviraFullWebServiceSoap_sgrCancelaProgramacao)         \
  OP(sgrEditarProgramacao, sgrEditarProgramacaoResult, SiviraFullWebServiceSoap_sgrEditarProgramacao)             \
  OP(sgrRetornaReservasCliente, sgrRetornaReservasClienteResult2,                                                 \
     SiviraFullWebServiceSoap_sgrRetornaReservasCliente)                                                          \
  OP(Autenticar, Retorno2, SiviraFullWebServiceSoap_Autenticar)                                                   \
  OP(ImportarViagem, Retorno2, SiviraFullWebServiceSoap_ImportarViagem)                                           \
  OP(ImportarVendedor, Retorno2, SiviraFullWebServiceSoap_ImportarVendedor)                                       \
  OP(ImportarGerente, Retorno2, SiviraFullWebServiceSoap_ImportarGerente)                                         \
  OP(ImportarSupervisor, Retorno2, SiviraFullWebServiceSoap_ImportarSupervisor)                                   \
  OP(ImportarPromotor, Retorno2, SiviraFullWebServiceSoap_ImportarPromotor)                                       \
  OP(ImportarMotorista, Retorno2, SiviraFullWebServiceSoap_ImportarMotorista)                                     \
  OP(GravarLog, no_result, SiviraFullWebServiceSoap_GravarLog)                                                    \
  OP(ImportarCliente, Retorno2, SiviraFullWebServiceSoap_ImportarCliente)                                         \
  OP(ImportarTransportadora, Retorno2, SiviraFullWebServiceSoap_ImportarTransportadora)                           \
  OP(ImportarProduto, Retorno2, SiviraFullWebServiceSoap_ImportarProduto)                                         \
  OP(RetornarViagemDevolucao, ArrayOfRetornoDevolucao2, SiviraFullWebServiceSoap_RetornarViagemDevolucao)         \
  OP(CancelarViagem, Retorno2, SiviraFullWebServiceSoap_CancelarViagem)                                           \
  OP(ConsultaIndicadores, ArrayOfIndicadores, SiviraFullWebServiceSoap_ConsultaIndicadores)                       \
  OP(ImportarRoteiroViagem, Retorno2, SiviraFullWebServiceSoap_ImportarRoteiroViagem)                             \
  OP(RetornarAnomalias, ArrayOfAnomalia2, SiviraFullWebServiceSoap_RetornarAnomalias)                             \
  OP(RetornarNFsEntregues, ArrayOfNotaEntregue2, SiviraFullWebServiceSoap_RetornarNFsEntregues)                   \
  OP(RetornarStatusVeiculo, StatusVeiculo2, SiviraFullWebServiceSoap_RetornarStatusVeiculo)                       \
  OP(ConsultarPlacaDisponivel, StatusVeiculo2, SiviraFullWebServiceSoap_ConsultarPlacaDisponivel)                 \
  OP(ImportarViagemFaturada, Retorno2, SiviraFullWebServiceSoap_ImportarViagemFaturada)                           \
  OP(ImportarViagemPlanejada, Retorno2, SiviraFullWebServiceSoap_ImportarViagemPlanejada)                         \
  OP(CancelarViagemPlanejada, Retorno2, SiviraFullWebServiceSoap_CancelarViagemPlanejada)
// Five parameters, shared with sgrAdicionarProgramacao and sgrEditarProgramacao: Login and Senha,
// CNPJUnidade as text, IdUnidade as an int, then the programacao object.
#define SiviraFullWebServiceSoap_sgrImportarProgramacao(P)                                                        \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(CNPJUnidade, xs_string, in)                           \
  P(IdUnidade, xs_int, in) P(programacao, programacao, in)
// Identical to the import list above, and both operations return sgrAdicionarProgramacaoResult, so
// only the operation name tells them apart.
#define SiviraFullWebServiceSoap_sgrAdicionarProgramacao(P)                                                       \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(CNPJUnidade, xs_string, in)                           \
  P(IdUnidade, xs_int, in) P(programacao, programacao, in)
// Eight parameters. The HTTP form keeps the same names in the same order but sends IdUnidade as a
// string.
#define SiviraFullWebServiceSoap_sgrCancelaProgramacao(P)                                                         \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(CNPJUnidade, xs_string, in)                           \
  P(IdUnidade, xs_int, in) P(cdProgramacao, xs_string, in) P(cdMotivoCancelaProg, xs_string, in)                  \
  P(dsDetalhamentoCancela, xs_string, in) P(dsEmail, xs_string, in)
// The same five parameters as the import and add lists; only the result type,
// sgrEditarProgramacaoResult, differs.
#define SiviraFullWebServiceSoap_sgrEditarProgramacao(P)                                                          \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(CNPJUnidade, xs_string, in)                           \
  P(IdUnidade, xs_int, in) P(programacao, programacao, in)
// The reservation query. dtInicial and dtFinal are dateTime here, while the HTTP form takes both,
// and IdUnidade too, as strings.
#define SiviraFullWebServiceSoap_sgrRetornaReservasCliente(P)                                                     \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(CNPJUnidade, xs_string, in)                           \
  P(IdUnidade, xs_int, in) P(dtInicial, xs_dateTime, in) P(dtFinal, xs_dateTime, in)
// Just Login and Senha; the answer is a Retorno2.
#define SiviraFullWebServiceSoap_Autenticar(P) P(Login, xs_string, secret) P(Senha, xs_string, secret)
// Sends the whole Viagem tree, including deliveries, invoices and items, as one parameter;
// ImportarViagemFaturada has the same list.
#define SiviraFullWebServiceSoap_ImportarViagem(P)                                                                \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(Viagem, Viagem, in)
// The four contact imports differ only in the name of their Pessoa parameter; here it is Vendedor.
#define SiviraFullWebServiceSoap_ImportarVendedor(P)                                                              \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(Vendedor, Pessoa, in)
// The Pessoa parameter is named Gerente.
#define SiviraFullWebServiceSoap_ImportarGerente(P)                                                               \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(Gerente, Pessoa, in)
// The Pessoa parameter is named Supervisor.
#define SiviraFullWebServiceSoap_ImportarSupervisor(P)                                                            \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(Supervisor, Pessoa, in)
// The Pessoa parameter is named Promotor.
#define SiviraFullWebServiceSoap_ImportarPromotor(P)                                                              \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(Promotor, Pessoa, in)
// Takes the full Motorista class, unlike Viagem, whose Motorista member is a plain string.
#define SiviraFullWebServiceSoap_ImportarMotorista(P)                                                             \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(Motorista, Motorista, in)
// The OP entry names no_result, so the operation returns nothing; the HTTP interfaces declare the
// same Texto and Arquivo strings.
#define SiviraFullWebServiceSoap_GravarLog(P)                                                                     \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(Texto, xs_string, in) P(Arquivo, xs_string, in)
// Takes a Cliente, whose coordinates are marked always.
#define SiviraFullWebServiceSoap_ImportarCliente(P)                                                               \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(Cliente, Cliente, in)
// Takes a Transportadora with all 20 of its members.
#define SiviraFullWebServiceSoap_ImportarTransportadora(P)                                                        \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(Transportadora, Transportadora, in)
// Takes a Produto with its three nillable decimals.
#define SiviraFullWebServiceSoap_ImportarProduto(P)                                                               \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(Produto, Produto, in)
// The same six parameters as RetornarAnomalias: CNPJEmissor, two booleans and periodoHoras as an
// int. The result is ArrayOfRetornoDevolucao2.
#define SiviraFullWebServiceSoap_RetornarViagemDevolucao(P)                                                       \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(CNPJEmissor, xs_string, in)                           \
  P(viagemFechadas, xs_boolean, in) P(viagensCanceladas, xs_boolean, in) P(periodoHoras, xs_int, in)
// Anomalia is a string parameter here, not the Anomalia class, and IdViagem is an int.
// CancelarViagemPlanejada takes this list without Cnpj.
#define SiviraFullWebServiceSoap_CancelarViagem(P)                                                                \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(IdViagem, xs_int, in)                                 \
  P(Identificador, xs_string, in) P(Cnpj, xs_string, in) P(Anomalia, xs_string, in)
// Seven parameters, with the period given as two dateTime values. This operation has no HTTP form.
#define SiviraFullWebServiceSoap_ConsultaIndicadores(P)                                                           \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(IdUnidade, xs_int, in)                                \
  P(TipoRetorno, xs_string, in) P(CNPJTransportadora, xs_string, in) P(InicioPeriodo, xs_dateTime, in)            \
  P(FimPeriodo, xs_dateTime, in)
// Takes a RoteiroViagem, whose CoordenadaRoteiro points have every member marked always.
#define SiviraFullWebServiceSoap_ImportarRoteiroViagem(P)                                                         \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(Roteiro, RoteiroViagem, in)
// The same six parameters as RetornarViagemDevolucao; the result is ArrayOfAnomalia2.
#define SiviraFullWebServiceSoap_RetornarAnomalias(P)                                                             \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(CNPJEmissor, xs_string, in)                           \
  P(viagemFechadas, xs_boolean, in) P(viagensCanceladas, xs_boolean, in) P(periodoHoras, xs_int, in)
// Five parameters, like RetornarAnomalias but without viagensCanceladas; the result is
// ArrayOfNotaEntregue2.
#define SiviraFullWebServiceSoap_RetornarNFsEntregues(P)                                                          \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(CNPJEmissor, xs_string, in)                           \
  P(viagemFechadas, xs_boolean, in) P(periodoHoras, xs_int, in)
// The same three parameters as ConsultarPlacaDisponivel, and both return StatusVeiculo2.
#define SiviraFullWebServiceSoap_RetornarStatusVeiculo(P)                                                         \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(Placa, xs_string, in)
#define SiviraFullWebServiceSoap_ConsultarPlacaDisponivel(P)                                                      \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(Placa, xs_string, in)
// The same list as ImportarViagem: the whole Viagem tree in one parameter.
#define SiviraFullWebServiceSoap_ImportarViagemFaturada(P)                                                        \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(Viagem, Viagem, in)
// Takes a ViagemPlanejada together with its EntregaPlanejada entries.
#define SiviraFullWebServiceSoap_ImportarViagemPlanejada(P)                                                       \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(ViagemPlanejada, ViagemPlanejada, in)
// CancelarViagem's list without Cnpj, with IdViagem as an int.
#define SiviraFullWebServiceSoap_CancelarViagemPlanejada(P)                                                       \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(IdViagem, xs_int, in)                                 \
  P(Identificador, xs_string, in) P(Anomalia, xs_string, in)
// Eleven of the 27 SOAP operations, under the same names. Every operation whose SOAP form takes a
// class parameter is left out, and so is ConsultaIndicadores. Results use the paired elements or
// the unsuffixed arrays: for example, Retorno where the SOAP form returns Retorno2, and
// ArrayOfAnomalia where it returns ArrayOfAnomalia2. The .cpp registers both arrays of each pair
// under one XML name.
#define SiviraFullWebServiceHttp_OPERATIONS(OP)                                                                   \
  OP(sgrCancelaProgramacao, sgrCancelaProgramacaoResult, SiviraFullWebServiceHttp_sgrCancelaProgramacao)          \
  OP(sgrRetornaReservasCliente, sgrRetornaReservasClienteResult,                                                  \
     SiviraFullWebServiceHttp_sgrRetornaReservasCliente)                                                          \
  OP(Autenticar, Retorno, SiviraFullWebServiceHttp_Autenticar)                                                    \
  OP(GravarLog, no_result, SiviraFullWebServiceHttp_GravarLog)                                                    \
  OP(RetornarViagemDevolucao, ArrayOfRetornoDevolucao, SiviraFullWebServiceHttp_RetornarViagemDevolucao)          \
  OP(CancelarViagem, Retorno, SiviraFullWebServiceHttp_CancelarViagem)                                            \
  OP(RetornarAnomalias, ArrayOfAnomalia, SiviraFullWebServiceHttp_RetornarAnomalias)                              \
  OP(RetornarNFsEntregues, ArrayOfNotaEntregue, SiviraFullWebServiceHttp_RetornarNFsEntregues)                    \
  OP(RetornarStatusVeiculo, StatusVeiculo, SiviraFullWebServiceHttp_RetornarStatusVeiculo)                        \
  OP(ConsultarPlacaDisponivel, StatusVeiculo, SiviraFullWebServiceHttp_ConsultarPlacaDisponivel)                  \
  OP(CancelarViagemPlanejada, Retorno, SiviraFullWebServiceHttp_CancelarViagemPlanejada)
// IdUnidade is a string here where the SOAP form has an int, so an IdUnidade of 12 goes as the
// text 12; the other seven parameters are strings on both interfaces.
#define SiviraFullWebServiceHttp_sgrCancelaProgramacao(P)                                                         \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(CNPJUnidade, xs_string, in)                           \
  P(IdUnidade, xs_string, in) P(cdProgramacao, xs_string, in) P(cdMotivoCancelaProg, xs_string, in)               \
  P(dsDetalhamentoCancela, xs_string, in) P(dsEmail, xs_string, in)
// IdUnidade, dtInicial and dtFinal are all strings, so the caller formats the dates itself instead
// of passing dateTime values.
#define SiviraFullWebServiceHttp_sgrRetornaReservasCliente(P)                                                     \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(CNPJUnidade, xs_string, in)                           \
  P(IdUnidade, xs_string, in) P(dtInicial, xs_string, in) P(dtFinal, xs_string, in)
// The same two parameters as the SOAP form, answered by the element Retorno.
#define SiviraFullWebServiceHttp_Autenticar(P) P(Login, xs_string, secret) P(Senha, xs_string, secret)
// Identical to the SOAP GravarLog list, whose parameters were already all strings.
#define SiviraFullWebServiceHttp_GravarLog(P)                                                                     \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(Texto, xs_string, in) P(Arquivo, xs_string, in)
// viagemFechadas, viagensCanceladas and periodoHoras become strings here; a periodoHoras of 24
// goes as the text 24.
#define SiviraFullWebServiceHttp_RetornarViagemDevolucao(P)                                                       \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(CNPJEmissor, xs_string, in)                           \
  P(viagemFechadas, xs_string, in) P(viagensCanceladas, xs_string, in) P(periodoHoras, xs_string, in)
// IdViagem becomes a string; the other five parameters are strings on both interfaces.
#define SiviraFullWebServiceHttp_CancelarViagem(P)                                                                \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(IdViagem, xs_string, in)                              \
  P(Identificador, xs_string, in) P(Cnpj, xs_string, in) P(Anomalia, xs_string, in)
// The same list as the HTTP RetornarViagemDevolucao, answered by ArrayOfAnomalia.
#define SiviraFullWebServiceHttp_RetornarAnomalias(P)                                                             \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(CNPJEmissor, xs_string, in)                           \
  P(viagemFechadas, xs_string, in) P(viagensCanceladas, xs_string, in) P(periodoHoras, xs_string, in)
// The HTTP RetornarAnomalias list without viagensCanceladas, answered by ArrayOfNotaEntregue.
#define SiviraFullWebServiceHttp_RetornarNFsEntregues(P)                                                          \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(CNPJEmissor, xs_string, in)                           \
  P(viagemFechadas, xs_string, in) P(periodoHoras, xs_string, in)
// Identical to its SOAP form, since all three parameters were already strings; answered by the
// element StatusVeiculo.
#define SiviraFullWebServiceHttp_RetornarStatusVeiculo(P)                                                         \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(Placa, xs_string, in)
#define SiviraFullWebServiceHttp_ConsultarPlacaDisponivel(P)                                                      \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(Placa, xs_string, in)
// IdViagem as a string; otherwise the HTTP CancelarViagem list without Cnpj.
#define SiviraFullWebServiceHttp_CancelarViagemPlanejada(P)                                                       \
  P(Login, xs_string, secret) P(Senha, xs_string, secret) P(IdViagem, xs_string, in)                              \
  P(Identificador, xs_string, in) P(Anomalia, xs_string, in)

// Undefined at the end of this header; the .cpp sets it again before its define expansions.
#define SOAP_UNIT WSIntegracaoRavex
namespace WSIntegracaoRavex {
// Declares what the type list names: 31 classes, four elements and 16 arrays.
SOAP_DECLARE_TYPES(WSIntegracaoRavex_TYPES)
SOAP_DECLARE_INTERFACES(WSIntegracaoRavex_INTERFACES)

void Initialization();
// Defined in the .cpp, where it hands the file-local counter to binding::RunFinalization;
// InitializationCounter returns that same counter.
void Finalization();
int InitializationCounter();
} // namespace WSIntegracaoRavex
#undef SOAP_UNIT
