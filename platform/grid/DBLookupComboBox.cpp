// The lookup list: rows of the list query read into items, the key kept beside each.
#include "platform/grid/DBLookupComboBox.h"

#include "platform/bde/TQuery.h"

namespace grid {

namespace {

bool sameKey(const rtl::Variant &a, const rtl::Variant &b) {
  if (a.isNullOrEmpty() || b.isNullOrEmpty())
    return false;
  if (a.isNumeric() && b.isNumeric())
    return a.toDouble() == b.toDouble();
  return a.toString() == b.toString();
}

} // namespace

TDBLookupComboBox::TDBLookupComboBox(QWidget *parent, std::string_view name) : vcl::TComboBox(parent, name) {
  setStyle(vcl::csDropDownList);
  // A pick by the user moves the key; code sets it through setKeyValue.
  connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    wanted_ = index >= 0 && index < static_cast<int>(keys_.size()) ? keys_[index] : rtl::Variant::Null();
  });
}

TDBLookupComboBox::~TDBLookupComboBox() {
  if (query_)
    query_->RemoveListener(this);
}

void TDBLookupComboBox::setListSource(bde::TQuery *query) {
  if (query_)
    query_->RemoveListener(this);
  query_ = query;
  if (query_)
    query_->AddListener(this);
  reload();
}

rtl::Variant TDBLookupComboBox::KeyValue() const {
  const int index = ItemIndex();
  return index >= 0 && index < static_cast<int>(keys_.size()) ? keys_[index] : rtl::Variant::Null();
}

void TDBLookupComboBox::setKeyValue(const rtl::Variant &key) {
  wanted_ = key;
  int found = -1;
  for (size_t k = 0; k < keys_.size() && found < 0; ++k)
    if (sameKey(keys_[k], key))
      found = static_cast<int>(k);
  setItemIndex(found);
}

void TDBLookupComboBox::onDataEvent(bde::DataEvent event, bde::TQuery *) {
  if (event == bde::DataEvent::Destroyed) {
    query_ = nullptr;
    keys_.clear();
    clearItems();
    return;
  }
  if (event == bde::DataEvent::Opened || event == bde::DataEvent::Closed)
    reload();
}

void TDBLookupComboBox::reload() {
  keys_.clear();
  std::vector<std::string> items;
  if (query_ && query_->Active()) {
    // Reading the rows moves the query's current row; the list's owner sees it at the first row.
    for (query_->First(); !query_->Eof(); query_->Next()) {
      keys_.push_back(query_->FieldByName(keyField_).Value());
      items.push_back(query_->FieldByName(listField_).AsString());
    }
    query_->First();
  }
  setItems(items);
  setKeyValue(wanted_);
}

} // namespace grid
