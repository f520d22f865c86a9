// Test support: the texts of generated pages and where they lie.
#pragma once

#include "platform/report/Page.h"

#include <QStringList>

#include <optional>

namespace report::testing {

// Only text items are kept, in page order; lines, boxes and images are skipped.
inline QStringList texts(const Page &page) {
  QStringList out;
  for (const PageItem &item : page.items)
    if (auto *t = std::get_if<TextItem>(&item)) out << t->text;
  return out;
}

inline std::optional<TextItem> findText(const Page &page, const QString &text, int skip = 0) {
  for (const PageItem &item : page.items)
    if (auto *t = std::get_if<TextItem>(&item); t && t->text == text && skip-- == 0) return *t;
  return std::nullopt;
}

// Counts the items holding alternative T, e.g. RectItem for boxes.
template <class T> int countItems(const Page &page) {
  int n = 0;
  for (const PageItem &item : page.items) n += std::holds_alternative<T>(item) ? 1 : 0;
  return n;
}

} // namespace report::testing
