// The remotable type registry.
#include "platform/soap/RemotableTypeRegistry.h"

#include "platform/soap/Errors.h"
#include "platform/soap/ExtraInfo.h"
#include "platform/soap/XSBuiltins.h"

namespace soap {

namespace {
// Used only for log text: it wraps the text in double quotes without escaping, so urn:x becomes
// "urn:x".
std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Namespaces hold no spaces: a space joins the two parts of an XML name unambiguously.
std::string Key(std::string_view uri, std::string_view name) {
  // For uri urn:x and name T the key is "urn:x T"; an empty uri gives " T".
  std::string k;
  k.reserve(uri.size() + 1 + name.size());
  k.append(uri).append(1, ' ').append(name);
  return k;
}

// Searches the class and then each ancestor, so an inherited member counts.
bool DeclaresMember(const ClassInfo &cls, std::string_view member) {
  for (const ClassInfo *c = &cls; c; c = c->parent)
    for (const MemberInfo &m : c->members)
      if (m.name == member)
        return true;
  return false;
}
} // namespace

TRemotableTypeRegistry::TRemotableTypeRegistry(TRegistrationLog &log) : log_(log) {
  // Built-ins go through add alone, so they are flagged builtIn and scalar but never logged.
  // extName is set only when the XML name differs from the type's name.
  for (const BuiltInType &b : BuiltInTypes()) {
    // Both text kinds are xsd:string; a serializer finds the first for the name.
    add(*b.type, kXMLSchemaNamespace, b.type->name, b.xmlName == b.type->name ? "" : b.xmlName, true, true);
  }
}

void TRemotableTypeRegistry::add(const TypeInfo &type, std::string_view uri, std::string_view name,
                                 std::string_view extName, bool isScalar, bool builtIn) {
  // Uniqueness is per TypeInfo object; distinct types may share one XML name, which byXmlName_
  // keeps as a list.
  if (byType_.count(&type))
    throw ERegistryError("Type " + std::string(type.name) + " is registered already");
  auto e = std::make_unique<TypeEntry>();
  e->type = &type;
  e->uri = uri;
  e->name = name.empty() ? type.name : name;
  e->extName = extName;
  e->isScalar = isScalar;
  e->builtIn = builtIn;
  byType_[&type] = e.get();
  // Keyed by the XML name, which is the extName when set, so lookups by wire name find it.
  byXmlName_[Key(e->uri, e->xmlName())].push_back(e.get());
  entries_.push_back(std::move(e));
}

void TRemotableTypeRegistry::RegisterXSClass(const ClassInfo &AClass, std::string_view URI, std::string_view Name,
                                             std::string_view ExtName, bool IsScalar, TObjMultiOptions MultiRefOpt) {
  (void)MultiRefOpt; // the default is the only option the bindings use
  if (AClass.kind != TypeKind::Class)
    throw ERegistryError("RegisterXSClass: " + std::string(AClass.name) + " is not a class");
  // add runs before logging, so a rejected registration throws without leaving a log record.
  add(AClass, URI, Name, ExtName, IsScalar, false);
  log_.add(RegistrationOp::RegisterXSClass, AClass.name,
           {Quoted(URI), Quoted(Name), Quoted(ExtName), IsScalar ? "true" : "false", "ocDefault"});
}

void TRemotableTypeRegistry::RegisterXSInfo(const TypeInfo &Info, std::string_view URI, std::string_view Name,
                                            std::string_view ExtName) {
  // Classes must use RegisterXSClass, the only public path that can record isScalar as true.
  if (Info.kind == TypeKind::Class)
    throw ERegistryError("RegisterXSInfo: " + std::string(Info.name) + " is a class");
  add(Info, URI, Name, ExtName, false, false);
  log_.add(RegistrationOp::RegisterXSInfo, Info.name, {Quoted(URI), Quoted(Name), Quoted(ExtName)});
}

void TRemotableTypeRegistry::RegisterExternalPropName(const ClassInfo &Info, std::string_view InternalName,
                                                      std::string_view ExternalName) {
  if (!DeclaresMember(Info, InternalName))
    throw ERegistryError("Class " + std::string(Info.name) + " has no member " + std::string(InternalName));
  // operator[] creates this class's list on first use. The duplicate check below sees only this
  // list, not the ancestors' lists, so a subclass may register a member that an ancestor already
  // named.
  std::vector<const PropNameEntry *> &ofClass = byClass_[&Info];
  for (const PropNameEntry *p : ofClass)
    if (p->member == InternalName)
      throw ERegistryError("Member " + std::string(Info.name) + "." + std::string(InternalName) +
                         " has its external name already");
  // The text is parsed for its ArrayItemName key, which becomes the member's item name.
  const ExtraInfo extra = ParseExtraInfo(ExternalName, {"ArrayItemName"});
  auto e = std::make_unique<PropNameEntry>();
  e->cls = &Info;
  e->member = InternalName;
  e->externalName = ExternalName;
  e->arrayItemName = ExtraValue(extra, "ArrayItemName");
  // Recorded in two places: propNames_ keeps the entry alive, and byClass_ indexes it for lookups.
  ofClass.push_back(e.get());
  propNames_.push_back(std::move(e));
  log_.add(RegistrationOp::RegisterExternalPropName, Info.name, {Quoted(InternalName), Quoted(ExternalName)});
}

std::size_t TRemotableTypeRegistry::classCount(bool withBuiltIns) const {
  std::size_t n = 0;
  // The bool adds as 0 or 1; without withBuiltIns, the entries made by the constructor are
  // skipped.
  for (const auto &e : entries_)
    n += e->type->kind == TypeKind::Class && (withBuiltIns || !e->builtIn);
  return n;
}

std::size_t TRemotableTypeRegistry::typeInfoCount(bool withBuiltIns) const {
  std::size_t n = 0;
  // Every non-class kind counts here, so with built-ins this includes every built-in that is not a
  // class.
  for (const auto &e : entries_)
    n += e->type->kind != TypeKind::Class && (withBuiltIns || !e->builtIn);
  return n;
}

const TypeEntry *TRemotableTypeRegistry::find(const TypeInfo &type) const {
  auto it = byType_.find(&type);
  return it == byType_.end() ? nullptr : it->second;
}

std::optional<XmlName> TRemotableTypeRegistry::xmlType(const TypeInfo &type) const {
  const TypeEntry *e = find(type);
  if (!e)
    return std::nullopt;
  // The XML name is the extName when one is set, and the registered name otherwise.
  return XmlName{e->uri, std::string(e->xmlName())};
}

std::vector<const TypeEntry *> TRemotableTypeRegistry::entriesFor(std::string_view uri,
                                                                  std::string_view xmlName) const {
  auto it = byXmlName_.find(Key(uri, xmlName));
  // Returns a copy, which is empty for an unknown key.
  return it == byXmlName_.end() ? std::vector<const TypeEntry *>{} : it->second;
}

std::vector<const ClassInfo *> TRemotableTypeRegistry::classesFor(std::string_view uri,
                                                                  std::string_view xmlName) const {
  std::vector<const ClassInfo *> out;
  // Non-class entries under the same name are skipped.
  for (const TypeEntry *e : entriesFor(uri, xmlName))
    if (e->type->kind == TypeKind::Class)
      out.push_back(static_cast<const ClassInfo *>(e->type));
  return out;
}

const PropNameEntry *TRemotableTypeRegistry::externalPropName(const ClassInfo &cls, std::string_view member) const {
  // The nearest class wins: a name registered on the class hides one registered for the same
  // member on an ancestor.
  for (const ClassInfo *c = &cls; c; c = c->parent) {
    auto it = byClass_.find(c);
    if (it == byClass_.end())
      continue;
    for (const PropNameEntry *p : it->second)
      if (p->member == member)
        return p;
  }
  return nullptr;
}

std::optional<std::string> TRemotableTypeRegistry::arrayItemName(const ClassInfo &cls, std::string_view member) const {
  const PropNameEntry *e = externalPropName(cls, member);
  // Null both when no text was registered and when the text named no item.
  if (!e || e->arrayItemName.empty())
    return std::nullopt;
  return e->arrayItemName;
}

} // namespace soap
