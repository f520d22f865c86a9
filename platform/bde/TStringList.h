// A list of text lines with "name=value" access: statement lines of a query, parameters of a database.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bde {

class TStringList {
public:
  TStringList() = default;
  // The owner's hooks capture the owner: a list is neither copied nor moved with them.
  TStringList(const TStringList &) = delete;
  TStringList &operator=(const TStringList &) = delete;

  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string &operator[](int i) const;
  const std::string &Strings(int i) const { return (*this)[i]; }
  void Put(int i, std::string s);
  void Add(std::string s);
  void Insert(int i, std::string s);
  void Delete(int i);
  void Clear();
  // Every line followed by a line break, "" for no lines.
  std::string Text() const;
  // Splits at CR LF, LF or CR; a final line break adds no empty line.
  void SetText(std::string_view text);
  void Assign(const TStringList &other);
  void Assign(const std::vector<std::string> &lines);

  // Case-insensitive (ASCII) whole-line and name searches; -1 when absent.
  int IndexOf(std::string_view s) const;
  int IndexOfName(std::string_view name) const;
  std::string Names(int i) const;          // text before the first '=', "" when there is none
  std::string ValueFromIndex(int i) const; // text after the first '='
  std::string Values(std::string_view name) const; // "" when the name is absent
  const std::vector<std::string> &Lines() const { return lines_; }

  // Run before and after every change; OnChanging may throw to refuse the change.
  std::function<void()> OnChanging;
  std::function<void()> OnChange;

private:
  void changing();
  void changed();
  std::vector<std::string> lines_;
};

} // namespace bde
