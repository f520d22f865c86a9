// Value types of the payment-slip model: exact amounts, calendar dates with a "no date" state,
// texts whose copies share their characters, and short texts that keep at most a fixed number of
// characters.
#pragma once

#include <atomic>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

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

  constexpr bool IsEmpty() const { return serial_ == Nenhuma; }
  // Days since 30/12/1899; 0 for no date.
  constexpr int32_t Serial() const { return IsEmpty() ? 0 : serial_; }
  double ToDateTime() const { return Serial(); }

  int Year() const;
  int Month() const;
  int Day() const;
  // "dd/mm/yyyy", or an empty text for no date.
  std::string ToString() const;

  constexpr bool operator==(const TDate &) const = default;

private:
  // No date: a serial far outside the calendar's range, so that a date takes four bytes.
  static constexpr int32_t Nenhuma = INT32_MIN;
  constexpr explicit TDate(int32_t serial) : serial_(serial) {}
  int32_t serial_ = Nenhuma;
};

// Today's date from the run-time library's clock, which tests can set (rtl::SetClockForTesting).
TDate Hoje();

// Number of characters (code points) of a UTF-8 text; each invalid byte counts as one.
size_t Comprimento(std::string_view texto);
// The first n characters (code points) of a UTF-8 text.
std::string_view PrimeirosCaracteres(std::string_view texto, size_t n);
// Characters from the 1-based position inicio, at most n of them (empty when past the end).
std::string_view Caracteres(std::string_view texto, size_t inicio, size_t n);

// A text of the model, read like a std::string and set from any text. Its characters are never
// changed in place, so copies share them: copying a title copies no characters, and setting one text
// changes no other. An empty text holds nothing; the count of holders is atomic, so that copies may
// live in different threads.
class TextoPartilhado {
public:
  static constexpr size_t npos = std::string::npos;

  TextoPartilhado() noexcept = default;
  explicit TextoPartilhado(std::string_view v) : b_(Novo(v)) {}
  TextoPartilhado(const TextoPartilhado &o) noexcept : b_(o.b_) {
    if (b_)
      b_->referencias.fetch_add(1, std::memory_order_relaxed);
  }
  TextoPartilhado(TextoPartilhado &&o) noexcept : b_(std::exchange(o.b_, nullptr)) {}
  ~TextoPartilhado() { Soltar(b_); }

  TextoPartilhado &operator=(const TextoPartilhado &o) noexcept {
    TextoPartilhado(o).swap(*this);
    return *this;
  }
  TextoPartilhado &operator=(TextoPartilhado &&o) noexcept {
    TextoPartilhado(std::move(o)).swap(*this);
    return *this;
  }
  TextoPartilhado &operator=(std::string_view v) {
    TextoPartilhado(v).swap(*this);
    return *this;
  }
  TextoPartilhado &operator=(const std::string &v) { return *this = std::string_view(v); }
  TextoPartilhado &operator=(const char *v) { return *this = std::string_view(v); }
  TextoPartilhado &operator+=(std::string_view v);
  void clear() noexcept { TextoPartilhado().swap(*this); }
  void swap(TextoPartilhado &o) noexcept { std::swap(b_, o.b_); }

  std::string_view view() const noexcept { return b_ ? std::string_view(Caracteres(b_), b_->tamanho) : std::string_view(); }
  operator std::string_view() const noexcept { return view(); }
  operator std::string() const { return std::string(view()); }
  std::string str() const { return std::string(view()); }
  const char *c_str() const noexcept { return b_ ? Caracteres(b_) : ""; }
  const char *data() const noexcept { return c_str(); }
  size_t size() const noexcept { return b_ ? b_->tamanho : 0; }
  size_t length() const noexcept { return size(); }
  bool empty() const noexcept { return b_ == nullptr; }
  char operator[](size_t i) const noexcept { return c_str()[i]; }
  const char *begin() const noexcept { return c_str(); }
  const char *end() const noexcept { return c_str() + size(); }
  char front() const noexcept { return c_str()[0]; }
  char back() const noexcept { return c_str()[size() - 1]; }
  std::string substr(size_t pos = 0, size_t n = npos) const { return std::string(view().substr(pos, n)); }
  size_t find(std::string_view s, size_t pos = 0) const noexcept { return view().find(s, pos); }
  size_t find(char c, size_t pos = 0) const noexcept { return view().find(c, pos); }
  // Whether the two hold the same characters, not merely equal ones.
  bool Partilha(const TextoPartilhado &o) const noexcept { return b_ == o.b_; }

  friend bool operator==(const TextoPartilhado &a, const TextoPartilhado &b) noexcept {
    return a.b_ == b.b_ || a.view() == b.view();
  }
  friend bool operator==(const TextoPartilhado &a, std::string_view b) noexcept { return a.view() == b; }
  friend std::strong_ordering operator<=>(const TextoPartilhado &a, std::string_view b) noexcept {
    return a.view().compare(b) <=> 0;
  }
  friend std::string operator+(const TextoPartilhado &a, std::string_view b) { return Juntar(a.view(), b); }
  friend std::string operator+(std::string_view a, const TextoPartilhado &b) { return Juntar(a, b.view()); }
  friend std::string operator+(const TextoPartilhado &a, const TextoPartilhado &b) { return Juntar(a.view(), b.view()); }
  friend std::string operator+(const TextoPartilhado &a, char b) { return Juntar(a.view(), std::string_view(&b, 1)); }
  friend std::string operator+(char a, const TextoPartilhado &b) { return Juntar(std::string_view(&a, 1), b.view()); }
  friend std::ostream &operator<<(std::ostream &os, const TextoPartilhado &t);

private:
  // The count of holders and the length, followed by the characters and a terminating zero.
  struct Bloco {
    std::atomic<uint32_t> referencias;
    uint32_t tamanho;
  };
  static char *Caracteres(Bloco *b) noexcept { return reinterpret_cast<char *>(b + 1); }
  static Bloco *Novo(std::string_view v);
  static void Soltar(Bloco *b) noexcept;
  static std::string Juntar(std::string_view a, std::string_view b);
  Bloco *b_ = nullptr;
};

// A text that keeps at most N characters: a longer value is cut when stored.
template <size_t N> class TextoLimitado {
public:
  TextoLimitado() = default;
  TextoLimitado(std::string_view v) : valor_(PrimeirosCaracteres(v, N)) {}
  TextoLimitado(const std::string &v) : TextoLimitado(std::string_view(v)) {}
  TextoLimitado(const char *v) : TextoLimitado(std::string_view(v)) {}
  operator std::string_view() const noexcept { return valor_; }
  operator std::string() const { return valor_; }
  const TextoPartilhado &str() const { return valor_; }
  bool operator==(const TextoLimitado &) const = default;
  bool operator==(std::string_view v) const { return valor_ == v; }

private:
  TextoPartilhado valor_;
};

} // namespace boleto
