// The interface registry.
#include "platform/soap/InvokableRegistry.h"

#include "platform/soap/Errors.h"
#include "platform/soap/ExtraInfo.h"

namespace soap {

namespace {
constexpr std::string_view kOperationName = "%operationName%";

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::size_t MethodIndex(const InterfaceInfo &info, std::string_view method) {
  for (std::size_t i = 0; i < info.methods.size(); ++i)
    if (info.methods[i].name == method)
      return i;
  throw ERegistryError("Interface " + std::string(info.name) + " has no operation " + std::string(method));
}
} // namespace

const ParamEntry *MethodEntry::findParam(std::string_view name) const {
  for (const ParamEntry &p : params)
    if (p.internalName == name)
      return &p;
  return nullptr;
}

std::string InterfaceEntry::soapAction(std::string_view method) const {
  if (!defaultSOAPAction || defaultSOAPAction->empty())
    return {};
  std::string action = *defaultSOAPAction;
  for (std::size_t at = action.find(kOperationName); at != std::string::npos;
       at = action.find(kOperationName, at + method.size()))
    action.replace(at, kOperationName.size(), method);
  return action;
}

InterfaceEntry &TInvokableClassRegistry::registered(const InterfaceInfo &info, std::string_view operation) {
  auto it = byInfo_.find(&info);
  if (it == byInfo_.end())
    throw ERegistryError(std::string(operation) + ": interface " + std::string(info.name) + " is not registered");
  return *it->second;
}

const InterfaceEntry &TInvokableClassRegistry::known(std::string_view interfaceName) const {
  const InterfaceEntry *e = find(interfaceName);
  if (!e)
    throw ERegistryError("Interface " + std::string(interfaceName) + " is not registered");
  return *e;
}

void TInvokableClassRegistry::RegisterInterface(const InterfaceInfo &Info, std::string_view Namespace,
                                                std::string_view WSDLEncoding, std::string_view Doc,
                                                std::string_view ExtName) {
  if (byInfo_.count(&Info) || byName_.count(Info.name))
    throw ERegistryError("Interface " + std::string(Info.name) + " is registered already");
  auto entry = std::make_unique<InterfaceEntry>();
  entry->info = &Info;
  entry->ns = Namespace;
  entry->encoding = WSDLEncoding;
  entry->doc = Doc;
  entry->extName = ExtName;
  entry->methods.resize(Info.methods.size());
  byInfo_[&Info] = entry.get();
  byName_[Info.name] = entry.get();
  entries_.push_back(std::move(entry));
  log_.add(RegistrationOp::RegisterInterface, Info.name,
           {Quoted(Namespace), Quoted(WSDLEncoding), Quoted(Doc), Quoted(ExtName)});
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const InterfaceInfo &Info, std::string_view DefSOAPAction) {
  InterfaceEntry &e = registered(Info, "RegisterDefaultSOAPAction");
  e.defaultSOAPAction = std::string(DefSOAPAction);
  log_.add(RegistrationOp::RegisterDefaultSOAPAction, Info.name, {Quoted(DefSOAPAction)});
}

void TInvokableClassRegistry::RegisterInvokeOptions(const InterfaceInfo &Info, TIntfInvokeOption InvokeOption) {
  InterfaceEntry &e = registered(Info, "RegisterInvokeOptions");
  if (InvokeOption == ioDocument)
    e.style = InvokeStyle::Document;
  log_.add(RegistrationOp::RegisterInvokeOptions, Info.name, {"ioDocument"});
}

void TInvokableClassRegistry::RegisterMethodInfo(const InterfaceInfo &Info, std::string_view InternalName,
                                                 std::string_view ExternalName, std::string_view ReturnName,
                                                 uint32_t XMLOptions) {
  InterfaceEntry &e = registered(Info, "RegisterMethodInfo");
  std::optional<MethodEntry> &slot = e.methods[MethodIndex(Info, InternalName)];
  if (slot && slot->hasMethodInfo)
    throw ERegistryError("Operation " + std::string(Info.name) + "." + std::string(InternalName) +
                         " has its information already");
  const ExtraInfo extra = ParseExtraInfo(ReturnName, {"ReturnName"});
  if (!slot)
    slot.emplace();
  slot->internalName = InternalName;
  slot->externalName = ExternalName;
  slot->returnText = ReturnName;
  slot->returnName = ExtraValue(extra, "ReturnName");
  slot->flags = XMLOptions;
  slot->hasMethodInfo = true;
  log_.add(RegistrationOp::RegisterMethodInfo, Info.name,
           {Quoted(InternalName), Quoted(ExternalName), Quoted(ReturnName), std::to_string(XMLOptions)});
}

void TInvokableClassRegistry::RegisterParamInfo(const InterfaceInfo &Info, std::string_view MethodName,
                                                std::string_view InternalParamName,
                                                std::string_view ExternalParamName, std::string_view Namespace,
                                                uint32_t XMLOptions) {
  InterfaceEntry &e = registered(Info, "RegisterParamInfo");
  const std::size_t index = MethodIndex(Info, MethodName);
  std::optional<MethodEntry> &slot = e.methods[index];
  const bool isParam = Info.methods[index].findParam(InternalParamName) != nullptr;
  const bool isResult = slot && !slot->returnName.empty() && slot->returnName == InternalParamName;
  if (!isParam && !isResult)
    throw ERegistryError("Operation " + std::string(Info.name) + "." + std::string(MethodName) +
                         " has no parameter or result named " + std::string(InternalParamName));
  if (slot && slot->findParam(InternalParamName))
    throw ERegistryError("Parameter " + std::string(MethodName) + "." + std::string(InternalParamName) +
                         " has its information already");
  const ExtraInfo extra = ParseExtraInfo(Namespace, {"Namespace", "ArrayItemName"});
  if (!slot) {
    // Parameter information without method information: the method keeps the run time's defaults.
    slot.emplace();
    slot->internalName = MethodName;
  }
  ParamEntry p;
  p.internalName = InternalParamName;
  p.externalName = ExternalParamName;
  p.namespaceText = Namespace;
  p.ns = ExtraValue(extra, "Namespace");
  p.arrayItemName = ExtraValue(extra, "ArrayItemName");
  p.flags = XMLOptions;
  slot->params.push_back(std::move(p));
  log_.add(RegistrationOp::RegisterParamInfo, Info.name,
           {Quoted(MethodName), Quoted(InternalParamName), Quoted(ExternalParamName), Quoted(Namespace),
            std::to_string(XMLOptions)});
}

const InterfaceEntry *TInvokableClassRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const InterfaceEntry *TInvokableClassRegistry::find(const InterfaceInfo &info) const {
  auto it = byInfo_.find(&info);
  return it == byInfo_.end() ? nullptr : it->second;
}

std::string TInvokableClassRegistry::soapAction(std::string_view interfaceName, std::string_view method) const {
  const InterfaceEntry &e = known(interfaceName);
  MethodIndex(*e.info, method);
  return e.soapAction(method);
}

InvokeStyle TInvokableClassRegistry::style(std::string_view interfaceName) const { return known(interfaceName).style; }

const MethodEntry *TInvokableClassRegistry::methodInfo(std::string_view interfaceName, std::string_view method) const {
  const InterfaceEntry &e = known(interfaceName);
  const std::optional<MethodEntry> &slot = e.methods[MethodIndex(*e.info, method)];
  return slot ? &*slot : nullptr;
}

const ParamEntry *TInvokableClassRegistry::paramInfo(std::string_view interfaceName, std::string_view method,
                                                     std::string_view param) const {
  const MethodEntry *m = methodInfo(interfaceName, method);
  return m ? m->findParam(param) : nullptr;
}

} // namespace soap
