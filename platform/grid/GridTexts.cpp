// Text table of the grid suite, one per plug-in (each links its own copy).
#include "platform/grid/GridTexts.h"

#include <utility>

namespace grid {
namespace {

// One row of the text table: the id, the key looked up among the active translations and the
// built-in text.
struct Entry {
  TextId id;
  const char *key;
  const char *text;
};

constexpr Entry kTexts[] = {
    {TextId::NoDataToDisplay, "sGridNoDataInfoText", "<No data to display>"},
    {TextId::DateToday, "sDateEditToday", "&Today"},
    {TextId::DateClear, "sDateEditClear", "&Clear"},
    {TextId::DateInvalid, "sDateEditInvalidDate", "Invalid date"},
};

// Linear search over the table; an id missing from it gets the first entry, so the lookup always
// returns a valid reference.
const Entry &Find(TextId id) {
  for (const auto &e : kTexts)
    if (e.id == id) return e;
  return kTexts[0];
}

struct State {
  std::map<std::string, std::string> translations;
  bool initialized = false;
};

// A function-local static, built on first use, so no text call depends on the order in which
// static objects are constructed.
State &S() {
  static State s;
  return s;
}

} // namespace

const char *TextKey(TextId id) { return Find(id).key; }
const char *DefaultText(TextId id) { return Find(id).text; }

// The lookup goes by the entry's key, and any key missing from the active table falls back to the
// built-in text, so a partial translation still covers every id.
std::string Text(TextId id) {
  const auto &tr = S().translations;
  if (auto it = tr.find(TextKey(id)); it != tr.end()) return it->second;
  return DefaultText(id);
}

void SetActiveTranslations(std::map<std::string, std::string> texts) { S().translations = std::move(texts); }

void Initialize() { S().initialized = true; }

void Finalize() {
  S().translations.clear();
  S().initialized = false;
}

bool Initialized() { return S().initialized; }

} // namespace grid
