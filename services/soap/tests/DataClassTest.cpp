// Data classes expanded from the lists: members, presence, setters, ownership and destruction order.
#include "platform/soap/Errors.h"
#include "platform/soap/Members.h"
#include "services/soap/tests/FrameSample.h"
#include "services/soap/tests/DataProbe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace FrameSample;
using soap::WriteState;

using binding::testing::FreeOrder;
using binding::testing::Id;

// Keeps MembersToWrite's order so a whole list can be compared at once.
std::vector<std::string> Names(const std::vector<soap::WrittenMember> &written) {
  std::vector<std::string> names;
  for (const auto &w : written)
    names.emplace_back(w.info->name);
  return names;
}

TEST(DataClass, MembersKeepDeclarationOrderFlagsAndTypes) {
  const auto members = soap::AllMembers(Carga::SoapInfo); // the element class shows its type class's members
  std::vector<std::string> names;
  for (const auto *m : members)
    names.emplace_back(m->name);
  // Carga declares no members of its own, so these thirteen are Carga2's, in declaration order.
  EXPECT_EQ(names, (std::vector<std::string>{"Codigo", "Descricao", "Tipo", "Itens", "Valor", "Emissao", "Principal",
                                             "Reserva", "Numeros", "Outros", "Versao", "Ativo", "Item"}));
  // Descricao's presence is checked as a raw value, while Ativo's is checked against the Presence
  // enumeration.
  EXPECT_EQ(members[1]->presence, 5u);
  EXPECT_TRUE(members[0]->optional());
  // Versao, at index 10, is not optional; it is one of the two members a fresh object writes.
  EXPECT_FALSE(members[10]->optional());
  EXPECT_EQ(members[11]->presence, soap::Presence::Nillable);
  EXPECT_EQ(members[0]->type, &soap::xsd::Int);
  EXPECT_EQ(members[2]->type, &TipoCarga_SoapInfo);
  EXPECT_EQ(members[3]->type, &ArrayOfItem::SoapInfo);
  EXPECT_EQ(members[4]->type, &soap::TXSDecimal::SoapInfo);
  EXPECT_EQ(members[6]->type, &Item2::SoapInfo);
  EXPECT_EQ(members[12]->type, &Item::SoapInfo);

  // Carga only adds a parent link to Carga2, which has no parent.
  EXPECT_TRUE(Carga::SoapInfo.members.empty());
  EXPECT_EQ(Carga::SoapInfo.parent, &Carga2::SoapInfo);
  EXPECT_EQ(Carga2::SoapInfo.parent, nullptr);
  // Carga2 and Item2 hold owned objects and so get their own destructor. Carga adds nothing and
  // Vazio has no members, so neither gets one.
  EXPECT_TRUE(Carga2::SoapInfo.ownDestructor);
  EXPECT_TRUE(Item2::SoapInfo.ownDestructor); // a decimal is an owned object
  EXPECT_FALSE(Carga::SoapInfo.ownDestructor);
  EXPECT_FALSE(Vazio::SoapInfo.ownDestructor);
  EXPECT_TRUE(Vazio::SoapInfo.members.empty());

  // Creating through the element class's info gives an object that reports Carga's info and is
  // also a Carga2.
  auto made = Carga::SoapInfo.create();
  EXPECT_EQ(&made->classInfo(), &Carga::SoapInfo);
  EXPECT_NE(dynamic_cast<Carga2 *>(made.get()), nullptr);
}

TEST(DataClass, ArraysEnumerationsAndAliasesAreDescribed) {
  EXPECT_EQ(TipoCarga_SoapInfo.name, "TipoCarga");
  EXPECT_EQ(std::vector<std::string_view>(TipoCarga_SoapInfo.values.begin(), TipoCarga_SoapInfo.values.end()),
            (std::vector<std::string_view>{"Seca", "Refrigerada", "Congelada"}));
  // Congelada is third in the value list, so its numeric value is 2.
  EXPECT_EQ(static_cast<int32_t>(TipoCarga::Congelada), 2);
  EXPECT_EQ(Codigo::SoapInfo.base, &soap::xsd::String);
  EXPECT_EQ(ArrayOfItem::SoapInfo.item, &Item2::SoapInfo);
  EXPECT_EQ(ArrayOfint::SoapInfo.item, &soap::xsd::Int);
  // An array of plain ints has no object accessor; only arrays of objects set objectAt.
  EXPECT_EQ(ArrayOfint::SoapInfo.objectAt, nullptr);

  ArrayOfItem items;
  items.push_back(std::make_unique<Item2>());
  // A nil slot still counts toward length, and objectAt returns null for it.
  items.push_back(nullptr);
  EXPECT_EQ(ArrayOfItem::SoapInfo.length(&items), 2u);
  EXPECT_EQ(ArrayOfItem::SoapInfo.objectAt(&items, 0), items[0].get());
  EXPECT_EQ(ArrayOfItem::SoapInfo.objectAt(&items, 1), nullptr);
  ArrayOfint numbers{1, 2, 3};
  EXPECT_EQ(ArrayOfint::SoapInfo.length(&numbers), 3u);
}

TEST(DataClass, NewObjectWritesOnlyItsAlwaysWrittenMembers) {
  Carga2 c;
  // Of all the members, only Versao and Ativo are not optional, so a fresh Carga2 writes just
  // these two. Every getter returns its type's default value.
  EXPECT_EQ(Names(soap::MembersToWrite(c)), (std::vector<std::string>{"Versao", "Ativo"}));
  EXPECT_FALSE(c.Codigo_Specified());
  EXPECT_FALSE(c.Itens_Specified());
  EXPECT_EQ(c.Codigo(), 0);
  EXPECT_EQ(c.Descricao(), "");
  EXPECT_EQ(c.Tipo(), TipoCarga::Seca);
  EXPECT_EQ(c.Valor(), nullptr);
  EXPECT_TRUE(c.Itens().empty());
  EXPECT_EQ(c.Versao(), 0);
  EXPECT_FALSE(c.Ativo());

  Vazio v;
  // A class with no members writes nothing at all.
  EXPECT_TRUE(soap::MembersToWrite(v).empty());
}

TEST(DataClass, SettingAnOptionalMemberToNothingStillMarksItPresent) {
  Carga2 c;
  c.SetCodigo(0);
  c.SetDescricao("");
  c.SetTipo(TipoCarga::Seca);
  EXPECT_EQ(c.SetItens({}).size(), 0u);
  EXPECT_EQ(c.SetPrincipal(nullptr), nullptr);
  EXPECT_EQ(c.SetReserva(nullptr), nullptr);
  EXPECT_EQ(c.SetValor(nullptr), nullptr);

  // An empty array or a null object is still written, but as Nil for Itens and Principal and as
  // Empty for Valor and Reserva. Emissao, Numeros and Outros were never set and are left out.
  struct Expect {
    const char *name;
    WriteState state;
  } expected[] = {{"Codigo", WriteState::Value},    {"Descricao", WriteState::Value}, {"Tipo", WriteState::Value},
                  {"Itens", WriteState::Nil},       {"Valor", WriteState::Empty},     {"Principal", WriteState::Nil},
                  {"Reserva", WriteState::Empty},   {"Versao", WriteState::Value},    {"Ativo", WriteState::Value}};
  const auto written = soap::MembersToWrite(c);
  ASSERT_EQ(written.size(), std::size(expected));
  for (std::size_t i = 0; i < written.size(); ++i) {
    EXPECT_EQ(written[i].info->name, expected[i].name);
    EXPECT_EQ(written[i].state, expected[i].state) << expected[i].name;
  }
  // A value equal to the default still counts as specified, while a member that was never set does
  // not.
  EXPECT_TRUE(c.Codigo_Specified());
  EXPECT_FALSE(c.Emissao_Specified());
}

TEST(DataClass, StringSetterCopiesAndMembersAreReadBack) {
  std::string text = "carne";
  Item2 item;
  item.SetNome(text);
  text = "outra";
  // The setter stored its own copy of the string, so changing the caller's string afterwards has
  // no effect.
  EXPECT_EQ(item.Nome(), "carne");
  EXPECT_EQ(item.SetPeso(std::make_unique<soap::TXSDecimal>("12.500")), nullptr);
  EXPECT_EQ(item.Peso()->text(), "12.500");

  std::vector<std::string> seen;
  // A plain value is reached through ref.field and an object member through ref.object. After a
  // set, both report that they are stored.
  soap::ForEachMember(item, [&](const soap::MemberInfo &info, const soap::MemberRef &ref) {
    if (info.name == "Nome")
      seen.push_back(*static_cast<const std::string *>(ref.field));
    if (info.name == "Peso")
      seen.push_back(static_cast<const soap::TXSDecimal *>(ref.object)->text());
    EXPECT_TRUE(ref.stored());
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"carne", "12.500"}));
}

TEST(DataClass, ObjectSetterHandsTheReplacedObjectBackToItsCaller) {
  FreeOrder ctx;
  auto container = std::make_unique<Carga2>();
  auto first = std::make_unique<Item2>();
  auto second = std::make_unique<Item2>();
  Item2 *firstRaw = first.get();
  Item2 *secondRaw = second.get();

  EXPECT_EQ(container->SetPrincipal(std::move(first)), nullptr);
  std::unique_ptr<Item2> back = container->SetPrincipal(std::move(second));
  // The setter returns the object it replaced instead of freeing it, and FreeOrder records nothing
  // yet.
  EXPECT_EQ(back.get(), firstRaw); // the setter freed nothing
  EXPECT_EQ(container->Principal(), secondRaw);
  EXPECT_TRUE(ctx.freed.empty());

  const std::uintptr_t containerId = Id(container.get());
  container.reset(); // frees only the object it holds
  // Only the held object is freed, then the container itself. The first object now belongs to back
  // and stays usable.
  EXPECT_EQ(ctx.freed, (std::vector<std::uintptr_t>{Id(secondRaw), containerId}));
  back->SetNome("still alive");
  EXPECT_EQ(back->Nome(), "still alive");
}

TEST(DataClass, ArraysAreMovedInNeverShared) {
  Carga2 c;
  ArrayOfItem mine;
  mine.push_back(std::make_unique<Item2>());
  Item2 *item = mine[0].get();
  // The array is moved in, so the caller's copy is left empty. The returned array is the previous
  // one, empty on the first set.
  EXPECT_TRUE(c.SetItens(std::move(mine)).empty());
  EXPECT_TRUE(mine.empty()); // NOLINT: moved from, by design of the setter
  EXPECT_EQ(c.Itens()[0].get(), item);

  // Replacing the array returns the old one with its items still alive. An empty array still
  // counts as specified.
  ArrayOfItem replaced = c.SetItens(ArrayOfItem{});
  ASSERT_EQ(replaced.size(), 1u); // the old array and its items come back to the caller
  EXPECT_EQ(replaced[0].get(), item);
  EXPECT_TRUE(c.Itens_Specified());

  // Arrays of ints follow the same rule: they are moved in and the previous array is returned.
  EXPECT_TRUE(c.SetNumeros(ArrayOfint{4, 5}).empty());
  EXPECT_EQ(c.Numeros(), (ArrayOfint{4, 5}));
}

TEST(DataClass, AnObjectIsRefusedAsItsOwnMemberAndTheOldMemberKept) {
  FreeOrder ctx;
  auto leg = std::make_unique<Trecho2>();
  Trecho2 *self = leg.get();
  auto next = std::make_unique<Trecho2>();
  Trecho2 *nextRaw = next.get();
  EXPECT_EQ(leg->SetSeguinte(std::move(next)), nullptr);
  ArrayOfTrecho detours;
  detours.push_back(std::make_unique<Trecho2>());
  Trecho2 *detour = detours[0].get();
  EXPECT_TRUE(leg->SetDesvios(std::move(detours)).empty());
  std::unique_ptr<Trecho2> selfOwner(self); // a second owner of the object, as a careless caller would make
  const auto expectUnchanged = [&] {
    EXPECT_EQ(leg->Seguinte(), nextRaw);
    ASSERT_EQ(leg->Desvios().size(), 1u);
    EXPECT_EQ(leg->Desvios()[0].get(), detour);
    EXPECT_EQ(leg->Anterior(), nullptr);
    EXPECT_TRUE(ctx.freed.empty());
  };

  // As an object member, optional or always written, also through the element class's type.
  EXPECT_THROW((void)leg->SetSeguinte(std::move(selfOwner)), soap::EOwnershipError);
  // The refusal happens before anything is taken, so the caller's pointer is left unchanged.
  EXPECT_EQ(selfOwner.get(), self); // the refused object stays with its giver
  expectUnchanged();
  auto stop = std::make_unique<Trecho>();
  Trecho *stopRaw = stop.get();
  std::unique_ptr<Trecho2> stopAsLeg(stopRaw);
  // A Trecho can be given to a setter that expects a Trecho2, and the refusal still catches it by
  // address. Afterwards the member is not marked as specified.
  EXPECT_THROW((void)stop->SetSeguinte(std::move(stopAsLeg)), soap::EOwnershipError);
  EXPECT_FALSE(stop->Seguinte_Specified()); // refused: not marked present
  (void)stopAsLeg.release();
  std::unique_ptr<Trecho> stopOwner(stopRaw);
  try {
    (void)stop->SetAnterior(std::move(stopOwner));
    ADD_FAILURE() << "accepted";
  } catch (const soap::EOwnershipError &e) {
    // The message names the element class and the member as Class.Member.
    EXPECT_STREQ(e.what(), "Trecho.Anterior: an object cannot be held by its own member");
  }
  // Both the object member and the caller's pointer are left as they were.
  EXPECT_EQ(stopOwner.get(), stopRaw);
  EXPECT_EQ(stop->Anterior(), nullptr);
  (void)stopOwner.release(); // stop owns it

  // In an array of its own, at any index: the array and every item stay the caller's.
  ArrayOfTrecho withSelf;
  withSelf.push_back(std::make_unique<Trecho2>());
  Trecho2 *other = withSelf[0].get();
  withSelf.push_back(std::move(selfOwner));
  // The object sits at index 1, after another item. Even so, the whole array is refused and given
  // back with its order intact.
  EXPECT_THROW((void)leg->SetDesvios(std::move(withSelf)), soap::EOwnershipError);
  ASSERT_EQ(withSelf.size(), 2u);
  EXPECT_EQ(withSelf[0].get(), other);
  EXPECT_EQ(withSelf[1].get(), self);
  expectUnchanged();
  (void)withSelf[1].release(); // leg is owned by its first owner

  // Another object of the same class is taken as before, and the replaced one comes back.
  std::unique_ptr<Trecho2> back = leg->SetSeguinte(std::make_unique<Trecho2>());
  // A different object is accepted, and the previous next object is returned.
  EXPECT_EQ(back.get(), nextRaw);
  // After the release, slot 1 is nil, so this array is accepted and the earlier detours come back.
  ArrayOfTrecho oldDetours = leg->SetDesvios(std::move(withSelf));
  ASSERT_EQ(oldDetours.size(), 1u);
  EXPECT_EQ(oldDetours[0].get(), detour);
  EXPECT_EQ(leg->Desvios().size(), 2u); // the released slot holds nil
  EXPECT_EQ(leg->Desvios()[1], nullptr);
}

// First the arrays are emptied in member order, with each item's own objects freed before the
// item. Then the object members are freed in declaration order, and the container last. Numeros
// holds ints, so it frees nothing.
TEST(DataClass, DestructorFreesArraysThenObjectsInDeclarationOrder) {
  FreeOrder ctx;
  auto c = std::make_unique<Carga2>();
  std::vector<const void *> expected;

  auto withWeight = [&] {
    auto i = std::make_unique<Item2>();
    EXPECT_EQ(i->SetPeso(std::make_unique<soap::TXSDecimal>("1")), nullptr);
    return i;
  };
  ArrayOfItem itens;
  itens.push_back(withWeight());
  itens.push_back(nullptr); // a nil slot is skipped
  itens.push_back(std::make_unique<Item2>());
  ArrayOfItem outros;
  outros.push_back(std::make_unique<Item2>());
  // Items of Itens in index order (an item's own decimal goes first), then of Outros.
  expected = {itens[0]->Peso(), itens[0].get(), itens[2].get(), outros[0].get()};
  EXPECT_TRUE(c->SetItens(std::move(itens)).empty());
  EXPECT_TRUE(c->SetOutros(std::move(outros)).empty());
  EXPECT_TRUE(c->SetNumeros(ArrayOfint{1, 2}).empty());

  EXPECT_EQ(c->SetValor(std::make_unique<soap::TXSDecimal>("10.00")), nullptr);
  EXPECT_EQ(c->SetEmissao(std::make_unique<soap::TXSDateTime>("2024-03-01T10:00:00Z")), nullptr);
  EXPECT_EQ(c->SetPrincipal(withWeight()), nullptr);
  EXPECT_EQ(c->SetReserva(std::make_unique<Item2>()), nullptr);
  EXPECT_EQ(c->SetItem(std::make_unique<Item>()), nullptr);
  // Then the held objects in declaration order, then the container itself.
  expected.insert(expected.end(), {c->Valor(), c->Emissao(), c->Principal()->Peso(), c->Principal(), c->Reserva(),
                                   c->Item(), c.get()});

  // Addresses are turned into the same integer form that FreeOrder records.
  std::vector<std::uintptr_t> ids;
  for (const void *p : expected)
    ids.push_back(Id(p));
  c.reset();
  EXPECT_EQ(ctx.freed, ids);
}

TEST(DataClass, DestroyingObjectsWithNothingOwnedFreesNothingElse) {
  FreeOrder ctx;
  auto c = std::make_unique<Carga2>();
  // The array has three nil slots and a null object is set, so nothing is held that needs freeing.
  ArrayOfItem nils(3); // three nil slots
  EXPECT_TRUE(c->SetItens(std::move(nils)).empty());
  EXPECT_EQ(c->SetPrincipal(nullptr), nullptr);
  const std::uintptr_t self = Id(c.get());
  c.reset();
  // Only the container itself is freed.
  EXPECT_EQ(ctx.freed, (std::vector<std::uintptr_t>{self}));
}

} // namespace
