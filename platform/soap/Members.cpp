// Walking an object's members.
#include "platform/soap/Members.h"

namespace soap {

namespace {
class FunctionVisitor final : public MemberVisitor {
public:
  explicit FunctionVisitor(const std::function<void(const MemberInfo &, const MemberRef &)> &fn) : fn_(fn) {}
  void member(const MemberInfo &info, const MemberRef &value) override { fn_(info, value); }

private:
  const std::function<void(const MemberInfo &, const MemberRef &)> &fn_;
};

void Visit(const ClassInfo &cls, const TRemotable &object, MemberVisitor &v) {
  if (cls.parent)
    Visit(*cls.parent, object, v);
  if (cls.visit)
    cls.visit(object, v);
}

void Collect(const ClassInfo &cls, std::vector<const MemberInfo *> &out) {
  if (cls.parent)
    Collect(*cls.parent, out);
  for (const MemberInfo &m : cls.members)
    out.push_back(&m);
}
} // namespace

void ForEachMember(const TRemotable &object, const std::function<void(const MemberInfo &, const MemberRef &)> &fn) {
  FunctionVisitor v(fn);
  Visit(object.classInfo(), object, v);
}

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
    WriteState state = WriteState::Value;
    if (value.nil)
      state = (info.presence & Presence::Nillable) ? WriteState::Nil : WriteState::Empty;
    out.push_back({&info, state});
  });
  return out;
}

} // namespace soap
