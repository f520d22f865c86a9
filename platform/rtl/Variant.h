// Variant values with the type codes the database and form layers distinguish.
#pragma once

#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace rtl {

enum class VarType : uint16_t {
  Empty = 0x0000,
  Null = 0x0001,
  Smallint = 0x0002, // 16-bit integer
  Integer = 0x0003,  // 32-bit integer
  Single = 0x0004,
  Double = 0x0005,
  Currency = 0x0006, // fixed point, 4 decimals
  Date = 0x0007,
  OleStr = 0x0008,
  Boolean = 0x000B,
  ShortInt = 0x0010, // signed 8-bit
  Byte = 0x0011,
  Word = 0x0012,     // unsigned 16-bit
  LongWord = 0x0013, // unsigned 32-bit
  Int64 = 0x0014,
  UInt64 = 0x0015,
  Blob = 0x0101,     // raw bytes
  String = 0x0100,   // 8-bit string
  UString = 0x0102,  // Unicode string
  Array = 0x2000,
  ByRef = 0x4000
};

class Variant {
public:
  Variant() = default; // Empty
  static Variant Null();
  Variant(int16_t v);
  Variant(int32_t v);
  Variant(int64_t v);
  Variant(float v);
  Variant(double v);
  Variant(bool v);
  Variant(const char *v);          // String
  Variant(std::string v);          // String
  static Variant FromDate(TDateTime t);
  static Variant FromCurrency(double v);
  static Variant FromUString(std::string utf8);
  static Variant FromOleStr(std::string utf8);
  static Variant FromBlob(std::vector<uint8_t> bytes);
  static Variant Of(VarType type, int64_t v); // Byte, ShortInt, Word, LongWord, Int64 and the like

  VarType type() const { return type_; }
  bool isNull() const { return type_ == VarType::Null; }
  bool isEmpty() const { return type_ == VarType::Empty; }
  bool isNullOrEmpty() const { return isNull() || isEmpty(); }
  bool isNumeric() const;
  bool isString() const; // String, UString or OleStr

  // Conversions follow the format settings; a Null or Empty converts to 0 or "".
  // Throws EConvertError where text cannot be read as a number.
  std::string toString() const;
  double toDouble() const;
  int64_t toInt64() const;
  TDateTime toDateTime() const;
  bool toBool() const;
  const std::vector<uint8_t> &bytes() const; // Blob only, else empty

  bool operator==(const Variant &o) const;

private:
  VarType type_ = VarType::Empty;
  std::variant<std::monostate, int64_t, double, bool, std::string, std::vector<uint8_t>> v_;
};

} // namespace rtl
