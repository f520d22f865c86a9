// A drop-down list over the rows of a query: it shows one column and stands for the key column of the
// row picked. The list follows the query: it is filled when the query opens and emptied when it closes.
#pragma once

#include "platform/bde/DataSetListener.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/ComboBox.h"

#include <string>
#include <vector>

namespace bde {
class TQuery;
}

namespace grid {

class TDBLookupComboBox : public vcl::TComboBox, private bde::DataSetListener {
public:
  explicit TDBLookupComboBox(QWidget *parent, std::string_view name = {});
  ~TDBLookupComboBox() override;

  // The query whose rows the list offers (borrowed; it may be open already).
  void setListSource(bde::TQuery *query);
  std::string KeyField() const { return keyField_; }
  void setKeyField(std::string field) { keyField_ = std::move(field); }
  std::string ListField() const { return listField_; }
  void setListField(std::string field) { listField_ = std::move(field); }

  // The key of the row shown, or Null when none is.
  rtl::Variant KeyValue() const;
  // Shows the row with that key (numbers compare by value); no such row shows nothing.
  void setKeyValue(const rtl::Variant &key);

private:
  void onDataEvent(bde::DataEvent event, bde::TQuery *dataSet) override;
  void reload();

  bde::TQuery *query_ = nullptr;
  std::string keyField_, listField_;
  std::vector<rtl::Variant> keys_;
  rtl::Variant wanted_ = rtl::Variant::Null();
};

} // namespace grid
