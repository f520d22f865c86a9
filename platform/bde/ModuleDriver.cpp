// Own connections through a session-driver module loaded at connect time.
#include "platform/bde/Driver.h"
#include "platform/bde/Errors.h"
#include "platform/bde/TStringList.h"
#include "platform/bde/driver_api.h"

#include <dlfcn.h>

namespace bde {

namespace {
class ModuleConnection : public Connection {
public:
  ModuleConnection(void *lib, const curva_driver_api *driver, const curva_session_api *api)
      : lib_(lib), driver_(driver), api_(api) {}
  ~ModuleConnection() override {
    driver_->disconnect(api_);
    dlclose(lib_);
  }
  const curva_session_api &api() const override { return *api_; }

private:
  void *lib_;
  const curva_driver_api *driver_;
  const curva_session_api *api_;
};
} // namespace

std::unique_ptr<Connection> OpenModuleConnection(const std::string &path, const ConnectRequest &req) {
  void *lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char *why = dlerror();
    throw EDatabaseError("Cannot load the database driver module " + path + ": " + (why ? why : "unknown error"));
  }
  auto entry = reinterpret_cast<curva_driver_entry_fn>(dlsym(lib, CURVA_DRIVER_ENTRY));
  const curva_driver_api *driver = entry ? entry() : nullptr;
  if (!driver || driver->magic != CURVA_DRIVER_MAGIC || driver->version != CURVA_DRIVER_VERSION ||
      driver->size < sizeof(curva_driver_api) || !driver->connect || !driver->disconnect) {
    dlclose(lib);
    throw EDatabaseError("The database driver module " + path + " is not a driver of this version");
  }
  std::string params = req.params ? req.params->Text() : std::string();
  curva_connect_args args{req.databaseName.c_str(), req.dataSource.c_str(), req.userName.c_str(),
                          req.password.c_str(), params.c_str()};
  int code = 0;
  char err[1024] = {0};
  const curva_session_api *api = driver->connect(&args, &code, err, sizeof err);
  if (!api) {
    dlclose(lib);
    err[sizeof err - 1] = 0;
    throw EDBEngineError(code, err[0] ? err : "The database driver module refused the connection");
  }
  return std::make_unique<ModuleConnection>(lib, driver, api);
}

} // namespace bde
