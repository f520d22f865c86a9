// The catalogue against the platform's figures: types per namespace path and per contract group, members
// by kind and presence, member order, item names, enumeration values, and per-binding closure of the types.
#include "services/freight/Catalogue.h"

#include "platform/soap/TypeInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

namespace {

using freight::Binding;
using freight::Kind;
using freight::Type;

// Both an expected row and, in CountsPerNamespacePath, the accumulator for one path; the map's
// operator[] starts each with zero counts.
struct PathCount {
  std::string_view path;
  int contracts, arrays, enumerations;
};

// Types per namespace path, as the catalogue counts them.
constexpr PathCount kPathCounts[] = {
    {"Dominio.Enumeradores", 0, 0, 23},
    {"Dominio.ObjetosDeValor", 3, 1, 0},
    {"Dominio.ObjetosDeValor.CTe", 1, 1, 0},
    {"Dominio.ObjetosDeValor.Embarcador.CTe", 34, 19, 0},
    {"Dominio.ObjetosDeValor.Embarcador.Carga", 20, 11, 0},
    {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", 2, 1, 0},
    {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", 0, 0, 56},
    {"Dominio.ObjetosDeValor.Embarcador.Escrituracao", 1, 0, 0},
    {"Dominio.ObjetosDeValor.Embarcador.Filial", 1, 0, 0},
    {"Dominio.ObjetosDeValor.Embarcador.Financeiro", 2, 0, 0},
    {"Dominio.ObjetosDeValor.Embarcador.Frete", 3, 1, 0},
    {"Dominio.ObjetosDeValor.Embarcador.Frota", 8, 2, 0},
    {"Dominio.ObjetosDeValor.Embarcador.ICMS", 1, 0, 0},
    {"Dominio.ObjetosDeValor.Embarcador.ISS", 1, 0, 0},
    {"Dominio.ObjetosDeValor.Embarcador.Localidade", 4, 0, 0},
    {"Dominio.ObjetosDeValor.Embarcador.NFe", 9, 7, 0},
    {"Dominio.ObjetosDeValor.Embarcador.Pedido", 6, 2, 0},
    {"Dominio.ObjetosDeValor.Embarcador.Pessoas", 6, 1, 0},
    {"Dominio.ObjetosDeValor.Embarcador.Produtos", 1, 0, 0},
    {"Dominio.ObjetosDeValor.Enumerador", 0, 0, 1},
    {"Dominio.ObjetosDeValor.MDFe", 2, 2, 0},
    {"Dominio.ObjetosDeValor.WebService", 1, 0, 0},
    {"Dominio.ObjetosDeValor.WebService.CTe", 17, 11, 0},
    {"Dominio.ObjetosDeValor.WebService.Carga", 3, 2, 0},
    {"Dominio.ObjetosDeValor.WebService.MDFe", 4, 1, 0},
    {"Dominio.ObjetosDeValor.WebService.NFe", 1, 1, 0},
    {"Dominio.ObjetosDeValor.WebService.Ocorrencia", 2, 1, 0},
    {"Dominio.ObjetosDeValor.WebService.Pedido", 2, 2, 0},
    {"VUD.WebService", 38, 0, 0},
};

TEST(FreightCatalogue, CountsPerNamespacePath) {
  std::map<std::string_view, PathCount> got;
  int contracts = 0, arrays = 0, enumerations = 0;
  for (const Type &t : freight::Types()) {
    // Types with no path are keyed by their URI, so the three types of the WCF namespaces fall
    // outside every row of kPathCounts.
    PathCount &c = got[t.path.empty() ? t.uri : t.path];
    c.contracts += t.kind == Kind::Contract;
    c.arrays += t.kind == Kind::Array;
    c.enumerations += t.kind == Kind::Enumeration;
    contracts += t.kind == Kind::Contract;
    arrays += t.kind == Kind::Array;
    enumerations += t.kind == Kind::Enumeration;
  }
  for (const PathCount &want : kPathCounts) {
    SCOPED_TRACE(std::string(want.path));
    // operator[] inserts zeros for a path the catalogue lacks, so a missing path fails against its
    // non-zero figures.
    EXPECT_EQ(got[want.path].contracts, want.contracts);
    EXPECT_EQ(got[want.path].arrays, want.arrays);
    EXPECT_EQ(got[want.path].enumerations, want.enumerations);
  }
  // The two WCF namespaces: ArrayOfint and ArrayOfstring, and StreamBody.
  int wcfArrays = 0;
  for (const Type &t : freight::Types())
    wcfArrays += t.path.empty();
  // These three types are counted only here; the totals below include them.
  EXPECT_EQ(wcfArrays, 3);
  EXPECT_EQ(contracts, 173);
  EXPECT_EQ(arrays, 69);
  EXPECT_EQ(enumerations, 80);
}

struct GroupCount {
  std::string_view group;
  int contracts, members;
  int nillableStrings, nillableContracts, nillableArrays, otherNillable;
  int decimals, dateTimes;
};

// Per contract group: contracts and members, the nillable strings, contracts and arrays, the members of other
// types that are nillable as well, and the decimal and date-time members (-1 where no figure is given).
constexpr GroupCount kGroupCounts[] = {
    {"Envelopes", 38, 154, 53, 19, 14, 0, 0, 0},
    {"Carga", 20, 184, 80, 18, 7, 7, 16, 0},
    {"TransportDocument", 35, 291, 126, 33, 19, 18, 33, 17},
    {"TransportDocumentService", 17, 255, 128, 23, 12, 6, 35, 4},
    {"Fleet", 8, 96, 42, 14, 4, 2, 6, -1},
    {"People", 10, 106, 59, 11, 2, 8, -1, -1},
    {"Invoice", 15, 228, 108, 21, 7, 4, 55, 2},
    {"LoadService", 6, 160, 61, 31, 6, 3, 10, 1},
};

// Only contracts are counted, grouped by the list file of their members.
TEST(FreightCatalogue, MembersPerGroupByKindAndPresence) {
  std::map<std::string_view, GroupCount> got;
  for (const Type &t : freight::Types()) {
    if (t.kind != Kind::Contract)
      continue;
    GroupCount &g = got[t.group];
    ++g.contracts;
    for (const freight::Member &m : t.members) {
      ++g.members;
      const bool nillable = (m.presence & soap::Presence::Nillable) != 0;
      // IsScalar is checked first so FindKey is only asked for keys; type stays null for every
      // scalar.
      const Type *type = freight::IsScalar(m.type) ? nullptr : freight::FindKey(m.type);
      if (m.type == "xs_decimal")
        ++g.decimals;
      if (m.type == "xs_dateTime")
        ++g.dateTimes;
      // Members that are not nillable count only toward members, decimals and date-times.
      if (!nillable)
        continue;
      // The order of the tests decides the column: strings first, then held contracts, then
      // arrays, and everything else nillable, such as enumerations or other scalars, goes to
      // otherNillable.
      if (m.type == "xs_string")
        ++g.nillableStrings;
      else if (type && type->kind == Kind::Contract)
        ++g.nillableContracts;
      else if (type && type->kind == Kind::Array)
        ++g.nillableArrays;
      else
        ++g.otherNillable;
    }
  }
  for (const GroupCount &want : kGroupCounts) {
    SCOPED_TRACE(std::string(want.group));
    const GroupCount &g = got[want.group];
    EXPECT_EQ(g.contracts, want.contracts);
    EXPECT_EQ(g.members, want.members);
    EXPECT_EQ(g.nillableStrings, want.nillableStrings);
    EXPECT_EQ(g.nillableContracts, want.nillableContracts);
    EXPECT_EQ(g.nillableArrays, want.nillableArrays);
    EXPECT_EQ(g.otherNillable, want.otherNillable);
    // A figure of -1 skips the comparison for that group.
    if (want.decimals >= 0) {
      EXPECT_EQ(g.decimals, want.decimals);
    }
    if (want.dateTimes >= 0) {
      EXPECT_EQ(g.dateTimes, want.dateTimes);
    }
  }
  // FreightTaxManifest has no row above; only its number of contracts is checked.
  EXPECT_EQ(got["FreightTaxManifest"].contracts, 24);
}

TEST(FreightCatalogue, EveryMemberIsOptionalAndOnlyHeldTypesAreNillableByDefault) {
  for (const Type &t : freight::Types())
    for (const freight::Member &m : t.members) {
      SCOPED_TRACE(std::string(t.key) + "." + std::string(m.name));
      // Presence is exactly Optional or Optional with Nillable; no member carries other bits.
      EXPECT_TRUE(m.presence == (soap::Presence::Optional) ||
                  m.presence == (soap::Presence::Optional | soap::Presence::Nillable));
      const Type *type = freight::IsScalar(m.type) ? nullptr : freight::FindKey(m.type);
      // Strings and every held contract or array must be nillable; enumerations and the other
      // scalars may be either.
      if (m.type == "xs_string" || (type && type->kind != Kind::Enumeration)) {
        EXPECT_TRUE(m.presence & soap::Presence::Nillable);
      }
    }
}

TEST(FreightCatalogue, EveryMemberTypeAndArrayItemResolves) {
  for (const Type &t : freight::Types()) {
    SCOPED_TRACE(std::string(t.key));
    for (const freight::Member &m : t.members) {
      EXPECT_TRUE(freight::IsScalar(m.type) || freight::FindKey(m.type)) << m.name << ": " << m.type;
    }
    if (t.kind == Kind::Array) {
      const Type *item = freight::FindKey(t.item);
      // Array items are only scalars or contracts, never arrays or enumerations.
      EXPECT_TRUE(freight::IsScalar(t.item) || (item && item->kind == Kind::Contract)) << t.item;
      if (item) {
        EXPECT_EQ(item->uri, t.uri) << "an array lies in its items' namespace";
      }
    }
  }
}

// Ordinal order of the names: capitals, then the underscore, then small letters, as their bytes compare.
TEST(FreightCatalogue, MembersAreInOrdinalOrderOfTheirNames) {
  for (const Type &t : freight::Types())
    for (std::size_t i = 1; i < t.members.size(); ++i) {
      // EXPECT_LT is strict, so two members of the same name also fail.
      EXPECT_LT(t.members[i - 1].name, t.members[i].name) << t.key;
    }
  // The cases the member order turns on.
  const auto before = [](std::string_view key, std::string_view a, std::string_view b) {
    // pos gives the member count when a name is absent, so the second check below fails if b is
    // missing, and the first fails if a is.
    const Type &t = *freight::FindKey(key);
    auto pos = [&](std::string_view n) {
      return std::find_if(t.members.begin(), t.members.end(), [&](const freight::Member &m) { return m.name == n; }) -
             t.members.begin();
    };
    EXPECT_LT(pos(a), pos(b)) << key << ": " << a << " before " << b;
    EXPECT_LT(pos(b), static_cast<long>(t.members.size())) << key << " has " << b;
  };
  before("Carga_Navio", "CodigoIRIN", "CodigoIntegracao");
  // "TEU" comes before "Tara" because the byte of 'E' (0x45) is less than that of 'a' (0x61).
  before("Carga_TipoContainer", "TEU", "Tara");
  before("Carga_TipoOperacao", "CNPJsDaOperacao", "CodigoIntegracao");
  before("EmbarcadorCTe_CTe", "CTeAnulacao", "Chave");
  before("EmbarcadorCTe_CTe", "NFEs", "NaturezaOP");
  before("ObjetosDeValor_Empresa", "InscricaoEstadual", "Inscricao_ST");
  before("WebServiceCarga_Pedido", "CNPJsDestinatariosNaoAutorizados", "CargaRefrigeradaPrecisaEnergia");
  // Names starting with a small letter sort after every capitalised one, so these come last.
  EXPECT_EQ(freight::FindKey("Carga_Motorista")->members.back().name, "tipoMotorista");
  EXPECT_EQ(freight::FindKey("EmbarcadorCTe_DadosAverbacao")->members.back().name, "tentativasIntegracao");
}

TEST(FreightCatalogue, EveryArrayMemberHasTheXmlNameOfItsItemsAsItemName) {
  int arrayMembers = 0;
  for (const Type &t : freight::Types()) {
    // A cursor into itemNames: each array member takes the next entry, so entries must follow
    // member order.
    std::size_t next = 0;
    for (const freight::Member &m : t.members) {
      const Type *type = freight::IsScalar(m.type) ? nullptr : freight::FindKey(m.type);
      if (!type || type->kind != Kind::Array)
        continue;
      ++arrayMembers;
      ASSERT_LT(next, t.itemNames.size()) << t.key << "." << m.name;
      const freight::ItemName &in = t.itemNames[next++];
      EXPECT_EQ(in.member, m.name) << t.key;
      const Type *item = freight::FindKey(type->item);
      // When the item is not a catalogued type it is a scalar, and its name loses its
      // three-character prefix.
      const std::string_view want = item ? item->xmlName : type->item.substr(3); // xs_int gives int
      EXPECT_EQ(in.item, want) << t.key << "." << m.name;
    }
    // Entries left over mean item names for members that are not arrays.
    EXPECT_EQ(next, t.itemNames.size()) << t.key << ": item names only for array members";
  }
  // The addends total 81 array members across the catalogue.
  EXPECT_EQ(arrayMembers, 14 + 7 + 19 + 12 + 4 + 2 + 7 + 6 + 10);
}

TEST(FreightCatalogue, EnumerationValuesAsTheServicesSpellThem) {
  int values = 0;
  for (const Type &t : freight::Types())
    values += static_cast<int>(t.values.size());
  EXPECT_EQ(values, 494);
  struct Case {
    std::string_view key;
    std::size_t ordinal;
    std::string_view value;
  };
  // Non-ASCII values are written as byte escapes, with the literal split after them so a following
  // letter such as "a" is not read as one more hex digit of the escape.
  const Case cases[] = {
      {"EmbarcadorEnumeradores_TipoContaBanco", 2, "Poupan\xC3\xA7" "a"},
      {"EmbarcadorEnumeradores_TipoEmbarcacao", 50, "Lan\xC3\xA7" "amentoDeLinhas"},
      {"EmbarcadorEnumeradores_ParametroRateioFormula", 0, "todos"},
      {"EmbarcadorEnumeradores_TipoComponenteFrete", 0, "TODOS"},
      {"EmbarcadorEnumeradores_SituacaoDigitalizacaoCanhoto", 2, "AgAprovocao"},
      {"EmbarcadorEnumeradores_SituacaoFilial", 0, "SemSitaucao"},
      {"EmbarcadorEnumeradores_SituacaoFilial", 1, "RecibidoDeMRDR"},
      {"EmbarcadorEnumeradores_SituacaoFatura", 0, "EmAntamento"},
      {"EmbarcadorEnumeradores_StatusTitulo", 2, "Atrazada"},
      {"EmbarcadorEnumeradores_TipoPropostaMultimodal", 6, "TAkePayCabotagem"},
      {"Enumeradores_TipoPagamento", 1, "A_Pagar"},
      {"Enumeradores_TipoPagamento", 2, "Outros"},
      {"EmbarcadorEnumeradores_TipoEmbarcacao", 38, "Outros"},
      {"Enumeradores_TipoSeguro", 4, "Emitente_CTE"},
      {"Enumeradores_UnidadeMedida", 6, "M3_ST"},
      {"Enumerador_OrgaoEmissorRG", 16, "SEJUSP"},
  };
  for (const Case &c : cases) {
    const Type *t = freight::FindKey(c.key);
    ASSERT_TRUE(t) << c.key;
    ASSERT_LT(c.ordinal, t->values.size()) << c.key;
    EXPECT_EQ(t->values[c.ordinal], c.value) << c.key;
  }
  // 56 values, so ordinal 50 above lies inside the enumeration.
  EXPECT_EQ(freight::FindKey("EmbarcadorEnumeradores_TipoEmbarcacao")->values.size(), 56u);
}

TEST(FreightCatalogue, UnidadeMedidaIsAContractOfOnePathAndAnEnumerationOfAnother) {
  // Find tells the two apart by path and kind, where the XML name alone is ambiguous.
  const Type *contract = freight::Find("Dominio.ObjetosDeValor.Embarcador.CTe", "UnidadeMedida", Kind::Contract);
  const Type *enumeration = freight::Find("Dominio.Enumeradores", "UnidadeMedida", Kind::Enumeration);
  ASSERT_TRUE(contract && enumeration);
  EXPECT_EQ(enumeration->in(Binding::Cargas).type, "UnidadeMedida2");
  EXPECT_EQ(enumeration->in(Binding::CTe).type, "UnidadeMedida2");
  EXPECT_EQ(enumeration->in(Binding::NFe).type, "UnidadeMedida");
  EXPECT_EQ(enumeration->in(Binding::MDFe).type, "UnidadeMedida");
  EXPECT_EQ(contract->in(Binding::CTe).element, "UnidadeMedida");
  // Members of one XML name in different namespaces are told apart by their keys.
  const Type &unidade = *freight::FindKey("Carga_UnidadeDeMedida");
  ASSERT_EQ(unidade.members.size(), 3u);
  EXPECT_EQ(unidade.members[2].name, "UnidadeMedida");
  EXPECT_EQ(unidade.members[2].type, "Enumeradores_UnidadeMedida");
  const Type &quantidade = *freight::FindKey("EmbarcadorCTe_QuantidadeCarga");
  for (const freight::Member &m : quantidade.members) {
    if (m.name == "Unidade") {
      EXPECT_EQ(m.type, "Enumeradores_UnidadeMedida");
    }
    if (m.name == "UnidadeMedida") {
      EXPECT_EQ(m.type, "EmbarcadorCTe_UnidadeMedida");
    }
  }
}

// Envelopes: five members; pages: two. Objeto is nillable unless it holds an int, a boolean or an enumeration.
TEST(FreightCatalogue, EnvelopesAndPages) {
  int envelopes = 0, pages = 0;
  for (const Type &t : freight::Types()) {
    // Only VUD contracts are looked at: those named RetornoOf... are envelopes and every other one
    // must be a page.
    if (t.kind != Kind::Contract || t.tag != "VUD")
      continue;
    SCOPED_TRACE(std::string(t.xmlName));
    if (t.xmlName.starts_with("RetornoOf")) {
      ++envelopes;
      ASSERT_EQ(t.members.size(), 5u);
      const std::string_view names[] = {"CodigoMensagem", "DataRetorno", "Mensagem", "Objeto", "Status"};
      for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(t.members[i].name, names[i]);
      }
      // CodigoMensagem and Status are only optional, never nillable.
      EXPECT_EQ(t.members[0].presence, soap::Presence::Optional);
      EXPECT_EQ(t.members[4].presence, soap::Presence::Optional);
      const freight::Member &objeto = t.members[3];
      const Type *held = freight::IsScalar(objeto.type) ? nullptr : freight::FindKey(objeto.type);
      const bool plain = objeto.type == "xs_int" || objeto.type == "xs_boolean" ||
                         (held && held->kind == Kind::Enumeration);
      EXPECT_EQ((objeto.presence & soap::Presence::Nillable) != 0, !plain) << objeto.type;
      // An envelope whose Objeto holds a page must have an XML name ending in this suffix.
      if (held && held->kind == Kind::Contract && held->xmlName.starts_with("PaginacaoOf")) {
        EXPECT_TRUE(t.xmlName.ends_with("51p1vPsU"));
      }
    } else {
      ++pages;
      ASSERT_TRUE(t.xmlName.starts_with("PaginacaoOf"));
      ASSERT_EQ(t.members.size(), 2u);
      EXPECT_EQ(t.members[0].name, "Itens");
      EXPECT_EQ(freight::FindKey(t.members[0].type)->kind, Kind::Array);
      EXPECT_EQ(t.members[1].name, "NumeroTotalDeRegistro");
    }
  }
  // 26 envelopes and 12 pages make the 38 contracts of VUD.WebService in kPathCounts and of
  // Envelopes in kGroupCounts.
  EXPECT_EQ(envelopes, 26);
  EXPECT_EQ(pages, 12);
}

// Each binding declares every type that a contract it declares holds, and no two of its names are equal
// without regard to case.
TEST(FreightCatalogue, EachBindingsTypesAreClosedAndTheirNamesDistinct) {
  // Characters go through unsigned char because std::tolower is undefined for negative values
  // other than EOF.
  const auto lower = [](std::string_view s) {
    std::string out(s);
    for (char &c : out)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  for (Binding b : freight::kBindings) {
    SCOPED_TRACE(std::string(freight::UnitName(b)));
    // Type classes and element classes share one set per binding, so a type class equal to any
    // element class, ignoring case, fails too.
    std::set<std::string> names;
    int types = 0;
    for (const Type &t : freight::Types()) {
      if (!t.usedBy(b))
        continue;
      ++types;
      EXPECT_TRUE(names.insert(lower(t.in(b).type)).second) << t.in(b).type;
      if (t.kind == Kind::Contract) {
        EXPECT_TRUE(names.insert(lower(t.in(b).element)).second) << t.in(b).element;
      }
      for (const freight::Member &m : t.members)
        if (!freight::IsScalar(m.type)) {
          // Closure: every contract or array a declared contract holds must be declared by the
          // same binding.
          EXPECT_TRUE(freight::FindKey(m.type)->usedBy(b)) << t.key << "." << m.name << ": " << m.type;
        }
      // Arrays of contracts need their item contract declared as well.
      if (t.kind == Kind::Array && !freight::IsScalar(t.item)) {
        EXPECT_TRUE(freight::FindKey(t.item)->usedBy(b)) << t.key;
      }
    }
    // Every binding declares at least one catalogued type.
    EXPECT_GT(types, 0);
  }
}

TEST(FreightCatalogue, ClassNamesOfTypesWithOneXmlNameInSeveralPaths) {
  struct Case {
    std::string_view key;
    Binding binding;
    std::string_view type, element;
  };
  const Case cases[] = {
      {"Carga_Motorista", Binding::Cargas, "Motorista6", "Motorista3"},
      {"Carga_Motorista", Binding::CTe, "Motorista4", "Motorista2"},
      {"Carga_Motorista", Binding::NFe, "Motorista2", "Motorista"},
      {"ObjetosDeValor_Empresa", Binding::MDFe, "Empresa3", "Empresa"},
      {"Pessoas_Empresa", Binding::MDFe, "Empresa4", "Empresa2"},
      {"WebServiceCarga_Protocolos", Binding::NFe, "Protocolos4", "Protocolos"},
      {"WebServiceCarga_Protocolos", Binding::CTe, "Protocolos2", "Protocolos"},
      {"EmbarcadorCTe_CTe", Binding::CTe, "CTe3", "CTe"},
      {"EmbarcadorCTe_CTe", Binding::Cargas, "CTe3", "CTe2"},
      {"WebServiceCTe_CTe", Binding::CTe, "CTe4", "CTe2"},
      {"VUD_RetornoOfstring", Binding::MDFe, "RetornoOfstring2", "RetornoOfstring"},
  };
  for (const Case &c : cases) {
    const Type *t = freight::FindKey(c.key);
    ASSERT_TRUE(t) << c.key;
    // The same key takes a different type and element class in each binding, and the same class
    // name can stand for different keys across bindings.
    EXPECT_EQ(t->in(c.binding).type, c.type) << c.key;
    EXPECT_EQ(t->in(c.binding).element, c.element) << c.key;
  }
  EXPECT_EQ(freight::FindKey("Carga_ArrayOfMotorista")->in(Binding::Cargas).type, "ArrayOfMotorista2");
  // usedBy is false where the binding's type name is empty, as for this array in the NFe binding.
  EXPECT_FALSE(freight::FindKey("Carga_ArrayOfTerminalPorto")->usedBy(Binding::NFe));
  EXPECT_TRUE(freight::FindKey("Carga_ArrayOfTerminalPorto")->usedBy(Binding::MDFe));
}

} // namespace
