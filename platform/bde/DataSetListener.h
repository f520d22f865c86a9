// What a grid or a report pipeline hears from the query it follows.
#pragma once

namespace bde {

class TQuery;

enum class DataEvent {
  Opened,         // new rows and fields
  Closed,         // rows and fields are gone
  Scrolled,       // the current row moved
  RecordChanged,  // a value of the current row changed in the client copy
  DataSetChanged, // a data source now points at another query (or none)
  Destroyed       // the query is being destroyed; forget it
};

class DataSetListener {
public:
  virtual ~DataSetListener() = default;
  // dataSet is the query concerned (for DataSetChanged the new one, possibly null).
  virtual void onDataEvent(DataEvent event, TQuery *dataSet) = 0;
};

} // namespace bde
