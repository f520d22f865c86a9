// One plug-in loaded with dlopen (local symbols) and its exports resolved by name.
#pragma once

#include "platform/bde/plugin_api.h"

#include <string>
#include <vector>

namespace standin::host {

class PluginLibrary {
public:
  // Throws std::runtime_error with dlerror's text when the file cannot be loaded or lacks DBSync/LibExit.
  explicit PluginLibrary(std::string path);
  ~PluginLibrary(); // unloads
  PluginLibrary(const PluginLibrary &) = delete;
  PluginLibrary &operator=(const PluginLibrary &) = delete;

  const std::string &path() const { return path_; }
  std::string name() const; // file name without folder and ".so"

  int dbSync(const curva_session_api *handle);
  int libExit();
  // Whether an exit that LibExit deferred has not run yet, as the plug-in's state line says. A plug-in
  // without that line cannot say, and is taken at its word that the exit runs once none of its code is on
  // the stack.
  bool exitPending() const;
  // Returns false when the plug-in has no export of that name.
  bool hasExport(const std::string &name) const;
  int callReport(const std::string &exportName, bool modal);
  std::string lastError() const;
  std::string state() const;
  // Unloads the library. Refused (std::logic_error) while one of its exports is on the stack: a modal
  // window of an export runs the host inside its loop, and the call would return into unloaded code.
  // Returns what the library left behind in the process ("" when nothing): types it registered with Qt,
  // or the library itself when dlclose did not unmap it. The address range it had stays reserved and
  // unreadable, so that whatever still points into it faults at once instead of reading the next
  // library mapped there.
  std::string unload();
  bool loaded() const { return handle_ != nullptr; }
  // The export calls of this library now on the stack, outermost first.
  const std::vector<std::string> &running() const { return running_; }

private:
  void *symbol(const char *name) const;
  template <class Fn, class... Args> int call(const std::string &exportName, Fn fn, Args... args);

  std::string path_;
  void *handle_ = nullptr;
  std::vector<std::string> running_;
  mutable bool exitDeferred_ = false; // LibExit deferred; cleared once the state line no longer says so
};

} // namespace standin::host
