// The print layouts of a payment slip: four copies stacked on an A4 page as bands of the report engine,
// every box placed in screen pixels. TBoleto is the general layout; the variants are built from its
// tables with their differences (Boleto021.h, Boleto104.h, Boleto5SemRegistro.h).
#pragma once

#include "platform/report/Report.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace boleto {

// A bank logo's spot. Without a picture it draws its fallback text (the bank's name) centred in its
// box, so a bank whose logo the deployment lacks still shows who it is.
class TLogoBanco : public report::Image {
public:
  using report::Image::Image;
  std::string Banco;        // the code whose picture it shows
  std::string TextoSemLogo;
  void render(report::RenderContext &ctx) override;
};

// A bank's name prints on one line in the label's font, never wrapped or resized: centred when it
// fits the box, else from the box's left edge so that its start shows; the box clips it.
void NomeBancoNumaLinha(report::Label &rotulo);

// The bar code as vector bars: the narrow/wide pattern (1 and 3 units) stretched over the box.
class TBarrasCodigo : public report::Component {
public:
  using report::Component::Component;
  std::string Padrao; // "0"/"1" elements as CodificarBarras gives them; empty draws nothing
  void render(report::RenderContext &ctx) override;
};

enum class TipoElemento : uint8_t { Titulo, Valor, Memo, Regua, Corte, Logo, Barras };

// One component of the slip in up to three copies (payer's receipt, registration, compensation);
// a null name leaves it out of that copy. Positions in pixels, font size 0 = the kind's default.
// A logo's caption is the code of the bank whose picture it shows.
struct Elemento {
  TipoElemento tipo;
  std::array<const char *, 3> nomes;
  const char *legenda;
  int16_t left, top, width, height;
  double fonte = 0;
  bool negrito = false;
  report::TextAlign alinhamento = report::TextAlign::Left;
};

// A change of one component of the general layout: a null caption and -1 keep what is there.
struct Mudanca {
  const char *nome;
  const char *legenda = nullptr;
  int16_t left = -1, top = -1, width = -1, height = -1;
  double fonte = 0;
  int alinhamento = -1; // a report::TextAlign value
};

// The same change in the three main copies of a box (name, name + "2", name + "3").
#define BOLETO_MUDANCA_3(base, ...)                                                                                \
  {.nome = base, __VA_ARGS__}, {.nome = base "2", __VA_ARGS__}, { .nome = base "3", __VA_ARGS__ }

// What a variant changes of the general layout.
struct Variante {
  int16_t alturaRecibo = 367, alturaCompensacao = 378;
  std::span<const char *const> omitidos;
  std::span<const Mudanca> mudancas;
  std::span<const Elemento> extras;        // added to the three main copies
  std::span<const Elemento> extrasEntrega; // added to the delivery copy
  bool logosDosBancos = true;              // the general layout's per-bank logo spots
  // The payer's receipt's boxes from this top on lie lower by this many pixels.
  int16_t reciboDeslocarAPartirDe = 0, reciboDeslocamento = 0;
  bool eventoCompensacao = true; // bandDetalheBeforePrint is bound
};

class TBoleto : public report::Report {
public:
  TBoleto();
  ~TBoleto() override;

  report::Band *QRBandComprovanteEntrega = nullptr;
  report::Band *QRSubDetail1 = nullptr;
  report::Band *QRFichaRegistro = nullptr;
  report::Band *bandDetalhe = nullptr;
  // The preview opens with the whole page in view (not in the layout without registration).
  bool VisualizarPaginaInteira = true;

  bool Tem(std::string_view nome) const { return findComponent(nome) != nullptr; }
  report::Label &Rotulo(std::string_view nome) const { return find<report::Label>(nome); }
  report::Memo &Memo(std::string_view nome) const { return find<report::Memo>(nome); }
  TLogoBanco &Logo(std::string_view nome) const { return find<TLogoBanco>(nome); }
  TBarrasCodigo &Barras(std::string_view nome) const { return find<TBarrasCodigo>(nome); }

  // Repaints the bar code when the compensation band prints (the picture set by the filler).
  void bandDetalheBeforePrint(report::Band &Sender);

protected:
  explicit TBoleto(const Variante &variante, std::string nomeClasse);

private:
  void Construir(const Variante &variante);
};

} // namespace boleto
