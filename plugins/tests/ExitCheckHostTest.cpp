// LibExit while a field's exit check shows its box: the check is plug-in code on the stack, so the exit
// waits for it however the focus left the field, and frees the report screen once the box is answered.
#include "HostRun.h"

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
