// The report export of curvacli: "VEN015 - Curva ABC de Clientes - Analítico".
#include "reports/abc_clientes/U_RCurvaAbcClientesAnalitico.h"
#include "shell/PluginExports.h"

CURVA_EXPORT int Ex_F_RCurvaAbcClientesAnalitico(void *, uint8_t modal) {
  return biblioteca::RunExport("Ex_F_RCurvaAbcClientesAnalitico",
                               [&] { Ex_F_RCurvaAbcClientesAnaliticoBody(modal != 0); });
}
