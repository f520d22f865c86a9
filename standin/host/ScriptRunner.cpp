// Script steps: load and drive plug-ins, find their widgets by component name, answer message boxes.
#include "standin/host/ScriptRunner.h"

#include "standin/host/HostApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace standin::host {

namespace {

constexpr int kTickMs = 5;
constexpr int kWaitTickMs = 100; // how often a step that waits for a person looks again
constexpr qint64 kRetryLimitMs = 10000; // how long a step waits for its window or box to appear

std::string stripAccel(const QString &text) {
  QString t = text;
  t.remove(QRegularExpression("&(?!&)"));
  return t.toStdString();
}

// A value's line breaks as written in a one-line script: \n, \r and \\.
std::string unescape(const std::string &text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    out += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

// Control characters that stand for a key of their own, sent with the character as the key's text.
struct ControlKey {
  char16_t character;
  Qt::Key key;
};
constexpr ControlKey kControlKeys[] = {
    {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab}, {0x0d, Qt::Key_Return}, {0x1b, Qt::Key_Escape}, {0x7f, Qt::Key_Delete},
};

// Types text one character at a time as a keyboard would, whatever its script: QTest::keyClicks asserts
// on a character its key table lacks, such as 'í' or U+0001. A printable ASCII character is its own key,
// a control character of the table above that key; any other character is one key press carrying it as
// text (a character outside the BMP with its surrogate pair), which the widget takes or ignores as it
// would from a keyboard. A key may open a box inside whose loop the script goes on, as far as closing the
// window; returns false when the widget went away before all of the text was typed.
bool typeText(const QPointer<QWidget> &w, const QString &text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!w) return false;
    const char16_t c = text.at(i).unicode();
    if (c >= 0x20 && c < 0x7f) {
      QTest::keyClick(w, static_cast<char>(c));
      continue;
    }
    Qt::Key key = Qt::Key_unknown;
    for (const ControlKey &k : kControlKeys)
      if (k.character == c) key = k.key;
    const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
    const QString ch = text.mid(i, pair ? 2 : 1);
    if (pair) ++i;
    QTest::sendKeyEvent(QTest::Click, w, key, ch, Qt::NoModifier);
  }
  return true;
}

// The text a key press carries, for any key Qt names: a printable key's character (a letter in lower case,
// as Qt Test gives it), the control character of an editing key, else none. Qt Test's own key table
// asserts, and aborts the host, on the many keys it lacks, such as "Media Play" or "Zoom".
QString keyText(Qt::Key key) {
  switch (key) {
  case Qt::Key_Escape: return QString(QChar(0x1b));
  case Qt::Key_Tab: return QString(QChar(0x09));
  case Qt::Key_Backtab: return QString(QChar(0x0b));
  case Qt::Key_Backspace: return QString(QChar(0x08));
  case Qt::Key_Return:
  case Qt::Key_Enter: return QString(QChar(0x0d));
  default: break;
  }
  if ((key >= 0x20 && key <= 0x7e) || (key >= 0xa0 && key <= 0xff)) return QString(QChar(char16_t(key))).toLower();
  return {};
}

// A person can reach only a widget that is shown and enabled: false, with the reason, for one that is
// hidden (or lies in a hidden parent) or disabled (or lies in a disabled parent).
bool reachable(QWidget *w, const Step &s, std::string &error) {
  if (!w->isVisible()) error = s.args[0] + " is hidden";
  else if (!w->isEnabled()) error = s.args[0] + " is disabled";
  else return true;
  return false;
}

// A window as the output names it: its component name, else its caption.
std::string windowName(const QWidget *window) {
  return window->objectName().isEmpty() ? quoted(window->windowTitle().toStdString())
                                        : window->objectName().toStdString();
}

// The focus moves only inside the active window, and a window manager makes a window active some time
// after it was asked to: false, with the reason, until the widget's window is the active one, so that a
// step that moves the focus waits (bounded, as any step's retries) instead of passing without its events.
bool windowActive(QWidget *w, const Step &s, std::string &error) {
  QWidget *window = w->window();
  if (window->isActiveWindow()) return true;
  // The window system may hold the window active already while Qt Widgets missed it (offscreen, after a
  // modal window was hidden and shown again): the window a person would see active is made so for Qt too.
  if (window->windowHandle() && QGuiApplication::focusWindow() == window->windowHandle()) {
    QApplication::setActiveWindow(window);
    if (window->isActiveWindow()) return true;
  }
  window->activateWindow();
  error = s.args[0] + "'s window " + windowName(window) + " is not the active window";
  return false;
}

} // namespace

std::vector<Step> parseScript(const std::string &text) {
  std::vector<Step> steps;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    size_t b = raw.find_first_not_of(" \t");
    if (b == std::string::npos || raw[b] == '#') continue;
    Step s;
    s.line = lineNo;
    std::istringstream words(raw.substr(b));
    words >> s.command;
    std::string w;
    while (words >> w) s.args.push_back(w);
    // The text after the first argument, kept with its spaces (for "type <field> <text>").
    size_t c = raw.find_first_not_of(" \t", b + s.command.size());
    if (c != std::string::npos) s.text = raw.substr(c);
    if (c != std::string::npos) {
      size_t e = raw.find_first_of(" \t", c);
      if (e != std::string::npos) {
        size_t r = raw.find_first_not_of(" \t", e);
        if (r != std::string::npos) s.rest = raw.substr(r);
      }
    }
    // Escapes are the script's way to write a line break in a value; a step built in code has none.
    if (const size_t eq = s.text.find('='); s.command == "param" && eq != std::string::npos)
      s.text = s.text.substr(0, eq + 1) + unescape(s.text.substr(eq + 1));
    const ScriptRunner::Command *command = ScriptRunner::findCommand(s.command);
    if (!command) throw std::runtime_error("line " + std::to_string(lineNo) + ": unknown command " + s.command);
    if (s.args.size() < command->minArgs)
      throw std::runtime_error("line " + std::to_string(lineNo) + ": " + s.command + " needs " + command->args);
    steps.push_back(std::move(s));
  }
  return steps;
}

Step commandStep(std::string command, std::vector<std::string> args) {
  Step s;
  s.command = std::move(command);
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) s.text += ' ';
    s.text += args[i];
    if (i > 1) s.rest += ' ';
    if (i > 0) s.rest += args[i];
  }
  s.args = std::move(args);
  return s;
}

ScriptRunner::ScriptRunner(SessionProvider &session, EventLog &log, std::vector<Step> steps)
    : session_(session), log_(log), steps_(std::move(steps)) {}

ScriptRunner::~ScriptRunner() = default;

int ScriptRunner::run() {
  // Steps run from the loop started here; a deeper loop belongs to a window of a plug-in.
  baseLoopLevel_ = QThread::currentThread()->loopLevel() + 1;
  QTimer::singleShot(0, this, [this] { tick(); });
  return QCoreApplication::exec() == 0 ? exitCode_ : 1;
}

PluginLibrary *ScriptRunner::current(std::string &error) {
  auto it = plugins_.find(current_);
  if (it == plugins_.end() || !it->second->loaded()) {
    error = "no plug-in is loaded";
    return nullptr;
  }
  return it->second.get();
}

std::string ScriptRunner::stackReason() const {
  // The host starts no loop of its own, and no tick runs inside a step that lets events run, so a deeper
  // loop, or an event delivery below the tick's own, is code of a plug-in (a box opened by an event
  // handler, a handler that lets events run); which plug-in it is cannot be told from here.
  if (QThread::currentThread()->loopLevel() > baseLoopLevel_ || HostApplication::deliveryDepth() > 1)
    return "a window of a plug-in is running its loop or an event handler of one is on the stack";
  return {};
}

std::string ScriptRunner::busyReason() const {
  for (const auto &[name, lib] : plugins_)
    if (!lib->running().empty()) return "the export " + name + "." + lib->running().front() + " is still running";
  for (const auto &[name, lib] : plugins_)
    if (lib->exitPending()) return "the LibExit that " + name + " deferred has not run yet";
  return stackReason();
}

QWidget *ScriptRunner::openWindow() {
  // The host has no window of its own. A tool tip or a popup goes with the window it belongs to.
  for (QWidget *w : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = w->windowType();
    if (w->isVisible() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet)) return w;
  }
  return nullptr;
}

std::string ScriptRunner::unloadRefusal(const PluginLibrary &p) const {
  const std::string onStack = p.running().empty() ? stackReason() : "its export " + p.running().front() + " is still running";
  const std::string pending = p.exitPending() ? "its LibExit was deferred and has not run yet" : "";
  if (onStack.empty()) return pending.empty() ? "" : "cannot be unloaded: " + pending;
  return "cannot be unloaded while its code is on the stack: " + onStack + (pending.empty() ? "" : "; " + pending);
}

// A posted input, and the step whose focus move waits for the input's window to be active.
struct ScriptRunner::Delivery {
  QPointer<QWidget> target;
  std::function<void(QWidget *)> input;
  std::optional<Step> focusStep;
  QElapsedTimer clock;
};

void ScriptRunner::post(QWidget *target, std::function<void(QWidget *)> input, const Step *focusStep) {
  ++postedInputs_;
  auto d = std::make_shared<Delivery>();
  d->target = target;
  d->input = std::move(input);
  if (focusStep) d->focusStep = *focusStep;
  d->clock.start();
  QTimer::singleShot(0, this, [this, d] { deliver(d); });
}

void ScriptRunner::deliver(const std::shared_ptr<Delivery> &d) {
  // A window that came up before may still be made active by the window manager meanwhile: the window
  // is checked at delivery, when nothing else can run before the input.
  std::string error;
  if (d->target && d->focusStep && !windowActive(d->target, *d->focusStep, error)) {
    if (d->clock.elapsed() < kRetryLimitMs) {
      QTimer::singleShot(kTickMs, this, [this, d] { deliver(d); });
      return;
    }
    --postedInputs_;
    fail(*d->focusStep, error);
    return;
  }
  --postedInputs_;
  if (d->target) d->input(d->target);
}

void ScriptRunner::awaitEnd(const Step &s, QWidget *window, std::string what) {
  Ending e;
  e.step = s;
  e.what = std::move(what);
  e.window = window;
  e.wasActiveModal = window == QApplication::activeModalWidget();
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->isVisible()) e.shown.emplace_back(w);
  // A window running its own loop runs this tick inside it: the loop and the handler that started it
  // return before the host's next tick runs at a shallower delivery than this one.
  const bool ownLoop = e.wasActiveModal && QThread::currentThread()->loopLevel() > baseLoopLevel_;
  e.depth = HostApplication::deliveryDepth() - (ownLoop ? 1 : 0);
  e.clock.start();
  endings_.push_back(std::move(e));
}

std::string ScriptRunner::endingWait() {
  if (postedInputs_ > 0) return "the input of the last step has not been delivered";
  std::string why;
  QWidget *modal = QApplication::activeModalWidget();
  for (auto it = endings_.begin(); it != endings_.end();) {
    Ending &e = *it;
    // A modal window that came up while this one was ending (a box asking whether to close), or any when
    // this one was not the innermost, runs the next steps inside its loop.
    bool above = modal && modal != e.window;
    if (above && e.wasActiveModal)
      for (const QPointer<QWidget> &w : e.shown)
        if (w == modal) above = false;
    if (above) {
      e.clock.restart();
      ++it;
      continue;
    }
    const bool gone = !e.window || !e.window->isVisible();
    if (gone && HostApplication::deliveryDepth() <= e.depth) {
      it = endings_.erase(it);
      continue;
    }
    const std::string wait =
        gone ? "the handler that opened " + e.what + " has not returned" : e.what + " is still open";
    if (e.clock.elapsed() >= kRetryLimitMs) {
      fail(e.step, wait);
      endings_.clear();
      return {};
    }
    if (why.empty()) why = wait;
    ++it;
  }
  return why;
}

QWidget *ScriptRunner::findWidget(const std::string &name) const {
  const QString qname = QString::fromStdString(name);
  std::vector<QWidget *> windows;
  if (QWidget *modal = QApplication::activeModalWidget()) windows.push_back(modal);
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->isVisible()) windows.push_back(w);
  for (QWidget *w : windows) {
    if (w->objectName() == qname) return w;
    if (auto *c = w->findChild<QWidget *>(qname)) return c;
  }
  return nullptr;
}

void ScriptRunner::writeHandOverRows() {
  const curva_session_api *api = session_.api();
  const std::string sql = "insert into orbex.orbex_session (name, c_value, n_value) values (:name, :value, :n)";
  int n = 0;
  for (const auto &[name, value] : handOver_) {
    curva_stmt *st = nullptr;
    const std::string full = "*BDE*" + name;
    int rc = api->prepare(api->session, sql.c_str(), sql.size(), &st);
    if (rc == CURVA_OK) {
      api->bind_text(st, "name", full.c_str(), full.size());
      api->bind_text(st, "value", value.c_str(), value.size());
      api->bind_integer(st, "n", ++n);
      rc = api->execute(st);
      api->finalize(st);
    }
    if (rc != CURVA_OK) {
      int code = 0;
      throw std::runtime_error(std::string("cannot write hand-over row: ") + api->last_error(api->session, &code));
    }
  }
  handOver_.clear();
}

// Each command's step. A widget command gets the visible widget its first argument names.
const std::vector<ScriptRunner::Command> &ScriptRunner::commands() {
  using W = QWidget *;
  using E = std::string &;
  static const std::vector<Command> table = {
      {"load", "FILE", 1, "loads a plug-in with dlopen; it becomes the current one (`use NAME` switches)", false,
       [](ScriptRunner &r, const Step &s, W, E) {
         auto lib = std::make_unique<PluginLibrary>(s.args[0]);
         // A second load would replace, and free, the entry that an export call on the stack goes on using.
         if (auto it = r.plugins_.find(lib->name()); it != r.plugins_.end() && !it->second->running().empty())
           throw std::runtime_error(lib->name() + " is already loaded and its export " +
                                    it->second->running().front() + " is still running");
         r.current_ = lib->name();
         r.log_.line("loaded " + r.current_);
         r.plugins_[r.current_] = std::move(lib);
         return Outcome::Done;
       }},
      {"use", "NAME", 1, "makes the loaded plug-in NAME the current one", false,
       [](ScriptRunner &r, const Step &s, W, E) {
         if (!r.plugins_.count(s.args[0])) throw std::runtime_error("no plug-in named " + s.args[0]);
         r.current_ = s.args[0];
         return Outcome::Done;
       }},
      {"param", "NAME=VALUE", 1,
       "a hand-over row for the next `sync`; `\\n`, `\\r` and `\\\\` in VALUE stand for a line feed, a carriage "
       "return and a backslash",
       false,
       [](ScriptRunner &r, const Step &s, W, E) {
         const std::string &kv = s.text;
         const size_t eq = kv.find('=');
         if (eq == std::string::npos) throw std::runtime_error("param needs NAME=VALUE");
         r.handOver_.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
         return Outcome::Done;
       }},
      {"clock", "SEC", 1, "puts the server clock SEC seconds ahead of the local one", false,
       [](ScriptRunner &r, const Step &s, W, E) {
         r.session_.setClockOffsetSeconds(std::stod(s.args[0]));
         return Outcome::Done;
       }},
      {"fail-statements", "[TEXT]", 0,
       "statements whose text contains TEXT fail at prepare with a lost connection (ORA-03113); without TEXT "
       "that ends",
       false,
       [](ScriptRunner &r, const Step &s, W, E) {
         r.session_.failStatements(s.text);
         return Outcome::Done;
       }},
      {"sync", "", 0, "writes the hand-over rows and calls `DBSync`", false,
       [](ScriptRunner &r, const Step &s, W, E error) { return r.sync(s, error); }},
      {"sync-handle", "bad-magic|bad-version", 1, "calls `DBSync` with a damaged session table", false,
       [](ScriptRunner &r, const Step &s, W, E error) { return r.sync(s, error); }},
      {"open", "EXPORT [modal|modeless]", 1, "calls a report export (modal unless `modeless`)", false,
       [](ScriptRunner &r, const Step &s, W, E error) {
         PluginLibrary *p = r.current(error);
         if (!p) return Outcome::Fail;
         const bool modal = s.args.size() < 2 || s.args[1] != "modeless";
         r.logExport(*p, s.args[0], p->callReport(s.args[0], modal), "returned " + p->name() + "." + s.args[0]);
         return Outcome::Done;
       }},
      {"state", "", 0, "prints the plug-in's state line", false,
       [](ScriptRunner &r, const Step &, W, E error) {
         PluginLibrary *p = r.current(error);
         if (!p) return Outcome::Fail;
         r.log_.line("state " + p->name() + " " + p->state());
         return Outcome::Done;
       }},
      {"libexit", "", 0, "calls `LibExit`", false,
       [](ScriptRunner &r, const Step &, W, E error) {
         PluginLibrary *p = r.current(error);
         if (!p) return Outcome::Fail;
         r.exited_.insert(p->name());
         r.logExport(*p, "LibExit", p->libExit(), "libexit " + p->name());
         return Outcome::Done;
       }},
      {"unload", "", 0, "unloads the library; fails while its code is on the stack or its deferred LibExit has not run",
       false,
       [](ScriptRunner &r, const Step &, W, E error) {
         PluginLibrary *p = r.current(error);
         if (!p) return Outcome::Fail;
         const std::string name = p->name();
         if (const std::string why = r.unloadRefusal(*p); !why.empty()) {
           error = name + " " + why;
           return Outcome::Fail;
         }
         const std::string left = p->unload();
         r.plugins_.erase(name);
         r.log_.line("unloaded " + name);
         if (left.empty()) return Outcome::Done;
         error = name + " " + left;
         return Outcome::Fail;
       }},
      {"wait-idle", "", 0,
       "waits until no export call, window loop or event handler of a plug-in is on the stack and no deferred LibExit "
       "is left to run",
       false,
       [](ScriptRunner &r, const Step &, W, E error) {
         error = r.busyReason();
         return error.empty() ? Outcome::Done : Outcome::Retry;
       }},
      {"wait-closed", "", 0,
       "waits, with no time limit, until a person has closed every window of the plug-ins and none of their code is "
       "on the stack; fails at once while one is open on a platform with no screen (offscreen, minimal)",
       false,
       [](ScriptRunner &r, const Step &, W, E error) {
         QWidget *window = openWindow();
         if (window && HostApplication::screenless()) {
           error = "no person can close " + windowName(window) + ": the " +
                   QGuiApplication::platformName().toStdString() + " platform has no screen";
           return Outcome::Fail;
         }
         // A box that the person's input opened is answered first: its loop is plug-in code on the stack.
         return !window && r.busyReason().empty() ? Outcome::Done : Outcome::Wait;
       }},
      {"query", "SQL", 1, "runs a query in the host's session and prints `query-result` and its first value", false,
       [](ScriptRunner &r, const Step &s, W, E error) { return r.statement(s, error); }},
      {"exec", "SQL", 1, "runs a statement in the host's session", false,
       [](ScriptRunner &r, const Step &s, W, E error) { return r.statement(s, error); }},
      {"sleep", "MS", 1, "lets events run for MS milliseconds", false,
       [](ScriptRunner &, const Step &s, W, E) {
         QTest::qWait(std::stoi(s.args[0]));
         return Outcome::Done;
       }},
      {"print-to", "FILE.pdf", 1,
       "in the open print dialog, prints to that file (a PDF); the next step waits until the printing handler has "
       "returned",
       false,
       [](ScriptRunner &r, const Step &s, W, E error) {
         // Chooses printing to a file in the open print dialog, as a person would, and prints.
         auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
         if (!dialog) {
           error = "no print dialog is open";
           return Outcome::Retry;
         }
         dialog->setProperty("outputFileName", QString::fromStdString(s.text));
         r.log_.line("printing-to " + s.text);
         r.post(dialog, [](QWidget *d) { static_cast<QPrintDialog *>(d)->accept(); });
         r.awaitEnd(s, dialog, "the print dialog");
         return Outcome::Done;
       }},
      {"answer", "BUTTON", 1, "presses a button of the open message box; the next step waits until the box has gone",
       false,
       [](ScriptRunner &r, const Step &s, W, E error) {
         auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
         if (!box) {
           error = "no message box is open";
           return Outcome::Retry;
         }
         const std::string &want = s.text;
         for (QAbstractButton *b : box->buttons()) {
           if (b->text().toStdString() == want || stripAccel(b->text()) == stripAccel(QString::fromStdString(want))) {
             r.log_.line("answered " + quoted(b->text().toStdString()));
             r.post(b, [](QWidget *button) { static_cast<QAbstractButton *>(button)->click(); });
             r.awaitEnd(s, box, "the message box");
             return Outcome::Done;
           }
         }
         error = "the message box has no button " + want;
         return Outcome::Fail;
       }},
      {"expect-box", "", 0, "checks that a message box is open", false,
       [](ScriptRunner &, const Step &, W, E error) {
         if (!qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
           error = "no message box is open";
           return Outcome::Retry;
         }
         return Outcome::Done;
       }},
      {"expect-no-box", "", 0, "checks that no message box is open", false,
       [](ScriptRunner &, const Step &, W, E error) {
         if (qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
           error = "a message box is open: " + describeMessageBox(QApplication::activeModalWidget());
           return Outcome::Retry;
         }
         return Outcome::Done;
       }},
      {"focus", "NAME", 1, "moves the focus to the widget with component name NAME", true,
       [](ScriptRunner &, const Step &s, W w, E error) {
         // A hidden or disabled widget does not take the focus.
         if (!reachable(w, s, error)) return Outcome::Fail;
         if (!windowActive(w, s, error)) return Outcome::Retry;
         w->setFocus(Qt::OtherFocusReason);
         QCoreApplication::processEvents();
         return Outcome::Done;
       }},
      {"type", "NAME TEXT", 1,
       "focuses the widget NAME and types TEXT; a control character is its key (Backspace, Tab, Return, Esc, "
       "Delete) or else text",
       true,
       [](ScriptRunner &r, const Step &s, W w, E error) {
         // Taking the focus runs the plug-in's enter and exit handlers, and an exit check may open a box
         // that the script answers inside this step, so the widget may be gone by the time it is typed in.
         // When the script's later steps, run inside, ended the window, the step has nothing left to do.
         if (!reachable(w, s, error)) return Outcome::Fail;
         const QPointer<QWidget> field = w;
         auto wentAway = [&](const char *before) {
           if (r.laterStepsRanInside()) {
             r.log_.line("typed-nothing " + s.args[0] + ": its window went away inside the step");
             return Outcome::Done;
           }
           error = s.args[0] + " went away before " + before;
           return Outcome::Fail;
         };
         if (!windowActive(w, s, error)) return Outcome::Retry;
         w->setFocus(Qt::OtherFocusReason);
         QCoreApplication::processEvents();
         if (!field) return wentAway("it took the focus");
         if (auto *le = qobject_cast<QLineEdit *>(field.data())) le->selectAll();
         if (!typeText(field, QString::fromStdString(s.rest))) return wentAway("all of the text was typed");
         return Outcome::Done;
       }},
      {"click", "NAME", 1, "presses the button NAME, or clicks into another widget NAME with the mouse", true,
       [](ScriptRunner &r, const Step &s, W w, E error) {
         if (!reachable(w, s, error)) return Outcome::Fail;
         r.log_.line("clicked " + s.args[0]);
         // A click into a field moves the focus only inside the active window, as a person's would.
         r.post(w, [](QWidget *target) { QTest::mouseClick(target, Qt::LeftButton); },
                qobject_cast<QAbstractButton *>(w) ? nullptr : &s);
         return Outcome::Done;
       }},
      {"key", "NAME KEY", 2, "presses a key (`Return`, `Esc`, `Ctrl+End`) on the widget NAME", true,
       [](ScriptRunner &r, const Step &s, W w, E error) {
         if (!reachable(w, s, error)) return Outcome::Fail;
         const QKeySequence seq = QKeySequence::fromString(QString::fromStdString(s.args[1]));
         if (seq.isEmpty() || seq[0].key() == Qt::Key_unknown) {
           error = "unknown key " + s.args[1];
           return Outcome::Fail;
         }
         if (seq.count() > 1) {
           error = s.args[1] + " is more than one key";
           return Outcome::Fail;
         }
         const QKeyCombination k = seq[0];
         r.post(w, [k](QWidget *target) {
           QTest::sendKeyEvent(QTest::Click, target, k.key(), keyText(k.key()), k.keyboardModifiers());
         });
         return Outcome::Done;
       }},
      {"close", "NAME", 1, "closes the window NAME; the next step waits until it has gone", true,
       [](ScriptRunner &r, const Step &s, W w, E error) {
         // Closing a control would only hide it: no person can close what is not a window.
         if (!w->isWindow()) {
           error = s.args[0] + " is not a window";
           return Outcome::Fail;
         }
         r.post(w, [](QWidget *window) { window->close(); });
         r.awaitEnd(s, w, s.args[0]);
         return Outcome::Done;
       }},
      {"expect-focus", "NAME", 1, "checks that NAME holds the focus inside its window", true,
       [](ScriptRunner &, const Step &s, W w, E error) {
         // The control that holds the focus inside its window, also while another window is active.
         QWidget *f = w->window()->focusWidget();
         if (f != w) {
           error = "focus is on " + (f ? f->objectName().toStdString() : std::string("nothing")) + ", not " + s.args[0];
           return Outcome::Retry;
         }
         return Outcome::Done;
       }},
      {"expect-text", "NAME TEXT", 1, "checks the text (or a window's caption) of NAME", true,
       [](ScriptRunner &, const Step &s, W w, E error) {
         QString text;
         if (auto *le = qobject_cast<QLineEdit *>(w)) text = le->text();
         else if (auto *b = qobject_cast<QAbstractButton *>(w)) text = b->text();
         else if (auto *cb = qobject_cast<QComboBox *>(w)) text = cb->currentText();
         else if (auto *pe = qobject_cast<QPlainTextEdit *>(w)) text = pe->toPlainText();
         else if (auto *te = qobject_cast<QTextEdit *>(w)) text = te->toPlainText();
         else text = w->property("text").toString();
         if (w->isWindow()) text = w->windowTitle();
         if (text.toStdString() != s.rest) {
           error = s.args[0] + " reads " + quoted(text.toStdString()) + ", not " + quoted(s.rest);
           return Outcome::Retry;
         }
         return Outcome::Done;
       }},
      {"expect-state", "NAME enabled|disabled|checked|unchecked", 2,
       "checks whether NAME is enabled, or whether a button is checked", true,
       [](ScriptRunner &, const Step &s, W w, E error) {
         auto *b = qobject_cast<QAbstractButton *>(w);
         const std::string &want = s.args[1];
         bool ok;
         if (want == "enabled" || want == "disabled")
           ok = w->isEnabled() == (want == "enabled");
         else if ((want == "checked" || want == "unchecked") && b)
           ok = b->isChecked() == (want == "checked");
         else
           throw std::runtime_error("expect-state takes enabled, disabled, checked or unchecked (checks on buttons only)");
         if (!ok) {
           error = s.args[0] + " is not " + want;
           return Outcome::Retry;
         }
         return Outcome::Done;
       }},
      {"grab", "NAME FILE.png", 2, "writes a picture of the widget NAME", true,
       [](ScriptRunner &r, const Step &s, W w, E) {
         if (!w->grab().save(QString::fromStdString(s.args[1]))) throw std::runtime_error("cannot write " + s.args[1]);
         r.log_.line("grabbed " + s.args[0] + " " + s.args[1]);
         return Outcome::Done;
       }},
  };
  return table;
}

const ScriptRunner::Command *ScriptRunner::findCommand(const std::string &name) {
  for (const Command &c : commands())
    if (name == c.name) return &c;
  return nullptr;
}

std::string scriptUsage() {
  std::string out;
  for (const auto &c : ScriptRunner::commands()) {
    std::string head = std::string("  ") + c.name + (*c.args ? " " : "") + c.args;
    if (head.size() < 32) head.resize(32, ' ');
    else head += "  ";
    std::string effect = c.effect;
    std::erase(effect, '`');
    out += head + effect + "\n";
  }
  return out;
}

ScriptRunner::Outcome ScriptRunner::sync(const Step &s, std::string &error) {
  PluginLibrary *p = current(error);
  if (!p) return Outcome::Fail;
  // The plug-in keeps the handle it is given: the real table, or a damaged copy it must refuse.
  const curva_session_api *handle = session_.api();
  curva_session_api damaged = *handle;
  if (s.command == "sync") {
    writeHandOverRows();
  } else {
    if (s.args[0] == "bad-magic") damaged.magic ^= 0xFFu;
    else damaged.version += 1;
    handle = &damaged;
  }
  logExport(*p, "DBSync", p->dbSync(handle), "synced " + p->name());
  return Outcome::Done;
}

ScriptRunner::Outcome ScriptRunner::statement(const Step &s, std::string &error) {
  // Runs a statement in the host's own session; a query prints its first row's first column.
  const std::string &sql = s.text;
  const curva_session_api *api = session_.api();
  curva_stmt *st = nullptr;
  int rc = api->prepare(api->session, sql.c_str(), sql.size(), &st);
  if (rc == CURVA_OK) rc = api->execute(st);
  std::string result = "<none>";
  if (rc == CURVA_OK && s.command == "query") {
    rc = api->fetch(st);
    if (rc == CURVA_ROW) {
      size_t len = 0;
      const char *t = api->column_type(st, 0) == CURVA_NULL ? nullptr : api->column_text(st, 0, &len);
      result = t ? std::string(t, len) : "<null>";
      rc = CURVA_OK;
    } else if (rc == CURVA_DONE) {
      rc = CURVA_OK;
    }
  }
  if (st) api->finalize(st);
  if (rc != CURVA_OK) {
    int code = 0;
    error = std::string("statement failed: ") + api->last_error(api->session, &code);
    return Outcome::Fail;
  }
  if (s.command == "query") log_.line("query-result " + result);
  return Outcome::Done;
}

ScriptRunner::Outcome ScriptRunner::execute(const Step &s, std::string &error) {
  const Command *c = findCommand(s.command);
  if (!c) throw std::runtime_error("unknown command " + s.command);
  QWidget *w = nullptr;
  if (c->onWidget) {
    w = findWidget(s.args[0]);
    if (!w) {
      error = "no visible widget named " + s.args[0];
      return Outcome::Retry;
    }
  }
  return c->step(*this, s, w, error);
}

void ScriptRunner::logExport(const PluginLibrary &p, const std::string &exportName, int rc, const std::string &okLine) {
  if (rc == CURVA_EXPORT_DEFERRED) log_.line("libexit-deferred " + p.name() + ": " + p.lastError());
  else if (rc != CURVA_EXPORT_OK) log_.line("export-failed " + p.name() + "." + exportName + ": " + p.lastError());
  else if (!okLine.empty()) log_.line(okLine);
}

void ScriptRunner::tick() {
  if (finished_) return;
  // A person takes seconds: the host does not look again on every tick meanwhile.
  if (std::exchange(slowTick_, false)) {
    QTimer::singleShot(kWaitTickMs, this, [this] { tick(); });
    return;
  }
  // The next tick is set before a step runs, so that it comes inside a modal window or box that the step
  // opens. A step that only processes events (taking the focus, a sleep) must not run the rest of the
  // script inside itself, which could end the plug-in under it: the tick waits until the step returns.
  if (stepLoopLevel_ >= 0 && QThread::currentThread()->loopLevel() <= stepLoopLevel_) {
    QTimer::singleShot(kTickMs, this, [this] { tick(); });
    return;
  }
  log_.scan();
  // The next step acts once the last one has taken effect: its input delivered, a window it ended gone.
  if (!endingWait().empty()) {
    QTimer::singleShot(kTickMs, this, [this] { tick(); });
    return;
  }
  if (next_ >= steps_.size()) {
    if (QWidget *modal = QApplication::activeModalWidget()) {
      // The window may take some ticks to go: it is reported once, and closed again on each tick.
      if (modal != endReported_) {
        endReported_ = modal;
        log_.line("step-failed end: the script ended with a modal window open: " + modal->objectName().toStdString());
      }
      exitCode_ = 1;
      modal->close();
      QTimer::singleShot(kTickMs, this, [this] { tick(); });
      return;
    }
    // A closed window's loop may not have returned yet: the plug-ins are ended from the host's own loop.
    if (!busyReason().empty()) {
      QTimer::singleShot(kTickMs, this, [this] { tick(); });
      return;
    }
    finish(exitCode_);
    return;
  }
  const size_t index = next_++;
  const Step s = steps_[index];
  QTimer::singleShot(kTickMs, this, [this] { tick(); });
  std::string error;
  Outcome o;
  const int outerLoopLevel = std::exchange(stepLoopLevel_, QThread::currentThread()->loopLevel());
  const size_t outerIndex = std::exchange(stepIndex_, index);
  try {
    o = execute(s, error);
  } catch (const std::exception &e) {
    error = e.what();
    o = Outcome::Fail;
  }
  stepLoopLevel_ = outerLoopLevel;
  stepIndex_ = outerIndex;
  if (o == Outcome::Wait) {
    next_ = index;
    slowTick_ = true;
    return;
  }
  if (o == Outcome::Retry) {
    if (!retrying_) {
      retrying_ = true;
      retryClock_.start();
    }
    if (retryClock_.elapsed() < kRetryLimitMs) {
      next_ = index;
      return;
    }
  }
  retrying_ = false;
  if (o != Outcome::Done) fail(s, error);
}

void ScriptRunner::fail(const Step &s, const std::string &error) {
  // A step built from the command line has no line to name.
  const std::string where = s.line ? "line " + std::to_string(s.line) + " " : "";
  log_.line("step-failed " + where + "(" + s.command + "): " + error);
  exitCode_ = 1;
  next_ = steps_.size(); // the rest of the script is skipped
}

void ScriptRunner::finish(int code) {
  finished_ = true;
  // A plug-in left loaded is ended as a host would: LibExit, then unload.
  for (auto &[name, lib] : plugins_) {
    if (!lib->loaded()) continue;
    if (!exited_.count(name)) logExport(*lib, "LibExit", lib->libExit(), "");
    const std::string left = lib->unload();
    log_.line("unloaded " + name);
    if (!left.empty()) {
      log_.line("step-failed end: " + name + " " + left);
      if (code == 0) code = 1;
    }
  }
  plugins_.clear();
  QCoreApplication::exit(code);
}

} // namespace standin::host
