// Value types of the payment-slip model: exact amounts, calendar dates with a "no date" state,
// and short texts that keep at most a fixed number of characters.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace boleto {

// Fixed-point amount with four decimal places (units of 1/10,000), so cents never drift.
class Currency {
public:
  static constexpr int64_t Escala = 10000;

  constexpr Currency() = default;
  static constexpr Currency FromRaw(int64_t unidades) { return Currency(unidades); }
  static constexpr Currency FromCents(int64_t centavos) { return Currency(centavos * 100); }
  // Decimal text with "," or "." before the decimals, optional sign, at most four decimals, within
  // -922337203685477,5808 .. 922337203685477,5807. Throws rtl::EConvertError for anything else.
  static Currency Parse(std::string_view texto);

  constexpr int64_t Raw() const { return unidades_; }
  // Whole cents, halves away from zero; exact over the whole range (no sum that could overflow).
  constexpr int64_t Cents() const {
    const int64_t q = unidades_ / 100, r = unidades_ % 100;
    return r >= 50 ? q + 1 : r <= -50 ? q - 1 : q;
  }
  constexpr bool IsZero() const { return unidades_ == 0; }

  constexpr auto operator<=>(const Currency &) const = default;
  constexpr Currency operator+(Currency o) const { return Currency(unidades_ + o.unidades_); }
  constexpr Currency operator-(Currency o) const { return Currency(unidades_ - o.unidades_); }
  constexpr Currency operator-() const { return Currency(-unidades_); }

  // "1234,5600"-style text with the given decimal separator and all four decimals.
  std::string ToString(char separadorDecimal = ',') const;

private:
  constexpr explicit Currency(int64_t unidades) : unidades_(unidades) {}
  int64_t unidades_ = 0;
};

// A calendar date, or no date (the default). Dates count days from 30/12/1899 like the host's
// date-time values, which lets a host value convert without loss of the day.
class TDate {
public:
  constexpr TDate() = default;
  // Throws rtl::EConvertError on an impossible date.
  static TDate FromYMD(int ano, int mes, int dia);
  // A host date-time: the fraction is dropped; 0 (the host's "no date") gives no date.
  static TDate FromDateTime(double dataHora);
  static constexpr TDate FromSerial(int32_t serial) { return TDate(serial); }

  constexpr bool IsEmpty() const { return !temData_; }
  // Days since 30/12/1899; 0 for no date.
  constexpr int32_t Serial() const { return temData_ ? serial_ : 0; }
  double ToDateTime() const { return Serial(); }

  int Year() const;
  int Month() const;
  int Day() const;
  // "dd/mm/yyyy", or an empty text for no date.
  std::string ToString() const;

  constexpr bool operator==(const TDate &) const = default;

private:
  constexpr explicit TDate(int32_t serial) : serial_(serial), temData_(true) {}
  int32_t serial_ = 0;
  bool temData_ = false;
};

// Today's date from the run-time library's clock, which tests can set (rtl::SetClockForTesting).
TDate Hoje();

// Number of characters (code points) of a UTF-8 text; each invalid byte counts as one.
size_t Comprimento(std::string_view texto);
// The first n characters (code points) of a UTF-8 text.
std::string_view PrimeirosCaracteres(std::string_view texto, size_t n);
// Characters from the 1-based position inicio, at most n of them (empty when past the end).
std::string_view Caracteres(std::string_view texto, size_t inicio, size_t n);

// A text that keeps at most N characters: a longer value is cut when stored.
template <size_t N> class TextoLimitado {
public:
  TextoLimitado() = default;
  TextoLimitado(std::string_view v) : valor_(PrimeirosCaracteres(v, N)) {}
  TextoLimitado(const std::string &v) : TextoLimitado(std::string_view(v)) {}
  TextoLimitado(const char *v) : TextoLimitado(std::string_view(v)) {}
  operator const std::string &() const { return valor_; }
  const std::string &str() const { return valor_; }
  bool operator==(const TextoLimitado &) const = default;
  bool operator==(std::string_view v) const { return valor_ == v; }

private:
  std::string valor_;
};

} // namespace boleto
