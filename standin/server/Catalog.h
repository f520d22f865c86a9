// What the dialect adapter knows of the server's objects: schemas, tables and views with their
// columns, and the packaged or schema-level functions and procedures.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace standin::server {

enum class ColumnType { Number, Text, Date, Blob, Other };

// The column type that a declared type such as NUMBER(10,2), VARCHAR2(40) or DATE stands for.
ColumnType columnTypeOf(std::string_view declaredType);

struct ColumnInfo {
  std::string name;
  ColumnType type = ColumnType::Other;
  // Declared sizes, 0 where none is declared: NUMBER(precision, scale), VARCHAR2(length) in characters.
  int precision = 0, scale = 0, length = 0;
};

// A column as declared: "NUMBER(10,2)", "NUMBER(5)", "VARCHAR2(40)", "VARCHAR2(40 CHAR)", "DATE".
ColumnInfo columnInfoOf(std::string name, std::string_view declaredType);

struct ObjectInfo {
  std::string name; // as stored: "ORBEX_FIS.EMPRESA", or "DUAL" for an object outside the schemas
  bool isView = false;
  std::vector<ColumnInfo> columns;
  const ColumnInfo *column(std::string_view upperName) const;
};

enum class RoutineKind { Function, Procedure };

struct RoutineInfo {
  std::string name; // "ORBEX.PKG_ORBEX.GET_EMPRESA"
  RoutineKind kind = RoutineKind::Function;
  int minArgs = 0, maxArgs = 0;
  std::string sqlName; // the name of the SQLite function behind it
  ColumnType returns = ColumnType::Other; // a function's result
};

class Catalog {
public:
  void addSchema(std::string_view name);
  bool isSchema(std::string_view upperName) const { return schemas_.contains(std::string(upperName)); }

  void setObjects(std::vector<ObjectInfo> objects);
  const ObjectInfo *object(std::string_view name) const;
  // A name without its schema: an object stored under that plain name, else the only schema object so named.
  const ObjectInfo *unqualified(std::string_view upperName) const;
  // Whether an object is stored under name but for the case of ASCII letters, as SQLite would find it.
  bool hasFoldingCase(std::string_view name) const;

  void addRoutine(RoutineInfo info);
  const RoutineInfo *routine(std::string_view upperName) const;

private:
  std::unordered_set<std::string> schemas_;
  std::unordered_map<std::string, ObjectInfo> objects_;
  std::unordered_map<std::string, std::string> plainNames_; // "EMPRESA" -> "ORBEX_FIS.EMPRESA", "" when ambiguous
  std::unordered_map<std::string, RoutineInfo> routines_;
};

} // namespace standin::server
