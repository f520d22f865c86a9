// dlopen-based loading of a plug-in; RTLD_LOCAL keeps two plug-ins' symbols apart.
#include "standin/host/PluginLibrary.h"

#include <QMetaType>

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace standin::host {

namespace {

// A half-open range: begin is inside, end is not.
struct Range {
  uintptr_t begin, end;
  bool holds(const void *p) const {
    const auto a = reinterpret_cast<uintptr_t>(p);
    return a >= begin && a < end;
  }
};

// The loaded segments of the library behind handle, page-aligned.
std::vector<Range> segmentsOf(void *handle) {
  // A captureless lambda converts to the function pointer dl_iterate_phdr takes, so its state
  // travels through the data pointer.
  struct Search {
    link_map *map = nullptr;
    uintptr_t page = 0;
    std::vector<Range> out;
  } search;
  // Returns no ranges when the link map is unavailable; unload then reserves nothing and finds no
  // types.
  if (dlinfo(handle, RTLD_DI_LINKMAP, &search.map) != 0 || !search.map) return {};
  search.page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  dl_iterate_phdr(
      [](dl_phdr_info *info, size_t, void *data) {
        auto &s = *static_cast<Search *>(data);
        // Matches the library by load address and name; returning 1 stops the iteration after it.
        if (info->dlpi_addr != s.map->l_addr || std::strcmp(info->dlpi_name, s.map->l_name) != 0) return 0;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr) &ph = info->dlpi_phdr[i];
          if (ph.p_type != PT_LOAD) continue;
          // Rounds outward to whole pages. With a page of 0x1000, a segment at 0x7f001234 of size
          // 0x100 gives begin 0x7f001000 and end 0x7f002000.
          const uintptr_t begin = (info->dlpi_addr + ph.p_vaddr) & ~(s.page - 1);
          const uintptr_t end = (info->dlpi_addr + ph.p_vaddr + ph.p_memsz + s.page - 1) & ~(s.page - 1);
          s.out.push_back({begin, end});
        }
        return 1;
      },
      &search);
  return search.out;
}

bool inAny(const std::vector<Range> &ranges, const void *p) {
  for (const Range &r : ranges)
    if (r.holds(p)) return true;
  return false;
}

// Qt's registered types whose description lives in one of ranges. Custom types are numbered from
// QMetaType::User on; the description is only compared, never read, so that it may be unmapped.
std::vector<int> qtTypesIn(const std::vector<Range> &ranges) {
  std::vector<int> ids;
  // Stops after 64 unregistered ids in a row, so types registered past such a gap are not seen.
  for (int id = QMetaType::User, misses = 0; misses < 64; ++id) {
    if (!QMetaType::isRegistered(id)) {
      ++misses;
      continue;
    }
    misses = 0;
    if (inAny(ranges, QMetaType(id).iface())) ids.push_back(id);
  }
  return ids;
}

} // namespace

PluginLibrary::PluginLibrary(std::string path) : path_(std::move(path)) {
  // RTLD_NOW resolves every symbol at load, so an unresolved one fails here rather than at its
  // first call.
  handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) throw std::runtime_error(std::string("cannot load plug-in: ") + dlerror());
  if (!symbol(CURVA_EXPORT_DBSYNC) || !symbol(CURVA_EXPORT_LIBEXIT)) {
    // The handle is closed here because a destructor does not run for a constructor that throws.
    dlclose(handle_);
    handle_ = nullptr;
    throw std::runtime_error("not a report plug-in (no DBSync/LibExit): " + path_);
  }
}

PluginLibrary::~PluginLibrary() {
  // Left loaded rather than unloaded under its own running code.
  if (running_.empty()) unload();
}

std::string PluginLibrary::unload() {
  if (!running_.empty()) throw std::logic_error("its export " + running_.front() + " is still running");
  if (!handle_) return "";
  const std::vector<Range> ranges = segmentsOf(handle_);
  // Names read while the library is still there; which of them stay is seen after the unload.
  std::vector<std::pair<int, std::string>> types;
  for (int id : qtTypesIn(ranges)) types.emplace_back(id, QMetaType(id).name());
  dlclose(handle_);
  handle_ = nullptr;
  // RTLD_NOLOAD returns a handle only if the library is still resident; the extra reference it
  // takes is dropped at once.
  if (void *still = dlopen(path_.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
    dlclose(still);
    return "stayed loaded after dlclose: something in it keeps the library from unloading";
  }
  // MAP_FIXED_NOREPLACE leaves a range untouched where something else is already mapped in it.
  for (const Range &r : ranges)
    mmap(reinterpret_cast<void *>(r.begin), r.end - r.begin, PROT_NONE,
         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
  std::string left;
  // An id found again here points into the reserved range; it is reported by the name read before
  // dlclose.
  const std::vector<int> stale = qtTypesIn(ranges);
  for (const auto &[id, name] : types)
    if (std::find(stale.begin(), stale.end(), id) != stale.end()) left += (left.empty() ? "" : ", ") + name;
  return left.empty() ? "" : "left types registered with Qt that point into it: " + left;
}

std::string PluginLibrary::name() const {
  // For /opt/p/rel.so this gives rel. With no slash, npos + 1 wraps to 0 and the whole path is
  // kept.
  std::string n = path_.substr(path_.find_last_of('/') + 1);
  // Requiring more than 3 characters keeps a file named just .so as it is.
  if (n.size() > 3 && n.compare(n.size() - 3, 3, ".so") == 0) n.resize(n.size() - 3);
  return n;
}

void *PluginLibrary::symbol(const char *name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

bool PluginLibrary::hasExport(const std::string &name) const { return symbol(name.c_str()) != nullptr; }

// running_ acts as a stack of export names; Pop removes this call's name whether fn returns or
// unwinds.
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
  // A failed LibExit leaves the earlier deferral flag as it was; any other result sets it only for
  // CURVA_EXPORT_DEFERRED.
  if (rc != CURVA_EXPORT_FAILED) exitDeferred_ = rc == CURVA_EXPORT_DEFERRED;
  return rc;
}

bool PluginLibrary::exitPending() const {
  // Without a state export the plug-in cannot say, so false is returned and the flag is kept.
  if (!exitDeferred_ || !symbol(CURVA_EXPORT_STATE)) return false;
  // Padding with spaces makes the search match CURVA_STATE_EXIT_PENDING only as a whole
  // space-separated word, at either end of the line too.
  const std::string s = " " + state() + " ";
  exitDeferred_ = s.find(" " CURVA_STATE_EXIT_PENDING " ") != std::string::npos;
  return exitDeferred_;
}

int PluginLibrary::callReport(const std::string &exportName, bool modal) {
  auto fn = reinterpret_cast<curva_report_fn>(symbol(exportName.c_str()));
  if (!fn) throw std::runtime_error("plug-in " + name() + " has no export " + exportName);
  // The modal flag crosses the C boundary as the byte 1 or 0.
  return call(exportName, fn, static_cast<void *>(nullptr), static_cast<uint8_t>(modal ? 1 : 0));
}

std::string PluginLibrary::lastError() const {
  auto fn = reinterpret_cast<curva_last_error_fn>(symbol(CURVA_EXPORT_LAST_ERROR));
  // A missing export and a null return both give "".
  const char *s = fn ? fn() : nullptr;
  return s ? s : "";
}

std::string PluginLibrary::state() const {
  auto fn = reinterpret_cast<curva_state_fn>(symbol(CURVA_EXPORT_STATE));
  const char *s = fn ? fn() : nullptr;
  return s ? s : "";
}

} // namespace standin::host
