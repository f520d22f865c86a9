// Query execution on the database found by name, the client copy of the result, and navigation.
#include "platform/bde/TQuery.h"

#include "platform/bde/Errors.h"
#include "platform/bde/SqlScan.h"
#include "platform/bde/Statement.h"
#include "platform/bde/TDatabase.h"

#include <algorithm>

namespace bde {

namespace {
// The field type of a described column. Every number is a floating-point field, as the engine's
// Oracle driver gives them; an undescribed column is a text field.
TFieldType fieldTypeOf(int declared) {
  switch (declared) {
  case CURVA_INTEGER:
  case CURVA_FLOAT:
    return TFieldType::ftFloat;
  case CURVA_DATETIME:
    return TFieldType::ftDateTime;
  case CURVA_BLOB:
    return TFieldType::ftBlob;
  default:
    return TFieldType::ftString;
  }
}
} // namespace

TQuery::TQuery() {
  // Every change to the SQL lines closes the query and rebuilds the parameters; the hook captures
  // this, and TStringList cannot be copied, so the hook cannot leave the query.
  sql_.OnChange = [this] { sqlChanged(); };
}

TQuery::TQuery(std::string databaseName) : TQuery() { databaseName_ = std::move(databaseName); }

TQuery::~TQuery() {
  // Close unregisters from the database before listeners hear Destroyed.
  Close();
  notify(DataEvent::Destroyed);
}

void TQuery::SetDatabaseName(std::string name) {
  checkInactive();
  databaseName_ = std::move(name);
}

void TQuery::sqlChanged() {
  // Close returns at once on a closed query; ParseSQL runs after it, so an open result never stays
  // under changed lines.
  Close();
  params_.ParseSQL(sql_.Text());
}

void TQuery::checkActive() const {
  if (!active_) throw EDatabaseError("Cannot perform this operation on a closed dataset");
}

void TQuery::checkInactive() const {
  if (active_) throw EDatabaseError("Cannot perform this operation on an open dataset");
}

TDatabase &TQuery::connectedDatabase() {
  // The database is looked up again on every call, and a closed one is opened here on its own
  // connection; a failure there propagates.
  TDatabase *db = FindDatabase(databaseName_);
  if (!db) throw EDatabaseError("Database '" + databaseName_ + "' not found");
  if (!db->Connected()) db->Open();
  return *db;
}

void TQuery::Open() {
  if (active_) return;
  std::string text = sql_.Text();
  if (sql_.Count() == 0) throw EDatabaseError("No SQL statement available");
  TDatabase &db = connectedDatabase();

  // Handle() is non-null here because connectedDatabase() returned a connected database, and
  // Connected() tests that handle.
  Statement st(*db.Handle(), text, &db.secrets());
  // An unbound parameter throws here, before the statement executes.
  params_.bindTo(st);
  st.execute();
  int n = st.columnCount();
  // A statement without result columns is refused; such statements go through ExecSQL.
  if (n <= 0) throw EDatabaseError("The statement returned no result set");

  std::vector<std::string> names;
  std::vector<TFieldType> types;
  for (int i = 0; i < n; ++i) {
    types.push_back(fieldTypeOf(st.declaredType(i)));
    std::string name = st.columnName(i);
    // A repeated column name gets a suffix so that every field can be found by name.
    std::string unique = name;
    // Example: columns ID, NAME and id give ID, NAME and id_1; a fourth "ID" tries ID_1, which is
    // taken (case-insensitive), and then takes ID_2.
    for (int k = 1; std::any_of(names.begin(), names.end(), [&](const std::string &x) { return SameName(x, unique); });
         ++k)
      unique = name + "_" + std::to_string(k);
    names.push_back(unique);
  }
  std::vector<std::vector<rtl::Variant>> rows;
  // Every row is fetched before any member is assigned, so an exception during the fetch leaves
  // the query inactive.
  while (st.fetch()) {
    std::vector<rtl::Variant> row;
    row.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) row.push_back(st.columnValue(i));
    rows.push_back(std::move(row));
  }
  rowsAffected_ = 0;

  fields_.clear();
  for (int i = 0; i < n; ++i)
    fields_.push_back(std::make_unique<TField>(*this, i, names[static_cast<size_t>(i)], types[static_cast<size_t>(i)]));
  rows_ = std::move(rows);
  // A cur_ of -1 marks no current row; RecNo then gives 0 and cell() gives Null.
  cur_ = rows_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = rows_.empty();
  active_ = true;
  database_ = &db;
  // Registering lets the database's Close close this query.
  db.registerDataSet(this);
  notify(DataEvent::Opened);
  // AfterOpen runs once the query is fully active; if it throws, the query stays open.
  if (AfterOpen) AfterOpen(this);
}

void TQuery::Close() {
  if (!active_) return;
  // active_ is cleared first, so a nested Close from the database or a listener returns at once.
  active_ = false;
  if (database_) database_->unregisterDataSet(this);
  database_ = nullptr;
  rows_.clear();
  cur_ = -1;
  bof_ = eof_ = true;
  notify(DataEvent::Closed);
  // Fields are destroyed only after listeners hear Closed; TField references taken while the query
  // was open must not be used after Close.
  fields_.clear();
}

void TQuery::ExecSQL() {
  checkInactive();
  if (sql_.Count() == 0) throw EDatabaseError("No SQL statement available");
  std::string text = sql_.Text();
  TDatabase &db = connectedDatabase();
  Statement st(*db.Handle(), text, &db.secrets());
  params_.bindTo(st);
  st.execute();
  // Open sets this count back to 0.
  rowsAffected_ = st.rowsAffected();
}

int TQuery::RecordCount() const {
  checkActive();
  return static_cast<int>(rows_.size());
}

void TQuery::First() {
  checkActive();
  cur_ = rows_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = rows_.empty();
  notify(DataEvent::Scrolled);
}

void TQuery::Last() {
  checkActive();
  // On an empty result, cur_ becomes -1 and both Bof and Eof are true.
  cur_ = static_cast<int>(rows_.size()) - 1;
  eof_ = true;
  bof_ = rows_.empty();
  notify(DataEvent::Scrolled);
}

void TQuery::Next() {
  checkActive();
  // At the last row only Eof is set and no Scrolled event is sent; with 3 rows at cur_ 2, Next
  // leaves RecNo at 3.
  if (cur_ + 1 < static_cast<int>(rows_.size())) {
    ++cur_;
    bof_ = eof_ = false;
    notify(DataEvent::Scrolled);
  } else {
    eof_ = true;
  }
}

void TQuery::Prior() {
  checkActive();
  // At the first row only Bof is set and no Scrolled event is sent; cur_ stays where it was.
  if (cur_ > 0) {
    --cur_;
    bof_ = eof_ = false;
    notify(DataEvent::Scrolled);
  } else {
    bof_ = true;
  }
}

int TQuery::RecNo() const { return active_ ? cur_ + 1 : 0; }

void TQuery::SetRecNo(int recNo) {
  checkActive();
  if (recNo < 1 || recNo > static_cast<int>(rows_.size()))
    throw EDatabaseError("Record number " + std::to_string(recNo) + " out of range");
  cur_ = recNo - 1;
  // Both flags are cleared even at the first or last row, unlike First and Last.
  bof_ = eof_ = false;
  notify(DataEvent::Scrolled);
}

TField &TQuery::Fields(int i) const {
  if (i < 0 || i >= FieldCount()) throw EDatabaseError("Field index out of range (" + std::to_string(i) + ")");
  return *fields_[static_cast<size_t>(i)];
}

TField *TQuery::FindField(std::string_view name) const {
  for (const auto &f : fields_)
    if (SameName(f->FieldName(), name)) return f.get();
  return nullptr;
}

TField &TQuery::FieldByName(std::string_view name) const {
  if (TField *f = FindField(name)) return *f;
  throw EDatabaseError("Field '" + std::string(name) + "' not found");
}

const rtl::Variant &TQuery::cell(int field) const {
  static const rtl::Variant null = rtl::Variant::Null();
  checkActive();
  // The static Null lets fields of an empty result read as Null instead of throwing.
  if (cur_ < 0) return null;
  return rows_[static_cast<size_t>(cur_)][static_cast<size_t>(field)];
}

void TQuery::setCell(int field, rtl::Variant v) {
  checkActive();
  if (!cachedUpdates_) throw EDatabaseError("Cannot modify a read-only dataset");
  if (cur_ < 0) throw EDatabaseError("Cannot modify an empty dataset");
  rows_[static_cast<size_t>(cur_)][static_cast<size_t>(field)] = std::move(v);
  notify(DataEvent::RecordChanged);
}

void TQuery::AddListener(DataSetListener *l) {
  // Null pointers and duplicates are ignored, so each listener hears an event once.
  if (l && std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void TQuery::RemoveListener(DataSetListener *l) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

void TQuery::notify(DataEvent e) {
  // A listener may remove itself (or another) while hearing the event.
  auto copy = listeners_;
  for (auto *l : copy)
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->onDataEvent(e, this);
}

} // namespace bde
