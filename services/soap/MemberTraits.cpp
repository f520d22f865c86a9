// The refusal of a data object given to one of its own members.
#include "services/soap/MemberTraits.h"

#include "platform/soap/Errors.h"

#include <string>

namespace binding {

void RefuseSelfMember(const soap::TRemotable &owner, const char *member) {
  throw soap::EOwnershipError(std::string(owner.classInfo().name) + "." + member +
                              ": an object cannot be held by its own member");
}

} // namespace binding
