// Filling the load-management binding's contracts for the tests: Fill(object, depth) for every type class,
// each member set once, nested contracts given depth - 1 levels of their own. The definitions are expanded
// in two units (WSCargasFill.cpp, WSCargasFillOwn.cpp) so that each stays cheap to compile.
#pragma once

#include "services/cargas/tests/AllCargasTypes.h"
#include "services/freight/tests/FillTools.h"

namespace WSCargas {
#define CARGAS_FILL_DECLARE(Tag, Xml, Type, Element) void Fill(Type &o, int depth);
CARGAS_ALL_TYPES(FREIGHT_NONE3, FREIGHT_NONE3, CARGAS_FILL_DECLARE)
} // namespace WSCargas

// Expanded inside namespace WSCargas with SOAP_UNIT defined.
#define CARGAS_FILL_MEMBER(n, t, p)                                                                               \
  (void)(o.Set##n(::contract_test::Make<::binding::Arg<SOAP_T(t)>>(depth)), ::contract_test::Taken{});
#define CARGAS_FILL_DEFINE(Tag, Xml, Type, Element)                                                               \
  void Fill(Type &o, [[maybe_unused]] int depth) { FREIGHT_MEMBERS_##Tag##_##Xml(CARGAS_FILL_MEMBER) }
