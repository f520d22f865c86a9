// The interface registry: what the bindings register about each service interface, its operations
// and their parameters, and the queries a serializer needs (SOAP action, style, result and parameter
// element information).
#pragma once

#include "platform/soap/RegistrationLog.h"
#include "platform/soap/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace soap {

enum TIntfInvokeOption : uint8_t { ioDocument };

enum class InvokeStyle : uint8_t { Rpc, Document }; // rpc is the run time's default

struct ParamEntry {
  std::string internalName;  // a parameter's name, or the result's element name
  std::string externalName;
  std::string namespaceText; // as registered: [Namespace="U", ArrayItemName="X"] or part of it
  std::string ns;            // U, or empty
  std::string arrayItemName; // X, or empty
  uint32_t flags = 0;
};

struct MethodEntry {
  std::string internalName;
  std::string externalName;
  std::string returnText; // as registered: [ReturnName="R"]
  std::string returnName; // R
  uint32_t flags = 0;
  bool hasMethodInfo = false;     // false when only parameter information was registered
  std::vector<ParamEntry> params; // in registration order

  const ParamEntry *findParam(std::string_view name) const;
  // The operation's element name: the external name when one was registered.
  std::string_view wireName() const { return externalName.empty() ? internalName : externalName; }
};

struct InterfaceEntry {
  const InterfaceInfo *info = nullptr;
  std::string ns;
  std::string encoding;
  std::string doc;
  std::string extName;
  std::optional<std::string> defaultSOAPAction; // the template; unset until registered
  InvokeStyle style = InvokeStyle::Rpc;
  std::vector<std::optional<MethodEntry>> methods; // by the operation's position in info->methods

  std::string_view xmlName() const { return extName.empty() ? info->name : std::string_view(extName); }
  // The template with "%operationName%" replaced by the operation's name; empty when no template.
  std::string soapAction(std::string_view method) const;
};

class TInvokableClassRegistry {
public:
  explicit TInvokableClassRegistry(TRegistrationLog &log) : log_(log) {}
  TInvokableClassRegistry(const TInvokableClassRegistry &) = delete;
  TInvokableClassRegistry &operator=(const TInvokableClassRegistry &) = delete;

  // The registration operations. Each is logged; each throws ERegistryError when it cannot be recorded:
  // an interface registered twice, or not yet registered, an unknown operation or parameter, a malformed text.
  void RegisterInterface(const InterfaceInfo &Info, std::string_view Namespace = {}, std::string_view WSDLEncoding = {},
                         std::string_view Doc = {}, std::string_view ExtName = {});
  void RegisterDefaultSOAPAction(const InterfaceInfo &Info, std::string_view DefSOAPAction);
  void RegisterInvokeOptions(const InterfaceInfo &Info, TIntfInvokeOption InvokeOption);
  void RegisterMethodInfo(const InterfaceInfo &Info, std::string_view InternalName, std::string_view ExternalName,
                          std::string_view ReturnName, uint32_t XMLOptions);
  void RegisterParamInfo(const InterfaceInfo &Info, std::string_view MethodName, std::string_view InternalParamName,
                         std::string_view ExternalParamName, std::string_view Namespace, uint32_t XMLOptions);

  std::size_t interfaceCount() const { return entries_.size(); }
  const std::vector<std::unique_ptr<InterfaceEntry>> &interfaces() const { return entries_; } // registration order
  const InterfaceEntry *find(std::string_view name) const;
  const InterfaceEntry *find(const InterfaceInfo &info) const;

  // Throw ERegistryError for an unknown interface or operation.
  std::string soapAction(std::string_view interfaceName, std::string_view method) const;
  InvokeStyle style(std::string_view interfaceName) const;
  // Null where nothing was registered: the run time's defaults apply.
  const MethodEntry *methodInfo(std::string_view interfaceName, std::string_view method) const;
  const ParamEntry *paramInfo(std::string_view interfaceName, std::string_view method, std::string_view param) const;

private:
  InterfaceEntry &registered(const InterfaceInfo &info, std::string_view operation);
  const InterfaceEntry &known(std::string_view interfaceName) const;

  TRegistrationLog &log_;
  std::vector<std::unique_ptr<InterfaceEntry>> entries_;
  std::unordered_map<const InterfaceInfo *, InterfaceEntry *> byInfo_;
  std::unordered_map<std::string_view, InterfaceEntry *> byName_;
};

} // namespace soap
