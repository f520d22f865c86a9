// Building a title's 44-digit bar code, its digitable line and its interleaved 2 of 5 picture.
#include "boleto/CodigoBarras.h"

#include "boleto/Cobranca.h"
#include "boleto/Formatacao.h"
#include "boleto/RegrasBanco.h"
#include "platform/rtl/Exceptions.h"

#include <array>

namespace boleto {

namespace {

constexpr int64_t MaiorValorEmCentavos = 9'999'999'999; // ten digits: 99.999.999,99

std::string ValorPorExtenso(Currency v) {
  // "1.234,56" as the slips print amounts; only for messages.
  const int64_t centavos = v.Cents();
  const uint64_t abs = centavos < 0 ? 0 - static_cast<uint64_t>(centavos) : static_cast<uint64_t>(centavos);
  std::string inteiro = std::to_string(abs / 100);
  for (int i = static_cast<int>(inteiro.size()) - 3; i > 0; i -= 3)
    inteiro.insert(static_cast<size_t>(i), 1, '.');
  std::string centavosTxt = std::to_string(abs % 100);
  if (centavosTxt.size() < 2)
    centavosTxt.insert(0, 1, '0');
  return (v.Raw() < 0 ? "-" : "") + inteiro + "," + centavosTxt;
}

bool SoDigitos(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9')
      return false;
  return true;
}

constexpr std::array<const char *, 10> PadroesDigito = {"00110", "10001", "01001", "11000", "00101",
                                                        "10100", "01100", "00011", "10010", "01010"};

// 5x7 glyphs of the word shown on a bar code that cannot be drawn.
constexpr std::array<std::array<const char *, 7>, 3> Glifos = {{
    {"11111", "10000", "10000", "11110", "10000", "10000", "11111"}, // E
    {"00000", "00000", "10110", "11001", "10000", "10000", "10000"}, // r
    {"00000", "00000", "01110", "10001", "10001", "10001", "01110"}, // o
}};

TBitmapMono ImagemDeErro() {
  constexpr int escala = 3, margem = 6, espaco = 3, altura = 50;
  constexpr int largura = 2 * margem + 4 * 5 * escala + 3 * espaco;
  constexpr int topo = (altura - 7 * escala) / 2;
  TBitmapMono img(largura, altura);
  const int letras[4] = {0, 1, 1, 2}; // E r r o
  for (int l = 0; l < 4; ++l) {
    const int x0 = margem + l * (5 * escala + espaco);
    for (int gy = 0; gy < 7; ++gy)
      for (int gx = 0; gx < 5; ++gx)
        if (Glifos[static_cast<size_t>(letras[l])][static_cast<size_t>(gy)][gx] == '1')
          for (int dy = 0; dy < escala; ++dy)
            for (int dx = 0; dx < escala; ++dx)
              img.SetPixel(x0 + gx * escala + dx, topo + gy * escala + dy, true);
  }
  return img;
}

} // namespace

TBitmapMono::TBitmapMono(int largura, int altura)
    : largura_(largura > 0 ? largura : 0), altura_(altura > 0 ? altura : 0),
      bits_(static_cast<size_t>(BytesPorLinha()) * static_cast<size_t>(altura_), 0) {}

bool TBitmapMono::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= largura_ || y >= altura_)
    return false;
  return bits_[static_cast<size_t>(y * BytesPorLinha() + x / 8)] & (0x80 >> (x % 8));
}

void TBitmapMono::SetPixel(int x, int y, bool preto) {
  if (x < 0 || y < 0 || x >= largura_ || y >= altura_)
    return;
  uint8_t &b = bits_[static_cast<size_t>(y * BytesPorLinha() + x / 8)];
  const auto mascara = static_cast<uint8_t>(0x80 >> (x % 8));
  b = preto ? (b | mascara) : (b & ~mascara);
}

std::string CodificarBarras(std::string_view codigo) {
  if (!SoDigitos(codigo))
    return "Erro";
  std::string s;
  s.reserve(codigo.size() * 5 + 5);
  if (codigo.size() % 2 != 0)
    s += PadroesDigito[0];
  for (char c : codigo)
    s += PadroesDigito[static_cast<size_t>(c - '0')];
  std::string r = "0000";
  r.reserve(4 + s.size() + 3);
  for (size_t g = 0; g + 10 <= s.size(); g += 10)
    for (size_t i = 0; i < 5; ++i) {
      r += s[g + i];     // a bar of the first digit
      r += s[g + 5 + i]; // the space after it, from the second digit
    }
  r += "100";
  return r;
}

std::string TCobCodBar::LinhaDigitavel() const {
  const std::string_view c = Codigo;
  if (!SoDigitos(c))
    throw rtl::EConvertError("'" + Codigo + "' não é um número inteiro válido");
  if (c.size() != 44)
    throw rtl::Exception("O código de barras \"" + Codigo + "\" tem " + std::to_string(c.size()) +
                         " dígitos em vez de 44");
  std::string campo1(c.substr(0, 4));
  campo1 += c.substr(19, 5);
  const std::string_view campo2 = c.substr(24, 10), campo3 = c.substr(34, 10);
  std::string r;
  r.reserve(54);
  r.append(campo1, 0, 5).append(".").append(campo1, 5, 4) += static_cast<char>('0' + DigitoModulo10(campo1));
  r += ' ';
  r.append(campo2.substr(0, 5)).append(".").append(campo2.substr(5)) +=
      static_cast<char>('0' + DigitoModulo10(campo2));
  r += ' ';
  r.append(campo3.substr(0, 5)).append(".").append(campo3.substr(5)) +=
      static_cast<char>('0' + DigitoModulo10(campo3));
  r += ' ';
  r += c[4];
  r += ' ';
  r.append(c.substr(5, 14));
  return r;
}

TBitmapMono TCobCodBar::Imagem() const {
  const std::string padrao = CodificarBarras(Codigo);
  if (padrao == "Erro")
    return ImagemDeErro();
  int largura = 0;
  for (char e : padrao)
    largura += e == '1' ? 3 : 1;
  TBitmapMono img(largura, 50);
  int x = 0;
  for (size_t i = 0; i < padrao.size(); ++i) {
    const int w = padrao[i] == '1' ? 3 : 1;
    if (i % 2 == 0)
      for (int dx = 0; dx < w; ++dx)
        for (int y = 0; y < 50; ++y)
          img.SetPixel(x + dx, y, true);
    x += w;
  }
  return img;
}

TCobCodBar TTitulo::CodigoBarra() {
  const std::string banco = CodigoBancoEfetivo(*this);

  if (!DataVencimento.IsEmpty() && DataVencimento.Serial() < DataBaseFatorVencimento().Serial())
    throw rtl::Exception("A data de vencimento " + DataVencimento.ToString() +
                         " é anterior a 07/10/1997: o código de barras do banco " + banco + " não pode ser gerado");
  const std::string fator = Num(CalcularFatorVencimento(DataVencimento), 4);

  if (ValorDocumento.Raw() < 0)
    throw rtl::Exception("O valor do documento (" + ValorPorExtenso(ValorDocumento) +
                         ") é negativo: o código de barras do banco " + banco + " não pode ser gerado");
  // Compared before it becomes cents, so that the message shows the amount as it is.
  if (ValorDocumento.Raw() >= MaiorValorEmCentavos * 100 + 50)
    throw rtl::Exception("O valor do documento (" + ValorPorExtenso(ValorDocumento) +
                         ") excede 99.999.999,99, o maior valor do código de barras do banco " + banco);
  std::string valor = std::to_string(ValorDocumento.Cents());
  valor.insert(0, 10 - valor.size(), '0');

  const TClasseBanco *classe = ClasseDoBanco(banco);
  if (!classe)
    throw rtl::Exception("Os boletos para o banco " + banco + " não estão disponíveis");
  if (!classe->GetCampoLivreCodigoBarra)
    throw rtl::Exception("A geração de código de barras para títulos do banco " + banco + " não está disponível");
  const std::string campoLivre = classe->GetCampoLivreCodigoBarra(*classe, *this);
  if (campoLivre.size() != 25)
    throw rtl::Exception("O campo livre do código de barras do banco " + banco + " deve ter 25 dígitos: \"" +
                         campoLivre + "\"");
  // A letter that no check digit of the rule looked at (a nosso número or an instalment copied as it
  // stands) fails as the digit checks fail, with the conversion error.
  if (!SoDigitos(campoLivre))
    throw rtl::EConvertError("'" + campoLivre + "' não é um número inteiro válido");

  if (Cedente.ContaBancaria.Banco.Codigo() == "021")
    ChaveASBACE = campoLivre;
  else
    ChaveASBACE.clear();

  std::string codigo;
  codigo.reserve(44);
  codigo.append(banco).append("9").append(fator).append(valor).append(campoLivre);
  int dv = DigitoModulo11(codigo, 9);
  if (dv == 0)
    dv = 1;
  codigo.insert(codigo.begin() + 4, static_cast<char>('0' + dv));
  return TCobCodBar{std::move(codigo)};
}

} // namespace boleto
