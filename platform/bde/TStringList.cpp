// String list operations; each change is announced so that an owner can refuse it or follow it.
#include "platform/bde/TStringList.h"

#include "platform/bde/Errors.h"
#include "platform/bde/SqlScan.h"

namespace bde {

namespace {
[[noreturn]] void outOfBounds(int i) { throw EDatabaseError("List index out of bounds (" + std::to_string(i) + ")"); }
} // namespace

// This runs before the modification, so an OnChanging that throws leaves the list unchanged.
void TStringList::changing() {
  if (OnChanging) OnChanging();
}

void TStringList::changed() {
  if (OnChange) OnChange();
}

const std::string &TStringList::operator[](int i) const {
  if (i < 0 || i >= Count()) outOfBounds(i);
  return lines_[static_cast<size_t>(i)];
}

// The index is checked before changing(), so an out-of-range index fires no hooks.
void TStringList::Put(int i, std::string s) {
  if (i < 0 || i >= Count()) outOfBounds(i);
  changing();
  lines_[static_cast<size_t>(i)] = std::move(s);
  changed();
}

void TStringList::Add(std::string s) {
  changing();
  lines_.push_back(std::move(s));
  changed();
}

void TStringList::Insert(int i, std::string s) {
  // An index equal to Count is allowed and appends the line.
  if (i < 0 || i > Count()) outOfBounds(i);
  changing();
  lines_.insert(lines_.begin() + i, std::move(s));
  changed();
}

void TStringList::Delete(int i) {
  if (i < 0 || i >= Count()) outOfBounds(i);
  changing();
  lines_.erase(lines_.begin() + i);
  changed();
}

// The hooks fire even when the list is already empty.
void TStringList::Clear() {
  changing();
  lines_.clear();
  changed();
}

std::string TStringList::Text() const {
  std::string out;
  for (const auto &l : lines_) {
    out += l;
    out += '\n';
  }
  return out;
}

// Example: "a\r\nb\n" gives the lines "a" and "b", and "a\n\nb" gives "a", "" and "b".
void TStringList::SetText(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  // The whole list is replaced with a single changing/changed pair instead of one pair per line.
  Assign(lines);
}

void TStringList::Assign(const TStringList &other) {
  // Assigning a list to itself returns without firing any hooks.
  if (&other == this) return;
  Assign(other.lines_);
}

void TStringList::Assign(const std::vector<std::string> &lines) {
  changing();
  lines_ = lines;
  changed();
}

int TStringList::IndexOf(std::string_view s) const {
  for (int i = 0; i < Count(); ++i)
    if (SameName(lines_[static_cast<size_t>(i)], s)) return i;
  return -1;
}

int TStringList::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    const auto &l = lines_[static_cast<size_t>(i)];
    // Only lines that contain '=' are considered, so a line "x" never matches the name "x".
    auto eq = l.find('=');
    if (eq != std::string::npos && SameName(std::string_view(l).substr(0, eq), name)) return i;
  }
  return -1;
}

std::string TStringList::Names(int i) const {
  const auto &l = (*this)[i];
  auto eq = l.find('=');
  // Only the first '=' splits a line: "user=sa=x" gives the name "user" and the value "sa=x".
  return eq == std::string::npos ? std::string() : l.substr(0, eq);
}

std::string TStringList::ValueFromIndex(int i) const {
  const auto &l = (*this)[i];
  auto eq = l.find('=');
  return eq == std::string::npos ? std::string() : l.substr(eq + 1);
}

std::string TStringList::Values(std::string_view name) const {
  int i = IndexOfName(name);
  // An absent name and an empty value both give "", so this result cannot tell them apart.
  return i < 0 ? std::string() : ValueFromIndex(i);
}

} // namespace bde
