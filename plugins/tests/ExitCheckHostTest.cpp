// LibExit while a field's exit check shows its box: the check is plug-in code on the stack, so the exit
// waits for it however the focus left the field, and frees the report screen once the box is answered.
#include "HostRun.h"
#include "platform/bde/plugin_api.h"

#include <map>
#include <set>

namespace {

struct Screen {
  const char *plugin, *exportName, *form;
  const char *field, *wrong, *other; // a field, a value its exit check refuses, and a field to move to
  const char *boxText;
};

const Screen kScreens[] = {
    {"curvateste", "Ex_F_TestePrint", "F_TestePrint", "edtCodigo", "999", "edtOutro", "Código inválido!"},
    {"curvaprod", "Ex_F_RCurvaABC", "F_RCurvaABC", "edtRegiao", "999", "edtMatriz",
     "Região de Venda não encontrada. Por favor, verifique!"},
    {"curvaprod", "Ex_F_RCurvaABC", "F_RCurvaABC", "edtInicial", "99/99/2025", "EdtFinal", "Data inválida"},
    {"curvacli", "Ex_F_RCurvaAbcClientesAnalitico", "F_RCurvaAbcClientesAnalitico", "EdtCliente", "999999",
     "EdtProduto", "O cliente informado não foi encontrado!"},
};

// The ways the focus leaves a field: the host moving it, typing into another field, Tab, a mouse click.
struct Way {
  const char *name;
  std::string (*step)(const Screen &);
};

const Way kWays[] = {
    {"focus", [](const Screen &s) { return std::string("focus ") + s.other + "\n"; }},
    {"type", [](const Screen &s) { return std::string("type ") + s.other + " 1\n"; }},
    {"tab", [](const Screen &s) { return std::string("key ") + s.field + " Tab\n"; }},
    {"mouse", [](const Screen &s) { return std::string("click ") + s.other + "\n"; }},
};

size_t positionOf(const std::string &text, const std::string &line) {
  const size_t at = text.find(line);
  return at == std::string::npos ? text.size() : at;
}

} // namespace

TEST_F(PluginHost, LibExitInsideAnExitChecksBoxWaitsForTheCheckHoweverTheFocusLeft) {
  for (const Screen &s : kScreens) {
    for (const Way &way : kWays) {
      const std::string script = "load " + plugin(s.plugin) + "\nsync\nopen " + s.exportName + " modeless\n" +
                                 "type " + s.field + " " + s.wrong + "\n" + way.step(s) +
                                 "expect-box\nlibexit\nanswer OK\nwait-idle\nstate\n";
      const HostRun r = run(script);
      const std::string where = std::string(s.plugin) + " " + s.field + " by " + way.name + "\n" + r.output;
      EXPECT_EQ(r.exitCode, 0) << where;
      EXPECT_FALSE(r.has("step-failed")) << where;
      EXPECT_TRUE(r.has(std::string("text=\"") + s.boxText + "\"")) << where;
      EXPECT_TRUE(r.has(std::string("libexit-deferred ") + s.plugin + ": ")) << where;
      // Freed, and only once the box was answered and the check had returned.
      const size_t answered = positionOf(r.output, "answered \"OK\"");
      const size_t freed = positionOf(r.output, std::string("window-freed ") + s.form);
      EXPECT_LT(answered, r.output.size()) << where;
      EXPECT_LT(freed, r.output.size()) << where;
      EXPECT_LT(answered, freed) << where;
      EXPECT_NE(stateOf(r, s.plugin).find(" not-started "), std::string::npos) << where;
    }
  }
}

// A LibExit deferred inside a click's box waits also for the exit check whose box lies beneath it.
TEST_F(PluginHost, LibExitInsideAClicksBoxAboveAnExitChecksBoxWaitsForBoth) {
  const HostRun r = run("load " + plugin("curvateste") +
                        "\nsync\nopen Ex_F_TestePrint modeless\n"
                        "type edtCodigo 999\nfocus edtOutro\nexpect-box\n"
                        "click B_Visualiza\n"
                        "expect-text MessageDlg\n" // the click's box has no caption, the check's reads "Warning"
                        "libexit\nanswer OK\nexpect-text MessageDlg Warning\nanswer OK\nwait-idle\nstate\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(r.has("step-failed")) << r.output;
  EXPECT_TRUE(r.has("text=\"Relatório executado\"")) << r.output;
  EXPECT_TRUE(r.has("libexit-deferred curvateste: ")) << r.output;
  const auto answered = r.lines("answered ");
  ASSERT_EQ(answered.size(), 2u) << r.output;
  const size_t second = r.output.rfind("answered \"OK\"");
  const size_t freed = positionOf(r.output, "window-freed F_TestePrint");
  EXPECT_LT(freed, r.output.size()) << r.output;
  EXPECT_LT(second, freed) << r.output;
  EXPECT_NE(stateOf(r, "curvateste").find(" not-started "), std::string::npos) << r.output;
}

// A DBSync while a deferred LibExit waits is refused and changes nothing: the exit still runs once the
// box is answered, and a DBSync after it sets the plug-in up again for the next report.
TEST_F(PluginHost, DBSyncWhileADeferredExitWaitsIsRefused) {
  struct Case {
    const char *name;
    const char *plugin, *exportName, *form;
    std::string box; // steps that bring up a handler's box on the open screen
  } cases[] = {
      {"click's box", "curvateste", "Ex_F_TestePrint", "F_TestePrint", "click B_Visualiza\n"},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (const Screen &s : kScreens)
    all.push_back({"exit check's box", s.plugin, s.exportName, s.form,
                   std::string("type ") + s.field + " " + s.wrong + "\nfocus " + s.other + "\n"});
  for (const Case &c : all) {
    const std::string open = std::string("open ") + c.exportName + " modeless\n";
    const HostRun r = run("load " + plugin(c.plugin) + "\nsync\n" + open + c.box +
                          "expect-box\nlibexit\nsync\nstate\nanswer OK\nwait-idle\nstate\nsync\n" + open + "state\n");
    const std::string where = std::string(c.plugin) + " " + c.name + "\n" + r.output;
    EXPECT_EQ(r.exitCode, 0) << where;
    EXPECT_FALSE(r.has("step-failed")) << where;
    const auto refused = r.lines(std::string("export-failed ") + c.plugin + ".DBSync: ");
    ASSERT_EQ(refused.size(), 1u) << where;
    EXPECT_NE(refused[0].find("DBSync refused: the LibExit that was deferred has not run yet"), std::string::npos)
        << refused[0];
    const auto states = r.lines(std::string("state ") + c.plugin + " ");
    ASSERT_EQ(states.size(), 3u) << where;
    EXPECT_NE(states[0].find(CURVA_STATE_EXIT_PENDING), std::string::npos) << states[0];
    // The exit ran once the box was answered; the DBSync after it connected the plug-in again.
    EXPECT_NE(states[1].find(" not-started "), std::string::npos) << states[1];
    EXPECT_NE(states[2].find("connected=1"), std::string::npos) << states[2];
    EXPECT_EQ(r.lines(std::string("window-shown ") + c.form).size(), 2u) << where;
    EXPECT_FALSE(r.has("export-failed " + std::string(c.plugin) + "." + c.exportName)) << where;
  }
}

namespace {

// The report exports of each plug-in, and the form each one shows ("" for none).
struct Export {
  const char *name, *form;
};
const std::map<std::string, std::vector<Export>> kExports = {
    {"curvateste",
     {{"Ex_F_Teste", "F_Teste"},
      {"Ex_F_TestePrint", "F_TestePrint"},
      {"Ex_F_TestePesquisa", "F_TestePesquisa"},
      {"Ex_F_TesteFecha", "F_TesteFecha"},
      {"Ex_F_TestePdf", ""}}},
    {"curvaprod", {{"Ex_F_RCurvaABC", "F_RCurvaABC"}}},
    {"curvacli", {{"Ex_F_RCurvaAbcClientesAnalitico", "F_RCurvaAbcClientesAnalitico"}}},
    {"curvaespera", {{"Ex_F_Espera", "F_Espera"}}},
};

// The exports named Ex_ that the built plug-in has, read from its dynamic symbols.
std::set<std::string> exportsOf(const std::string &pluginName) {
  std::set<std::string> names;
  FILE *p = popen(("nm -D --defined-only " + plugin(pluginName)).c_str(), "r");
  char line[512];
  while (p && fgets(line, sizeof line, p)) {
    std::istringstream in(line);
    std::string address, kind, name;
    if (in >> address >> kind >> name && name.rfind("Ex_", 0) == 0) names.insert(name);
  }
  if (p) pclose(p);
  return names;
}

std::string refusal(const std::string &exportName) {
  return exportName + " refused: the LibExit that was deferred has not run yet; call " + exportName +
         " again once it has";
}

} // namespace

TEST_F(PluginHost, TheTableHoldsEveryReportExportOfEachPlugin) {
  for (const auto &[name, exports] : kExports) {
    std::set<std::string> listed;
    for (const Export &e : exports) listed.insert(e.name);
    EXPECT_EQ(exportsOf(name), listed) << name;
  }
}

// While a deferred LibExit waits, every report export and DBSync of the plug-in is refused, says why and
// opens nothing; the exit runs once the box is answered, and both work again after it.
TEST_F(PluginHost, EveryExportWhileADeferredExitWaitsIsRefused) {
  struct Source {
    const char *name;
    const char *plugin, *exportName, *form;
    std::string box; // steps that bring up a handler's box on the open screen
  };
  std::vector<Source> sources = {
      {"run button's box", "curvateste", "Ex_F_TestePrint", "F_TestePrint", "click B_Visualiza\n"},
      {"run button's box", "curvaprod", "Ex_F_RCurvaABC", "F_RCurvaABC",
       "type edtInicial 31/12/2025\ntype EdtFinal 01/01/2025\nclick B_Visualiza\n"},
      {"run button's box", "curvacli", "Ex_F_RCurvaAbcClientesAnalitico", "F_RCurvaAbcClientesAnalitico",
       "type cxDataInicial 01/01/1999\ntype cxDataFinal 31/01/1999\nclick CkQuebra\nclick B_Visualiza\n"},
  };
  for (const Screen &s : kScreens)
    sources.push_back({"exit check's box", s.plugin, s.exportName, s.form,
                       std::string("type ") + s.field + " " + s.wrong + "\nfocus " + s.other + "\n"});
  for (const Source &src : sources) {
    for (const std::string mode : {"modal", "modeless"}) {
      const auto &exports = kExports.at(src.plugin);
      std::string calls;
      for (const Export &e : exports) calls += std::string("open ") + e.name + " " + mode + "\n";
      std::string again = "sync\n";
      for (const Export &e : exports) again += std::string("open ") + e.name + " modeless\n";
      // A modal screen's export is below the box too: the exit waits until its window is closed.
      const std::string end = "answer OK\n" + (mode == "modal" ? std::string("close ") + src.form + "\n" : "");
      const HostRun r = run("load " + plugin(src.plugin) + "\nsync\nopen " + src.exportName + " " + mode + "\n" +
                            src.box + "expect-box\nlibexit\n" + calls + "sync\nstate\n" + end + "wait-idle\nstate\n" +
                            again + "state\n");
      const std::string where = std::string(src.plugin) + " " + src.name + " " + mode + "\n" + r.output;
      EXPECT_EQ(r.exitCode, 0) << where;
      EXPECT_FALSE(r.has("step-failed")) << where;
      std::vector<std::string> refused{"DBSync"};
      for (const Export &e : exports) refused.push_back(e.name);
      for (const std::string &e : refused)
        EXPECT_EQ(r.lines("export-failed " + std::string(src.plugin) + "." + e + ": " + refusal(e)).size(), 1u)
            << e << "\n" << where;
      EXPECT_EQ(r.lines("export-failed ").size(), refused.size()) << where;
      // Nothing shown between the exit's deferral and the answer to the box.
      const size_t deferred = r.output.find("libexit-deferred " + std::string(src.plugin) + ": ");
      const size_t answered = r.output.find("answered \"OK\"");
      ASSERT_NE(deferred, std::string::npos) << where;
      ASSERT_NE(answered, std::string::npos) << where;
      EXPECT_EQ(r.output.substr(deferred, answered - deferred).find("window-shown"), std::string::npos) << where;
      const auto states = r.lines(std::string("state ") + src.plugin + " ");
      ASSERT_EQ(states.size(), 3u) << where;
      EXPECT_NE(states[0].find(CURVA_STATE_EXIT_PENDING), std::string::npos) << states[0];
      EXPECT_NE(states[1].find(" not-started "), std::string::npos) << states[1];
      EXPECT_NE(states[2].find("connected=1"), std::string::npos) << states[2];
      // After the exit every export opens its screen again.
      const std::string after = r.output.substr(r.output.find(states[1]));
      for (const Export &e : exports) {
        EXPECT_NE(after.find(std::string("returned ") + src.plugin + "." + e.name), std::string::npos)
            << e.name << "\n" << where;
        if (*e.form) {
          EXPECT_NE(after.find(std::string("window-shown ") + e.form + " "), std::string::npos) << e.name << "\n"
                                                                                                << where;
        }
      }
    }
  }
}

// A code field whose exit check told the person of an unknown code has the focus again with its whole
// text selected, however the focus had left it: the next code typed key by key replaces what is there.
TEST_F(PluginHost, AfterAnExitChecksBoxTheCodeFieldIsEnteredAgain) {
  const struct Field {
    const char *plugin, *exportName, *field, *wrong, *other, *boxText;
  } fields[] = {
      {"curvacli", "Ex_F_RCurvaAbcClientesAnalitico", "EdtCliente", "9999", "EdtProduto",
       "O cliente informado não foi encontrado!"},
      {"curvaprod", "Ex_F_RCurvaABC", "edtAgente", "99999", "edtMatriz", "Agente não encontrado. Por favor, verifique!"},
      {"curvaprod", "Ex_F_RCurvaABC", "edtCliente", "99999", "edtRegiao", "Cliente não encontrado. Por Favor, verifique!"},
      {"curvaprod", "Ex_F_RCurvaABC", "edtRegiao", "99999", "edtMatriz",
       "Região de Venda não encontrada. Por favor, verifique!"},
      {"curvaprod", "Ex_F_RCurvaABC", "edtMatriz", "99999", "edtRegiao", "Este \\\"CNPJ\\\" não pertence a uma matriz!"},
  };
  for (const Field &f : fields) {
    for (const Way &way : kWays) {
      if (std::string(way.name) == "type") continue; // it types into the other field, not this one
      const Screen s{f.plugin, f.exportName, "", f.field, f.wrong, f.other, f.boxText};
      const std::string field = f.field;
      const HostRun r = run("load " + plugin(f.plugin) + "\nsync\nopen " + f.exportName + " modeless\ntype " + field +
                            " " + f.wrong + "\n" + way.step(s) + "expect-box\nanswer OK\nexpect-focus " + field +
                            "\nkey " + field + " 1\nkey " + field + " 0\nkey " + field + " 1\nkey " + field + " 3\n" +
                            "expect-text " + field + " 1013\nexpect-no-box\n");
      const std::string where = std::string(f.plugin) + " " + field + " by " + way.name + "\n" + r.output;
      EXPECT_EQ(r.exitCode, 0) << where;
      EXPECT_FALSE(r.has("step-failed")) << where;
      EXPECT_EQ(r.lines("message-box ").size(), 1u) << where;
      EXPECT_TRUE(r.has(std::string("text=\"") + f.boxText + "\"")) << where;
    }
  }
}

// The bare test plug-in defers its exit until its own window is closed, with none of its code on the
// stack; its exports wait for that exit too.
TEST_F(PluginHost, TheBarePluginsExportsWaitForItsDeferredExit) {
  const HostRun r = run("load " + plugin("curvaespera") +
                        "\nsync\nopen Ex_F_Espera\nexpect-text F_Espera\nlibexit\nsync\nopen Ex_F_Espera\nstate\n"
                        "close F_Espera\nwait-idle\nstate\nsync\nopen Ex_F_Espera\nexpect-text F_Espera\n"
                        "close F_Espera\nlibexit\nunload\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(r.has("step-failed")) << r.output;
  for (const char *e : {"DBSync", "Ex_F_Espera"})
    EXPECT_EQ(r.lines(std::string("export-failed curvaespera.") + e +
                      ": refused: the LibExit that was deferred has not run yet")
                  .size(),
              1u)
        << e << "\n" << r.output;
  const auto states = r.lines("state curvaespera ");
  ASSERT_EQ(states.size(), 2u) << r.output;
  EXPECT_NE(states[0].find(CURVA_STATE_EXIT_PENDING), std::string::npos) << states[0];
  EXPECT_EQ(states[1], "state curvaespera idle") << r.output;
  EXPECT_EQ(r.lines("window-shown F_Espera").size(), 2u) << r.output;
}
