// The registration check of a binding's catalogued types.
#include "services/freight/BindingCheck.h"

#include "services/freight/Conventions.h"

#include <map>

namespace freight {

namespace {
std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }
} // namespace

std::vector<std::string> CheckRegistrations(Binding b, std::span<const binding::Step> steps) {
  std::vector<std::string> problems;
  std::multimap<std::string_view, std::size_t> byName; // type registrations by the binding's name
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (steps[i].op == soap::RegistrationOp::RegisterXSClass || steps[i].op == soap::RegistrationOp::RegisterXSInfo)
      byName.emplace(steps[i].b, i);

  // The one registration of name under t's namespace and XML name, or npos.
  auto registration = [&](const Type &t, std::string_view name, soap::RegistrationOp op) -> std::size_t {
    const std::string what = std::string(t.key) + " as " + std::string(name);
    std::size_t found = std::string_view::npos;
    int count = 0;
    auto [from, to] = byName.equal_range(name);
    for (auto it = from; it != to; ++it) {
      const binding::Step &s = steps[it->second];
      if (s.a != t.uri || (s.c.empty() ? s.b : s.c) != t.xmlName)
        continue;
      ++count;
      found = it->second;
      if (s.op != op)
        problems.push_back(what + ": registered by the wrong operation");
      if (!s.c.empty() && s.c == s.b)
        problems.push_back(what + ": ExtName given although it equals the name");
    }
    if (count == 0)
      problems.push_back(what + ": not registered under " + Quoted(t.uri) + " " + Quoted(t.xmlName));
    else if (count > 1)
      problems.push_back(what + ": registered " + std::to_string(count) + " times");
    return count == 1 ? found : std::string_view::npos;
  };

  for (const Type &t : Types()) {
    if (!t.usedBy(b))
      continue;
    const Names &names = t.in(b);
    if (t.kind != Kind::Contract) {
      registration(t, names.type, soap::RegistrationOp::RegisterXSInfo);
      continue;
    }
    const std::size_t type = registration(t, names.type, soap::RegistrationOp::RegisterXSClass);
    const std::size_t element = registration(t, names.element, soap::RegistrationOp::RegisterXSClass);
    if (type == std::string_view::npos || element == std::string_view::npos)
      continue;
    const std::string what = std::string(t.key) + " as " + std::string(names.type);
    if (element < type)
      problems.push_back(what + ": element class registered before the type class");
    std::size_t next = type + 1;
    for (const ItemName &in : t.itemNames) {
      const std::string text = "[ArrayItemName=\"" + std::string(in.item) + "\"]";
      if (next < steps.size() && steps[next].op == soap::RegistrationOp::RegisterExternalPropName &&
          steps[next].type == steps[type].type && steps[next].a == in.member && steps[next].b == text)
        ++next;
      else
        problems.push_back(what + ": expected item name " + text + " of " + std::string(in.member) +
                           " directly after the class");
    }
    if (next < steps.size() && steps[next].op == soap::RegistrationOp::RegisterExternalPropName &&
        steps[next].type == steps[type].type)
      problems.push_back(what + ": an item name of a member that holds no array");
  }
  return problems;
}

std::vector<std::string> CheckInterfaceRegistrations(const soap::InterfaceEntry &entry,
                                                     const soap::TRemotableTypeRegistry &types) {
  std::vector<std::string> problems;
  const soap::InterfaceInfo &info = *entry.info;
  const std::string name(info.name);
  if (entry.ns != FREIGHT_SERVICE_NAMESPACE)
    problems.push_back(name + ": namespace " + Quoted(entry.ns));
  if (entry.encoding != FREIGHT_ENCODING)
    problems.push_back(name + ": encoding " + Quoted(entry.encoding));
  if (entry.defaultSOAPAction != DefaultSOAPAction(info.name))
    problems.push_back(name + ": SOAP action " + Quoted(entry.defaultSOAPAction.value_or("(none)")));
  if (entry.style != soap::InvokeStyle::Document)
    problems.push_back(name + ": not document style");
  for (std::size_t i = 0; i < info.methods.size(); ++i) {
    const soap::MethodInfo &m = info.methods[i];
    const std::string op = name + "." + std::string(m.name);
    if (i >= entry.methods.size() || !entry.methods[i] || !entry.methods[i]->hasMethodInfo) {
      problems.push_back(op + ": no method registration");
      continue;
    }
    const soap::MethodEntry &got = *entry.methods[i];
    if (got.returnText != ReturnNameText(m.name) || got.flags != SOAP_PRESENCE_optional_nillable)
      problems.push_back(op + ": method registered as " + Quoted(got.returnText) + " " + std::to_string(got.flags));
    std::size_t next = 0;
    for (const soap::ParamInfo &p : m.params) {
      const auto want = ExpectedParamInfo(*p.type, m.name, p.name, types);
      if (!want) {
        if (got.findParam(p.name))
          problems.push_back(op + ": " + std::string(p.name) + " registered, the rule gives it none");
        continue;
      }
      if (next >= got.params.size() || got.params[next].internalName != p.name) {
        problems.push_back(op + ": expected " + std::string(p.name) + " as registration " + std::to_string(next + 1));
        continue;
      }
      const soap::ParamEntry &param = got.params[next++];
      if (param.namespaceText != want->text || param.flags != want->flags)
        problems.push_back(op + ": " + std::string(p.name) + " registered as " + Quoted(param.namespaceText) + " " +
                           std::to_string(param.flags) + ", expected " + Quoted(want->text) + " " +
                           std::to_string(want->flags));
    }
    if (got.params.size() != next + 1 || got.params.back().internalName != ResultName(m.name) ||
        got.params.back().namespaceText != ResultNamespaceText() || got.params.back().flags != SOAP_PRESENCE_nillable)
      problems.push_back(op + ": expected the result " + ResultName(m.name) + " as registration " +
                         std::to_string(next + 1) + ", the last");
  }
  return problems;
}

} // namespace freight
