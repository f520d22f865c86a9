// The ordered log of registration calls.
#include "platform/soap/RegistrationLog.h"

namespace soap {

// Reached only for a value outside the enumeration, since each enumerator returns inside the
// switch.
std::string_view OperationName(RegistrationOp op) {
  switch (op) {
  case RegistrationOp::RegisterInterface: return "RegisterInterface";
  case RegistrationOp::RegisterDefaultSOAPAction: return "RegisterDefaultSOAPAction";
  case RegistrationOp::RegisterInvokeOptions: return "RegisterInvokeOptions";
  case RegistrationOp::RegisterMethodInfo: return "RegisterMethodInfo";
  case RegistrationOp::RegisterParamInfo: return "RegisterParamInfo";
  case RegistrationOp::RegisterXSClass: return "RegisterXSClass";
  case RegistrationOp::RegisterXSInfo: return "RegisterXSInfo";
  case RegistrationOp::RegisterExternalPropName: return "RegisterExternalPropName";
  }
  return "?";
}

// Arguments are joined as given, already quoted by the registries: subject C with args "m" and "x"
// gives RegisterExternalPropName(C, "m", "x").
std::string RegistrationRecord::text() const {
  std::string s(OperationName(op));
  s += '(';
  s += subject;
  for (const std::string &a : args) {
    s += ", ";
    s += a;
  }
  s += ')';
  return s;
}

std::size_t RegistrationCounts::total() const {
  std::size_t n = 0;
  for (std::size_t c : calls)
    n += c;
  return n;
}

// Stamps the record with the source current at this moment, so setSource must come before the
// calls it names.
void TRegistrationLog::add(RegistrationOp op, std::string_view subject, std::vector<std::string> args) {
  records_.push_back({op, source_, std::string(subject), std::move(args)});
}

// An empty source counts every record; each op indexes calls, which relies on kRegistrationOpCount
// covering every enumerator.
RegistrationCounts TRegistrationLog::counts(std::string_view source) const {
  RegistrationCounts c;
  for (const RegistrationRecord &r : records_)
    if (source.empty() || r.source == source)
      ++c.calls[static_cast<std::size_t>(r.op)];
  return c;
}

// Same filter as counts, with one formatted line per record in log order.
std::vector<std::string> TRegistrationLog::lines(std::string_view source) const {
  std::vector<std::string> out;
  for (const RegistrationRecord &r : records_)
    if (source.empty() || r.source == source)
      out.push_back(r.text());
  return out;
}

} // namespace soap
