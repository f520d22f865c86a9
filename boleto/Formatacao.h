// Field formatting and check digits of the payment-slip component: fixed-width fields, edit masks,
// the due-date factor and the modulo-10 and modulo-11 family. Texts are UTF-8.
#pragma once

#include "boleto/Tipos.h"

#include <string>
#include <string_view>

namespace boleto {

// The text as a field of exactly `tamanho` characters: upper-cased, trimmed, accents folded,
// characters outside the permitted set blanked, then cut or padded with `preenchimento`
// (left-aligned: cut at the right; right-aligned: cut at the left, keeping the end).
// A fill character that is not a digit or an ASCII letter becomes a blank. Never fails.
std::string FormatarCampo(std::string_view texto, int tamanho, bool alinharEsquerda, char preenchimento);
// The same field appended to `destino`, for records built field after field.
void AcrescentarCampo(std::string &destino, std::string_view texto, int tamanho, bool alinharEsquerda,
                      char preenchimento);

// Upper case by a fixed per-character mapping (ASCII, Latin-1, Latin Extended-A) that keeps the
// number of characters; accented letters stay accented. Independent of the process locale.
std::string Maiusculas(std::string_view texto);
char32_t Maiuscula(char32_t c);

// Without the characters up to a blank (control characters included) at both ends.
std::string Trim(std::string_view texto);

// The value formatted by an edit mask: "0" "9" "#" "L" "l" "A" "a" "C" "c" positions, "\" before a
// literal, "!" for blanks on the left instead of the right, ">" "<" for case, then ";" sections telling
// whether the value holds the literals (0: it does not) and which character fills an empty position.
// Value characters beyond the mask's positions are kept, after the mask (or before it with "!").
std::string AplicarMascara(std::string_view mascara, std::string_view valor);

// The text from its first "-" or "1".."9" on; empty when there is none ("00A5" gives "5").
std::string RemoverZerosEsquerda(std::string_view texto);

// Days from 07/10/1997 to the due date, restarting at 1000 after 9999 (22/02/2025 gives 1000 again).
// No due date gives "0000", the standard's value for a slip without due date; a date before
// 07/10/1997 raises rtl::Exception.
std::string CalcularFatorVencimento(TDate vencimento);
TDate DataBaseFatorVencimento();

// Check digits. Each input character must be a decimal digit, otherwise rtl::EConvertError.
std::string Modulo10(std::string_view digitos);
std::string Modulo11(std::string_view digitos, int base, bool resto);
std::string Modulo11Pesos2a9(std::string_view digitos);
std::string Modulo11Safra(std::string_view digitos, int base, bool resto);
// At most 21 digits (the length of its weight text).
std::string Modulo10Pesos1973(std::string_view digitos);

// The same routines giving numbers, for callers that build on the value.
int DigitoModulo10(std::string_view digitos);
int RestoModulo11(std::string_view digitos, int base); // the weighted sum mod 11
int DigitoModulo11(std::string_view digitos, int base);

// Shorthands of the bank rules: X formatted to n, right-aligned, filled with "0"; and as a text field.
inline std::string Num(std::string_view x, int n) { return FormatarCampo(x, n, false, '0'); }
inline std::string Txt(std::string_view x, int n) { return FormatarCampo(x, n, true, ' '); }

} // namespace boleto
