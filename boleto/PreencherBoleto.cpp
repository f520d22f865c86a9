// The slip fillers. One routine serves the four layouts; what differs between them is asked of the
// layout's profile at each point, so the shared rules are written once.
#include "boleto/PreencherBoleto.h"

#include "boleto/Boleto5.h"
#include "boleto/Cobranca.h"
#include "boleto/Formatacao.h"
#include "boleto/LogotiposBanco.h"
#include "boleto/RegrasBanco.h"
#include "platform/report/TextLayout.h"
#include "platform/report/Units.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <algorithm>
#include <cmath>

namespace boleto {

namespace {

// Geral serves every bank through LogoDoBanco's table. The other three profiles are the dedicated
// layouts that CriarBoletoPreenchido chooses.
enum class Perfil { Geral, B021, B104, SemRegistro };

// Indexed by CopiaBoleto. Nome("txtNossoNumero", cbCompensacao) gives "txtNossoNumero3", and
// cbRecibo adds nothing.
constexpr const char *kSufixo[4] = {"Entrega", "", "2", "3"};

std::string Nome(std::string_view base, int copia) { return std::string(base) + kSufixo[copia]; }

std::string Data(TDate d) { return d.ToString(); } // no date: an empty box

// The checks run in order: empty raises rtl::Exception, any non-digit raises EConvertError, and
// all zeros raises rtl::Exception. So "00A" fails the second check and "000" the third.
void ConferirNossoNumero(const std::string &nn) {
  const std::string invalido = "Nosso Número em branco ou Inválido (" + nn + ")!";
  if (nn.empty())
    throw rtl::Exception(invalido);
  if (!std::all_of(nn.begin(), nn.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw rtl::EConvertError("'" + nn + "' não é um número inteiro válido");
  if (std::all_of(nn.begin(), nn.end(), [](char c) { return c == '0'; }))
    throw rtl::Exception(invalido);
}

class Preenchedor {
public:
  // banco_ is the account's own bank code and bc_ its correspondent bank. Both are copied once, so
  // later string tests compare plain texts.
  Preenchedor(TTitulo &t, TBoleto &b, Perfil p)
      : t_(t), b_(b), p_(p), conta_(t.Cedente.ContaBancaria), banco_(conta_.Banco.Codigo()),
        bc_(conta_.BancoCorrespondente) {}

  // Every check that can refuse the title (bank rules, nosso número, instruction space) runs
  // before the layout's title or any copy is written.
  void Executar() {
    // A bank without rules cannot give a bar code: refuse before anything is written.
    efetivo_ = CodigoBancoEfetivo(t_);
    const TClasseBanco *classe = ClasseDoBanco(efetivo_);
    if (!classe)
      throw rtl::Exception("Os boletos para o banco " + efetivo_ + " não estão disponíveis");
    if (!classe->GetNomeBanco)
      throw rtl::Exception("O nome do banco " + efetivo_ + " não está disponível");

    // Bank 399 in the general layout and the unregistered layout show only the cedente code. The
    // others show agency "/" code, e.g. "1234" and "56789" give "1234/56789".
    agenciaCodigo_ = (p_ == Perfil::SemRegistro || (p_ == Perfil::Geral && banco_ == "399"))
                         ? t_.Cedente.CodigoCedente
                         : conta_.CodigoAgencia + "/" + t_.Cedente.CodigoCedente;
    ConferirNossoNumero(t_.NossoNumero);
    nossoNumero_ = t_.NossoNumero;
    // The check digit is added only when the account asks for it, and never in the unregistered
    // layout.
    if (p_ != Perfil::SemRegistro && conta_.ImprimirDigitoBoleto == 1)
      nossoNumero_ += "-" + t_.CalcularDigitoNossoNumero();
    carteira_ = t_.Carteira;
    // The five texts are handed over before any copy is filled; every copy then prints them as
    // they stand afterwards.
    FormatarTextosBoleto(t_, agenciaCodigo_, nossoNumero_, carteira_, especie_, usoBanco_);
    MontarInstrucoes();
    const bool entrega = t_.ImprimeComprovanteEntrega == aSim;
    const bool registro = t_.ImprimeFichaRegistro == tSim;
    // Checked against the final instruction list, which MontarInstrucoes must have built first.
    ConferirEspacoInstrucoes(registro);
    // The name is looked up under the code the title's rules use, so bank 229 prints as 237 does.
    nomeBanco_ = classe->GetNomeBanco(*classe);
    // Taken once so that every copy shows the same processing date.
    hoje_ = Hoje().ToString();

    b_.title = p_ == Perfil::SemRegistro
                   ? "Cobrança - " + t_.NumeroDocumento + " - " + nomeBanco_ + " - Sacado: " + t_.Sacado.Nome
                   : " Cobrança - " + t_.NumeroDocumento + "  " + nomeBanco_ + " - Sacado: " + t_.Sacado.Nome;

    const TCobCodBar codigo = t_.CodigoBarra(); // also sets ChaveASBACE, which bank 021 prints
    linha_ = codigo.LinhaDigitavel();

    // Visibility is set whether the copy is on or off. LocalizarCompensacao later breaks pages by
    // these flags.
    b_.QRBandComprovanteEntrega->visible = entrega;
    if (entrega)
      Entrega();
    Copia(cbRecibo);
    b_.QRFichaRegistro->visible = registro;
    if (registro)
      Copia(cbRegistro);
    Copia(cbCompensacao);
    // The compensation copy's digitable line and bar pattern are set once, after all copies are
    // filled.
    Define("txtLinhaDigitavel3", linha_);
    b_.Barras("imgCodigoBarras3").Padrao = CodificarBarras(codigo.Codigo);
  }

private:
  void Define(const std::string &nome, const std::string &texto) { b_.Rotulo(nome).caption = texto; }

  std::string Valor(Currency v) const { return FormatarValorBoleto(v); }
  // Zero or negative amounts leave the box empty.
  std::string ValorPositivo(Currency v) const { return v > Currency() ? Valor(v) : std::string(); }
  bool Itau341SemRegistro() const { return p_ == Perfil::Geral && banco_ == "341" && t_.CobrancaRegistrada == 0; }

  // For bank 329 in the general layout, the title's own lines come before the generated ones; for
  // every other case they come after. Protest plus discount plus two own lines give protest,
  // discount, own, own, or own, own, protest, discount for 329.
  void MontarInstrucoes() {
    const bool chamadorPrimeiro = p_ == Perfil::Geral && banco_ == "329";
    if (chamadorPrimeiro)
      instrucoes_ = t_.Instrucoes;
    if (t_.GeraObsevacaoPadraoVariaveis == 1) {
      const auto ate = [](TDate d) { return d.IsEmpty() ? std::string() : " para pagamento até " + Data(d); };
      const auto reais = [this](Currency v) { return "R$ " + Valor(v); };
      if (!t_.DataProtesto.IsEmpty())
        instrucoes_.push_back("Protestar em " + Data(t_.DataProtesto));
      if (!t_.ValorAbatimento.IsZero())
        instrucoes_.push_back("Conceder abatimento de " + reais(t_.ValorAbatimento) +
                              ate(t_.DataAbatimento.IsEmpty() ? t_.DataVencimento : t_.DataAbatimento));
      if (!t_.ValorDesconto.IsZero())
        instrucoes_.push_back("Conceder desconto de " + reais(t_.ValorDesconto) + ate(t_.DataDesconto));
      if (!t_.ValorMoraJuros.IsZero())
        instrucoes_.push_back("Cobrar juros de " + reais(t_.ValorMoraJuros) + " por dia de atraso" +
                              (t_.DataMoraJuros.IsEmpty() ? std::string()
                                                          : " para pagamento a partir de " + Data(t_.DataMoraJuros)));
    }
    if (!chamadorPrimeiro)
      instrucoes_.insert(instrucoes_.end(), t_.Instrucoes.begin(), t_.Instrucoes.end());
    // Correspondent 320 adds the trust notice (not in the unregistered layout), the cedente's name
    // and CNPJ, and its address, except in layout 021.
    if (bc_ == "320" && p_ != Perfil::B021) {
      const TCedente &c = t_.Cedente;
      const TEndereco &e = c.Endereco;
      if (p_ != Perfil::SemRegistro)
        instrucoes_.push_back("Titulo cedido fiduciariamente, não pagar diretamente a " + c.RazaoSocial);
      instrucoes_.push_back(c.RazaoSocial + " CNPJ: " + c.NumeroCPFCGC);
      instrucoes_.push_back(e.Rua + ", " + e.Numero + " - " + e.CEP.str() + " " + e.Bairro + " " + e.Cidade + " " +
                            e.Estado.str());
    }
  }

  // Lines that the memo cannot show would vanish from the printed slip (the trust notice comes last).
  void ConferirEspacoInstrucoes(bool registro) {
    // The registration memo is checked only when that copy prints; the delivery copy has no
    // instruction memo.
    const char *memos[] = {"txtInstrucoes", registro ? "txtInstrucoes2" : nullptr, "txtInstrucoes3"};
    for (const char *nome : memos) {
      if (!nome)
        continue;
      const report::Memo &m = b_.Memo(nome);
      const report::FontFace &face = report::FontFace::get(m.font);
      size_t linhas = 0;
      for (const std::string &l : instrucoes_)
        linhas += report::wrapText(QString::fromStdString(l), face, m.width).size();
      // The first line needs the font height and each further one a line spacing. Height 30, font
      // 10, spacing 10 gives floor(2)+1 = 3 lines. The 1e-6 keeps an exact fit from rounding down,
      // and negative room gives 0.
      const size_t cabem =
          static_cast<size_t>(std::max(0.0, std::floor((m.height - face.height()) / face.lineSpacing() + 1e-6) + 1));
      if (linhas > cabem)
        throw rtl::Exception("As instruções do título " + t_.NumeroDocumento + " (nosso número " + t_.NossoNumero +
                             ") ocupam " + std::to_string(linhas) + " linhas, e o boleto tem espaço para " +
                             std::to_string(cabem) + ": o boleto não foi gerado.");
    }
  }

  // Layout 021 shows the bare name except on the registration copy, which falls through to the
  // general rules. The unregistered layout adds the 707 suffix, or else the CNPJ on every copy but
  // delivery. The others add the CNPJ for correspondent 637 and the suffix for 707.
  std::string NomeCedente(int copia) const {
    const std::string nome = Maiusculas(t_.Cedente.Nome);
    const std::string &cnpj = t_.Cedente.NumeroCPFCGC;
    const bool r707 = bc_ == "707";
    switch (p_) {
    case Perfil::B021:
      if (copia != cbRegistro)
        return nome;
      break;
    case Perfil::SemRegistro:
      if (r707)
        return nome + " / BANCO DAYCOVAL S.A";
      if (copia != cbEntrega && !cnpj.empty())
        return nome + "      CNPJ: " + cnpj;
      return nome;
    default:
      break;
    }
    if (copia != cbEntrega && bc_ == "637" && !cnpj.empty())
      return nome + "      CNPJ: " + cnpj;
    return r707 ? nome + " / BANCO DAYCOVAL S.A" : nome;
  }

  // Bank 409 prints the payment place as typed; every other bank prints it upper-cased.
  std::string LocalPagamento() const { return banco_ == "409" ? t_.LocalPagamento : Maiusculas(t_.LocalPagamento); }

  std::string EspecieMoeda() const {
    if (p_ == Perfil::SemRegistro || (p_ == Perfil::Geral && banco_ == "399"))
      return "REAL";
    return "R$";
  }

  void Entrega() {
    Define("txtDataVencimentoEntrega", Data(t_.DataVencimento));
    Define("txtLocalPagamentoEntrega", LocalPagamento());
    Define("txtNomeCedenteEntrega", NomeCedente(cbEntrega));
    Define("txtAgenciaCodigoCedenteEntrega", agenciaCodigo_);
    Define("txtNumeroDocumentoEntrega", t_.NumeroDocumento);
    Define("txtDataProcessamentoEntrega", hoje_);
    Define("txtNossoNumeroEntrega", nossoNumero_);
    Define("txtEspecieMoedaEntrega", EspecieMoeda());
    Define("txtValorDocumentoEntrega", Valor(t_.ValorDocumento));
    Define("txtSacadoNomeEntrega", Maiusculas(t_.Sacado.Nome));
    Banco(cbEntrega);
  }

  // Positions are in pixels, per copy. Row 0 is unused because the delivery copy never comes here.
  // With an address the name moves right to 48 and up; without one it stays at 8.
  void Arranjo(int copia, bool comEndereco) {
    // name top, name left, address top, heading top
    static constexpr int16_t kCom[4][4] = {{}, {61, 48, 74, 63}, {59, 48, 72, 61}, {63, 48, 76, 65}};
    static constexpr int16_t kSem[4][4] = {{}, {71, 8, 74, 61}, {68, 8, 72, 59}, {72, 8, 76, 61}};
    const int16_t *a = comEndereco ? kCom[copia] : kSem[copia];
    report::Label &nome = b_.Rotulo(Nome("txtNomeCedente", copia));
    report::Label &endereco = b_.Rotulo(Nome("txtEnderecoCedente", copia));
    nome.top = report::px(a[0]);
    nome.left = report::px(a[1]);
    endereco.top = report::px(a[2]);
    b_.Rotulo(Nome("lblNomeCedente", copia)).top = report::px(a[3]);
    // Without an address the label is emptied and hidden, so no text from the design shows.
    endereco.caption = comEndereco ? t_.Cedente.EnderecoCedente : std::string();
    endereco.visible = comEndereco;
  }

  // Only receipt, registration and compensation come here, so the per-copy tables below never hit
  // their null delivery entry.
  void Copia(int copia) {
    const auto n = [copia](std::string_view base) { return Nome(base, copia); };
    Define(n("txtDataVencimento"), Data(t_.DataVencimento));
    Define(n("txtLocalPagamento"), LocalPagamento());
    Define(n("txtNomeCedente"), NomeCedente(copia));
    // The unregistered layout puts the cedente's street and complement in two receipt-only labels
    // and skips the name arrangement.
    if (p_ == Perfil::SemRegistro) {
      if (copia == cbRecibo) {
        Define("txtCedenteRuaNumeroComplementoBairro", t_.Cedente.Endereco.Rua);
        Define("txtCedenteCEPEstado", t_.Cedente.Endereco.Complemento);
      }
    } else {
      // The compensation copy of layout 021 never shows the cedente's address.
      Arranjo(copia, !t_.Cedente.EnderecoCedente.empty() && !(p_ == Perfil::B021 && copia == cbCompensacao));
    }
    Define(n("txtAgenciaCodigoCedente"), agenciaCodigo_);
    Define(n("txtDataDocumento"), Data(t_.DataDocumento));
    Define(n("txtNumeroDocumento"), t_.NumeroDocumento);
    if (p_ == Perfil::Geral || p_ == Perfil::B021) {
      // The CIP label names differ in case between copies, so they are listed instead of built
      // with Nome.
      static constexpr const char *kCip[4] = {nullptr, "txtCIP", "txtCip2", "txtCIP3"};
      Define(kCip[copia], conta_.CIP);
    }
    const bool semRegistro = p_ == Perfil::SemRegistro;
    // The unregistered layout leaves the species empty, bank 399 in the general layout prints
    // "PD", and all others print the formatted species.
    Define(n("txtEspecieDocumento"), semRegistro ? std::string()
                                     : (p_ == Perfil::Geral && banco_ == "399") ? std::string("PD")
                                                                                : especie_);
    Define(n("txtAceite"), semRegistro ? "" : t_.AceiteDocumento == adSim ? "S" : "N");
    Define(n("txtDataProcessamento"), semRegistro ? std::string() : hoje_);
    Define(n("txtNossoNumero"), nossoNumero_);
    Define(n("txtUsoBanco"), usoBanco_);
    // A local copy, so the 033 and unregistered-341 changes do not leak into the other copies.
    std::string carteira = carteira_;
    if (p_ == Perfil::Geral) {
      if (banco_ == "033" && carteira_ == "101")
        carteira = "RCR";
      if (Itau341SemRegistro())
        carteira.clear();
    }
    Define(n("txtCarteira"), carteira);
    Define(n("txtEspecieMoeda"), EspecieMoeda());
    Define(n("txtQuantidadeMoeda"), "");
    Define(n("txtValorMoeda"), "");
    Define(n("txtValorDocumento"), Valor(t_.ValorDocumento));
    b_.Memo(n("txtInstrucoes")).lines = instrucoes_;
    // Unregistered 341 titles show no deduction, addition or charged amounts and lose those two
    // captions as well.
    const bool semValores = Itau341SemRegistro();
    Define(n("txtValorDescontoAbatimento"), semValores ? std::string() : ValorPositivo(t_.DescontoAbatimento));
    Define(n("txtValorMoraMultaB"), semValores ? std::string() : ValorPositivo(t_.ValorOutrosCreditos));
    Define(n("txtValorCobrado"), semValores ? std::string() : ValorPositivo(t_.ValorCobrado));
    Define(n("txtValorDescontoAbatimentoB"), "");
    Define(n("txtValorMoraMulta"), "");
    if (semValores) {
      Define(n("lblOutrasDeducoes"), "");
      Define(n("lblOutrosAcrescimos"), "");
    }
    const TPessoa &sacado = t_.Sacado;
    const TEndereco &e = sacado.Endereco;
    Define(n("txtSacadoNome"), Maiusculas(sacado.Nome));
    Define(n("txtSacadoCPFCGC"), InscricaoBoleto(sacado));
    Define(n("txtSacadoRuaNumeroComplemento"), Maiusculas(e.Rua + ", " + e.Numero + "   " + e.Complemento));
    // The mask takes the postal code without literals and fills with blanks: "01310100" gives
    // "01310-100".
    Define(n("txtSacadoCEPBairroCidadeEstado"),
           Maiusculas(AplicarMascara("00000-000;0; ", e.CEP.str()) + "    " + e.Bairro + "    " + e.Cidade + "    " +
                      e.Estado.str()));
    Define(n("txtCodigoBaixa"), semRegistro ? std::string() : nossoNumero_);
    // Guarantor labels exist only on the receipt (no suffix) and on the compensation copy ("3");
    // the registration copy has none.
    if (copia != cbRegistro) {
      const std::string s = copia == cbCompensacao ? "3" : "";
      const TPessoa &avalista = t_.SacadoAvalista;
      const bool tem = !avalista.Nome.empty();
      Define("txtSacadoAvalistaNome" + s, tem ? Maiusculas(avalista.Nome) : std::string());
      Define("txtSacadoAvalistaCPFCGC" + s, tem ? InscricaoBoleto(avalista) : std::string());
      // Without a guarantor the caption is emptied too, so the box shows nothing.
      if (!tem)
        Define("lblSacadoAvalista" + s, "");
    }
    // The account's "S" makes the guarantor responsible for the instruction text; any other value
    // means the beneficiary.
    const bool avalistaResponde = conta_.BoletoResponsabilidade == "S";
    if (p_ == Perfil::B104)
      Define(n("lblInstrucoes"), !avalistaResponde     ? "Instruções (Texto de Responsabilidade do Beneficiário)"
                                 : copia == cbRegistro ? "Instruções (Texto de Responsabilidade do Sacador/Avalista.)"
                                                       : "Instruções (Texto de Responsabilidade do Sacador/Avalista)");
    else
      Define(n("lblInstrucoes"),
             avalistaResponde
                 ? "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)"
                 : "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)");
    // The receipt shows the digitable line only when the cedente's flag is "1". Otherwise the
    // alternate receipt caption stays visible instead.
    if (copia == cbRecibo) {
      if (p_ == Perfil::Geral || p_ == Perfil::B021) {
        const bool mostra = t_.Cedente.LinhaDigitavelRecibPagador == "1";
        report::Label &linha = b_.Rotulo("txtLinhaDigitavel");
        report::Label &pagador = b_.Rotulo("lblReciboPagador");
        linha.caption = mostra ? linha_ : std::string();
        pagador.caption = mostra ? "Recibo Pagador" : "";
        linha.visible = pagador.visible = mostra;
        b_.Rotulo("lblReciboSacado").visible = !mostra;
      } else if (p_ == Perfil::B104) {
        Define("txtLinhaDigitavel4", linha_);
      }
    }
    if (p_ == Perfil::B021) {
      static constexpr const char *kChave[4] = {nullptr, "txtChaveASBACE1", "txtChaveASBACE2", "txtChaveASBACE3"};
      // The key is read from the title after CodigoBarra filled it at the start of Executar.
      Define(kChave[copia], "CHAVE ASBACE: " + t_.ChaveASBACE);
    }
    if (p_ == Perfil::SemRegistro)
      Define(n("txtParcela"), t_.Parcela);
    Banco(copia);
  }

  // Logos, the bank-name and bank-code labels and the payment-place heading of one copy.
  void Banco(int copia) {
    static constexpr const char *kNomeBanco[4] = {"txtNomeBancoEntrega", "txtNomeBanco", "txtNomeBanco2",
                                                  "txtNomeBanco3"};
    // Null only for layout 021, which has no bank-name label. Every later use of it sits on a path
    // that layout 021 never takes.
    report::Label *rotuloNome = p_ == Perfil::B021 ? nullptr : &b_.Rotulo(kNomeBanco[copia]);
    if (rotuloNome)
      rotuloNome->caption = nomeBanco_;
    switch (p_) {
    case Perfil::Geral:
      // Banks without a row keep their name label, sized 8 for bank 004 and 10 otherwise.
      if (const LogoBanco *logo = LogoDoBanco(banco_)) {
        MostrarLogo(logo->nomes[static_cast<size_t>(copia)], logo->esvaziaNome);
        if (logo->esvaziaNome)
          rotuloNome->caption.clear();
      } else {
        rotuloNome->font.size = banco_ == "004" ? 8 : 10;
      }
      break;
    case Perfil::B021: {
      static constexpr const char *k021[4] = {"imgNomeBancoEntregaBanestes", "imgNomeBancoBanestes1",
                                              "imgNomeBancoBanestes2", "imgNomeBancoBanestes3"};
      MostrarLogo(k021[copia], true);
      break;
    }
    case Perfil::B104:
    case Perfil::SemRegistro: {
      static constexpr const char *kSimples[4] = {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2",
                                                  "imgNomeBanco3"};
      // The unregistered layout's compensation logo spot is "imgNomeBanco03" rather than the usual
      // "3" name.
      MostrarLogo(p_ == Perfil::SemRegistro && copia == cbCompensacao ? "imgNomeBanco03" : kSimples[copia],
                  p_ == Perfil::B104);
      if (p_ == Perfil::B104)
        rotuloNome->caption.clear();
      break;
    }
    }

    if (rotuloNome)
      NomeBancoNumaLinha(*rotuloNome);

    const std::string codigo = Nome("txtCodigoBanco", copia);
    if (p_ == Perfil::Geral || p_ == Perfil::SemRegistro)
      Define(codigo, RotuloCodigoBanco());
    else
      Define(codigo, banco_ + "-" + conta_.Banco.Digito());

    const std::string titulo = Nome("lblLocalPagamento", copia);
    if (p_ == Perfil::Geral || p_ == Perfil::SemRegistro)
      Define(titulo, TituloLocalPagamento(rotuloNome->caption));
    else if (p_ == Perfil::B104)
      Define(titulo, "Local de Pagamento");

    // The delivery copy keeps its designed font; the other copies use 8 points, or 7 for bank 001
    // in the general layout.
    if (copia != cbEntrega) {
      if (p_ == Perfil::Geral)
        b_.Rotulo(Nome("txtLocalPagamento", copia)).font.size = banco_ == "001" ? 7 : 8;
      else if (p_ == Perfil::B021)
        b_.Rotulo(Nome("txtLocalPagamento", copia)).font.size = 8;
    }
  }

  // A missing picture shows the bank's name in the logo's box, unless the bank-name label beside it
  // already shows it.
  void MostrarLogo(const char *nome, bool nomeNoLogo) {
    // A spot the layout does not have is skipped without error.
    if (!nome || !b_.Tem(nome))
      return;
    TLogoBanco &logo = b_.Logo(nome);
    logo.visible = true;
    logo.TextoSemLogo.clear();
    // The picture is looked up under the spot's own Banco field. Without one, the box is cleared
    // and shows the bank's name only when nomeNoLogo is set.
    if (std::optional<QImage> imagem = CarregarLogotipo(logo.Banco)) {
      logo.setPicture(std::move(*imagem));
    } else {
      logo.clear();
      if (nomeNoLogo)
        logo.TextoSemLogo = nomeBanco_;
    }
  }

  // Listed banks get fixed labels; any other bank gets code "-" digit, e.g. "001" and "9" give
  // "001-9".
  std::string RotuloCodigoBanco() const {
    if (banco_ == "237" && bc_ == "229")
      return "237-2";
    if (banco_ == "094")
      return "094-1";
    if (banco_ == "237" && bc_ == "707")
      return "237-4";
    if (banco_ == "748")
      return "748-X";
    if (banco_ == "329")
      return "329-8";
    return banco_ + "-" + conta_.Banco.Digito();
  }

  std::string TituloLocalPagamento(const std::string &nomeNoRotulo) const {
    if (banco_ == "341")
      return "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)";
    if (banco_ == "399")
      return "Local de Pagamento (Pagar preferencialmente em agência do HSBC)";
    if (banco_ == "409")
      return "Local de Pagamento:   Até o vencimento pagável em qualquer Banco.";
    // These banks get the bare heading with no preference text.
    if (banco_ == "001" || banco_ == "329" || (banco_ == "237" && (bc_ == "229" || bc_ == "707")))
      return "Local de Pagamento";
    return "Local de Pagamento (Pagável preferencialmente em qualquer Agência " + nomeNoRotulo + ")";
  }

  TTitulo &t_;
  TBoleto &b_;
  Perfil p_;
  const TContaBancaria &conta_;
  std::string banco_, bc_, efetivo_, nomeBanco_, hoje_, linha_;
  std::string agenciaCodigo_, nossoNumero_, carteira_, especie_, usoBanco_;
  std::vector<std::string> instrucoes_;
};

} // namespace

// Works on whole cents. The magnitude is taken in unsigned arithmetic so the most negative value
// does not overflow. With "." and "," as separators, -123456789 cents gives "-1.234.567,89".
std::string FormatarValorBoleto(Currency valor) {
  const rtl::TFormatSettings &fs = rtl::FormatSettings();
  const int64_t centavos = valor.Cents();
  const uint64_t absoluto = centavos < 0 ? 0 - static_cast<uint64_t>(centavos) : static_cast<uint64_t>(centavos);
  const std::string inteiro = std::to_string(absoluto / 100);
  std::string r = centavos < 0 ? "-" : "";
  for (size_t i = 0; i < inteiro.size(); ++i) {
    // A separator goes before each digit that has a multiple of three digits after it.
    if (i > 0 && (inteiro.size() - i) % 3 == 0)
      r += fs.ThousandSeparator;
    r += inteiro[i];
  }
  const unsigned resto = static_cast<unsigned>(absoluto % 100);
  r += fs.DecimalSeparator;
  r += static_cast<char>('0' + resto / 10);
  r += static_cast<char>('0' + resto % 10);
  return r;
}

// "!" fills blanks on the left, so a short number stays right-aligned. "12345678901" gives "CPF:
// 123.456.789-01". Other inscription types return the raw number with no prefix.
std::string InscricaoBoleto(const TPessoa &APessoa) {
  switch (APessoa.TipoInscricao) {
  case tiPessoaFisica:
    return "CPF: " + AplicarMascara("!000\\.000\\.000\\-00;0; ", APessoa.NumeroCPFCGC);
  case tiPessoaJuridica:
    return "CNPJ: " + AplicarMascara("!00\\.000\\.000\\/0000\\-00;0; ", APessoa.NumeroCPFCGC);
  case tiOutro:
    break;
  }
  return APessoa.NumeroCPFCGC;
}

// Each entry point runs a fresh filler over the layout with its own profile.
void PreencherBoleto(TTitulo &ATitulo, TBoleto &ABoleto) { Preenchedor(ATitulo, ABoleto, Perfil::Geral).Executar(); }
void PreencherBoleto021(TTitulo &ATitulo, TBoleto &ABoleto) { Preenchedor(ATitulo, ABoleto, Perfil::B021).Executar(); }
void PreencherBoleto104(TTitulo &ATitulo, TBoleto &ABoleto) { Preenchedor(ATitulo, ABoleto, Perfil::B104).Executar(); }
void PreencherBoletoSemRegistro(TTitulo &ATitulo, TBoleto &ABoleto) {
  Preenchedor(ATitulo, ABoleto, Perfil::SemRegistro).Executar();
}

} // namespace boleto
