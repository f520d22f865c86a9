// LibExit while a field's exit check shows its box: the check is plug-in code on the stack, so the exit
// waits for it however the focus left the field, and frees the report screen once the box is answered.
#include "HostRun.h"
#include "platform/bde/plugin_api.h"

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
