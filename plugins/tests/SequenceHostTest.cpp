// One host session that runs the plug-ins one after another, as the ERP does: a person uses one report's
// windows, closes its screen, the host calls LibExit and unloads it, then loads the next. The stand-in
// host keeps each unloaded library's address range reserved and unreadable and fails the unload when the
// library stayed mapped or left types registered with Qt, so whatever still points into it shows at once.
#include "HostRun.h"

#include <map>

namespace {

// A report screen and the steps by which a person opens each kind of window on it and closes it again;
// OUT in a step stands for the run's folder.
struct Screen {
  const char *plugin, *exportName, *form;
  std::map<std::string, std::string> windows;
};

const char *const kSearch = "search", *const kPreview = "preview", *const kPrint = "print",
                  *const kError = "error", *const kBox = "box", *const kExport = "export";

const Screen kVen068{"curvaprod", "Ex_F_RCurvaABC", "F_RCurvaABC",
                     {
                         {kSearch, "click btnCliente\nexpect-state B_Cancela enabled\nkey DBGrid1 Esc\n"
                                   "click btnRegiao\ntype Word_Search ENTORNO\nkey Word_Search Return\n"
                                   "expect-text edtRegiao 10\n"},
                         {kPreview, "type edtInicial 01/01/2025\ntype EdtFinal 31/01/2025\nfocus mEmpresa\n"
                                    "click B_Visualiza\nexpect-text F_Preview Visualização\nclose F_Preview\n"},
                         {kPrint, "type edtInicial 01/01/2025\ntype EdtFinal 31/01/2025\nfocus mEmpresa\n"
                                  "click B_Imprime\nprint-to OUT/ven068.pdf\nwait-idle\n"},
                         {kError, "type edtInicial 01/01/2025\ntype EdtFinal 31/01/2025\nfocus mEmpresa\n"
                                  "click B_Imprime\nprint-to OUT/missing/ven068.pdf\nexpect-text F_Erro Mensagem\n"
                                  "click SpeedButton1\nwait-idle\n"},
                         {kBox, "type edtInicial 31/12/2025\ntype EdtFinal 01/01/2025\nclick B_Visualiza\n"
                                "expect-box\nanswer OK\n"},
                     }};

const Screen kVen015{"curvacli", "Ex_F_RCurvaAbcClientesAnalitico", "F_RCurvaAbcClientesAnalitico",
                     {
                         {kSearch, "click btnCliente\nexpect-state B_Cancela enabled\nkey DBGrid1 Esc\n"},
                         {kPreview, "type cxDataInicial 01/01/2025\ntype cxDataFinal 31/01/2025\nfocus CkQuebra\n"
                                    "click B_Visualiza\nexpect-text F_Preview Visualização\nclose F_Preview\n"},
                         {kPrint, "type cxDataInicial 01/01/2025\ntype cxDataFinal 31/01/2025\nfocus CkQuebra\n"
                                  "click B_Imprime\nprint-to OUT/ven015.pdf\nwait-idle\n"},
                         {kError, "type cxDataInicial 01/01/2025\ntype cxDataFinal 31/01/2025\nfocus CkQuebra\n"
                                  "click B_Imprime\nprint-to OUT/missing/ven015.pdf\nexpect-text F_Erro Mensagem\n"
                                  "click SpeedButton1\nwait-idle\n"},
                         {kBox, "type cxDataInicial 01/01/1999\ntype cxDataFinal 31/01/1999\nclick CkQuebra\n"
                                "click B_Visualiza\nexpect-box\nanswer OK\n"},
                     }};

// The test plug-in's search screen opens every search dialog and the export dialog; its print screen a box.
const Screen kTestePesquisa{"curvateste", "Ex_F_TestePesquisa", "F_TestePesquisa",
                            {
                                {kSearch, "click btnAgente\ntype Word_Search marcos\nkey Word_Search Return\n"
                                          "expect-text edtAgente 101\n"
                                          "click btnEmpresa\nclick b_SelecionarTodos\nclick B_OK\n"
                                          "expect-text edtEmpresas 1,2,3\n"
                                          "click btnAgente2\ntype Word_Search silva\nkey Word_Search Return\n"
                                          "key DBGrid1 Return\nexpect-text edtAgente 102\n"
                                          "click btnAgente1\ntype Word_Search norte\nkey Word_Search Return\n"
                                          "key DBGrid1 Return\nexpect-text edtAgente 106\n"},
                                {kExport, "click btnExportar\ntype caminho OUT/agentes\nclick B_Localiza\n"
                                          "answer &No\nclick B_Sair\n"},
                            }};
const Screen kTestePrint{"curvateste", "Ex_F_TestePrint", "F_TestePrint",
                         {{kBox, "click B_Visualiza\nexpect-box\nanswer OK\n"}}};
// Payment slips' PDF path, with no window.
const Screen kTestePdf{"curvateste", "Ex_F_TestePdf", "", {{"slip PDF", ""}}};

std::string replaceAll(std::string text, const std::string &from, const std::string &to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

class Sequence : public PluginHost {
protected:
  // The steps that load the screen's plug-in, use the windows named (all of them when none is named),
  // close the screen and end the plug-in as the host does.
  std::string session(const Screen &s, const std::vector<std::string> &windows) {
    std::string steps = "load " + plugin(s.plugin) + "\nsync\nopen " + s.exportName + " modeless\n";
    for (const auto &[kind, use] : s.windows)
      if (windows.empty() || std::find(windows.begin(), windows.end(), kind) != windows.end()) steps += use;
    if (*s.form) steps += std::string("close ") + s.form + "\n";
    return replaceAll(steps, "OUT", dir_.string()) + "wait-idle\nlibexit\nunload\n";
  }

  // The session's company chosen first, as the ERP does at log-in.
  HostRun runScript(const std::string &script) {
    return run("exec BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(1); END;\n" + script);
  }

  void expectClean(const HostRun &r, const std::vector<const Screen *> &order, const std::string &where) {
    EXPECT_EQ(r.exitCode, 0) << where << "\n" << r.output; // a signal reads -1
    EXPECT_FALSE(r.has("step-failed")) << where << "\n" << r.output;
    EXPECT_EQ(r.lines("unloaded ").size(), order.size()) << where << "\n" << r.output;
  }
};

// The first plug-in's window of each kind, then every window of the next one.
TEST_F(Sequence, EachWindowOfOnePluginThenEveryWindowOfTheNext) {
  struct Pair {
    const Screen *first, *next;
  } pairs[] = {
      {&kVen068, &kVen015},        {&kVen015, &kVen068},     {&kVen068, &kTestePesquisa},
      {&kVen015, &kTestePesquisa}, {&kVen068, &kTestePrint}, {&kVen015, &kTestePrint},
      {&kTestePesquisa, &kVen068}, {&kTestePesquisa, &kVen015}, {&kTestePdf, &kTestePdf},
      {&kTestePdf, &kVen068},
  };
  for (const Pair &p : pairs) {
    for (const auto &[kind, use] : p.first->windows) {
      const std::string where = std::string(p.first->exportName) + " (" + kind + ") then " + p.next->exportName;
      const HostRun r = runScript(session(*p.first, {kind}) + session(*p.next, {}));
      expectClean(r, {p.first, p.next}, where);
      if (*p.first->form) {
        EXPECT_TRUE(r.has(std::string("window-freed ") + p.first->form)) << where << "\n" << r.output;
      }
    }
  }
}

// The reports in turn, each with all its windows, over and over in one session.
TEST_F(Sequence, TheReportsInTurnManyTimesInOneSession) {
  const std::vector<const Screen *> order{&kVen068, &kVen015, &kTestePesquisa, &kVen015,    &kVen068,
                                          &kTestePdf, &kVen068, &kTestePrint,  &kTestePdf, &kVen015};
  std::string script;
  for (const Screen *s : order) script += session(*s, {});
  const HostRun r = runScript(script);
  expectClean(r, order, "in turn");
  EXPECT_EQ(r.lines("window-shown F_Preview").size(), 6u) << r.output;
}

} // namespace
