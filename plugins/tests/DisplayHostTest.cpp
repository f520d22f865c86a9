// The host's run without a script on a real X server with a window manager, as a person at a desk meets
// it: each report screen stays open until the person closes it, and only then is the plug-in ended.
#include "HostRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A command of the X tools (xdotool, wmctrl) on the test's display; its exit status. What it printed
// goes to the test's output when it fails.
int x(const std::string &command) {
  FILE *p = popen(("timeout " + std::to_string(kDeadlineSeconds) + " " + command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  std::string out;
  char buf[512];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = pclose(p);
  const int code = exitCodeOf(status);
  if (code != 0) std::fprintf(stderr, "%s: exit %d\n%s", command.c_str(), code, out.c_str());
  return code;
}

// Waits for the window whose title starts with caption to be managed by the window manager.
bool managed(const std::string &caption) { return x("xdotool search --sync --onlyvisible --name '^" + caption + "'") == 0; }

// Waits until no window whose title starts with caption is shown any more: a person looks before the next
// key, which would otherwise reach a window still blocked by the one that goes.
bool gone(const std::string &caption) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kDeadlineSeconds);
  const std::string search = "xdotool search --onlyvisible --name '^" + caption + "' > /dev/null 2>&1";
  while (std::system(search.c_str()) == 0) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// What a person does to end a screen: the window manager's close, or the form's "Sair" (Alt+S).
enum class Way { WindowManager, Sair };

// Brings the window whose title starts with caption to the front, then presses keys as a person would.
// Two commands: a key that ends the window would leave xdotool acting on a window that has gone.
int press(const std::string &caption, const std::string &keys) {
  const int activated = x("xdotool search --onlyvisible --name '^" + caption + "' windowactivate --sync");
  return activated != 0 ? activated : x("xdotool " + keys);
}

int closeAsAPerson(const std::string &caption, Way way) {
  return way == Way::WindowManager ? x("wmctrl -c '" + caption + "'") : press(caption, "key --clearmodifiers alt+s");
}

// The host tests' folder of their own, with an X server and a window manager for each test.
class DisplayHost : public PluginHost {
protected:
  void SetUp() override {
    PluginHost::SetUp();
    // The X server says its display number on this pipe once it takes connections.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    xvfb_ = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen",
                                                             "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
    close(ready[1]);
    std::string number;
    {
      pollfd p{ready[0], POLLIN, 0};
      char buf[32];
      while (number.find('\n') == std::string::npos && poll(&p, 1, kDeadlineSeconds * 1000) > 0) {
        const ssize_t n = read(ready[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<size_t>(n));
      }
      close(ready[0]);
    }
    ASSERT_NE(number.find('\n'), std::string::npos) << "Xvfb did not start (is the xvfb package installed?)";
    number.pop_back();
    display_ = number;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    // The plug-ins draw on the real display, not on the offscreen platform of the other tests.
    unsetenv("QT_QPA_PLATFORM");
    // The window manager writes into the fifo once it manages windows; its files stay in the test's folder.
    const fs::path fifo = dir_ / "wm-ready";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
    const int wmReady = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(wmReady, 0);
    wm_ = std::make_unique<Child>(
        std::vector<std::string>{"openbox", "--sm-disable", "--startup", "sh -c 'echo up > " + fifo.string() + "'"});
    // Until a writer has opened the fifo, poll reports nothing on it.
    pollfd p{wmReady, POLLIN, 0};
    const bool up = poll(&p, 1, kDeadlineSeconds * 1000) > 0 && (p.revents & POLLIN);
    close(wmReady);
    ASSERT_TRUE(up) << "the window manager did not start (is the openbox package installed?)";
    ASSERT_EQ(x("wmctrl -m"), 0) << "wmctrl is missing or finds no window manager";
    ASSERT_EQ(x("xdotool version"), 0) << "xdotool is missing";
  }
  void TearDown() override {
    wm_.reset();
    // Ended by SIGTERM, the X server removes its socket; killed, it would leave the socket behind.
    if (xvfb_ && !display_.empty()) {
      EXPECT_TRUE(xvfb_->terminate().has_value()) << "Xvfb did not end";
      const fs::path socket = "/tmp/.X11-unix/X" + display_;
      EXPECT_FALSE(fs::exists(fs::symlink_status(socket))) << socket << " is left behind";
    }
    xvfb_.reset();
    PluginHost::TearDown();
  }

  // The screen stays up: some seconds after the window manager took it, the host still waits for the
  // person and the window is still there. A wrong host ends it at once, so no stall can hide that.
  static void staysOpen(Child &h, const std::string &form, const std::string &caption, size_t from = 0) {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    if (!h.running()) {
      const std::optional<int> code = h.exitCode(); // all of its output, to say why
      ADD_FAILURE() << "the host ended with " << (code ? std::to_string(*code) : "no status") << ":\n" << h.output();
    }
    EXPECT_EQ(h.output().find("window-hidden " + form, from), std::string::npos) << h.output();
    EXPECT_EQ(h.output().find("libexit", from), std::string::npos) << h.output();
    EXPECT_EQ(x("wmctrl -l | grep -q '" + caption + "'"), 0) << caption << " is not listed by the window manager";
  }

  // The plug-in was ended once its window had gone: hidden, then LibExit, then unloaded.
  static void endedAfterTheClose(const std::string &out, const std::string &form, const std::string &plugin,
                                 size_t from = 0) {
    const size_t hidden = out.find("window-hidden " + form, from);
    const size_t libexit = out.find("libexit " + plugin, from);
    const size_t unloaded = out.find("unloaded " + plugin, from);
    ASSERT_NE(hidden, std::string::npos) << out;
    ASSERT_NE(libexit, std::string::npos) << out;
    ASSERT_NE(unloaded, std::string::npos) << out;
    EXPECT_LT(hidden, libexit) << out;
    EXPECT_LT(libexit, unloaded) << out;
    EXPECT_NE(out.find("window-freed " + form, from), std::string::npos) << out;
    EXPECT_LT(out.find("window-freed " + form, from), unloaded) << out;
  }

  std::unique_ptr<Child> xvfb_, wm_;
  std::string display_; // the X server's display number
};

TEST_F(DisplayHost, EachScreenStaysOpenUntilThePersonClosesIt) {
  struct Case {
    const char *name;
    const char *plugin;
    const char *exportName;
    const char *form;
    const char *caption;
    bool modeless;
    Way way;
    bool boxFirst; // the person types a company that does not exist and asks for the preview first
  } cases[] = {
      {"VEN068 modal, window manager", "curvaprod", "Ex_F_RCurvaABC", "F_RCurvaABC", "VEN068 ", false,
       Way::WindowManager, false},
      {"VEN068 modeless, Sair", "curvaprod", "Ex_F_RCurvaABC", "F_RCurvaABC", "VEN068 ", true, Way::Sair, false},
      {"VEN068 modal, a box answered first, Sair", "curvaprod", "Ex_F_RCurvaABC", "F_RCurvaABC", "VEN068 ", false,
       Way::Sair, true},
      {"VEN015 modal, Sair", "curvacli", "Ex_F_RCurvaAbcClientesAnalitico", "F_RCurvaAbcClientesAnalitico", "VEN015 ",
       false, Way::Sair, false},
      {"VEN015 modeless, window manager", "curvacli", "Ex_F_RCurvaAbcClientesAnalitico", "F_RCurvaAbcClientesAnalitico",
       "VEN015 ", true, Way::WindowManager, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> options{"--plugin", std::string(PLUGIN_DIR) + "/" + c.plugin + ".so", "--report",
                                     c.exportName};
    if (c.modeless) options.push_back("--modeless");
    auto h = std::make_unique<Child>(hostArgs(options));
    ASSERT_TRUE(h->waitFor(std::string("window-shown ") + c.form)) << h->output();
    ASSERT_TRUE(managed(c.caption)) << h->output();
    staysOpen(*h, c.form, c.caption);
    if (c.boxFirst) {
      // The company memo holds the focus when the screen opens; leaving it checks the code.
      ASSERT_EQ(press(c.caption, "type --delay 50 99"), 0);
      ASSERT_EQ(x("xdotool key --clearmodifiers alt+v"), 0);
      ASSERT_TRUE(h->waitFor("message-box icon=error caption=\"Error\" text=\"Empresa (99) não encontrada!\""))
          << h->output();
      ASSERT_TRUE(managed("Error$"));
      // The host goes on waiting while the box is up.
      std::this_thread::sleep_for(std::chrono::seconds(1));
      EXPECT_TRUE(h->running()) << h->output();
      EXPECT_EQ(h->output().find("libexit"), std::string::npos) << h->output();
      ASSERT_EQ(press("Error$", "key Return"), 0);
      ASSERT_TRUE(gone("Error$")) << h->output();
    }
    ASSERT_EQ(closeAsAPerson(c.caption, c.way), 0);
    const auto code = h->exitCode();
    ASSERT_TRUE(code.has_value()) << h->output();
    EXPECT_EQ(*code, 0) << h->output();
    EXPECT_EQ(h->output().find("step-failed"), std::string::npos) << h->output();
    endedAfterTheClose(h->output(), c.form, c.plugin);
  }
}

// The demo's display branch: VEN068 until it is closed, then VEN015 on the same database.
TEST_F(DisplayHost, TheDemoOpensVEN015OnceVEN068HasBeenClosed) {
  const std::string source = std::getenv("CURVA_SOURCE_DIR") ? std::getenv("CURVA_SOURCE_DIR") : "";
  const std::string tree = std::getenv("CURVA_BINARY_DIR") ? std::getenv("CURVA_BINARY_DIR") : "";
  ASSERT_FALSE(source.empty() || tree.empty()) << "CURVA_SOURCE_DIR and CURVA_BINARY_DIR must name the tree";
  setenv("CURVA_DEMO_BUILD", tree.c_str(), 1);
  setenv("CURVA_DEMO_DIR", (dir_ / "demo").c_str(), 1);
  Child demo({"bash", source + "/scripts/demo.sh"});
  ASSERT_TRUE(demo.waitFor("window-shown F_RCurvaABC")) << demo.output();
  ASSERT_TRUE(managed("VEN068 ")) << demo.output();
  staysOpen(demo, "F_RCurvaABC", "VEN068 ");
  EXPECT_EQ(demo.output().find("F_RCurvaAbcClientesAnalitico"), std::string::npos) << demo.output();
  ASSERT_EQ(closeAsAPerson("VEN068 ", Way::WindowManager), 0);
  ASSERT_TRUE(demo.waitFor("window-shown F_RCurvaAbcClientesAnalitico")) << demo.output();
  const size_t second = demo.output().find("window-shown F_RCurvaAbcClientesAnalitico");
  endedAfterTheClose(demo.output().substr(0, second), "F_RCurvaABC", "curvaprod");
  ASSERT_TRUE(managed("VEN015 ")) << demo.output();
  staysOpen(demo, "F_RCurvaAbcClientesAnalitico", "VEN015 ", second);
  ASSERT_EQ(closeAsAPerson("VEN015 ", Way::Sair), 0);
  const auto code = demo.exitCode();
  unsetenv("CURVA_DEMO_BUILD");
  unsetenv("CURVA_DEMO_DIR");
  ASSERT_TRUE(code.has_value()) << demo.output();
  EXPECT_EQ(*code, 0) << demo.output();
  EXPECT_EQ(demo.output().find("step-failed"), std::string::npos) << demo.output();
  endedAfterTheClose(demo.output(), "F_RCurvaAbcClientesAnalitico", "curvacli", second);
}

} // namespace
