// Name lookup for the dialect adapter.
#include "standin/server/Catalog.h"

#include "standin/server/Ascii.h"

#include <algorithm>

namespace standin::server {

ColumnType columnTypeOf(std::string_view declared) {
  std::string t = upperAscii(declared);
  auto has = [&](const char *s) { return t.find(s) != std::string::npos; };
  if (has("DATE") || has("TIMESTAMP"))
    return ColumnType::Date;
  if (has("CHAR") || has("CLOB") || has("TEXT"))
    return ColumnType::Text;
  if (has("BLOB") || has("RAW"))
    return ColumnType::Blob;
  if (has("NUMBER") || has("INT") || has("NUMERIC") || has("DECIMAL") || has("FLOAT") || has("REAL") || has("DOUB"))
    return ColumnType::Number;
  return ColumnType::Other;
}

ColumnInfo columnInfoOf(std::string name, std::string_view declared) {
  ColumnInfo c{std::move(name), columnTypeOf(declared)};
  const std::string t = upperAscii(declared);
  const size_t open = t.find('(');
  if (open == std::string::npos || (c.type != ColumnType::Number && c.type != ColumnType::Text))
    return c;
  if (c.type == ColumnType::Number && t.compare(0, 6, "NUMBER") != 0 && t.compare(0, 7, "DECIMAL") != 0 &&
      t.compare(0, 7, "NUMERIC") != 0)
    return c; // FLOAT(b) counts binary digits
  int sizes[2] = {0, 0};
  int count = 0;
  bool negative = false;
  for (size_t k = open + 1; k < t.size() && t[k] != ')' && count < 2; ++k) {
    const char ch = t[k];
    if (ch >= '0' && ch <= '9') {
      sizes[count] = sizes[count] * 10 + (ch - '0');
    } else if (ch == '-') {
      negative = true;
    } else if (ch == ',') {
      if (negative)
        sizes[count] = -sizes[count];
      ++count;
      negative = false;
    }
  }
  if (negative)
    sizes[count] = -sizes[count];
  if (c.type == ColumnType::Text) {
    c.length = sizes[0];
  } else if (sizes[0] > 0) {
    c.precision = sizes[0];
    c.scale = sizes[1];
  }
  return c;
}

const ColumnInfo *ObjectInfo::column(std::string_view upperName) const {
  for (const ColumnInfo &c : columns)
    if (c.name == upperName)
      return &c;
  return nullptr;
}

void Catalog::addSchema(std::string_view name) { schemas_.insert(std::string(name)); }

void Catalog::setObjects(std::vector<ObjectInfo> objects) {
  objects_.clear();
  plainNames_.clear();
  for (ObjectInfo &o : objects) {
    std::string name = o.name;
    size_t dot = name.find('.');
    if (dot != std::string::npos) {
      std::string plain = name.substr(dot + 1);
      auto [it, fresh] = plainNames_.emplace(plain, name);
      if (!fresh)
        it->second.clear();
    }
    objects_.emplace(std::move(name), std::move(o));
  }
}

const ObjectInfo *Catalog::object(std::string_view name) const {
  auto it = objects_.find(std::string(name));
  return it == objects_.end() ? nullptr : &it->second;
}

const ObjectInfo *Catalog::unqualified(std::string_view upperName) const {
  if (const ObjectInfo *o = object(upperName))
    return o;
  auto it = plainNames_.find(std::string(upperName));
  if (it == plainNames_.end() || it->second.empty())
    return nullptr;
  return object(it->second);
}

bool Catalog::hasFoldingCase(std::string_view name) const {
  return std::any_of(objects_.begin(), objects_.end(), [&](const auto &o) { return equalFoldingAscii(o.first, name); });
}

void Catalog::addRoutine(RoutineInfo info) {
  std::string key = info.name;
  routines_.insert_or_assign(std::move(key), std::move(info));
}

const RoutineInfo *Catalog::routine(std::string_view upperName) const {
  auto it = routines_.find(std::string(upperName));
  return it == routines_.end() ? nullptr : &it->second;
}

} // namespace standin::server
