// One plug-in loaded with dlopen (local symbols) and its exports resolved by name.
#pragma once

#include "shell/plugin_api.h"

#include <string>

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
  // Returns false when the plug-in has no export of that name.
  bool hasExport(const std::string &name) const;
  int callReport(const std::string &exportName, bool modal);
  std::string lastError() const;
  std::string state() const;
  void unload();
  bool loaded() const { return handle_ != nullptr; }

private:
  void *symbol(const char *name) const;

  std::string path_;
  void *handle_ = nullptr;
};

} // namespace standin::host
