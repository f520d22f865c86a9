// The thirteen binding units of the service clients: initialized in link order when a plug-in loads,
// finalized in reverse order when it unloads. The plug-in calls InitializeUnits once at load and
// FinalizeUnits once at unload; nothing depends on the order of static initializers.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace binding {

struct TBindingUnit {
  std::string_view name;
  // Null for a unit whose binding is not part of this build yet.
  void (*initialization)() = nullptr;
  void (*finalization)() = nullptr;
  int (*counter)() = nullptr;
};

// In link order.
std::span<const TBindingUnit> Units();
const TBindingUnit *FindUnit(std::string_view name);

// Runs every unit's initialization in link order; only the first call of a load registers.
void InitializeUnits();
// Runs every unit's finalization in reverse order; when the last load is undone, the run time's
// own finalization frees both registries with all their entries.
void FinalizeUnits();

// What the registries of this plug-in hold, for a host's state line:
// "interfaces=10 classes=39 types=21 itemnames=7 calls=95" (the built-in XML Schema types not counted).
std::string RegistrationSummary();

} // namespace binding
