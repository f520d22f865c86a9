// The binding units in link order.
#include "services/soap/BindingUnits.h"

#include "platform/soap/Registries.h"

// Only the units' initialization, finalization and counter are needed here: including the units'
// headers would parse every data class of every binding once more.
#define BINDING_UNIT_FUNCTIONS(ns)                                                                                \
  namespace ns {                                                                                                  \
  void Initialization();                                                                                          \
  void Finalization();                                                                                            \
  int InitializationCounter();                                                                                    \
  }
BINDING_UNIT_FUNCTIONS(WSIntegracaoRavex)
BINDING_UNIT_FUNCTIONS(WSIntegracaoSafeTrace)
BINDING_UNIT_FUNCTIONS(WS_CEP)
BINDING_UNIT_FUNCTIONS(WSCargas)
BINDING_UNIT_FUNCTIONS(WSNFe)
BINDING_UNIT_FUNCTIONS(WSCTe)
BINDING_UNIT_FUNCTIONS(WSMDFe)
BINDING_UNIT_FUNCTIONS(InvoiceCareServices1)
BINDING_UNIT_FUNCTIONS(WS_MDE)
BINDING_UNIT_FUNCTIONS(U_RoterizacaoVisilogWS)
BINDING_UNIT_FUNCTIONS(WS_PamCard)
BINDING_UNIT_FUNCTIONS(UDeDadosParaJSON)
BINDING_UNIT_FUNCTIONS(U_AverbacaoSeguroATM)
#undef BINDING_UNIT_FUNCTIONS

namespace binding {

namespace {
#define BINDING_UNIT(ns) {#ns, &ns::Initialization, &ns::Finalization, &ns::InitializationCounter}

constinit const TBindingUnit kUnits[] = {
    BINDING_UNIT(WSIntegracaoRavex),
    BINDING_UNIT(WSIntegracaoSafeTrace),
    BINDING_UNIT(WS_CEP),
    BINDING_UNIT(WSCargas),
    BINDING_UNIT(WSNFe),
    BINDING_UNIT(WSCTe),
    BINDING_UNIT(WSMDFe),
    BINDING_UNIT(InvoiceCareServices1),
    BINDING_UNIT(WS_MDE),
    BINDING_UNIT(U_RoterizacaoVisilogWS),
    BINDING_UNIT(WS_PamCard),
    BINDING_UNIT(UDeDadosParaJSON),
    BINDING_UNIT(U_AverbacaoSeguroATM),
};

#undef BINDING_UNIT

// Loads not yet undone; the registries go with the last.
int gLoads = 0;
} // namespace

std::span<const TBindingUnit> Units() { return kUnits; }

const TBindingUnit *FindUnit(std::string_view name) {
  for (const TBindingUnit &u : kUnits)
    if (u.name == name)
      return &u;
  return nullptr;
}

void InitializeUnits() {
  ++gLoads;
  for (const TBindingUnit &u : kUnits)
    if (u.initialization)
      u.initialization();
}

void FinalizeUnits() {
  // Without a load to undo, finalizing would leave the counters above zero and stop the next load
  // from registering anything.
  if (gLoads == 0)
    return;
  for (auto it = std::rbegin(kUnits); it != std::rend(kUnits); ++it)
    if (it->finalization)
      it->finalization();
  if (--gLoads == 0)
    soap::ReleaseRegistries();
}

std::string RegistrationSummary() {
  const soap::TRemotableTypeRegistry &types = soap::RemotableTypeRegistry();
  return "interfaces=" + std::to_string(soap::InvokableRegistry().interfaceCount()) +
         " classes=" + std::to_string(types.classCount()) + " types=" + std::to_string(types.typeInfoCount()) +
         " itemnames=" + std::to_string(types.externalPropNameCount()) +
         " calls=" + std::to_string(soap::RegistrationLog().size());
}

} // namespace binding
