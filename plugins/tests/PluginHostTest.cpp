// Built plug-ins loaded into the stand-in host: hand-over, form runner, unloading, independence.
#include "HostRun.h"

#include <algorithm>
#include <set>
#include <string_view>

TEST_F(PluginHost, HandOverRowsBecomeTheParameterListAndAreRemoved) {
  const HostRun r = run("load " + plugin("curvateste") +
                        "\n"
                        "sync\nstate\n"
                        "param LANGUAGE=3\nparam DEFAULT COMPANY=5\nsync\nstate\n"
                        "query select count(*) from orbex.orbex_session where name like '*BDE*%'\n"
                        "sync\nstate\n"
                        "param LANGUAGE=abc\nsync\nstate\n"
                        "libexit\nunload\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto states = r.lines("state curvateste ");
  ASSERT_EQ(states.size(), 4u) << r.output;
  EXPECT_NE(states[0].find("language=1 connected=1 own-connection=0 params=0"), std::string::npos) << states[0];
  EXPECT_NE(states[1].find("language=3"), std::string::npos) << states[1];
  EXPECT_NE(states[1].find("params=2 [LANGUAGE=3|DEFAULT COMPANY=5]"), std::string::npos) << states[1];
  EXPECT_NE(states[2].find("language=1 connected=1 own-connection=0 params=0"), std::string::npos) << states[2];
  EXPECT_NE(states[3].find("language=1"), std::string::npos) << states[3];
  EXPECT_TRUE(r.has("query-result 0")) << r.output;
  // The grid suite's translation file next to the host's executable was loaded at start-up.
  EXPECT_NE(states[0].find("grid-translation=active"), std::string::npos) << states[0];
}

// The language is the integer value of LANGUAGE when it lies in 1..3, read at full width; anything else
// gives 1.
TEST_F(PluginHost, LanguageOutsideOneToThreeOrNotAnIntegerGivesOne) {
  struct Case {
    const char *value;
    int language;
  } cases[] = {{"2", 2},  {"3", 3},  {"1", 1},    {"4294967298", 1}, {"4294967297", 1}, {"0", 1},
               {"4", 1},  {"-1", 1}, {"-4294967294", 1}, {"2.0", 1}, {"abc", 1}, {"99999999999999999999", 1}};
  std::string script = "load " + plugin("curvateste") + "\n";
  for (const auto &c : cases) script += std::string("param LANGUAGE=") + c.value + "\nsync\nstate\n";
  const HostRun r = run(script + "libexit\nunload\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto states = r.lines("state curvateste ");
  ASSERT_EQ(states.size(), std::size(cases)) << r.output;
  for (size_t i = 0; i < states.size(); ++i)
    EXPECT_NE(states[i].find("language=" + std::to_string(cases[i].language) + " "), std::string::npos)
        << cases[i].value << "\n"
        << states[i];
}

// Rows are taken as name/value pairs: a line break inside a value is part of that value, and secret
// values never reach the state line.
TEST_F(PluginHost, HandOverValuesInjectNothingAndSecretsStayHidden) {
  const HostRun r = run("load " + plugin("curvateste") +
                        "\nparam X=a\rLANGUAGE=3\nparam Y=b\\nLANGUAGE=2\n"
                        "param PASSWORD=segredo1\nparam ROLE PASSWORD=segredo2\nparam role_password=segredo3\n"
                        "param USER NAME=curva\nparam Senha_Banco=segredo4\nparam api_token=segredo5\n"
                        "param Client Secret=segredo6\nparam DB_PASSWD=segredo7\nsync\nstate\nlibexit\nunload\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string state = stateOf(r, "curvateste");
  EXPECT_NE(state.find("language=1 "), std::string::npos) << state;
  EXPECT_NE(state.find("params=10 [X=a\\rLANGUAGE=3|Y=b\\nLANGUAGE=2|PASSWORD=***|ROLE PASSWORD=***|"
                       "role_password=***|USER NAME=curva|Senha_Banco=***|api_token=***|Client Secret=***|"
                       "DB_PASSWD=***]"),
            std::string::npos)
      << state;
  EXPECT_EQ(r.output.find("segredo"), std::string::npos) << r.output;
}

TEST_F(PluginHost, ServerClockCheckOfTheModalRunner) {
  struct Case {
    const char *offset;
    bool shown;
  } cases[] = {{"10740", true}, {"-10740", true}, {"10860", false}, {"-10860", false}, {"10800", true}, {"0", true}};
  for (const auto &c : cases) {
    std::string script = "load " + plugin("curvateste") + "\nsync\nclock " + c.offset + "\nopen Ex_F_Teste modal\n";
    script += c.shown ? "close F_Teste\n" : "answer OK\n";
    // LibExit only once the export has returned: inside the form's loop it would be deferred.
    script += "wait-idle\nlibexit\nunload\n";
    const HostRun r = run(script);
    EXPECT_EQ(r.exitCode, 0) << c.offset << "\n" << r.output;
    EXPECT_EQ(r.has("window-shown F_Teste"), c.shown) << c.offset << "\n" << r.output;
    EXPECT_EQ(r.has("message-box icon=warning caption=\"Warning\" "
                    "text=\"Data/hora do servidor é muito diferente do computador local.\" buttons=\"OK\""),
              !c.shown)
        << c.offset << "\n"
        << r.output;
    // Freed either way, before LibExit.
    const size_t freed = r.output.find("window-freed F_Teste");
    EXPECT_NE(freed, std::string::npos) << r.output;
    EXPECT_LT(freed, r.output.find("returned curvateste.Ex_F_Teste")) << r.output;
    EXPECT_LT(r.output.find("returned curvateste.Ex_F_Teste"), r.output.find("libexit curvateste")) << r.output;
  }
}

TEST_F(PluginHost, ModelessFormsStayUntilLibExitAndClosingOnlyHides) {
  const HostRun r = run("load " + plugin("curvateste") +
                        "\nsync\nclock 86400\n"
                        "open Ex_F_Teste modeless\nopen Ex_F_Teste modeless\n"
                        "close F_Teste\nsleep 50\nstate\nlibexit\nunload\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.lines("window-shown F_Teste").size(), 2u) << r.output;
  // Closing hides the first form; the second is still open when the state is read.
  const size_t hidden = r.output.find("window-hidden F_Teste");
  EXPECT_LT(hidden, r.output.find("state curvateste")) << r.output;
  EXPECT_GT(r.output.find("window-hidden F_Teste", hidden + 1), r.output.find("state curvateste")) << r.output;
  EXPECT_FALSE(r.has("message-box")) << r.output; // the clock is not checked without the modal flag
  EXPECT_NE(stateOf(r, "curvateste").find("forms=8"), std::string::npos) << r.output; // six long-lived + two
  // LibExit frees both report forms before the long-lived objects.
  EXPECT_EQ(r.lines("window-freed F_Teste").size(), 2u) << r.output;
  EXPECT_LT(r.output.rfind("window-freed F_Teste"), r.output.find("libexit curvateste")) << r.output;
}

TEST_F(PluginHost, AFailingClockQueryPreventsTheFormAndFreesIt) {
  for (const char *mode : {"modeless", "modal"}) {
    const std::string open = std::string("open Ex_F_Teste ") + mode + "\n";
    const HostRun r = run("load " + plugin("curvateste") + "\nsync\nfail-statements SYSDATE\n" + open + open +
                          "fail-statements\nstate\nlibexit\nunload\n");
    EXPECT_EQ(r.lines("export-failed curvateste.Ex_F_Teste: ORA-03113: end-of-file on communication channel").size(),
              2u)
        << r.output;
    EXPECT_FALSE(r.has("window-shown F_Teste")) << r.output;
    // Both forms are gone before LibExit: only the six long-lived objects are left.
    EXPECT_NE(stateOf(r, "curvateste").find("forms=6 "), std::string::npos) << mode << "\n" << r.output;
  }
}

TEST_F(PluginHost, AWrongHandleIsRefused) {
  for (const char *damage : {"bad-magic", "bad-version"}) {
    const HostRun r = run("load " + plugin("curvateste") + "\nsync-handle " + damage + "\nstate\nlibexit\nunload\n");
    EXPECT_TRUE(r.has("export-failed curvateste.DBSync: Invalid database handle")) << damage << "\n" << r.output;
    EXPECT_NE(stateOf(r, "curvateste").find("connected=0"), std::string::npos) << r.output;
  }
}

TEST_F(PluginHost, TwoPluginsInOneHostShareNothing) {
  const HostRun r = run("load " + plugin("curvaprod") + "\nparam LANGUAGE=2\nsync\n" + "load " + plugin("curvacli") +
                        "\nparam LANGUAGE=3\nparam X=1\nsync\n"
                        "use curvaprod\nstate\nuse curvacli\nstate\n"
                        "use curvaprod\nlibexit\nunload\nuse curvacli\nstate\nlibexit\nunload\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto prod = r.lines("state curvaprod ");
  const auto cli = r.lines("state curvacli ");
  ASSERT_EQ(prod.size(), 1u);
  ASSERT_EQ(cli.size(), 2u);
  EXPECT_NE(prod[0].find("language=2"), std::string::npos) << prod[0];
  EXPECT_NE(prod[0].find("params=1 [LANGUAGE=2]"), std::string::npos) << prod[0];
  EXPECT_NE(cli[0].find("language=3"), std::string::npos) << cli[0];
  EXPECT_NE(cli[0].find("params=2"), std::string::npos) << cli[0];
  // Each plug-in registered the 28 bank classes in its own registry at load.
  EXPECT_NE(prod[0].find("banks=28"), std::string::npos) << prod[0];
  EXPECT_NE(cli[0].find("banks=28"), std::string::npos) << cli[0];
  // And every service binding in its own SOAP registries.
  for (const auto *line : {&prod[0], &cli[0]})
    EXPECT_NE(line->find("interfaces=14 classes=1013 types=441 itemnames=230 calls=2319"), std::string::npos) << *line;
  // Unloading one leaves the other working.
  EXPECT_NE(cli[1].find("language=3"), std::string::npos) << cli[1];
}

TEST_F(PluginHost, AStatementBeforeDBSyncOpensAnOwnConnectionThatRunsTheConnectHandler) {
  const fs::path log = dir_ / "driver.log";
  run("# creates the demo database\n");
  const std::string env = "CURVA_DB_DRIVER_MODULE=" + plugin("standin_driver") + " CURVA_DB_DATA_SOURCE=" +
                          (dir_ / "erp.db").string() + " CURVA_DB_ROLE_PASSWORD=segredo CURVA_STANDIN_DRIVER_LOG=" +
                          log.string();
  const HostRun r = run("load " + plugin("curvateste") +
                        "\nopen Ex_F_Teste modal\nclose F_Teste\nwait-idle\nstate\n"
                        "sync\nstate\nopen Ex_F_Teste modal\nclose F_Teste\nwait-idle\nlibexit\nunload\n",
                        env);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto states = r.lines("state curvateste ");
  ASSERT_EQ(states.size(), 2u) << r.output;
  EXPECT_NE(states[0].find("connected=1 own-connection=1"), std::string::npos) << states[0];
  EXPECT_NE(states[1].find("connected=1 own-connection=0"), std::string::npos) << states[1];
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  const std::string statements = text.str();
  // The connect handler's three statements, in order, then the clock query; nothing after DBSync.
  const size_t role = statements.find("SET ROLE ORBEX_USER IDENTIFIED BY");
  const size_t nls = statements.find("BEGIN ORBEX.SET_NLS_PARAMETERS; END;");
  const size_t empresa = statements.find("BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;");
  const size_t clock = statements.find("SELECT SYSDATE \"Data\" FROM DUAL");
  ASSERT_NE(role, std::string::npos) << statements;
  EXPECT_LT(role, nls);
  EXPECT_LT(nls, empresa);
  EXPECT_LT(empresa, clock);
  EXPECT_EQ(statements.find("segredo"), std::string::npos) << "the role password reached the log";
  EXPECT_EQ(statements.find("SET ROLE", role + 1), std::string::npos) << statements;
  EXPECT_EQ(statements.find("-- disconnected"), statements.rfind("-- disconnected")) << statements;
}

// Without a role password the own connection fails before the role statement is sent, naming the
// setting that is missing.
TEST_F(PluginHost, AnOwnConnectionWithoutARolePasswordNamesTheMissingSetting) {
  run("# creates the demo database\n");
  const std::string env = "env -u CURVA_DB_ROLE_PASSWORD -u CURVA_DB_SETTINGS XDG_CONFIG_HOME=" + dir_.string() +
                          " CURVA_DB_DRIVER_MODULE=" + plugin("standin_driver") +
                          " CURVA_DB_DATA_SOURCE=" + (dir_ / "erp.db").string();
  const HostRun r = run("load " + plugin("curvateste") + "\nopen Ex_F_Teste modeless\nstate\nlibexit\nunload\n", env);
  EXPECT_TRUE(r.has("export-failed curvateste.Ex_F_Teste: A senha do papel da aplicação não está configurada: "
                    "defina role_password (CURVA_DB_ROLE_PASSWORD)."))
      << r.output;
  EXPECT_FALSE(r.has("ORA-01741")) << r.output;
  EXPECT_FALSE(r.has("window-shown F_Teste")) << r.output;
}

TEST_F(PluginHost, PrintFormGuardEnterAndLanguageThroughTheHost) {
  const HostRun r = run("load " + plugin("curvateste") +
                        "\nparam LANGUAGE=2\nsync\nopen Ex_F_TestePrint modal\n"
                        "expect-text B_Visualiza &Ver\n"
                        "type edtCodigo 999\nclick B_Visualiza\nanswer OK\n"
                        "expect-focus edtCodigo\nexpect-no-box\n"
                        "type edtCodigo 1\nclick B_Visualiza\nanswer OK\n"
                        "focus edtCodigo\nkey edtCodigo Return\nexpect-focus edtOutro\n"
                        "close F_TestePrint\nwait-idle\nlibexit\nunload\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.lines("message-box icon=warning caption=\"Advertencia\" text=\"Código inválido!\"").size(), 1u)
      << r.output;
  EXPECT_EQ(r.lines("message-box icon=none caption=").size(), 1u) << r.output;
  EXPECT_TRUE(r.has("text=\"Relatório executado\"")) << r.output;
  // The translated caption belongs to the print form itself; a derived screen keeps its own.
  EXPECT_TRUE(r.has("window-shown F_TestePrint caption=\"Relatorio\"")) << r.output;
}

// Typed text of any script reaches the field as typed, one key per character.
TEST_F(PluginHost, TypedTextOfAnyScriptArrivesAsTyped) {
  const char *texts[] = {"frigorífico", "AÇÃO ação", "Ñandú €5", "ß ø å", "日本語", "😀 e 𝄞", "plain ASCII 1,5"};
  std::string script = "load " + plugin("curvateste") + "\nsync\nopen Ex_F_TestePrint modeless\n";
  for (const char *t : texts) script += std::string("type edtOutro ") + t + "\nexpect-text edtOutro " + t + "\n";
  const HostRun r = run(script + "close F_TestePrint\nlibexit\nunload\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(r.has("step-failed")) << r.output;
  EXPECT_TRUE(r.has("unloaded curvateste")) << r.output;
}

// A control character typed into a field arrives as the key it stands for, or else as one key press
// carrying it as text, which an edit ignores as it would from a keyboard; none of them ends the host.
TEST_F(PluginHost, TypedControlCharactersArriveAsTheirKeyOrAsText) {
  struct Case {
    std::string typed;
    std::string reads;
  };
  std::vector<Case> cases = {{"xz\by", "xy"}, {"x\x7fy", "xy"}, {"á\x01ç", "áç"}};
  // A line feed ends the script's line; Tab, Return and Escape move the focus or act on the form.
  for (char c = 0; c < 0x20; ++c)
    if (std::string_view("\b\t\n\r\x1b").find(c) == std::string_view::npos)
      cases.push_back({std::string("x") + c + "y", "xy"});
  std::string script = "load " + plugin("curvateste") + "\nsync\nopen Ex_F_TestePrint modeless\n";
  for (const Case &c : cases) script += "type edtOutro " + c.typed + "\nexpect-text edtOutro " + c.reads + "\n";
  const HostRun r = run(script + "state\nclose F_TestePrint\nlibexit\nunload\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(r.has("step-failed")) << r.output;
  EXPECT_NE(stateOf(r, "curvateste").find("connected=1"), std::string::npos) << r.output;
  EXPECT_TRUE(r.has("unloaded curvateste")) << r.output;
}

// A step that lets events run while the host's next tick is due runs no later step inside itself: the
// rest of the script would end the plug-in under it. A box that the step opened runs the steps that
// answer it, and the step goes on once the box has closed.
TEST_F(PluginHost, AStepRunsNoLaterStepInsideItselfButRunsThemInsideABoxItOpens) {
  struct Case {
    const char *name;
    const char *steps; // between opening the form and closing it
    bool box;          // whether the steps answer the code field's exit check
  } cases[] = {
      // The first step makes the form the active window, so that the slow field's enter handler runs
      // when the second gives it the focus. No step after it waits for a condition, so that a host running
      // them inside the typing would get as far as unloading the plug-in.
      {"a field slow to take the focus", "focus edtOutro\ntype edtLento abc\nsleep 50\n", false},
      {"a typed Tab whose exit check opens a box",
       "type edtCodigo 999\tx\nanswer OK\nexpect-focus edtCodigo\nexpect-text edtCodigo 999x\n", true},
  };
  for (const Case &c : cases) {
    const HostRun r = run("load " + plugin("curvateste") + "\nsync\nopen Ex_F_TestePrint modeless\n" + c.steps +
                          "state\nclose F_TestePrint\nwait-idle\nlibexit\nunload\n");
    EXPECT_EQ(r.exitCode, 0) << c.name << "\n" << r.output;
    EXPECT_FALSE(r.has("step-failed")) << c.name << "\n" << r.output;
    EXPECT_FALSE(r.has("AddressSanitizer")) << c.name << "\n" << r.output;
    EXPECT_EQ(r.has("text=\"Código inválido!\""), c.box) << c.name << "\n" << r.output;
    EXPECT_EQ(r.has("answered \"OK\""), c.box) << c.name << "\n" << r.output;
    // The script's order: the state, the form hidden by closing it, LibExit, then unloading.
    size_t at = 0;
    for (const char *line : {"state curvateste ", "window-hidden F_TestePrint", "libexit curvateste",
                             "unloaded curvateste"}) {
      at = r.output.find(line, at);
      ASSERT_NE(at, std::string::npos) << c.name << ": " << line << "\n" << r.output;
    }
  }
}

// Values of the host's options reach the hand-over rows as given: a line break in a value starts no
// command of its own and a backslash is no escape.
TEST_F(PluginHost, CommandLineValuesReachTheHandOverRowsAsGiven) {
  const std::string count = "query select count(*) from orbex_fis.empresa\n";
  const auto companies = run(count).lines("query-result ");
  ASSERT_EQ(companies.size(), 1u);
  ASSERT_NE(companies[0], "query-result 0");

  struct Case {
    const char *option;
    const char *value;
    const char *row; // as the state line shows it: line breaks and backslashes escaped
  } cases[] = {
      // In the order of the rows: the language, the company, then the further rows.
      {"--language", "2\nparam DEFAULT COMPANY=9", "LANGUAGE=2\\nparam DEFAULT COMPANY=9"},
      {"--company", "1\nexec DELETE FROM ORBEX_FIS.EMPRESA", "DEFAULT COMPANY=1\\nexec DELETE FROM ORBEX_FIS.EMPRESA"},
      {"--param", "X=1\nexec DELETE FROM ORBEX_FIS.EMPRESA", "X=1\\nexec DELETE FROM ORBEX_FIS.EMPRESA"},
      {"--param", "CAMINHO=C:\\temp\\new", "CAMINHO=C:\\\\temp\\\\new"},
      {"--param", "ESCAPES=a\\nb\\\\c\r", "ESCAPES=a\\\\nb\\\\\\\\c\\r"},
      {"--param", "ESPACOS=  a  b  ", "ESPACOS=  a  b  "},
      {"--param", "# NOTA=1", "# NOTA=1"},
  };
  std::vector<std::string> options{"--plugin", plugin("curvateste")};
  std::string rows;
  for (const Case &c : cases) {
    options.insert(options.end(), {c.option, c.value});
    rows += (rows.empty() ? "[" : "|") + std::string(c.row);
  }
  const HostRun r = runWithOptions(options);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(r.has("step-failed")) << r.output;
  const std::string state = stateOf(r, "curvateste");
  EXPECT_NE(state.find("language=1 "), std::string::npos) << state;
  EXPECT_NE(state.find("params=" + std::to_string(std::size(cases)) + " " + rows + "]"), std::string::npos)
      << rows << "]\n"
      << r.output;
  EXPECT_EQ(run(count).lines("query-result "), companies);
}

// A plug-in's path given on the command line is taken whole, spaces and all.
TEST_F(PluginHost, APluginPathOfTheCommandLineMayHoldSpaces) {
  const fs::path folder = dir_ / "two  spaces";
  fs::create_directories(folder);
  fs::copy_file(plugin("curvateste"), folder / "curvateste.so");
  const HostRun r = runWithOptions({"--plugin", (folder / "curvateste.so").string()});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(stateOf(r, "curvateste").find("connected=1"), std::string::npos) << r.output;
  EXPECT_TRUE(r.has("unloaded curvateste")) << r.output;
}

// A run without a script waits for a person to close the report's window; without a screen none could,
// so the host refuses it at once instead of waiting for ever, modal or not. The platform is named here,
// whatever the test's environment: with a display the host would open the window and wait.
TEST_F(PluginHost, AReportWithoutAScriptNeedsAScreen) {
  for (const std::string platform : {"offscreen", "minimal"}) {
    for (const bool modeless : {false, true}) {
      std::vector<std::string> args{"env", "QT_QPA_PLATFORM=" + platform};
      std::vector<std::string> options{"--plugin", plugin("curvateste"), "--report", "Ex_F_Teste"};
      if (modeless) options.push_back("--modeless");
      const std::vector<std::string> host = hostArgs(options);
      args.insert(args.end(), host.begin(), host.end());
      const HostRun r = runCommand(args);
      EXPECT_EQ(r.exitCode, 2) << platform << "\n" << r.output;
      EXPECT_TRUE(r.has("standin_host: --report waits for a person to close the report's window, and the " + platform +
                        " platform has no screen: give a display, or use --script"))
          << platform << "\n"
          << r.output;
      EXPECT_FALSE(r.has("loaded curvateste")) << platform << "\n" << r.output;
    }
  }
}

// With no window of a plug-in open and none of its code on the stack, wait-closed has nothing to wait
// for: it returns at once, on a platform with no screen too.
TEST_F(PluginHost, WaitClosedWithNothingOpenReturnsAtOnce) {
  for (const std::string platform : {"offscreen", "minimal"}) {
    const HostRun r = run("load " + plugin("curvateste") +
                              "\nsync\nwait-closed\n"
                              "open Ex_F_Teste modal\nclose F_Teste\nwait-closed\n"
                              "open Ex_F_Teste modeless\nclose F_Teste\nwait-closed\nstate\nlibexit\nunload\n",
                          "env QT_QPA_PLATFORM=" + platform);
    EXPECT_EQ(r.exitCode, 0) << platform << "\n" << r.output;
    EXPECT_FALSE(r.has("step-failed")) << platform << "\n" << r.output;
    EXPECT_EQ(r.lines("window-hidden F_Teste").size(), 2u) << platform << "\n" << r.output;
    EXPECT_NE(stateOf(r, "curvateste"), "") << platform << "\n" << r.output;
    EXPECT_TRUE(r.has("unloaded curvateste")) << platform << "\n" << r.output;
  }
}

// A script that ends inside a modal window fails once, closes the window, and still ends the plug-in.
TEST_F(PluginHost, AScriptEndingInsideAModalWindowFailsOnce) {
  struct Case {
    const char *window;
    const char *open;
    const char *name;
  } cases[] = {
      {"modal form", "open Ex_F_Teste modal\nexpect-text F_Teste Teste\n", "F_Teste"},
      // The end of the script is found once the sleep has returned, inside the form's loop.
      {"modal form, last step a sleep", "open Ex_F_Teste modal\nsleep 300\n", "F_Teste"},
      {"message box", "clock 86400\nopen Ex_F_Teste modal\nexpect-box\n", ""},
      {"box over a modal form", "open Ex_F_TestePrint modal\ntype edtCodigo 999\nclick B_Visualiza\nexpect-box\n", ""},
  };
  for (const auto &c : cases) {
    const HostRun r = run("load " + plugin("curvateste") + "\nsync\n" + c.open);
    EXPECT_EQ(r.exitCode, 1) << c.window << "\n" << r.output;
    const auto failed = r.lines("step-failed end: the script ended with a modal window open: ");
    ASSERT_GE(failed.size(), 1u) << c.window << "\n" << r.output;
    EXPECT_EQ(r.lines("step-failed").size(), failed.size()) << c.window << "\n" << r.output;
    // One line per window left open: a box over a form closes the box, then the form.
    std::set<std::string> distinct(failed.begin(), failed.end());
    EXPECT_EQ(distinct.size(), failed.size()) << c.window << "\n" << r.output;
    EXPECT_LE(failed.size(), 2u) << c.window << "\n" << r.output;
    if (*c.name) {
      EXPECT_NE(failed[0].find(c.name), std::string::npos) << failed[0];
    }
    EXPECT_EQ(r.lines("unloaded curvateste").size(), 1u) << c.window << "\n" << r.output;
  }
}

// Without a display and without a platform named, the host runs on the offscreen platform and says so.
TEST_F(PluginHost, WithoutADisplayTheHostRunsOffscreen) {
  struct Case {
    const char *env;
    bool fallback;
  } cases[] = {
      {"env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY", true},
      {"env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=", true},
      {"env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen", false},
  };
  for (const auto &c : cases) {
    const HostRun r = run("load " + plugin("curvateste") + "\nsync\nstate\nlibexit\nunload\n", c.env);
    EXPECT_EQ(r.exitCode, 0) << c.env << "\n" << r.output;
    EXPECT_EQ(r.lines("standin_host: no display: using the offscreen platform").size(), c.fallback ? 1u : 0u)
        << c.env << "\n" << r.output;
    EXPECT_NE(stateOf(r, "curvateste").find("connected=1"), std::string::npos) << c.env << "\n" << r.output;
  }
}

// The host goes on working inside the loop of a plug-in's window, so it can call LibExit or unload while
// plug-in code is still below it on the stack. The plug-in then defers its exit until that code has
// returned, and the host refuses to unload the library, as a failed step that skips the rest of the
// script; nothing is freed twice and no code is unloaded early.
TEST_F(PluginHost, LibExitAndUnloadWhileAWindowOfThePluginRunsItsLoop) {
  struct Window {
    const char *name;
    const char *open;    // steps that bring the window up
    const char *close;   // the step that ends its loop
    const char *form;    // the report form whose freeing is checked
    const char *waitsFor; // what LibExit says it waits for
  } windows[] = {
      {"modal form", "open Ex_F_Teste modal\nexpect-text F_Teste Teste\n", "close F_Teste\n", "F_Teste",
       "Ex_F_Teste"},
      {"modal clock box", "clock 86400\nopen Ex_F_Teste modal\nexpect-box\n", "answer OK\n", "F_Teste", "Ex_F_Teste"},
      {"modeless form, box from a click", "open Ex_F_TestePrint modeless\nclick B_Visualiza\nexpect-box\n", "answer OK\n",
       "F_TestePrint", "event handler"},
      {"modeless form, exit-check box",
       "open Ex_F_TestePrint modeless\ntype edtCodigo 999\nkey edtCodigo Return\nexpect-box\n", "answer OK\n", "F_TestePrint",
       "event handler"},
  };
  for (const Window &w : windows) {
    for (const std::string step : {"libexit", "unload"}) {
      const std::string what = std::string(w.name) + " / " + step;
      // The step runs while the window (or its box) is still up.
      std::string script = "load " + plugin("curvateste") + "\nsync\n" + w.open;
      if (step == "unload") {
        const std::string line = std::to_string(std::count(script.begin(), script.end(), '\n') + 1);
        const HostRun r = run(script + "unload\nstate\n");
        EXPECT_EQ(r.exitCode, 1) << what << "\n" << r.output;
        EXPECT_FALSE(r.has("AddressSanitizer")) << what << "\n" << r.output;
        EXPECT_FALSE(r.has("state curvateste")) << what << "\n" << r.output;
        const size_t refused = r.output.find("step-failed line " + line + " (unload): curvateste cannot be unloaded "
                                             "while its code is on the stack: ");
        ASSERT_NE(refused, std::string::npos) << what << "\n" << r.output;
        // Ended once the window had gone, after the refusal.
        EXPECT_EQ(r.lines(std::string("window-freed ") + w.form).size(), 1u) << what << "\n" << r.output;
        EXPECT_EQ(r.lines("window-freed F_Erro").size(), 1u) << what << "\n" << r.output;
        EXPECT_EQ(r.lines("unloaded curvateste").size(), 1u) << what << "\n" << r.output;
        EXPECT_LT(refused, r.output.find("window-freed F_Erro")) << what << "\n" << r.output;
        EXPECT_LT(r.output.find("window-freed F_Erro"), r.output.find("unloaded curvateste")) << what << "\n"
                                                                                               << r.output;
        continue;
      }
      script += step + "\nstate\n" + w.close + "wait-idle\nstate\nunload\n";
      const HostRun r = run(script);
      EXPECT_EQ(r.exitCode, 0) << what << "\n" << r.output;
      EXPECT_FALSE(r.has("AddressSanitizer")) << what << "\n" << r.output;
      EXPECT_FALSE(r.has("step-failed")) << what << "\n" << r.output;
      const auto states = r.lines("state curvateste ");
      ASSERT_EQ(states.size(), 2u) << what << "\n" << r.output;
      const std::string freed = std::string("window-freed ") + w.form;
      EXPECT_EQ(r.lines(freed).size(), 1u) << what << "\n" << r.output;
      EXPECT_EQ(r.lines("window-freed F_Erro").size(), 1u) << what << "\n" << r.output;
      EXPECT_EQ(r.lines("unloaded curvateste").size(), 1u) << what << "\n" << r.output;
      const size_t deferred = r.output.find("libexit-deferred curvateste: LibExit deferred until ");
      ASSERT_NE(deferred, std::string::npos) << what << "\n" << r.output;
      EXPECT_NE(r.output.find(w.waitsFor, deferred), std::string::npos) << what << "\n" << r.output;
      // Nothing was freed while the window ran; the exit ran once it had returned.
      EXPECT_EQ(states[0].find("not-started"), std::string::npos) << what << "\n" << states[0];
      EXPECT_NE(states[1].find("not-started"), std::string::npos) << what << "\n" << states[1];
      EXPECT_GT(r.output.find("window-freed F_Erro"), r.output.find("answered") == std::string::npos
                                                           ? r.output.find("window-hidden " + std::string(w.form))
                                                           : r.output.find("answered"))
          << what << "\n"
          << r.output;
      EXPECT_FALSE(r.has("libexit curvateste")) << what << "\n" << r.output;
    }
  }
}

// A LibExit deferred while the export dialog is up frees the screen, the dialog and the dialog's own
// exporter once each, whichever of the two loops ends first, also both at once.
TEST_F(PluginHost, ADeferredLibExitFreesTheScreenItsDialogAndTheDialogsExporterOnceEach) {
  struct Case {
    const char *name, *mode, *ending;
  } cases[] = {
      {"the screen closed under its dialog", "modal",
       "close F_TestePesquisa\nlibexit\nclose F_RelatorioExportar\n"},
      {"the dialog closed, then the screen", "modal",
       "libexit\nclose F_RelatorioExportar\nclose F_TestePesquisa\n"},
      {"a modeless screen closed under its dialog", "modeless",
       "close F_TestePesquisa\nlibexit\nclose F_RelatorioExportar\n"},
  };
  for (const Case &c : cases) {
    const HostRun r = run("load " + plugin("curvateste") + "\nsync\nopen Ex_F_TestePesquisa " + c.mode +
                          "\nclick btnExportar\nexpect-text F_RelatorioExportar Exportar\n" + c.ending +
                          "wait-idle\nstate\nunload\n");
    const std::string where = std::string(c.name) + "\n" + r.output;
    EXPECT_EQ(r.exitCode, 0) << where;
    EXPECT_FALSE(r.has("AddressSanitizer")) << where;
    EXPECT_FALSE(r.has("step-failed")) << where;
    EXPECT_TRUE(r.has("libexit-deferred curvateste: ")) << where;
    for (const char *form : {"F_TestePesquisa", "F_RelatorioExportar", "F_Print_Form5", "F_Erro"})
      EXPECT_EQ(r.lines(std::string("window-freed ") + form).size(), 1u) << form << ", " << where;
    EXPECT_NE(stateOf(r, "curvateste").find(" not-started "), std::string::npos) << where;
    EXPECT_EQ(r.lines("unloaded curvateste").size(), 1u) << where;
  }
}

// Loading a library again while one of its exports is on the stack is refused: the export goes on with
// the library it was called through, which the host keeps until the end.
TEST_F(PluginHost, LoadingALibraryAgainWhileItsExportRunsIsRefused) {
  const HostRun r = run("load " + plugin("curvateste") + "\nsync\nopen Ex_F_Teste modal\nexpect-text F_Teste Teste\n" +
                        "load " + plugin("curvateste") + "\nclose F_Teste\nwait-idle\nlibexit\nunload\n");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_FALSE(r.has("AddressSanitizer")) << r.output;
  EXPECT_TRUE(r.has("step-failed line 5 (load): curvateste is already loaded and its export Ex_F_Teste is still "
                    "running"))
      << r.output;
  EXPECT_EQ(r.lines("loaded curvateste").size(), 1u) << r.output;
  // The rest of the script is skipped: the form is closed at the end, and the plug-in ended once its
  // export has returned.
  EXPECT_LT(r.output.find("returned curvateste.Ex_F_Teste"), r.output.find("unloaded curvateste")) << r.output;
  EXPECT_EQ(r.lines("unloaded curvateste").size(), 1u) << r.output;
}

// The command table drives the parser and the usage text; the README's table has a row for each command
// with the same arguments, and none besides.
TEST_F(PluginHost, ScriptCommandsOfTheUsageAreTheREADMEsAndBadLinesAreRefused) {
  std::string usage;
  {
    FILE *p = popen((std::string(HOST_PATH) + " 2>&1").c_str(), "r");
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) usage.append(buf, n);
    pclose(p);
  }
  // The usage: "  COMMAND ARGS", then two spaces or more before the effect.
  const size_t commandsAt = usage.find("script commands");
  ASSERT_NE(commandsAt, std::string::npos) << usage;
  std::set<std::string> ofUsage;
  {
    std::istringstream lines(usage.substr(commandsAt));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
      ASSERT_EQ(line.rfind("  ", 0), 0u) << line;
      ofUsage.insert(line.substr(2, line.find("  ", 2) - 2));
    }
  }
  // The README: the first cell of each row of the table under "| command | effect |", one code span in
  // which "\|" is a "|".
  std::set<std::string> ofReadme;
  {
    std::ifstream in(README_PATH);
    std::string line;
    while (std::getline(in, line) && line != "| command | effect |") {
    }
    ASSERT_TRUE(std::getline(in, line)) << "the README has no command table";
    EXPECT_EQ(line, "|---|---|");
    while (std::getline(in, line) && line.rfind("|", 0) == 0) {
      const size_t end = line.find("` | ");
      ASSERT_TRUE(line.rfind("| `", 0) == 0 && end != std::string::npos) << line;
      std::string cell = line.substr(3, end - 3);
      for (size_t bar; (bar = cell.find("\\|")) != std::string::npos;) cell.erase(bar, 1);
      ofReadme.insert(cell);
    }
  }
  EXPECT_FALSE(ofUsage.empty()) << usage;
  for (const std::string &c : ofUsage) EXPECT_TRUE(ofReadme.count(c)) << "the README has no row `" << c << "`";
  for (const std::string &c : ofReadme) EXPECT_TRUE(ofUsage.count(c)) << "the usage has no command " << c;

  struct Bad {
    const char *script;
    const char *message;
  } bad[] = {
      {"sync\nfrobnicate x\n", "line 2: unknown command frobnicate"},
      {"load\n", "line 1: load needs FILE"},
      {"# comment\n\nkey edtCodigo\n", "line 3: key needs NAME KEY"},
      {"grab F_Teste\n", "line 1: grab needs NAME FILE.png"},
      {"sync-handle\n", "line 1: sync-handle needs bad-magic|bad-version"},
  };
  for (const auto &b : bad) {
    const HostRun r = run(b.script);
    EXPECT_EQ(r.exitCode, 2) << b.script << r.output;
    EXPECT_TRUE(r.has(std::string("standin_host: ") + b.message)) << r.output;
  }
}

// Unloading is refused, as a failed step saying why, while code of the plug-in is on the stack: here a
// click's handler that lets events run while it opens the export dialog, and a LibExit that it deferred.
// The rest of the script is skipped, and the host ends the plug-in once the handler has returned.
TEST_F(PluginHost, UnloadIsAFailedStepWhileThePluginsCodeIsOnTheStack) {
  struct Case {
    const char *name;
    const char *steps; // after opening the search screen; the last one is the unload
    const char *reason;
  } cases[] = {
      {"under a click's handler", "click btnExportar\nunload\n", "an event handler"},
      {"after a LibExit deferred there", "click btnExportar\nlibexit\nunload\n",
       "its LibExit was deferred and has not run"},
  };
  for (const Case &c : cases) {
    const std::string script = "load " + plugin("curvateste") + "\nsync\nopen Ex_F_TestePesquisa modeless\n" + c.steps;
    const int unloadLine = static_cast<int>(std::count(script.begin(), script.end(), '\n'));
    const HostRun r = run(script);
    EXPECT_EQ(r.exitCode, 1) << c.name << "\n" << r.output;
    EXPECT_FALSE(r.has("AddressSanitizer")) << c.name << "\n" << r.output;
    const auto refused = r.lines("step-failed line " + std::to_string(unloadLine) +
                                 " (unload): curvateste cannot be unloaded while its code is on the stack: ");
    ASSERT_EQ(refused.size(), 1u) << c.name << "\n" << r.output;
    EXPECT_NE(refused[0].find(c.reason), std::string::npos) << c.name << "\n" << refused[0];
    // Ended once, after the refusal, with its search screen freed.
    EXPECT_EQ(r.lines("unloaded curvateste").size(), 1u) << c.name << "\n" << r.output;
    EXPECT_GT(r.output.find("unloaded curvateste"), r.output.find(refused[0])) << c.name << "\n" << r.output;
    EXPECT_EQ(r.lines("window-freed F_TestePesquisa").size(), 1u) << c.name << "\n" << r.output;
  }
}

// With nothing of the plug-in on the stack, a refused unload gives the one reason that holds: the exit
// that LibExit deferred (here until the plug-in's window-modal window closes) has not run.
TEST_F(PluginHost, UnloadRefusedForAPendingExitAloneSaysOnlyThat) {
  const HostRun r = run("load " + plugin("curvaespera") + "\nsync\nopen Ex_F_Espera modeless\nlibexit\nunload\n");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_TRUE(r.has("libexit-deferred curvaespera: LibExit deferred until its window is closed")) << r.output;
  const auto refused = r.lines("step-failed line 5 (unload): ");
  ASSERT_EQ(refused.size(), 1u) << r.output;
  EXPECT_EQ(refused[0], "step-failed line 5 (unload): curvaespera cannot be unloaded: its LibExit was deferred and "
                        "has not run yet");
  // The host closes the window left open at the end, the exit runs, and only then is the library unloaded.
  EXPECT_LT(r.output.find("step-failed end: "), r.output.find("unloaded curvaespera")) << r.output;
}

// A step that ends a window (closing it, answering a box) is over only when the window has gone and the
// handler that opened it has returned: the next step's click would otherwise reach the form while the
// print form's guard still holds and be dropped. The test screen's handlers outlast the host's tick and
// let events run before they return.
TEST_F(PluginHost, AStepAfterOneThatEndsAWindowActsOnceTheWindowHasGone) {
  struct Case {
    const char *name;
    const char *steps; // after opening the test screen
    const char *ended; // when the step's window logs its end: that line, which must come before the click after it
    const char *click; // that click's line
  } cases[] = {
      {"close of a window slow to close", "click B_Visualiza\nexpect-text F_TesteLenta Lenta\nclose F_TesteLenta\n"
       "click B_Imprime\nanswer OK\n",
       "window-hidden F_TesteLenta", "clicked B_Imprime"},
      {"answer to a box whose handler works on", "click B_Imprime\nanswer OK\nclick B_Visualiza\n"
       "expect-text F_TesteLenta Lenta\nclose F_TesteLenta\n",
       nullptr, nullptr},
  };
  for (const Case &c : cases) {
    const HostRun r = run("load " + plugin("curvateste") + "\nsync\nopen Ex_F_TesteFecha modeless\n" + c.steps +
                          "close F_TesteFecha\nlibexit\nunload\n");
    EXPECT_EQ(r.exitCode, 0) << c.name << "\n" << r.output;
    EXPECT_FALSE(r.has("step-failed")) << c.name << "\n" << r.output;
    const size_t box = r.output.find("text=\"Impressão executada\"");
    EXPECT_NE(box, std::string::npos) << c.name << "\n" << r.output;
    EXPECT_EQ(r.output.find("text=\"Impressão executada\"", box + 1), std::string::npos) << c.name << "\n" << r.output;
    EXPECT_EQ(r.lines("window-shown F_TesteLenta").size(), 1u) << c.name << "\n" << r.output;
    if (c.ended) {
      EXPECT_LT(r.output.find(c.ended), r.output.find(c.click)) << c.name << "\n" << r.output;
    }
    EXPECT_TRUE(r.has("unloaded curvateste")) << c.name << "\n" << r.output;
  }
}

// Steps that no person could carry out fail the step. No person can press, type into or focus a widget
// that is disabled, or hidden (the print form's tool-bar button B_Exportar is never shown), close what is
// not a window, or close a window on a platform with no screen.
// A step that moves the focus into a window that is not the active one waits until it is, as a person
// clicks a window before typing into it: the exit check of the field that loses the focus runs.
TEST_F(PluginHost, AStepThatMovesTheFocusWaitsUntilItsWindowIsActive) {
  for (const std::string step : {"focus edtOutro", "type edtOutro 1", "click edtOutro"}) {
    const HostRun r = run("load " + plugin("curvateste") + "\nsync\nopen Ex_F_TestePrint modeless\n"
                          "type edtCodigo 999\nopen Ex_F_TesteFecha modeless\nexpect-text F_TesteFecha Relatorio\n" +
                          step + "\nexpect-box\nanswer OK\nexpect-focus edtCodigo\nstate\n");
    EXPECT_EQ(r.exitCode, 0) << step << "\n" << r.output;
    EXPECT_FALSE(r.has("step-failed")) << step << "\n" << r.output;
    EXPECT_EQ(r.lines("message-box icon=warning caption=\"Warning\" text=\"Código inválido!\"").size(), 1u)
        << step << "\n" << r.output;
  }
}

// Every key Qt names is pressed, also those that Qt Test's own key table lacks.
TEST_F(PluginHost, AnyKeyQtNamesReachesTheWidget) {
  const HostRun r = run("load " + plugin("curvateste") + "\nsync\nopen Ex_F_TestePrint modeless\n"
                        "type edtOutro abc\nkey edtOutro Zoom\nkey edtOutro Cancel\nkey edtOutro F35\n"
                        "key edtOutro Home\nkey edtOutro Delete\nkey edtOutro x\nkey edtOutro ,\n"
                        "expect-text edtOutro x,bc\nstate\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(r.has("step-failed")) << r.output;
  EXPECT_NE(stateOf(r, "curvateste").find("connected=1"), std::string::npos) << r.output;
}

TEST_F(PluginHost, StepsNoPersonCouldCarryOutFailTheStep) {
  struct Case {
    const char *plugin, *exportName, *step, *why;
    const char *mode = "modeless";
    const char *platform = "offscreen";
  } cases[] = {
      {"curvateste", "Ex_F_TesteFecha", "focus edtDesligado", "edtDesligado is disabled"},
      {"curvateste", "Ex_F_TesteFecha", "click btnDesligado", "btnDesligado is disabled"},
      {"curvateste", "Ex_F_TesteFecha", "type edtDesligado x", "edtDesligado is disabled"},
      {"curvateste", "Ex_F_TesteFecha", "key edtDesligado Return", "edtDesligado is disabled"},
      {"curvaprod", "Ex_F_RCurvaABC", "click B_Exportar", "B_Exportar is hidden"},
      {"curvaprod", "Ex_F_RCurvaABC", "key B_Exportar Space", "B_Exportar is hidden"},
      {"curvacli", "Ex_F_RCurvaAbcClientesAnalitico", "click B_Exportar", "B_Exportar is hidden"},
      {"curvacli", "Ex_F_RCurvaAbcClientesAnalitico", "focus B_Exportar", "B_Exportar is hidden"},
      {"curvacli", "Ex_F_RCurvaAbcClientesAnalitico", "type B_Exportar x", "B_Exportar is hidden"},
      {"curvaprod", "Ex_F_RCurvaABC", "close B_Visualiza", "B_Visualiza is not a window"},
      {"curvateste", "Ex_F_TestePrint", "key edtOutro Ctrl+Foo", "unknown key Ctrl+Foo"},
      {"curvateste", "Ex_F_TestePrint", "key edtOutro F99", "unknown key F99"},
      {"curvateste", "Ex_F_TestePrint", "key edtOutro Hyper+X", "unknown key Hyper+X"},
      {"curvateste", "Ex_F_TestePrint", "key edtOutro Ctrl+", "unknown key Ctrl+"},
      {"curvateste", "Ex_F_TestePrint", "key edtOutro Ctrl+A,Ctrl+B", "Ctrl+A,Ctrl+B is more than one key"},
      // Bounded by the run's deadline: a wait for ever fails the row.
      {"curvateste", "Ex_F_TesteFecha", "wait-closed",
       "no person can close F_TesteFecha: the offscreen platform has no screen"},
      {"curvateste", "Ex_F_TesteFecha", "wait-closed",
       "no person can close F_TesteFecha: the minimal platform has no screen", "modeless", "minimal"},
      {"curvaprod", "Ex_F_RCurvaABC", "wait-closed", "no person can close F_RCurvaABC: the offscreen platform has no "
       "screen", "modal"},
  };
  for (const Case &c : cases) {
    const std::string step = std::string(c.step) + " / " + c.mode + " / " + c.platform;
    const HostRun r = run("load " + plugin(c.plugin) + "\nsync\nopen " + c.exportName + " " + c.mode + "\n" +
                              c.step + "\nstate\n",
                          std::string("env QT_QPA_PLATFORM=") + c.platform);
    EXPECT_EQ(r.exitCode, 1) << step << "\n" << r.output;
    const std::string command = std::string(c.step).substr(0, std::string(c.step).find(' '));
    EXPECT_TRUE(r.has("step-failed line 4 (" + command + "): " + std::string(c.why))) << step << "\n" << r.output;
    EXPECT_FALSE(r.has("clicked ")) << step << "\n" << r.output;
    EXPECT_FALSE(r.has(std::string("state ") + c.plugin)) << step << "\n" << r.output; // the rest is skipped
  }
}
