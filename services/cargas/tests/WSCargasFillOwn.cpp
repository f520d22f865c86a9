// Filling the load-management binding's own contracts for the tests, as WSCargasFill.cpp does the shared ones.
#include "services/cargas/tests/AllCargasTypes.h"
#include "services/freight/tests/FillTools.h"

namespace WSCargas {
#define CARGAS_FILL_DECLARE(Tag, Xml, Type, Element) void Fill(Type &o, int depth);
CARGAS_ALL_TYPES(FREIGHT_NONE3, FREIGHT_NONE3, CARGAS_FILL_DECLARE)
} // namespace WSCargas

namespace {
using namespace contract_test;
} // namespace

namespace WSCargas {
#define SOAP_UNIT WSCargas
#define CARGAS_FILL_MEMBER(n, t, p) (void)(o.Set##n(Make<::binding::Arg<SOAP_T(t)>>(depth)), Taken{});
#define CARGAS_FILL_DEFINE(Tag, Xml, Type, Element)                                                               \
  void Fill(Type &o, [[maybe_unused]] int depth) { FREIGHT_MEMBERS_##Tag##_##Xml(CARGAS_FILL_MEMBER) }
CARGAS_OWN_TYPES(FREIGHT_NONE3, FREIGHT_NONE3, CARGAS_FILL_DEFINE)
#undef SOAP_UNIT
} // namespace WSCargas
