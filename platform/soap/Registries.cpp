// The run time's registries, created on first use.
#include "platform/soap/Registries.h"

#include <memory>

namespace soap {

namespace {
// log is declared first, so it is built before the registries that keep a reference to it and
// destroyed after them.
struct Registries {
  TRegistrationLog log;
  TInvokableClassRegistry interfaces{log};
  TRemotableTypeRegistry types{log};
};

std::unique_ptr<Registries> &Instance() {
  static std::unique_ptr<Registries> instance;
  return instance;
}

Registries &Get() {
  std::unique_ptr<Registries> &r = Instance();
  if (!r)
    r = std::make_unique<Registries>();
  return *r;
}
} // namespace

TInvokableClassRegistry &InvokableRegistry() { return Get().interfaces; }
TRemotableTypeRegistry &RemotableTypeRegistry() { return Get().types; }
TRegistrationLog &RegistrationLog() { return Get().log; }

// References returned earlier dangle after this; the next accessor call builds a fresh set,
// built-ins included.
void ReleaseRegistries() { Instance().reset(); }
bool RegistriesExist() { return Instance() != nullptr; }

} // namespace soap
