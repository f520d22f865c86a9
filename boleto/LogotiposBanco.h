// Bank logos of the general slip layout: which picture spot each bank shows in each copy, and the
// pictures themselves, read from the deployment's logo folder (outside banks' logos are not shipped).
#pragma once

#include <QImage>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace boleto {

enum CopiaBoleto : int { cbEntrega, cbRecibo, cbRegistro, cbCompensacao };

struct LogoBanco {
  const char *codigo; // the bank whose slip shows it, and the picture's file name
  std::array<const char *, 4> nomes; // spot per copy (delivery, receipt, registration, compensation)
  bool esvaziaNome;                  // the bank-name labels are emptied where the logo shows
};

// The general layout's logos, one row per bank with a logo of its own.
std::span<const LogoBanco> LogosBancos();
const LogoBanco *LogoDoBanco(std::string_view codigo);

// The logo folder: deployment setting "slip_logo_folder" (environment CURVA_SLIP_LOGO_FOLDER).
std::optional<std::string> PastaLogotipos();

// The picture "<code>.png" (or .jpg, .bmp) of the logo folder; null when there is none. Pictures are
// kept once read, by path.
std::optional<QImage> CarregarLogotipo(std::string_view codigo);

} // namespace boleto
