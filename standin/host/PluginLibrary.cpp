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

PluginLibrary::~PluginLibrary() { unload(); }

void PluginLibrary::unload() {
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

int PluginLibrary::dbSync(const curva_session_api *handle) {
  auto fn = reinterpret_cast<curva_dbsync_fn>(symbol(CURVA_EXPORT_DBSYNC));
  return fn(nullptr, handle, nullptr);
}

int PluginLibrary::libExit() {
  auto fn = reinterpret_cast<curva_libexit_fn>(symbol(CURVA_EXPORT_LIBEXIT));
  return fn();
}

int PluginLibrary::callReport(const std::string &exportName, bool modal) {
  auto fn = reinterpret_cast<curva_report_fn>(symbol(exportName.c_str()));
  if (!fn) throw std::runtime_error("plug-in " + name() + " has no export " + exportName);
  return fn(nullptr, modal ? 1 : 0);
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
