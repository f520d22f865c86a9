// The load-management binding's types: its totals, the always-written members of the booking classes, item
// names, and every contract filled with nested objects and arrays and freed once in the ownership rule's order.
#include "services/cargas/tests/CargasFill.h"

#include "platform/soap/Errors.h"
#include "platform/soap/Members.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <type_traits>

namespace {
using namespace contract_test;
} // namespace

namespace {

// One row describes each contract: its type and element class infos, a factory that builds an
// element-class object, and a fill that works through the type class. The element class derives
// from the type class, as Totals checks, so the static_cast in the fill is a downcast to a base.
struct Contract {
  const soap::ClassInfo *type;
  const soap::ClassInfo *element;
  std::unique_ptr<soap::TRemotable> (*create)();
  void (*fill)(soap::TRemotable &, int);
};

// Tag and Xml are unused. The fill takes the depth of nested objects to build.
#define CARGAS_CONTRACT_ROW(Tag, Xml, Type, Element)                                                              \
  {&WSCargas::Type::SoapInfo, &WSCargas::Element::SoapInfo, &binding::Create<WSCargas::Element>,                  \
   [](soap::TRemotable &o, int depth) { WSCargas::Fill(static_cast<WSCargas::Type &>(o), depth); }},
// Enumerations and arrays expand to nothing, so only contracts produce rows.
const Contract kContracts[] = {CARGAS_ALL_TYPES(FREIGHT_NONE3, FREIGHT_NONE3, CARGAS_CONTRACT_ROW)};

// Each listed item expands to "+1", so "0 +1 +1 ..." counts entries at compile time.
#define CARGAS_COUNT(...) +1
// The second handler argument receives arrays and the first receives enumerations, as these two
// counts show.
constexpr int kArrays = 0 CARGAS_ALL_TYPES(FREIGHT_NONE3, CARGAS_COUNT, FREIGHT_NONE4);
constexpr int kEnumerations = 0 CARGAS_ALL_TYPES(CARGAS_COUNT, FREIGHT_NONE3, FREIGHT_NONE4);

TEST(WSCargasTypes, Totals) {
  EXPECT_EQ(std::size(kContracts), 234u);
  EXPECT_EQ(kArrays, 89);
  EXPECT_EQ(kEnumerations, 91);
  std::map<uint32_t, int> presence;
  int members = 0, arrayMembers = 0, owners = 0;
  std::set<const soap::ClassInfo *> withArrays;
  std::set<std::string> names;
  for (const Contract &c : kContracts) {
    // The four presence values below sum to this total: 1439 + 708 + 31 + 25 = 2203. So every
    // member has one of them.
    members += static_cast<int>(c.type->members.size());
    for (const soap::MemberInfo &m : c.type->members) {
      ++presence[m.presence];
      if (m.type->kind == soap::TypeKind::Array) {
        ++arrayMembers;
        withArrays.insert(c.type);
      }
    }
    // ownDestructor counts as 1 when set.
    owners += c.type->ownDestructor;
    // Type and element names share one set, so all 468 class names must be distinct.
    EXPECT_TRUE(names.insert(std::string(c.type->name)).second) << c.type->name;
    EXPECT_TRUE(names.insert(std::string(c.element->name)).second) << c.element->name;
    EXPECT_EQ(c.element->parent, c.type);
  }
  EXPECT_EQ(members, 2203);
  EXPECT_EQ(presence[soap::Presence::Optional | soap::Presence::Nillable], 1439);
  EXPECT_EQ(presence[soap::Presence::Optional], 708);
  EXPECT_EQ(presence[soap::Presence::Nillable], 31);
  EXPECT_EQ(presence[soap::Presence::None], 25);
  EXPECT_EQ(arrayMembers, 117);
  EXPECT_EQ(withArrays.size(), 67u);
  EXPECT_GT(owners, 0);
}

// The 56 always-written members are those of the ten booking classes, and no others.
TEST(WSCargasTypes, OnlyTheBookingClassesHaveAlwaysWrittenMembers) {
  const std::set<std::string_view> booking = {
      "BookingPortage2",    "BookingContainer2", "BookingContainerDetails2", "BookingStatusMaritme2",
      "BookingStatusAir2",  "BookingPortageCargoDetails2", "BookingPortageRoutingInformation2",
      "BookingPortageFreight2", "BookingStatus2", "Booking2"};
  int always = 0;
  for (const Contract &c : kContracts)
    for (const soap::MemberInfo &m : c.type->members)
      if (!m.optional()) {
        ++always;
        EXPECT_TRUE(booking.count(c.type->name)) << c.type->name << "." << m.name;
      }
  // The ten booking classes together hold all 56 such members.
  EXPECT_EQ(always, 56);
  // A new booking object writes its always-written members and nothing else.
  WSCargas::Booking2 b;
  // A freshly built Booking2 writes as many members as it declares, so every member of Booking2 is
  // always written.
  EXPECT_EQ(soap::MembersToWrite(b).size(), WSCargas::Booking2::SoapInfo.members.size());
}

// Ordinal order of the member names, capitals before small letters, in all but the eight booking contracts,
// whose members keep an order of their own.
TEST(WSCargasTypes, MembersInOrdinalOrderExceptTheEightBookingContracts) {
  // BookingContainer2 and BookingPortageCargoDetails2 are booking classes but absent here, so
  // their members must be in ordinal order.
  const std::set<std::string_view> ownOrder = {"BookingPortage2",          "BookingContainerDetails2",
                                               "BookingStatusMaritme2",    "BookingStatusAir2",
                                               "BookingPortageRoutingInformation2", "BookingPortageFreight2",
                                               "BookingStatus2",           "Booking2"};
  int sorted = 0;
  for (const Contract &c : kContracts) {
    const auto &m = c.type->members;
    // Names are compared character by character, so capitals come before small letters.
    const bool ordinal = std::is_sorted(m.begin(), m.end(), [](const soap::MemberInfo &a, const soap::MemberInfo &b) {
      return a.name < b.name;
    });
    if (ownOrder.count(c.type->name))
      EXPECT_FALSE(ordinal) << c.type->name << " keeps its own order";
    else
      EXPECT_TRUE(ordinal) << c.type->name;
    // A member list of zero or one entry counts as sorted.
    sorted += ordinal;
  }
  // 234 contracts minus the eight kept in their own order give 226.
  EXPECT_EQ(sorted, 226);
  EXPECT_EQ(WSCargas::Booking2::SoapInfo.members.front().name, "ProtocolReferenceIntegration");
}

TEST(WSCargasTypes, EveryContractFilledWithNestedObjectsAndArraysFreesEachObjectOnce) {
  for (const Contract &c : kContracts) {
    SCOPED_TRACE(std::string(c.type->name));
    Tracker tracker;
    std::unique_ptr<soap::TRemotable> object = c.create();
    // Depth 2 builds nested objects and arrays below the contract.
    c.fill(*object, 2);
    const std::size_t alive = tracker.objectsToDestroy().size();
    // Frees recorded while filling are dropped, so only frees caused by the reset below are
    // compared.
    tracker.freed.clear();
    object.reset();
    EXPECT_TRUE(tracker.objectsToDestroy().empty());
    // Every object alive before the reset must be freed by it, and no others.
    EXPECT_EQ(tracker.freed.size(), alive);
    std::vector<const soap::TRemotable *> once = tracker.freed;
    std::sort(once.begin(), once.end());
    // After sorting, equal neighbours would mean one object freed twice.
    EXPECT_EQ(std::adjacent_find(once.begin(), once.end()), once.end()) << "an object freed twice";
  }
}

// Items of object arrays first, then held objects, each in declaration order, then the object itself.
TEST(WSCargasTypes, EveryDestructorFreesInTheOrderOfTheOwnershipRule) {
  for (const Contract &c : kContracts) {
    SCOPED_TRACE(std::string(c.type->name));
    Tracker tracker;
    std::unique_ptr<soap::TRemotable> object = c.create();
    // Depth 0 is used here. The expected order lists only the contract's direct array items and
    // held objects.
    c.fill(*object, 0);
    std::vector<const soap::TRemotable *> want, objects;
    soap::ForEachMember(*object, [&](const soap::MemberInfo &m, const soap::MemberRef &ref) {
      if (m.type->kind == soap::TypeKind::Array) {
        const auto &array = static_cast<const soap::ArrayInfo &>(*m.type);
        // Only arrays of objects have objectAt; arrays of plain values free no objects. Null items
        // are skipped.
        if (array.objectAt)
          for (std::size_t i = 0; i < array.length(ref.field); ++i)
            if (const soap::TRemotable *item = array.objectAt(ref.field, i))
              want.push_back(item);
      } else if (ref.object) {
        objects.push_back(ref.object);
      }
    });
    // Array items come first, then held objects in the order ForEachMember visits them, then the
    // contract itself.
    want.insert(want.end(), objects.begin(), objects.end());
    want.push_back(object.get());
    tracker.freed.clear();
    object.reset();
    EXPECT_EQ(tracker.freed, want);
  }
}

// Veiculo4 frees its arrays (the trailers with their own objects among them) before its own object members.
TEST(WSCargasTypes, AVehicleFreesItsTrailersBeforeItsObjects) {
  Tracker tracker;
  auto v = std::make_unique<WSCargas::Veiculo4>();
  WSCargas::ArrayOfVeiculo2 reboques;
  reboques.push_back(std::make_unique<WSCargas::Veiculo4>());
  const soap::TRemotable *trailer = reboques[0].get();
  // A setter returns the object it replaces; null means the slot was empty.
  EXPECT_EQ(reboques[0]->SetModelo(std::make_unique<WSCargas::Modelo2>()), nullptr);
  const soap::TRemotable *trailerModel = reboques[0]->Modelo();
  // SetReboques returns the array it replaces, which is empty on a new vehicle.
  EXPECT_TRUE(v->SetReboques(std::move(reboques)).empty());
  EXPECT_EQ(v->SetCapacidadeMaximaTanque(std::make_unique<soap::TXSDecimal>("1")), nullptr);
  const soap::TRemotable *capacity = v->CapacidadeMaximaTanque();
  const soap::TRemotable *self = v.get();
  v.reset();
  // The trailer's own model is freed before the trailer, then the held decimal, then the vehicle.
  EXPECT_EQ(tracker.freed, (std::vector<const soap::TRemotable *>{trailerModel, trailer, capacity, self}));
}

// A vehicle as its own trailer, a border as its own other side: refused, nothing changed or freed.
TEST(WSCargasTypes, AnObjectIsRefusedAsItsOwnTrailerOrOtherSide) {
  Tracker tracker;
  auto v = std::make_unique<WSCargas::Veiculo4>();
  WSCargas::ArrayOfVeiculo2 reboques;
  // The same pointer is now held by v and by the array. This is the self-ownership the setter must
  // refuse.
  reboques.push_back(std::unique_ptr<WSCargas::Veiculo4>(v.get()));
  EXPECT_THROW((void)v->SetReboques(std::move(reboques)), soap::EOwnershipError);
  ASSERT_EQ(reboques.size(), 1u);
  // The refused array stays with the caller, unchanged.
  EXPECT_EQ(reboques[0].get(), v.get());
  (void)reboques[0].release();
  EXPECT_TRUE(v->Reboques().empty());
  EXPECT_FALSE(v->Reboques_Specified());

  auto border = std::make_unique<WSCargas::Fronteira2>();
  // The pointer type is taken from the getter's return type, so the unique_ptr holds whatever type
  // FronteiraOutroLado holds.
  std::unique_ptr<std::remove_pointer_t<decltype(border->FronteiraOutroLado())>> again(border.get());
  EXPECT_THROW((void)border->SetFronteiraOutroLado(std::move(again)), soap::EOwnershipError);
  // The refused pointer stays with the caller.
  EXPECT_EQ(again.get(), border.get());
  (void)again.release();
  EXPECT_EQ(border->FronteiraOutroLado(), nullptr);
  // Neither refusal freed anything.
  EXPECT_TRUE(tracker.freed.empty());
}

} // namespace
