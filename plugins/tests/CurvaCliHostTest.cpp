// The customer report screen of curvacli in scripted runs of the stand-in host: its couplings, its
// messages and the no-data stop, as a user meets them.
#include "HostRun.h"

TEST_F(PluginHost, CustomerReportScreenTogglesAndMessages) {
  const HostRun r = run("load " + plugin("curvacli") +
                        "\n"
                        "sync\n"
                        "open Ex_F_RCurvaAbcClientesAnalitico modeless\n"
                        "expect-text F_RCurvaAbcClientesAnalitico VEN015 - Curva ABC de Clientes - Analítico\n"
                        "expect-state CkQuebra checked\nexpect-state CkCliente checked\nexpect-state chkClientesRede disabled\n"
                        "click CkQuebra\nexpect-state CkCliente unchecked\nexpect-state CkCliente disabled\n"
                        "click CkQuebra\nexpect-state CkCliente checked\nexpect-state CkCliente enabled\n"
                        // an unknown customer: told, its name cleared, the code kept
                        "type EdtCliente 999999\nfocus EdtProduto\nexpect-box\nanswer OK\n"
                        "expect-text txtCliente \nexpect-state chkClientesRede enabled\n"
                        "type EdtCliente 0\nfocus EdtProduto\nexpect-no-box\nexpect-text txtCliente < Todos >\n"
                        "expect-state chkClientesRede disabled\n"
                        // a period without sales, without the break (which would list the agents without sales)
                        "type cxDataInicial 01/01/1999\ntype cxDataFinal 31/01/1999\nclick CkQuebra\n"
                        "click B_Visualiza\n"
                        "expect-box\nanswer OK\nexpect-no-box\n"
                        "close F_RCurvaAbcClientesAnalitico\nwait-idle\nlibexit\nunload\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(r.has("window-shown F_RCurvaAbcClientesAnalitico caption=\"VEN015 - Curva ABC de Clientes - Analítico\""))
      << r.output;
  EXPECT_TRUE(r.has("message-box icon=information caption=\"VEN015 - Curva ABC de Clientes - Analítico\" "
                    "text=\"O cliente informado não foi encontrado!\" buttons=\"OK\""))
      << r.output;
  EXPECT_TRUE(r.has("message-box icon=information caption=\"Information\" "
                    "text=\"Atenção! Para os parâmetros informados não existe dados para ser impresso!\" buttons=\"OK\""))
      << r.output;
  EXPECT_FALSE(r.has("window-shown F_Preview")) << r.output;
}
