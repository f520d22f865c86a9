// The partner and data-module interfaces as described for the registry, and their data classes:
// members, presence, what a serializer writes, ownership, and every class filled and freed.
#include "platform/soap/Members.h"
#include "services/partners/InvoiceCareServices1.h"
#include "services/partners/U_AverbacaoSeguroATM.h"
#include "services/partners/U_RoterizacaoVisilogWS.h"
#include "services/partners/WSIntegracaoSafeTrace.h"
#include "services/partners/WS_CEP.h"
#include "services/partners/WS_MDE.h"
#include "services/partners/WS_PamCard.h"
#include "services/soap/tests/DataProbe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using binding::testing::OperationNames;
using binding::testing::ParamNames;
using binding::testing::Written;

// The tests below refer to these entries by index: 3 is the freight-card interface, and 5 and 6
// are the two data-module interfaces.
const soap::InterfaceInfo *const kInterfaces[] = {
    &WSIntegracaoSafeTrace::LeitorCarnesWS::SoapInfo,       &InvoiceCareServices1::InvoiceCareServicesSoap::SoapInfo,
    &U_RoterizacaoVisilogWS::VisiLog_Rotas_PRO_WSSoap::SoapInfo, &WS_PamCard::WSTransacional::SoapInfo,
    &U_AverbacaoSeguroATM::ATMWebSvrPortType::SoapInfo,     &WS_MDE::ISDM::SoapInfo,
    &WS_CEP::ISDMCep::SoapInfo,
};

TEST(PartnerInterfaces, NamesIdentifiersAndOperationsInOrder) {
  struct Case {
    const soap::InterfaceInfo *info;
    const char *guid;
    std::vector<std::string> operations;
  } cases[] = {
      {kInterfaces[0], "{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}", {"xml"}},
      {kInterfaces[1], "{FD8528D2-28B5-6B58-DB7B-2B480F856475}", {"ObterDadosNFe", "ObterListagemNFe"}},
      {kInterfaces[2], "{9077118E-58D1-808B-0617-66BCB229FBDB}", {"getRotas", "deletePedidosLote", "getRotasPer"}},
      {kInterfaces[3], "{A6A849BF-5D18-B19D-674A-39B261FB9539}", {"execute"}},
      {kInterfaces[4],
       "{7B838219-78E4-EEC2-9CDB-E58C0CBE8435}",
       {"averbaCTe", "averbaCTe20", "averbaNFe", "averbaNFe20", "averbaATM", "listaErros", "AddBackMail"}},
      {kInterfaces[5],
       "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}",
       {"AS_ApplyUpdates", "AS_GetRecords", "AS_DataRequest", "AS_GetProviderNames", "AS_GetParams", "AS_RowRequest",
        "AS_Execute", "XmlArmazenado", "ConsultaNotasDestinadas"}},
      {kInterfaces[6],
       "{FBC15975-7967-BAC4-3087-4AD43087F34B}",
       {"AS_ApplyUpdates", "AS_GetRecords", "AS_DataRequest", "AS_GetProviderNames", "AS_GetParams", "AS_RowRequest",
        "AS_Execute", "ConsultaCep", "ConsultaEndereco"}},
  };
  // Operations are compared in declaration order, so reordering them in a header fails this test.
  for (const Case &c : cases) {
    EXPECT_EQ(c.info->guid.toString(), c.guid) << c.info->name;
    EXPECT_EQ(OperationNames(*c.info), c.operations) << c.info->name;
  }
}

TEST(PartnerInterfaces, ParametersInOrderWithTheirTypes) {
  const auto &safeTrace = *kInterfaces[0]->findMethod("xml");
  EXPECT_EQ(ParamNames(safeTrace), (std::vector<std::string>{"xml", "codigoEmpresa", "senha"}));
  EXPECT_EQ(safeTrace.result, &soap::xsd::String);

  const auto &listagem = *kInterfaces[1]->findMethod("ObterListagemNFe");
  EXPECT_EQ(ParamNames(listagem), (std::vector<std::string>{"userName", "Password", "tipoNfe", "PeriodoMesAno"}));
  // tipoNfe, the third parameter, is the only one checked for an xs:int type.
  EXPECT_EQ(listagem.params[2].type, &soap::xsd::Int);
  EXPECT_EQ(listagem.result, &InvoiceCareServices1::ObterListagemNFeResult::SoapInfo);

  EXPECT_EQ(ParamNames(*kInterfaces[2]->findMethod("getRotasPer")),
            (std::vector<std::string>{"SeacAut", "Lote", "status", "codRota", "dateI", "dateF"}));

  // execute takes exactly one requestTO and returns the responseTO array, matching
  // WSTransacional_execute in the header.
  const auto &execute = *kInterfaces[3]->findMethod("execute");
  ASSERT_EQ(execute.params.size(), 1u);
  EXPECT_EQ(execute.params[0].type, &WS_PamCard::requestTO::SoapInfo);
  EXPECT_EQ(execute.result, &WS_PamCard::responseTO::SoapInfo);

  const auto &averbaATM = *kInterfaces[4]->findMethod("averbaATM");
  const std::vector<std::string> expected = {
      "usuario", "senha", "codatm", "Serie", "Numero", "UFOrigem", "UFDestino", "Urbano", "TipoMercadoria",
      "ValorMercadoria", "Placa", "CodigoLiberacao", "CPFMotorista", "CNPJEmissor", "OCD", "IC", "RI",
      "TranspProprio", "DataEmissao", "TipoDocto", "TipoTransporte", "TipoMovimento", "TaxaRCFDC",
      "PercursoComplementar", "PercursoComplementarTransporte", "PercursoComplementarUFOrigem",
      "PercursoComplementarUFDestino", "RGMotorista", "Ramo", "Filial", "Rastreado", "Escolta", "Observacoes",
      "ValorContainner", "ValorAcessorios", "MeiosProprios", "DataEmbarque", "ValorFrete", "ValorDespesas",
      "ValorImpostos", "ValorLucrosEsperados", "ValorAvarias", "CodigoDaMercadoria", "HoraEmbarque", "CEPOrigem",
      "CEPDestino", "CNPJDDR", "MercadoriaNova", "TipoDeViagem"};
  EXPECT_EQ(ParamNames(averbaATM), expected);
  // Pins the list's length as well, at 49 parameter names.
  EXPECT_EQ(expected.size(), 49u);
  // On this interface, every parameter and every result of every operation is an xs:string.
  for (const auto &m : kInterfaces[4]->methods) {
    EXPECT_EQ(m.result, &soap::xsd::String) << m.name;
    for (const auto &p : m.params)
      EXPECT_EQ(p.type, &soap::xsd::String) << m.name << "." << p.name;
  }
  EXPECT_EQ(ParamNames(*kInterfaces[4]->findMethod("AddBackMail")),
            (std::vector<std::string>{"usuario", "senha", "codatm", "aplicacao", "assunto", "remetentes",
                                      "destinatarios", "corpo", "chave", "chaveresp"}));
}

TEST(PartnerInterfaces, DataModuleOperationsPassVariantsInAndOut) {
  using soap::ParamMode;
  // Both data-module interfaces share the seven AS_ operations with the same names, modes and
  // types.
  for (const soap::InterfaceInfo *i : {kInterfaces[5], kInterfaces[6]}) {
    const auto &apply = *i->findMethod("AS_ApplyUpdates");
    EXPECT_EQ(ParamNames(apply), (std::vector<std::string>{"ProviderName", "Delta", "MaxErrors", "OwnerData", "ErrorCount"}));
    EXPECT_EQ(apply.params[1].mode, ParamMode::In);
    EXPECT_EQ(apply.params[3].mode, ParamMode::InOut);
    EXPECT_EQ(apply.params[4].mode, ParamMode::Out);
    EXPECT_EQ(apply.result, &soap::xsd::Variant);
    const auto &records = *i->findMethod("AS_GetRecords");
    EXPECT_EQ(ParamNames(records), (std::vector<std::string>{"ProviderName", "Count", "Options", "CommandText", "Params",
                                                             "OwnerData", "RecsOut"}));
    EXPECT_EQ(records.params[4].mode, ParamMode::InOut);
    EXPECT_EQ(records.params[6].mode, ParamMode::Out);
    EXPECT_TRUE(i->findMethod("AS_GetProviderNames")->params.empty());
    const auto &exec = *i->findMethod("AS_Execute");
    // A null result type means the operation returns nothing.
    EXPECT_EQ(exec.result, nullptr); // no result
    EXPECT_EQ(exec.params[2].mode, ParamMode::InOut);
    EXPECT_EQ(exec.params[3].mode, ParamMode::InOut);
    EXPECT_EQ(exec.params[0].type, &soap::xsd::WideString);
  }
  EXPECT_EQ(kInterfaces[5]->findMethod("XmlArmazenado")->result, &soap::xsd::UnsignedByte);
  EXPECT_EQ(kInterfaces[5]->findMethod("ConsultaNotasDestinadas")->result, &WS_MDE::NFeStructArray::SoapInfo);
  EXPECT_EQ(kInterfaces[5]->findMethod("ConsultaNotasDestinadas")->findParam("limit")->type, &soap::xsd::Int);
  EXPECT_EQ(ParamNames(*kInterfaces[6]->findMethod("ConsultaEndereco")),
            (std::vector<std::string>{"pHashAut", "endereco", "bairro", "nome_munic", "uf", "limit", "pInfo"}));
  EXPECT_EQ(kInterfaces[6]->findMethod("ConsultaCep")->result, &WS_CEP::CepStructArray::SoapInfo);
}

// The match goes by parameter name across every interface. A parameter is secret exactly when its
// name is in the set, and every name in the set must occur marked at least once.
TEST(PartnerInterfaces, LoginsAndPasswordsAreMarkedSecret) {
  // Marked in the description so that a trace of a call can never show them.
  const std::set<std::string> credentials = {"senha", "userName", "Password", "usuario", "SeacAut", "pHashAut"};
  std::set<std::string> marked;
  for (const soap::InterfaceInfo *i : kInterfaces)
    for (const auto &m : i->methods)
      for (const auto &p : m.params) {
        EXPECT_EQ(p.secret, credentials.count(std::string(p.name)) == 1) << i->name << "." << m.name << "." << p.name;
        if (p.secret)
          marked.insert(std::string(p.name));
      }
  EXPECT_EQ(marked, credentials);
}

TEST(FreightCardContracts, MembersFlagsAndWhatIsWritten) {
  using namespace WS_PamCard;
  const auto &members = requestTO::SoapInfo.members;
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].name, "context");
  // context, declared optional_unqualified, reads 9; fields, declared
  // optional_unbounded_nillable_unqualified, reads 15.
  EXPECT_EQ(members[0].presence, 9u);
  EXPECT_EQ(members[1].name, "fields");
  EXPECT_EQ(members[1].presence, 15u);
  EXPECT_EQ(members[1].type, &responseTO::SoapInfo);
  EXPECT_EQ(fieldTO::SoapInfo.members[0].name, "key");
  EXPECT_EQ(fieldTO::SoapInfo.members[1].name, "value");
  // requestTO owns the fieldTO items of its array, so it needs its own destructor; fieldTO holds
  // only strings.
  EXPECT_TRUE(requestTO::SoapInfo.ownDestructor);
  EXPECT_FALSE(fieldTO::SoapInfo.ownDestructor);

  requestTO request;
  // Both members are optional and neither was set, so the serializer writes nothing.
  EXPECT_TRUE(Written(request).empty()); // neither context nor fields
  fieldTO field;
  field.Setkey("CNPJ");
  EXPECT_EQ(Written(field), (std::vector<std::string>{"key"}));
  // Setting a member marks it present even when the value is empty, so "value" is now written.
  field.Setvalue("");
  EXPECT_EQ(Written(field), (std::vector<std::string>{"key", "value"}));

  // Setfields returns the array it replaces, which is empty on the first call.
  EXPECT_TRUE(request.Setfields(responseTO{}).empty());
  EXPECT_TRUE(request.fields_Specified()); // an empty array still marks it present
  const auto written = soap::MembersToWrite(request);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].info->name, "fields");
  // An empty array that is marked present is written as nil, since fields is nillable.
  EXPECT_EQ(written[0].state, soap::WriteState::Nil);
}

using binding::testing::FreeOrder;

TEST(FreightCardContracts, RequestFreesEveryFieldInIndexOrder) {
  using namespace WS_PamCard;
  // Records the address of each object freed while it is alive.
  FreeOrder ctx;
  auto request = std::make_unique<requestTO>();
  request->Setcontext("pagamento");
  responseTO fields;
  std::vector<std::uintptr_t> expected;
  for (const char *k : {"a", "b", "c"}) {
    auto f = std::make_unique<fieldTO>();
    f->Setkey(k);
    f->Setvalue(std::string(k) + "1");
    expected.push_back(reinterpret_cast<std::uintptr_t>(f.get()));
    fields.push_back(std::move(f));
  }
  // The request itself is freed after its three fields, which go in index order a, b, c.
  expected.push_back(reinterpret_cast<std::uintptr_t>(request.get()));
  EXPECT_TRUE(request->Setfields(std::move(fields)).empty());
  request.reset();
  EXPECT_EQ(ctx.freed, expected);

  // With fields never set, the only free recorded is the request itself.
  auto bare = std::make_unique<requestTO>(); // fields never set: frees nothing else
  const auto self = reinterpret_cast<std::uintptr_t>(bare.get());
  ctx.freed.clear();
  bare.reset();
  EXPECT_EQ(ctx.freed, (std::vector<std::uintptr_t>{self}));
}

// Every member has no presence flag, so each is written, in declaration order, even when unset.
TEST(DataModuleContracts, EveryMemberIsAlwaysWrittenInOrder) {
  WS_MDE::NFeStruct nfe;
  EXPECT_EQ(Written(nfe), (std::vector<std::string>{"chave", "situacao", "serie", "dtautorizacao", "dtemissao",
                                                    "dtcancelamento", "docdestinatario", "nomedestinatario", "cnpj",
                                                    "nnf", "codnf", "xmldestinatario", "eventos", "email"}));
  WS_CEP::CepStruct cep;
  EXPECT_EQ(Written(cep), (std::vector<std::string>{"cod_munic", "cep", "endereco", "uf", "nome_munic", "bairro"}));
  for (const soap::ClassInfo *c : {&WS_MDE::NFeStruct::SoapInfo, &WS_CEP::CepStruct::SoapInfo}) {
    EXPECT_FALSE(c->ownDestructor);
    for (const auto &m : c->members) {
      EXPECT_EQ(m.presence, soap::Presence::None) << m.name;
      EXPECT_TRUE(m.type == &soap::xsd::WideString || m.type == &soap::xsd::Int) << m.name;
    }
  }
  // Index 9 is nnf, the one integer member checked by position.
  EXPECT_EQ(WS_MDE::NFeStruct::SoapInfo.members[9].type, &soap::xsd::Int); // nnf
  nfe.Setnnf(123);
  nfe.Setchave("3524");
  EXPECT_EQ(nfe.nnf(), 123);
  EXPECT_EQ(nfe.chave(), "3524");
}

// Every class of these bindings, filled with what it can hold, freed at the end of the scope
// (run under the sanitizers this shows nothing leaked or freed twice).
TEST(PartnerContracts, EveryClassFilledAndFreed) {
  {
    auto request = std::make_unique<WS_PamCard::requestTO>();
    request->Setcontext("ctx");
    WS_PamCard::responseTO fields;
    for (int i = 0; i < 5; ++i) {
      auto f = std::make_unique<WS_PamCard::fieldTO>();
      f->Setkey("k" + std::to_string(i));
      f->Setvalue("v");
      fields.push_back(std::move(f));
    }
    // A null item is kept as an entry, so the array holds six: five fields and one null.
    fields.push_back(nullptr);
    WS_PamCard::responseTO old = request->Setfields(std::move(fields));
    EXPECT_TRUE(old.empty());
    // The returned six-entry array passes back to the caller, which frees it at the end of the
    // scope. The request frees the two entries of its new array.
    WS_PamCard::responseTO replaced = request->Setfields(WS_PamCard::responseTO(2));
    EXPECT_EQ(replaced.size(), 6u); // back with the caller, freed by it
  }
  {
    WS_MDE::NFeStructArray notas;
    for (int i = 0; i < 3; ++i) {
      auto n = std::make_unique<WS_MDE::NFeStruct>();
      n->Setchave(std::string(44, '1'));
      n->Setemail("a@b");
      n->Seteventos(i);
      notas.push_back(std::move(n));
    }
    WS_CEP::CepStructArray ceps;
    auto c = std::make_unique<WS_CEP::CepStruct>();
    c->Setcep("01001000");
    c->Setuf("SP");
    ceps.push_back(std::move(c));
    // Both calls reach the arrays through their type descriptors. objectAt returns the stored
    // pointer itself.
    EXPECT_EQ(WS_MDE::NFeStructArray::SoapInfo.length(&notas), 3u);
    EXPECT_EQ(WS_CEP::CepStructArray::SoapInfo.objectAt(&ceps, 0), ceps[0].get());
  }
}

} // namespace
