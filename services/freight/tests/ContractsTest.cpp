// Every shared contract built with nested objects and arrays and freed: each object is freed exactly once
// and in the order of the ownership rule; setters hand back what they replace; type cycles build trees.
#include "services/freight/Catalogue.h"
#include "services/freight/tests/AllTypes.h"
#include "services/freight/tests/FillTools.h"
#include "services/freight/tests/Ownership.def"

#include "platform/soap/Members.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <type_traits>
#include <vector>

namespace FreightAll {
// Fills every member of an object, giving nested contracts depth - 1 levels of their own.
#define ALL_FILL_DECLARE(Tag, Xml, Type, Element) void Fill(Type &o, int depth);
// Only the third slot of ALL_FREIGHT_TYPES expands to a declaration here, so one Fill overload is
// declared per contract entry; the other two slots receive FREIGHT_NONE3.
ALL_FREIGHT_TYPES(FREIGHT_NONE3, FREIGHT_NONE3, ALL_FILL_DECLARE)
} // namespace FreightAll

namespace {

using namespace contract_test;

} // namespace

namespace FreightAll {
// SOAP_UNIT is defined only around the Fill definitions, where ALL_FILL_MEMBER uses SOAP_T, and is
// undefined right after them.
#define SOAP_UNIT FreightAll
// Calls each member's setter with a value built by Make at the given depth. The setter hands back
// what it replaced, and that value is a temporary of the comma expression, so it is destroyed at
// the end of the statement. On a new object it is empty.
#define ALL_FILL_MEMBER(n, t, p) (void)(o.Set##n(Make<::binding::Arg<SOAP_T(t)>>(depth)), Taken{});
// Each definition expands the contract's member list with ALL_FILL_MEMBER, so every listed member
// is set once, in list order. depth is maybe_unused because a contract with an empty member list
// never reads it.
#define ALL_FILL_DEFINE(Tag, Xml, Type, Element)                                                                  \
  void Fill(Type &o, [[maybe_unused]] int depth) { FREIGHT_MEMBERS_##Tag##_##Xml(ALL_FILL_MEMBER) }
ALL_FREIGHT_TYPES(FREIGHT_NONE3, FREIGHT_NONE3, ALL_FILL_DEFINE)
#undef SOAP_UNIT
} // namespace FreightAll

namespace {

// One row per contract: a name for SCOPED_TRACE, a factory returning the object through its base
// class, and a filler that takes the base class and fills the concrete type.
struct Contract {
  const char *name;
  std::unique_ptr<soap::TRemotable> (*create)();
  void (*fill)(soap::TRemotable &, int);
};

// The row name joins Tag and Xml with an underscore. The object is created as Element but filled
// after a static_cast to Type, so the object Create builds must really be a Type. The captureless
// lambda converts to the plain function pointer the row stores.
#define ALL_CONTRACT_ROW(Tag, Xml, Type, Element)                                                                 \
  {#Tag "_" #Xml, &binding::Create<FreightAll::Element>,                                                          \
   [](soap::TRemotable &o, int depth) { FreightAll::Fill(static_cast<FreightAll::Type &>(o), depth); }},
// One row per contract, in the order ALL_FREIGHT_TYPES lists them.
const Contract kContracts[] = {ALL_FREIGHT_TYPES(FREIGHT_NONE3, FREIGHT_NONE3, ALL_CONTRACT_ROW)};

TEST(FreightContracts, EveryContractFilledWithNestedObjectsAndArraysFreesEachObjectOnce) {
  // Pins the row count, so a contract added to or dropped from the list changes this check.
  EXPECT_EQ(std::size(kContracts), 173u);
  for (const Contract &c : kContracts) {
    SCOPED_TRACE(c.name);
    // A fresh Tracker for each contract keeps one contract's records out of the next contract's
    // counts.
    Tracker tracker;
    std::unique_ptr<soap::TRemotable> object = c.create();
    EXPECT_TRUE(soap::MembersToWrite(*object).empty()) << "a new object writes nothing";
    // With depth 2, the members of nested contracts are filled at depth 1 and theirs at depth 0.
    // The tree being freed is therefore more than one level deep.
    c.fill(*object, 2);
    // Once filled, every member in the class info must be written, which shows that Fill reached
    // every member.
    EXPECT_EQ(soap::MembersToWrite(*object).size(), soap::AllMembers(object->classInfo()).size());
    // alive is taken before freed is cleared, so anything freed while filling is left out of the
    // comparison below.
    const std::size_t alive = tracker.objectsToDestroy().size();
    tracker.freed.clear();
    object.reset();
    EXPECT_TRUE(tracker.objectsToDestroy().empty()) << "objects left alive";
    // Equal counts, with no pointer repeated after sorting, mean each live object was freed
    // exactly once. Sorting puts any repeated pointer next to itself, where adjacent_find finds
    // it.
    EXPECT_EQ(tracker.freed.size(), alive);
    std::vector<const soap::TRemotable *> once = tracker.freed;
    std::sort(once.begin(), once.end());
    EXPECT_EQ(std::adjacent_find(once.begin(), once.end()), once.end()) << "an object freed twice";
  }
}

// Splits on single spaces. An empty text gives no words, and a doubled or leading space gives an
// empty word. A trailing space adds nothing: "a " gives {"a"}, while "a  b" gives {"a", "", "b"}.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    words.push_back(text.substr(0, space));
    text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
  }
  return words;
}

// Names of array members and object members, each list in member order. The defaulted == compares
// both lists element by element, so order matters.
struct Owned {
  std::vector<std::string_view> arrays, objects;
  bool operator==(const Owned &) const = default;
};

// What a contract's members make it own, read from its member list.
Owned OwnedByMembers(const freight::Type &t) {
  Owned owned;
  for (const freight::Member &m : t.members) {
    // Scalar names are never looked up. A name that FindKey does not resolve leaves type null, and
    // such a member owns nothing.
    const freight::Type *type = freight::IsScalar(m.type) ? nullptr : freight::FindKey(m.type);
    // Decimal and dateTime members are held as objects, as contract members are. Arrays count only
    // when their items are not scalars.
    if (m.type == "xs_decimal" || m.type == "xs_dateTime" || (type && type->kind == freight::Kind::Contract))
      owned.objects.push_back(m.name);
    else if (type && type->kind == freight::Kind::Array && !freight::IsScalar(type->item))
      owned.arrays.push_back(m.name);
  }
  return owned;
}

// The ownership tables against the member lists. The envelopes and pages own their object or items when
// those are contracts, pages or arrays of contracts.
TEST(FreightContracts, OwnershipFollowsTheOwnershipTables) {
  std::map<std::string_view, Owned> tables;
// #key becomes the map key. The views from Words point into the row's string literals, which live
// for the whole program.
#define OWNERSHIP_ROW(key, arrays, objects) tables[#key] = {Words(arrays), Words(objects)};
  OWNERSHIP(OWNERSHIP_ROW)
  int owners = 0;
  // Only contracts are checked. A contract without a row is compared against an empty Owned, so it
  // must own nothing.
  for (const freight::Type &t : freight::Types()) {
    if (t.kind != freight::Kind::Contract)
      continue;
    SCOPED_TRACE(std::string(t.key));
    const Owned owned = OwnedByMembers(t);
    // owners is counted before the VUD skip, so owning VUD contracts add to the total even though
    // the tables are not compared for them.
    owners += !owned.arrays.empty() || !owned.objects.empty();
    // Contracts with tag VUD are kept out of the table comparison. Six of them are checked below
    // to own nothing.
    if (t.tag == "VUD")
      continue;
    auto row = tables.find(t.key);
    EXPECT_EQ(owned, row == tables.end() ? Owned{} : row->second);
  }
  // tables is a map, so a repeated key in the rows would merge into one entry and lower this
  // count.
  EXPECT_EQ(tables.size(), 82u);
  const std::string_view ownNothing[] = {"RetornoOfboolean", "RetornoOfint", "RetornoOfstring",
                                         "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX",
                                         "RetornoOfStatusMDFeCgwIm_SdB", "PaginacaoOfint"};
  // Each name is looked up by XML name among contracts; the lookup result is dereferenced without
  // a check, so each must exist.
  for (std::string_view xml : ownNothing)
    EXPECT_EQ(OwnedByMembers(*freight::Find("VUD.WebService", xml, freight::Kind::Contract)), Owned{}) << xml;
  EXPECT_EQ(owners, 82 + 38 - 6);
}

// Every contract's destructor frees the items of its object arrays, then its held objects, each in
// declaration order, then itself.
TEST(FreightContracts, EveryDestructorFreesInTheOrderOfTheOwnershipRule) {
  for (const Contract &c : kContracts) {
    SCOPED_TRACE(c.name);
    Tracker tracker;
    std::unique_ptr<soap::TRemotable> object = c.create();
    // Depth 0 still sets every member, giving real array items and held objects to collect.
    c.fill(*object, 0);
    std::vector<const soap::TRemotable *> arrays, objects;
    // Items and held objects go into separate lists, so the expected order puts all array items
    // ahead of all held objects, whatever order the members come in.
    soap::ForEachMember(*object, [&](const soap::MemberInfo &m, const soap::MemberRef &ref) {
      if (m.type->kind == soap::TypeKind::Array) {
        const auto &array = static_cast<const soap::ArrayInfo &>(*m.type);
        // Only array infos with objectAt hold objects; scalar arrays are skipped. Null items are
        // skipped too, because nothing is freed for them.
        if (array.objectAt)
          for (std::size_t i = 0; i < array.length(ref.field); ++i)
            if (const soap::TRemotable *item = array.objectAt(ref.field, i))
              arrays.push_back(item);
      } else if (ref.object) {
        objects.push_back(ref.object);
      }
    });
    // Expected: array items, then held objects, then the object itself last.
    std::vector<const soap::TRemotable *> want = arrays;
    want.insert(want.end(), objects.begin(), objects.end());
    want.push_back(object.get());
    // freed is cleared so that only what the reset frees is compared.
    tracker.freed.clear();
    object.reset();
    EXPECT_EQ(tracker.freed, want);
  }
}

TEST(FreightContracts, AnObjectReplacedBySetterStaysTheCallersAndTheContractFreesOnlyItsOwn) {
  Tracker tracker;
  auto container = std::make_unique<FreightAll::T_Carga_Container>();
  auto first = std::make_unique<FreightAll::T_Carga_TipoContainer>();
  FreightAll::T_Carga_TipoContainer *firstSeen = first.get();
  // Setting an empty member replaces nothing, so the setter returns null.
  EXPECT_EQ(container->SetTipoContainer(std::move(first)), nullptr);
  // The second set returns the first object inside a Replaced. The caller now owns it, and the
  // container will not free it.
  binding::Replaced<FreightAll::T_Carga_TipoContainer> back =
      container->SetTipoContainer(std::make_unique<FreightAll::T_Carga_TipoContainer>());
  EXPECT_EQ(back.get(), firstSeen);
  const soap::TRemotable *second = container->TipoContainer();
  container.reset();
  EXPECT_EQ(tracker.freed.size(), 2u); // the second TipoContainer, then the container
  EXPECT_EQ(tracker.freed.front(), second);
  EXPECT_EQ(tracker.objectsToDestroy().size(), 1u); // the first, still alive in back
}

// Items of object arrays first, then held objects, each in declaration order, then the object itself.
TEST(FreightContracts, MotoristaFreesContactsBankDataThenItsObjects) {
  using namespace FreightAll;
  Tracker tracker;
  auto m = std::make_unique<T_Carga_Motorista>();
  std::vector<const soap::TRemotable *> want;
  // Contacts are pushed to want before the bank-data items, in the order the two array members are
  // expected to be freed.
  T_Carga_ArrayOfMotoristaContato contatos;
  for (int i = 0; i < 3; ++i) {
    contatos.push_back(std::make_unique<T_Carga_MotoristaContato>());
    want.push_back(contatos.back().get());
  }
  T_Pessoas_ArrayOfDadosBancarios bancos;
  for (int i = 0; i < 2; ++i) {
    bancos.push_back(std::make_unique<T_Pessoas_DadosBancarios>());
    want.push_back(bancos.back().get());
  }
  // Setting into an empty array member hands back an empty array.
  EXPECT_TRUE(m->SetListaContatos(std::move(contatos)).empty());
  EXPECT_TRUE(m->SetListaDadosBancarios(std::move(bancos)).empty());
  EXPECT_EQ(m->SetTransportador(std::make_unique<T_Pessoas_Empresa>()), nullptr);
  EXPECT_EQ(m->SetEndereco(std::make_unique<T_Localidade_Endereco>()), nullptr);
  EXPECT_EQ(m->SetDadosBancarios(std::make_unique<T_Pessoas_DadosBancarios>()), nullptr);
  // The held objects were set as Transportador, Endereco, DadosBancarios but are expected in the
  // reverse order. The order in which they are freed comes from the class, not from the order of
  // the set calls.
  want.insert(want.end(), {m->DadosBancarios(), m->Endereco(), m->Transportador(), m.get()});
  m.reset();
  EXPECT_EQ(tracker.freed, want);
}

TEST(FreightContracts, CargaPedidoProdutoFreesItsDecimalsInDeclarationOrder) {
  using namespace FreightAll;
  Tracker tracker;
  auto p = std::make_unique<T_Carga_CargaPedidoProduto>();
  // Fill at depth 0 sets every decimal. Each decimal is a separate object freed before the
  // product.
  FreightAll::Fill(*p, 0);
  const std::vector<const soap::TRemotable *> want = {p->PesoTotalEmbalagem(), p->PesoUnitario(), p->Quantidade(),
                                                      p->QuantidadePlanejada(), p->Valor(), p->ValorUnitario(),
                                                      p.get()};
  tracker.freed.clear();
  p.reset();
  EXPECT_EQ(tracker.freed, want);
}

TEST(FreightContracts, PagesFreeTheirItemsAndEnvelopesTheirPage) {
  using namespace FreightAll;
  Tracker tracker;
  auto envelope = std::make_unique<E_VUD_RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU>();
  auto page = std::make_unique<T_VUD_PaginacaoOfCTepIzbOyUQ>();
  T_WebServiceCTe_ArrayOfCTe itens;
  itens.push_back(std::make_unique<T_WebServiceCTe_CTe>());
  itens.push_back(std::make_unique<T_WebServiceCTe_CTe>());
  // want is taken before the moves, because the unique_ptrs are empty afterwards.
  const std::vector<const soap::TRemotable *> want = {itens[0].get(), itens[1].get(), page.get(), envelope.get()};
  EXPECT_TRUE(page->SetItens(std::move(itens)).empty());
  // Scalar members such as this count and Status hold no objects and add nothing to freed.
  page->SetNumeroTotalDeRegistro(2);
  EXPECT_EQ(envelope->SetObjeto(std::move(page)), nullptr);
  envelope->SetStatus(true);
  envelope.reset();
  EXPECT_EQ(tracker.freed, want);

  // An envelope received with only Status and Mensagem leaves Objeto absent and frees nothing else.
  Tracker second;
  auto bare = std::make_unique<T_VUD_RetornoOfCTepIzbOyUQ>();
  bare->SetStatus(false);
  bare->SetMensagem("recusado");
  EXPECT_FALSE(bare->Objeto_Specified());
  EXPECT_EQ(bare->Objeto(), nullptr);
  bare.reset();
  // Only the envelope itself is recorded; the Mensagem string is not a tracked object.
  EXPECT_EQ(second.freed.size(), 1u);
}

// Person, bank data, account holder: the types form a cycle, the objects a tree.
TEST(FreightContracts, TypeCycleOfPersonBankDataAndAccountHolderBuildsAndFrees) {
  using namespace FreightAll;
  Tracker tracker;
  auto pessoa = std::make_unique<T_Pessoas_Pessoa>();
  auto dados = std::make_unique<T_Pessoas_DadosBancarios>();
  auto portador = std::make_unique<T_Pessoas_Pessoa>();
  auto dadosDoPortador = std::make_unique<T_Pessoas_DadosBancarios>();
  // Innermost first: each holder frees its held object before itself, all the way down the chain
  // pessoa, dados, portador, dadosDoPortador.
  const std::vector<const soap::TRemotable *> want = {dadosDoPortador.get(), portador.get(), dados.get(),
                                                      pessoa.get()};
  // The chain is built from the inside out, so each set moves a finished subtree into its holder.
  EXPECT_EQ(portador->SetDadosBancarios(std::move(dadosDoPortador)), nullptr);
  EXPECT_EQ(dados->SetPortadorConta(std::move(portador)), nullptr);
  EXPECT_EQ(pessoa->SetDadosBancarios(std::move(dados)), nullptr);
  // Two Pessoa and two DadosBancarios objects exist, each holding a different object, so the cycle
  // in the types makes no cycle in the pointers.
  EXPECT_NE(pessoa->DadosBancarios()->PortadorConta()->DadosBancarios(), nullptr);
  pessoa.reset();
  EXPECT_EQ(tracker.freed, want);

  // A vehicle holds its trailers as vehicles.
  Tracker trailers;
  auto veiculo = std::make_unique<T_Frota_Veiculo>();
  T_Frota_ArrayOfVeiculo reboques;
  reboques.push_back(std::make_unique<T_Frota_Veiculo>());
  reboques.push_back(std::make_unique<T_Frota_Veiculo>());
  // A trailer given an empty trailer list frees nothing extra. The count of three is the vehicle
  // and its two trailers.
  EXPECT_TRUE(reboques[0]->SetReboques(T_Frota_ArrayOfVeiculo{}).empty());
  EXPECT_TRUE(veiculo->SetReboques(std::move(reboques)).empty());
  veiculo.reset();
  EXPECT_EQ(trailers.freed.size(), 3u);
  EXPECT_TRUE(trailers.objectsToDestroy().empty());
}

TEST(FreightContracts, EnumerationsCarryTheirWireValuesInOrdinalOrder) {
  // The overload is chosen by the enum type of the value-initialised argument.
  const soap::EnumInfo &conta = *FreightAll::SoapEnumInfo(FreightAll::T_EmbarcadorEnumeradores_TipoContaBanco{});
  ASSERT_EQ(conta.values.size(), 4u);
  // values is indexed by ordinal, so casting an enumerator to int finds its wire text.
  EXPECT_EQ(conta.values[static_cast<int>(FreightAll::T_EmbarcadorEnumeradores_TipoContaBanco::Poupança)],
            "Poupan\xC3\xA7" "a");
  EXPECT_EQ(static_cast<int>(FreightAll::T_Enumeradores_TipoPagamento::Outros), 2);
  EXPECT_EQ(static_cast<int>(FreightAll::T_EmbarcadorEnumeradores_TipoEmbarcacao::Outros), 38);
  // An optional enumeration member never set is left out whatever its value field holds.
  FreightAll::T_Carga_Container c;
  EXPECT_FALSE(c.TipoPropriedade_Specified());
  EXPECT_TRUE(soap::MembersToWrite(c).empty());
}

} // namespace
