// Values passed between the stand-in server, its routines, its demo data and its callers.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace standin::server {

// A date as the server keeps it: calendar date and time of day, to the second.
struct DateTime {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  friend auto operator<=>(const DateTime &, const DateTime &) = default;
};

struct Blob {
  std::vector<std::uint8_t> bytes;
  friend bool operator==(const Blob &, const Blob &) = default;
};

class Value {
public:
  enum class Type { Null, Integer, Float, Text, Date, Blob };

  Value() = default;
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Value(T v) : data_(static_cast<std::int64_t>(v)) {}
  Value(bool) = delete; // no BOOLEAN in the server's SQL
  Value(double v) : data_(v) {}
  Value(std::string v) : data_(std::move(v)) {}
  Value(const char *v) : data_(std::string(v)) {}
  Value(DateTime v) : data_(v) {}
  Value(Blob v) : data_(std::move(v)) {}

  Type type() const { return static_cast<Type>(data_.index()); }
  bool isNull() const { return type() == Type::Null; }
  bool isNumber() const { return type() == Type::Integer || type() == Type::Float; }

  // Typed access; the caller checks type() first (a wrong type throws std::bad_variant_access).
  std::int64_t integer() const { return std::get<std::int64_t>(data_); }
  double floating() const { return std::get<double>(data_); }
  // An integer or a float as a double.
  double number() const { return type() == Type::Integer ? static_cast<double>(integer()) : floating(); }
  const std::string &text() const { return std::get<std::string>(data_); }
  const DateTime &date() const { return std::get<DateTime>(data_); }
  const Blob &blob() const { return std::get<Blob>(data_); }

  friend bool operator==(const Value &, const Value &) = default;

private:
  std::variant<std::monostate, std::int64_t, double, std::string, DateTime, Blob> data_;
};

} // namespace standin::server
