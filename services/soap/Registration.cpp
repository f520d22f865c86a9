// Running a binding unit's registration steps.
#include "services/soap/Registration.h"

#include "platform/soap/Registries.h"

namespace binding {

namespace {
// The steps for RegisterXSClass and RegisterExternalPropName carry a class's SoapInfo in their
// type field, and this cast depends on that; a step of those kinds built with any other kind of
// type would be misread.
const soap::ClassInfo &AsClass(const soap::TypeInfo *type) { return *static_cast<const soap::ClassInfo *>(type); }

// Names the unit in the log for the duration of its registrations.
class SourceScope {
public:
  // Saves the log's current source and names this unit instead. The destructor puts the saved name
  // back, so registrations after Perform returns are no longer attributed to this unit.
  SourceScope(soap::TRegistrationLog &log, std::string_view unit) : log_(log), previous_(log.source()) {
    log_.setSource(unit);
  }
  ~SourceScope() { log_.setSource(previous_); }

private:
  soap::TRegistrationLog &log_;
  std::string previous_;
};
} // namespace

// Fetches both registries once, then runs the steps strictly in table order. The text fields a to
// d go to each registry call in the order the SOAP_REGISTER_ macros filled them.
void Perform(std::span<const Step> steps, std::string_view unit) {
  soap::TInvokableClassRegistry &interfaces = soap::InvokableRegistry();
  soap::TRemotableTypeRegistry &types = soap::RemotableTypeRegistry();
  SourceScope scope(soap::RegistrationLog(), unit);
  for (const Step &s : steps) {
    switch (s.op) {
    case soap::RegistrationOp::RegisterInterface:
      interfaces.RegisterInterface(*s.intf, s.a, s.b, s.c, s.d);
      break;
    case soap::RegistrationOp::RegisterDefaultSOAPAction:
      interfaces.RegisterDefaultSOAPAction(*s.intf, s.a);
      break;
    case soap::RegistrationOp::RegisterInvokeOptions:
      interfaces.RegisterInvokeOptions(*s.intf, static_cast<soap::TIntfInvokeOption>(s.flags));
      break;
    case soap::RegistrationOp::RegisterMethodInfo:
      interfaces.RegisterMethodInfo(*s.intf, s.a, s.b, s.c, s.flags);
      break;
    case soap::RegistrationOp::RegisterParamInfo:
      interfaces.RegisterParamInfo(*s.intf, s.a, s.b, s.c, s.d, s.flags);
      break;
    case soap::RegistrationOp::RegisterXSClass:
      // An XSClass step carries no flags, so every class is registered with false and ocDefault.
      types.RegisterXSClass(AsClass(s.type), s.a, s.b, s.c, false, soap::ocDefault);
      break;
    case soap::RegistrationOp::RegisterXSInfo:
      types.RegisterXSInfo(*s.type, s.a, s.b, s.c);
      break;
    case soap::RegistrationOp::RegisterExternalPropName:
      types.RegisterExternalPropName(AsClass(s.type), s.a, s.b);
      break;
    }
  }
}

// Post-decrement: the first call sees 0, leaves -1 and registers; a second call without a
// finalization sees -1, leaves -2 and registers nothing. A finalization brings -1 back to 0, so
// the next initialization registers again.
void RunInitialization(int &counter, std::span<const Step> steps, std::string_view unit) {
  if (counter-- == 0)
    Perform(steps, unit);
}

void RunFinalization(int &counter) { ++counter; }

} // namespace binding
