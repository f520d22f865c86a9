// The stand-in host: opens the stand-in ERP database, loads report plug-ins and drives them.
#include "standin/host/EventLog.h"
#include "standin/host/HostApplication.h"
#include "standin/host/ScriptRunner.h"
#include "standin/host/ServerSession.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

const char *kUsage =
    "usage: standin_host --database FILE [--create-demo] [options]\n"
    "  --plugin FILE         load a plug-in (repeatable): DBSync, report, LibExit, unload\n"
    "  --language N          hand-over row LANGUAGE (default 1)\n"
    "  --company N           hand-over row DEFAULT COMPANY (default 1)\n"
    "  --param NAME=VALUE    a further hand-over row (repeatable)\n"
    "  --report EXPORT       call this report export of each plug-in; wait until its window is closed\n"
    "  --modeless            call the report export with the modal flag clear\n"
    "  --clock-offset SEC    server clock ahead of the local clock by SEC seconds\n"
    "  --script FILE         run the steps of FILE instead\n";

struct Options {
  std::string database;
  bool createDemo = false;
  std::vector<std::string> plugins;
  std::string language = "1", company = "1";
  std::vector<std::string> params;
  std::string report;
  bool modal = true;
  std::string clockOffset;
  std::string script;
};

bool parse(int argc, char **argv, Options &o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string &dst) {
      if (i + 1 >= argc) return false;
      dst = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--database") { if (!value(o.database)) return false; }
    else if (a == "--create-demo") o.createDemo = true;
    else if (a == "--plugin") { if (!value(v)) return false; o.plugins.push_back(v); }
    else if (a == "--language") { if (!value(o.language)) return false; }
    else if (a == "--company") { if (!value(o.company)) return false; }
    else if (a == "--param") { if (!value(v)) return false; o.params.push_back(v); }
    else if (a == "--report") { if (!value(o.report)) return false; }
    else if (a == "--modeless") o.modal = false;
    else if (a == "--clock-offset") { if (!value(o.clockOffset)) return false; }
    else if (a == "--script") { if (!value(o.script)) return false; }
    else if (a == "-platform") { ++i; } // Qt's own option
    else return false;
  }
  return !o.database.empty() && (!o.plugins.empty() || !o.script.empty());
}

// The steps of a run without a script: each plug-in in turn. They are built here, not written as script
// text, so that the options' values reach their steps exactly as given.
std::vector<standin::host::Step> defaultSteps(const Options &o) {
  using standin::host::commandStep;
  std::vector<standin::host::Step> steps;
  if (!o.clockOffset.empty()) steps.push_back(commandStep("clock", {o.clockOffset}));
  for (const auto &p : o.plugins) {
    steps.push_back(commandStep("load", {p}));
    steps.push_back(commandStep("param", {"LANGUAGE=" + o.language}));
    steps.push_back(commandStep("param", {"DEFAULT COMPANY=" + o.company}));
    for (const auto &kv : o.params) steps.push_back(commandStep("param", {kv}));
    steps.push_back(commandStep("sync", {}));
    steps.push_back(commandStep("state", {}));
    // The screen is the person's until they close it: the plug-in is ended only then.
    if (!o.report.empty()) {
      steps.push_back(commandStep("open", {o.report, o.modal ? "modal" : "modeless"}));
      steps.push_back(commandStep("wait-closed", {}));
    }
    steps.push_back(commandStep("libexit", {}));
    steps.push_back(commandStep("unload", {}));
  }
  return steps;
}

bool hasEnv(const char *name) {
  const char *v = std::getenv(name);
  return v && *v;
}

} // namespace

int main(int argc, char **argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fputs(kUsage, stderr);
    std::fputs("script commands, one a line ('#' starts a comment):\n", stderr);
    std::fputs(standin::host::scriptUsage().c_str(), stderr);
    return 2;
  }
  // Qt sees only the program name and its platform option: our options are not its.
  std::vector<char *> qtArgs{argv[0]};
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "-platform") qtArgs.insert(qtArgs.end(), {argv[i], argv[i + 1]});
  // Qt aborts when its default platform finds no display; a scripted run needs none.
  if (qtArgs.size() == 1 && !hasEnv("QT_QPA_PLATFORM") && !hasEnv("DISPLAY") && !hasEnv("WAYLAND_DISPLAY")) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::fputs("standin_host: no display: using the offscreen platform\n", stderr);
  }
  int qtArgc = static_cast<int>(qtArgs.size());
  qtArgs.push_back(nullptr);
  standin::host::HostApplication app(qtArgc, qtArgs.data());
  // Closing a plug-in's last window must not end the host.
  QApplication::setQuitOnLastWindowClosed(false);
  // A run without a script waits for a person to close the report's window, which needs a screen.
  if (o.script.empty() && !o.report.empty() && standin::host::HostApplication::screenless()) {
    std::cerr << "standin_host: --report waits for a person to close the report's window, and the "
              << QGuiApplication::platformName().toStdString()
              << " platform has no screen: give a display, or use --script\n";
    return 2;
  }

  std::vector<standin::host::Step> steps;
  std::unique_ptr<standin::host::ServerSession> session;
  try {
    if (!o.script.empty()) {
      std::ifstream f(o.script);
      if (!f) {
        std::cerr << "cannot read script " << o.script << "\n";
        return 2;
      }
      std::stringstream b;
      b << f.rdbuf();
      steps = standin::host::parseScript(b.str());
    } else {
      steps = defaultSteps(o);
    }
    session = std::make_unique<standin::host::ServerSession>(o.database, o.createDemo);
  } catch (const std::exception &e) {
    std::cerr << "standin_host: " << e.what() << "\n";
    return 2;
  }
  standin::host::EventLog log(std::cout);
  app.installEventFilter(&log);
  log.line("database " + o.database + (o.createDemo ? " (demo created)" : ""));
  standin::host::ScriptRunner runner(*session, log, std::move(steps));
  const int code = runner.run();
  app.removeEventFilter(&log);
  return code;
}
