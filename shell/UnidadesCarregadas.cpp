// Unit initialisation of a plug-in, in link order; finalisation runs in reverse.
#include "shell/UnidadesCarregadas.h"

namespace biblioteca {

namespace {
bool inicializadas = false;
}

void InicializaUnidades() {
  if (inicializadas) return;
  inicializadas = true;
}

void FinalizaUnidades() {
  if (!inicializadas) return;
  inicializadas = false;
}

std::string EstadoUnidades() { return inicializadas ? "units=initialised" : "units=finalised"; }

} // namespace biblioteca
