// Runs a host script step by step from the event loop, so that steps go on inside modal windows.
#pragma once

#include "standin/host/EventLog.h"
#include "standin/host/PluginLibrary.h"
#include "platform/bde/session_api.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QWidget;

namespace standin::host {

// What the host needs of its database: the session table and the server clock.
class SessionProvider {
public:
  virtual ~SessionProvider() = default;
  virtual const curva_session_api *api() = 0;
  virtual void setClockOffsetSeconds(double seconds) = 0;
  virtual void failStatements(std::string pattern) = 0;
};

struct Step {
  int line = 0;
  std::string command;
  std::vector<std::string> args; // words; the rest of the line for text arguments
  std::string rest;              // everything after the command and its first argument
  std::string text;              // everything after the command
};

// Parses script text: one command per line, '#' starts a comment. Throws std::runtime_error on a line
// whose command is unknown or lacks arguments.
std::vector<Step> parseScript(const std::string &text);
// A step built in code, such as from the command line: each argument is taken whole and as it is, never
// split at spaces or unescaped, so a value cannot end its line and start another command.
Step commandStep(std::string command, std::vector<std::string> args);
// The script commands for the usage text, one line each.
std::string scriptUsage();

class ScriptRunner : public QObject {
public:
  ScriptRunner(SessionProvider &session, EventLog &log, std::vector<Step> steps);
  ~ScriptRunner() override;
  // Runs the script inside the current event loop; returns the process exit code.
  int run();

  // A step: done, to be tried again on the next tick (its window is not there yet), or failed. Wait is
  // tried again without the retry limit: a person's time at a window has none.
  enum class Outcome { Done, Retry, Wait, Fail };
  // One script command. The table drives the parser (names, least number of words), the usage text and
  // the steps; a widget command's step gets the visible widget that its first argument names.
  struct Command {
    const char *name;
    const char *args; // as the usage shows them
    size_t minArgs;
    const char *effect;
    bool onWidget;
    Outcome (*step)(ScriptRunner &runner, const Step &s, QWidget *widget, std::string &error);
  };
  static const std::vector<Command> &commands();
  static const Command *findCommand(const std::string &name);

private:
  void tick();
  Outcome execute(const Step &s, std::string &error);
  // Later steps of the script have run inside the running step (in a box it opened).
  bool laterStepsRanInside() const { return next_ > stepIndex_ + 1; }
  // Reports the step as failed and skips the rest of the script.
  void fail(const Step &s, const std::string &error);
  void finish(int code);
  PluginLibrary *current(std::string &error);
  QWidget *findWidget(const std::string &name) const;
  // Why the host is not back in its own loop with no code of a plug-in on the stack and no exit pending;
  // empty when it is.
  std::string busyReason() const;
  // Why code of a plug-in lies below the running step (a window's loop, an event handler); empty when none.
  std::string stackReason() const;
  // The first window of a plug-in that a person can still see (a form, a dialog, a box); null when none.
  static QWidget *openWindow();
  // Input for target that a step hands to the event loop, so that a window it opens runs the rest of the
  // script inside its loop. The next step waits until the input has been delivered. With focusStep the
  // input moves the focus: it is delivered once target's window is active, or fails that step after the
  // retry limit.
  void post(QWidget *target, std::function<void(QWidget *)> input, const Step *focusStep = nullptr);
  struct Delivery;
  void deliver(const std::shared_ptr<Delivery> &d);
  // Makes the next step wait until window, which the step s ends, has gone and the handler that opened it
  // has returned; what names the window in a failure.
  void awaitEnd(const Step &s, QWidget *window, std::string what);
  // Why the next step cannot act yet; empty when it can. Fails the step that ended a window that is
  // still there after the retry limit.
  std::string endingWait();
  // Why p cannot be unloaded now ("cannot be unloaded ..."); empty when it can.
  std::string unloadRefusal(const PluginLibrary &p) const;
  void writeHandOverRows();
  Outcome sync(const Step &s, std::string &error);
  Outcome statement(const Step &s, std::string &error);
  // One line for an export's outcome: its failure, or okLine when it succeeded (nothing when empty).
  void logExport(const PluginLibrary &p, const std::string &exportName, int rc, const std::string &okLine);

  SessionProvider &session_;
  EventLog &log_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  bool retrying_ = false;
  bool slowTick_ = false; // the last step waits for a person: the next tick comes later
  QElapsedTimer retryClock_;
  std::set<std::string> exited_;
  bool finished_ = false;
  QPointer<QWidget> endReported_; // the modal window left open at the end, once reported
  int baseLoopLevel_ = 1;
  int stepLoopLevel_ = -1; // the loop level at which the running step began; -1 while none runs
  size_t stepIndex_ = 0;    // the innermost running step
  int exitCode_ = 0;
  int postedInputs_ = 0; // posted by a step and not yet delivered
  // A window that a step ended, until it has gone.
  struct Ending {
    Step step;
    std::string what;
    QPointer<QWidget> window;
    bool wasActiveModal = false;          // the window was the innermost modal one
    std::vector<QPointer<QWidget>> shown; // the windows visible when the step ran
    int depth = 0;                        // the deepest event delivery at which the next step may run
    QElapsedTimer clock;
  };
  std::vector<Ending> endings_;
  std::map<std::string, std::unique_ptr<PluginLibrary>> plugins_;
  std::string current_;
  std::vector<std::pair<std::string, std::string>> handOver_;
};

} // namespace standin::host
