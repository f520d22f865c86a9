// The registration check of a binding's catalogued types.
#include "services/freight/BindingCheck.h"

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

} // namespace freight
