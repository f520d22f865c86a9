// A statement on a named database: its lines, parameters, execution, and the buffered rows of its result.
#pragma once

#include "platform/bde/DataSetListener.h"
#include "platform/bde/TField.h"
#include "platform/bde/TParams.h"
#include "platform/bde/TStringList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bde {

class TDatabase;

// The query reaches its connection through DatabaseName at every Open and ExecSQL; it keeps no
// reference to the database while closed. Open reads the whole result into the client.
class TQuery {
public:
  TQuery();
  explicit TQuery(std::string databaseName);
  ~TQuery();
  TQuery(const TQuery &) = delete;
  TQuery &operator=(const TQuery &) = delete;

  const std::string &Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string &DatabaseName() const { return databaseName_; }
  // Refused while the query is open.
  void SetDatabaseName(std::string name);

  // Changing the lines closes the query and rebuilds Params, keeping the values of surviving names.
  TStringList &SQL() { return sql_; }
  const TStringList &SQL() const { return sql_; }
  TParams &Params() { return params_; }
  const TParams &Params() const { return params_; }
  int ParamCount() const { return params_.Count(); }
  TParam &ParamByName(std::string_view name) { return params_.ParamByName(name); }

  // With cached updates, field values of the rows may be changed; changes stay in the client.
  bool CachedUpdates() const { return cachedUpdates_; }
  void SetCachedUpdates(bool on) { cachedUpdates_ = on; }

  bool Active() const { return active_; }
  void SetActive(bool on) { on ? Open() : Close(); }
  // Runs a statement that returns rows; nothing happens when already open.
  void Open();
  void Close();
  // Runs a statement that returns no rows; refused while open.
  void ExecSQL();
  int64_t RowsAffected() const { return rowsAffected_; }

  int RecordCount() const;
  bool IsEmpty() const { return !active_ || rows_.empty(); }
  void First();
  void Next();
  void Prior();
  void Last();
  bool Eof() const { return !active_ || eof_; }
  bool Bof() const { return !active_ || bof_; }
  int RecNo() const; // 1-based; 0 on an empty or closed query
  void SetRecNo(int recNo);

  // Fields exist while the query is open; Close frees them.
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  TField &Fields(int i) const;
  // Case-insensitive; throws EDatabaseError "Field 'X' not found".
  TField &FieldByName(std::string_view name) const;
  TField *FindField(std::string_view name) const;

  // The database the query runs on while it is open, else null.
  TDatabase *Database() const { return database_; }

  std::function<void(TQuery *)> AfterOpen;

  void AddListener(DataSetListener *l);
  void RemoveListener(DataSetListener *l);

private:
  friend class TField;
  friend class TDatabase;
  TDatabase &connectedDatabase();
  void checkActive() const;
  void checkInactive() const;
  void notify(DataEvent e);
  void sqlChanged();
  const rtl::Variant &cell(int field) const;
  void setCell(int field, rtl::Variant v);

  std::string name_;
  std::string databaseName_;
  TStringList sql_;
  TParams params_;
  bool cachedUpdates_ = false;
  bool active_ = false;
  int64_t rowsAffected_ = 0;
  TDatabase *database_ = nullptr;
  std::vector<std::unique_ptr<TField>> fields_;
  std::vector<std::vector<rtl::Variant>> rows_;
  int cur_ = -1;
  bool eof_ = true, bof_ = true;
  std::vector<DataSetListener *> listeners_;
};

} // namespace bde
