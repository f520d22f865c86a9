// Unit initialisation of a plug-in, in link order (bank rules, then the service bindings); finalisation
// runs in reverse.
#include "shell/UnidadesCarregadas.h"

#include "boleto/RegrasBanco.h"
#include "services/soap/BindingUnits.h"

namespace biblioteca {

namespace {
bool inicializadas = false;
}

void InicializaUnidades() {
  if (inicializadas) return;
  inicializadas = true;
  boleto::RegistrarBancos();
  binding::InitializeUnits();
}

void FinalizaUnidades() {
  if (!inicializadas) return;
  inicializadas = false;
  binding::FinalizeUnits();
}

std::string EstadoUnidades() {
  return "banks=" + std::to_string(boleto::ClassesBancoRegistradas().size()) + " " + binding::RegistrationSummary();
}

} // namespace biblioteca
