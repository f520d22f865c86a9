// Walking an object's members in wire order, and what a serializer would write of them.
#pragma once

#include "platform/soap/Remotable.h"

#include <functional>
#include <string_view>
#include <vector>

namespace soap {

// Every member of the object's class, inherited ones first, in declaration order.
void ForEachMember(const TRemotable &object, const std::function<void(const MemberInfo &, const MemberRef &)> &fn);

// Every member of a class, inherited ones first.
std::vector<const MemberInfo *> AllMembers(const ClassInfo &cls);

enum class WriteState : uint8_t {
  Value, // the value is written
  Nil,   // nothing held (no object, an empty array) in a nillable member: written as nil
  Empty, // nothing held in a member that is not nillable: written as an empty element
};

struct WrittenMember {
  const MemberInfo *info;
  WriteState state;
};

// The members a serializer writes, in order: every member whose stored predicate is true.
std::vector<WrittenMember> MembersToWrite(const TRemotable &object);

} // namespace soap
