// The registration check of a binding's catalogued types.
#include "services/freight/BindingCheck.h"

#include "services/freight/Conventions.h"

#include "platform/soap/Registries.h"

#include <map>
#include <stdexcept>

namespace freight {

namespace {
// Quotes values in problem lines so that an empty or space-padded value stays visible.
std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }
} // namespace

std::vector<std::string> CheckRegistrations(Binding b, std::span<const binding::Step> steps) {
  std::vector<std::string> problems;
  // A multimap, since one binding name may be registered several times under different namespaces
  // or XML names, and every candidate must be inspected.
  std::multimap<std::string_view, std::size_t> byName; // type registrations by the binding's name
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (steps[i].op == soap::RegistrationOp::RegisterXSClass || steps[i].op == soap::RegistrationOp::RegisterXSInfo)
      byName.emplace(steps[i].b, i);

  // The one registration of name under t's namespace and XML name, or npos.
  auto registration = [&](const Type &t, std::string_view name, soap::RegistrationOp op) -> std::size_t {
    // A step counts for t only when both its namespace a and its effective XML name match. The
    // effective name is the ExtName c, or else the name b. For example, name NotaFiscal4 with
    // ExtName NotaFiscal counts for a catalogue type whose XML name is NotaFiscal.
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
      // Without this ExtName the effective XML name would be the same, and the catalogue wants
      // ExtName only where the two differ.
      if (!s.c.empty() && s.c == s.b)
        problems.push_back(what + ": ExtName given although it equals the name");
    }
    // Missing and duplicate registrations each give one line. Only a single exact match yields an
    // index, so callers skip the order checks in the other cases.
    if (count == 0)
      problems.push_back(what + ": not registered under " + Quoted(t.uri) + " " + Quoted(t.xmlName));
    else if (count > 1)
      problems.push_back(what + ": registered " + std::to_string(count) + " times");
    return count == 1 ? found : std::string_view::npos;
  };

  // Only types the binding declares are looked up, so steps of types the catalogue does not know
  // pass without comment.
  for (const Type &t : Types()) {
    if (!t.usedBy(b))
      continue;
    const Names &names = t.in(b);
    // Arrays and enumerations need one RegisterXSInfo step under the type name; no element name
    // applies to them.
    if (t.kind != Kind::Contract) {
      registration(t, names.type, soap::RegistrationOp::RegisterXSInfo);
      continue;
    }
    // A contract needs two RegisterXSClass steps, the type class under names.type and the element
    // class under names.element, both with the same namespace and XML name.
    const std::size_t type = registration(t, names.type, soap::RegistrationOp::RegisterXSClass);
    const std::size_t element = registration(t, names.element, soap::RegistrationOp::RegisterXSClass);
    // The order and item checks need both indexes; problems for a missing one are already
    // recorded.
    if (type == std::string_view::npos || element == std::string_view::npos)
      continue;
    const std::string what = std::string(t.key) + " as " + std::string(names.type);
    if (element < type)
      problems.push_back(what + ": element class registered before the type class");
    // Item names must directly follow the type class, one step per catalogue ItemName in order.
    // next advances only on a match, so a missing one is reported once and the next item is tried
    // against the same step. For example, with items A and B and only B registered, A fails and B
    // matches.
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
    // Another item-name step of the same class after all the expected ones is an item name the
    // catalogue does not list.
    if (next < steps.size() && steps[next].op == soap::RegistrationOp::RegisterExternalPropName &&
        steps[next].type == steps[type].type)
      problems.push_back(what + ": an item name of a member that holds no array");
  }
  return problems;
}

std::vector<std::string> CheckInterface(const soap::InterfaceInfo &info) {
  std::vector<std::string> problems;
  const std::string name(info.name);
  const soap::InterfaceEntry *e = soap::InvokableRegistry().find(info.name);
  // Without the entry nothing else can be checked, so a single line is returned.
  if (!e)
    return {name + ": not registered"};
  if (e->ns != FREIGHT_SERVICE_NAMESPACE || e->encoding != FREIGHT_ENCODING)
    problems.push_back(name + ": namespace " + Quoted(e->ns) + " and encoding " + Quoted(e->encoding));
  if (e->style != soap::InvokeStyle::Document)
    problems.push_back(name + ": not in document style");
  // Entries are matched to declared methods by index, so a count mismatch stops here rather than
  // compare misaligned operations.
  if (e->methods.size() != info.methods.size()) {
    problems.push_back(name + ": " + std::to_string(e->methods.size()) + " operations registered");
    return problems;
  }
  for (std::size_t i = 0; i < info.methods.size(); ++i) {
    const soap::MethodInfo &m = info.methods[i];
    const soap::MethodEntry &entry = *e->methods[i];
    const std::string what = name + "." + std::string(m.name);
    // The expected action is the service namespace, the interface name, a slash and the operation
    // name.
    if (e->soapAction(m.name) != FREIGHT_SERVICE_NAMESPACE + name + "/" + std::string(m.name))
      problems.push_back(what + ": SOAP action " + Quoted(e->soapAction(m.name)));
    // Each method must be registered under its own name, with the conventional return text and
    // with flags Optional plus Nillable.
    if (entry.internalName != m.name || entry.returnText != ReturnNameText(m.name) ||
        entry.flags != soap::Presence::Optional + soap::Presence::Nillable)
      problems.push_back(what + ": method registered as " + Quoted(entry.returnText) + " " +
                         std::to_string(entry.flags));
    std::vector<std::pair<std::string, ParamRegistration>> expected;
    for (const soap::ParamInfo &p : m.params) {
      // ExpectedParamInfo yields nothing for a parameter that is not registered and throws
      // logic_error in cases it rejects. That error becomes a problem line, and the check goes on
      // with the next parameter.
      try {
        if (auto want = ExpectedParamInfo(*p.type, m.name, p.name, soap::RemotableTypeRegistry()))
          expected.emplace_back(std::string(p.name), std::move(*want));
      } catch (const std::logic_error &error) {
        problems.push_back(what + "." + std::string(p.name) + ": " + error.what());
      }
    }
    // The result always comes last, with the result namespace text and Nillable flags.
    expected.emplace_back(ResultName(m.name), ParamRegistration{ResultNamespaceText(), soap::Presence::Nillable});
    // With a different count the positions no longer line up, so the entry-by-entry comparison of
    // this operation is skipped.
    if (entry.params.size() != expected.size()) {
      problems.push_back(what + ": " + std::to_string(entry.params.size()) + " parameter registrations, expected " +
                         std::to_string(expected.size()));
      continue;
    }
    for (std::size_t k = 0; k < expected.size(); ++k) {
      const soap::ParamEntry &got = entry.params[k];
      // Reports a mismatch with its 1-based position, e.g. registration 2 for the second entry.
      if (got.internalName != expected[k].first || got.namespaceText != expected[k].second.text ||
          got.flags != expected[k].second.flags)
        problems.push_back(what + ": registration " + std::to_string(k + 1) + " is " + got.internalName + " " +
                           Quoted(got.namespaceText) + " " + std::to_string(got.flags) + ", expected " +
                           expected[k].first + " " + Quoted(expected[k].second.text) + " " +
                           std::to_string(expected[k].second.flags));
    }
  }
  return problems;
}

} // namespace freight
