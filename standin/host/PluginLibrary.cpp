// dlopen-based loading of a plug-in; RTLD_LOCAL keeps two plug-ins' symbols apart.
#include "standin/host/PluginLibrary.h"

#include <dlfcn.h>

#include <stdexcept>

namespace standin::host {

PluginLibrary::PluginLibrary(std::string path) : path_(std::move(path)) {
  handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) throw std::runtime_error(std::string("cannot load plug-in: ") + dlerror());
  if (!symbol(CURVA_EXPORT_DBSYNC) || !symbol(CURVA_EXPORT_LIBEXIT)) {
    dlclose(handle_);
    handle_ = nullptr;
    throw std::runtime_error("not a report plug-in (no DBSync/LibExit): " + path_);
  }
}

PluginLibrary::~PluginLibrary() {
  // Left loaded rather than unloaded under its own running code.
  if (running_.empty()) unload();
}

void PluginLibrary::unload() {
  if (!running_.empty()) throw std::logic_error("its export " + running_.front() + " is still running");
  if (handle_) dlclose(handle_);
  handle_ = nullptr;
}

std::string PluginLibrary::name() const {
  std::string n = path_.substr(path_.find_last_of('/') + 1);
  if (n.size() > 3 && n.compare(n.size() - 3, 3, ".so") == 0) n.resize(n.size() - 3);
  return n;
}

void *PluginLibrary::symbol(const char *name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

bool PluginLibrary::hasExport(const std::string &name) const { return symbol(name.c_str()) != nullptr; }

template <class Fn, class... Args> int PluginLibrary::call(const std::string &exportName, Fn fn, Args... args) {
  running_.push_back(exportName);
  struct Pop {
    std::vector<std::string> &names;
    ~Pop() { names.pop_back(); }
  } pop{running_};
  return fn(args...);
}

int PluginLibrary::dbSync(const curva_session_api *handle) {
  auto fn = reinterpret_cast<curva_dbsync_fn>(symbol(CURVA_EXPORT_DBSYNC));
  return call(CURVA_EXPORT_DBSYNC, fn, static_cast<void *>(nullptr), handle, static_cast<void *>(nullptr));
}

int PluginLibrary::libExit() {
  auto fn = reinterpret_cast<curva_libexit_fn>(symbol(CURVA_EXPORT_LIBEXIT));
  const int rc = call(CURVA_EXPORT_LIBEXIT, fn);
  if (rc != CURVA_EXPORT_FAILED) exitDeferred_ = rc == CURVA_EXPORT_DEFERRED;
  return rc;
}

bool PluginLibrary::exitPending() const {
  if (!exitDeferred_ || !symbol(CURVA_EXPORT_STATE)) return false;
  const std::string s = " " + state() + " ";
  exitDeferred_ = s.find(" " CURVA_STATE_EXIT_PENDING " ") != std::string::npos;
  return exitDeferred_;
}

int PluginLibrary::callReport(const std::string &exportName, bool modal) {
  auto fn = reinterpret_cast<curva_report_fn>(symbol(exportName.c_str()));
  if (!fn) throw std::runtime_error("plug-in " + name() + " has no export " + exportName);
  return call(exportName, fn, static_cast<void *>(nullptr), static_cast<uint8_t>(modal ? 1 : 0));
}

std::string PluginLibrary::lastError() const {
  auto fn = reinterpret_cast<curva_last_error_fn>(symbol(CURVA_EXPORT_LAST_ERROR));
  const char *s = fn ? fn() : nullptr;
  return s ? s : "";
}

std::string PluginLibrary::state() const {
  auto fn = reinterpret_cast<curva_state_fn>(symbol(CURVA_EXPORT_STATE));
  const char *s = fn ? fn() : nullptr;
  return s ? s : "";
}

} // namespace standin::host
