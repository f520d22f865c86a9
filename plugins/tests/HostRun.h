// The stand-in host driven by a script from a test: a fresh folder and demo database per test, the
// host's output lines and exit status.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace hosttest {

struct HostRun {
  int exitCode = -1;
  std::string output;
  bool has(const std::string &line) const { return output.find(line) != std::string::npos; }
  std::vector<std::string> lines(const std::string &prefix) const {
    std::vector<std::string> out;
    std::istringstream in(output);
    for (std::string l; std::getline(in, l);)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
};

inline std::string plugin(const std::string &name) { return std::string(PLUGIN_DIR) + "/" + name + ".so"; }

inline int exitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// A child process whose output (stdout and stderr together) is read as it comes. What waits for it waits
// at most kDeadlineSeconds: for what a stalled machine may delay, never for a result.
constexpr int kDeadlineSeconds = 120;

class Child {
public:
  explicit Child(const std::vector<std::string> &args) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      dup2(out[1], 2);
      close(out[0]);
      close(out[1]);
      std::vector<char *> argv;
      for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    fd_ = out[0];
  }
  ~Child() {
    if (pid_ > 0 && !code_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }
  Child(const Child &) = delete;
  Child &operator=(const Child &) = delete;

  const std::string &output() const { return output_; }

  // Reads until the output holds text at or after from; false when the output ended first or the
  // deadline passed.
  bool waitFor(const std::string &text, size_t from = 0) {
    const auto end = Clock::now() + std::chrono::seconds(kDeadlineSeconds);
    while (output_.find(text, from) == std::string::npos)
      if (!readSome(end)) return false;
    return true;
  }
  // The exit status (-1 for a signal) once the process has ended, all of its output read; nullopt when
  // its output has not ended by the deadline.
  std::optional<int> exitCode() {
    const auto end = Clock::now() + std::chrono::seconds(kDeadlineSeconds);
    while (readSome(end)) {
    }
    if (!ended_) return std::nullopt;
    if (!code_) {
      int status = 0;
      waitpid(pid_, &status, 0);
      code_ = exitCodeOf(status);
      signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return code_;
  }
  // The signal that ended the process, 0 when none did.
  int endingSignal() const { return signal_; }
  // Asks the process to end (SIGTERM), so that it cleans up after itself, and waits for it as exitCode
  // does.
  std::optional<int> terminate() {
    if (running()) kill(pid_, SIGTERM);
    return exitCode();
  }
  bool running() {
    if (code_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    code_ = exitCodeOf(status);
    signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return false;
  }

private:
  using Clock = std::chrono::steady_clock;
  // False at the end of the output or past the deadline.
  bool readSome(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0 || fd_ < 0 || ended_) return false;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    char buf[4096];
    const ssize_t n = read(fd_, buf, sizeof buf);
    if (n <= 0) {
      ended_ = true;
      return false;
    }
    output_.append(buf, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  bool ended_ = false;
  std::string output_;
  std::optional<int> code_;
  int signal_ = 0;
};

class PluginHost : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("curva-host-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The host run on script. env is what env(1) takes before the command, words without quotes:
  // "NAME=VALUE ...", "-u NAME ...", and may start with "env".
  HostRun run(const std::string &script, const std::string &env = "") {
    const fs::path file = dir_ / "script.txt";
    std::ofstream(file) << script;
    std::vector<std::string> args{"env"};
    std::istringstream words(env);
    for (std::string w; words >> w;)
      if (args.size() > 1 || w != "env") args.push_back(w);
    const std::vector<std::string> host = hostArgs({"--script", file.string()});
    args.insert(args.end(), host.begin(), host.end());
    return runCommand(args);
  }

  // The host's command line with these options after its database ones, the demo made on the first.
  std::vector<std::string> hostArgs(const std::vector<std::string> &options) {
    std::vector<std::string> args{HOST_PATH, "--database", (dir_ / "erp.db").string()};
    if (!created_) args.push_back("--create-demo");
    created_ = true;
    args.insert(args.end(), options.begin(), options.end());
    return args;
  }

  // The host run with these options, each passed as one argument with no shell between, so that a value
  // may hold any character.
  HostRun runWithOptions(const std::vector<std::string> &options) { return runCommand(hostArgs(options)); }

  // A host that has not ended by the deadline is killed: its run fails, it does not hang the test.
  static HostRun runCommand(const std::vector<std::string> &args) {
    Child host(args);
    HostRun r;
    const std::optional<int> code = host.exitCode();
    r.exitCode = code.value_or(-1);
    r.output = host.output();
    if (!code) r.output += "\n[the host had not ended after " + std::to_string(kDeadlineSeconds) + " s]\n";
    if (host.endingSignal()) r.output += "\n[the host was ended by signal " + std::to_string(host.endingSignal()) + "]\n";
    return r;
  }

  fs::path dir_;
  bool created_ = false;
};

inline std::string stateOf(const HostRun &r, const std::string &pluginName) {
  auto l = r.lines("state " + pluginName + " ");
  return l.empty() ? "" : l.back();
}

} // namespace hosttest

using namespace hosttest;
