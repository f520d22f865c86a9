// The remotable type registry: the XML namespace and name of every registered class, array,
// enumeration and alias, the item names of array members, and the lookups a serializer needs.
#pragma once

#include "platform/soap/RegistrationLog.h"
#include "platform/soap/TypeInfo.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace soap {

enum TObjMultiOptions : uint8_t { ocDefault };

struct XmlName {
  std::string ns;
  std::string name;
  bool operator==(const XmlName &) const = default;
};

struct TypeEntry {
  const TypeInfo *type = nullptr;
  std::string uri;
  std::string name;    // as registered (the type's own name)
  std::string extName; // the XML name where it differs from name
  bool isScalar = false;
  bool builtIn = false; // registered by the run time itself when the registry was created

  std::string_view xmlName() const { return extName.empty() ? std::string_view(name) : std::string_view(extName); }
};

struct PropNameEntry {
  const ClassInfo *cls = nullptr;
  std::string member;
  std::string externalName;  // as registered: [ArrayItemName="X"]
  std::string arrayItemName; // X
};

class TRemotableTypeRegistry {
public:
  // Registers the built-in XML Schema types.
  explicit TRemotableTypeRegistry(TRegistrationLog &log);
  TRemotableTypeRegistry(const TRemotableTypeRegistry &) = delete;
  TRemotableTypeRegistry &operator=(const TRemotableTypeRegistry &) = delete;

  // The registration operations. Each is logged; each throws ERegistryError when it cannot be recorded:
  // a type registered twice, a class through RegisterXSInfo, an unknown member, a malformed text.
  // An empty Name stands for the type's own name.
  void RegisterXSClass(const ClassInfo &AClass, std::string_view URI = {}, std::string_view Name = {},
                       std::string_view ExtName = {}, bool IsScalar = false, TObjMultiOptions MultiRefOpt = ocDefault);
  void RegisterXSInfo(const TypeInfo &Info, std::string_view URI = {}, std::string_view Name = {},
                      std::string_view ExtName = {});
  void RegisterExternalPropName(const ClassInfo &Info, std::string_view InternalName, std::string_view ExternalName);

  // Every entry in registration order, the built-ins first.
  const std::vector<std::unique_ptr<TypeEntry>> &entries() const { return entries_; }
  std::size_t classCount(bool withBuiltIns = false) const;
  std::size_t typeInfoCount(bool withBuiltIns = false) const; // arrays, enumerations, aliases, scalars
  std::size_t externalPropNameCount() const { return propNames_.size(); }
  const std::vector<std::unique_ptr<PropNameEntry>> &externalPropNames() const { return propNames_; }

  const TypeEntry *find(const TypeInfo &type) const;
  std::optional<XmlName> xmlType(const TypeInfo &type) const;
  // Everything registered under one namespace and XML name, in registration order.
  std::vector<const TypeEntry *> entriesFor(std::string_view uri, std::string_view xmlName) const;
  std::vector<const ClassInfo *> classesFor(std::string_view uri, std::string_view xmlName) const;
  // The registered text and item name of an array member, looked up in the class and then its ancestors.
  const PropNameEntry *externalPropName(const ClassInfo &cls, std::string_view member) const;
  std::optional<std::string> arrayItemName(const ClassInfo &cls, std::string_view member) const;

private:
  void add(const TypeInfo &type, std::string_view uri, std::string_view name, std::string_view extName, bool isScalar,
           bool builtIn);

  TRegistrationLog &log_;
  std::vector<std::unique_ptr<TypeEntry>> entries_;
  std::unordered_map<const TypeInfo *, const TypeEntry *> byType_;
  std::unordered_map<std::string, std::vector<const TypeEntry *>> byXmlName_; // "uri name"
  std::vector<std::unique_ptr<PropNameEntry>> propNames_;
  std::unordered_map<const ClassInfo *, std::vector<const PropNameEntry *>> byClass_;
};

} // namespace soap
