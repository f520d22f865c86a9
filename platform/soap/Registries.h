// The run time's two registries and their shared log: created together on the first use of any of
// them (the built-in XML Schema types registered at that moment) and freed together. They are this
// library's own statics, so every plug-in that links it holds its own.
#pragma once

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/RegistrationLog.h"
#include "platform/soap/RemotableTypeRegistry.h"

namespace soap {

TInvokableClassRegistry &InvokableRegistry();
TRemotableTypeRegistry &RemotableTypeRegistry();
TRegistrationLog &RegistrationLog();

// Frees both registries with every entry and the log; the next use creates them anew.
void ReleaseRegistries();
bool RegistriesExist();

} // namespace soap
