// Walking an object's members.
#include "platform/soap/Members.h"

#include "platform/soap/XMLDocument.h"

namespace soap {

namespace {
using Fn = std::function<void(const MemberInfo &, const MemberRef &)>;

// Derives nil from the filled field: a class member's object comes through held, and an absent
// held means nil; an array is nil at length zero, and an XML document when its pointer is null.
// Other kinds keep their ref as filled.
void Complete(const MemberInfo &info, MemberRef &ref) {
  switch (info.type->kind) {
  case TypeKind::Class:
    ref.object = info.held ? info.held(ref.field) : nullptr;
    ref.nil = ref.object == nullptr;
    break;
  case TypeKind::Array:
    ref.nil = static_cast<const ArrayInfo *>(info.type)->length(ref.field) == 0;
    break;
  case TypeKind::XmlDocument:
    ref.nil = *static_cast<const IXMLDocument *>(ref.field) == nullptr;
    break;
  default:
    break;
  }
}

// Parents are visited first, so inherited members come before the class's own. A class with no
// fields callback adds nothing of its own.
void Visit(const ClassInfo &cls, const TRemotable &object, const Fn &fn) {
  if (cls.parent)
    Visit(*cls.parent, object, fn);
  if (!cls.fields || cls.members.empty())
    return;
  std::vector<MemberRef> refs(cls.members.size());
  cls.fields(object, refs.data());
  for (std::size_t i = 0; i < refs.size(); ++i) {
    Complete(cls.members[i], refs[i]);
    fn(cls.members[i], refs[i]);
  }
}

// Unlike Visit, this also lists the members of classes that have no fields callback.
void Collect(const ClassInfo &cls, std::vector<const MemberInfo *> &out) {
  if (cls.parent)
    Collect(*cls.parent, out);
  for (const MemberInfo &m : cls.members)
    out.push_back(&m);
}
} // namespace

void ForEachMember(const TRemotable &object, const Fn &fn) { Visit(object.classInfo(), object, fn); }

std::vector<const MemberInfo *> AllMembers(const ClassInfo &cls) {
  std::vector<const MemberInfo *> out;
  Collect(cls, out);
  return out;
}

std::vector<WrittenMember> MembersToWrite(const TRemotable &object) {
  std::vector<WrittenMember> out;
  ForEachMember(object, [&](const MemberInfo &info, const MemberRef &value) {
    if (!value.stored())
      return;
    // A stored member that holds nothing is Nil when nillable and Empty otherwise: an empty array
    // in a member that is not nillable is Empty.
    WriteState state = WriteState::Value;
    if (value.nil)
      state = (info.presence & Presence::Nillable) ? WriteState::Nil : WriteState::Empty;
    out.push_back({&info, state});
  });
  return out;
}

} // namespace soap
