// Error window: server translation of the message, the technical text for copying, and the
// accounting-interface path with its record, list and reset blocks.
#include "framework/U_Erro.h"

#include "framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/bde/TQuery.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Screen.h"

#include <QPainter>
#include <QPainterPath>

#include <memory>

TF_Erro *F_Erro = nullptr;

const char *const TF_Erro::SqlMensagemErro = "select orbex.pkg_erro.mensagem_erro(:1) mensagem from dual";
const char *const TF_Erro::SqlGravaInconsistencia =
    "BEGIN"
    "  ORBEX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"
    "END;";
const char *const TF_Erro::SqlZeraInconsistencia =
    "BEGIN"
    "  ORBEX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
    "  DELETE ORBEX_FIS.INCONSISTENCIA_CONTABILIZACAO;"
    "END;";

namespace {

const QColor kAzul(0, 51, 153);
const QColor kAzulEscuro(0, 32, 96);

// The background: a blue band over the left third with the product's name, thin blue lines along
// the top and the bottom, white elsewhere.
QImage Fundo() {
  QImage img(479, 209, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.fillRect(QRect(0, 0, 160, 209), kAzul);
  p.fillRect(QRect(0, 0, 479, 2), kAzul);
  p.fillRect(QRect(0, 207, 479, 2), kAzul);
  QFont f("Arial", 20, QFont::Bold, true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 160, 209), Qt::AlignCenter, "QUORVEL");
  return img;
}

// The icon: a white exclamation mark on a dark-blue disc.
QImage Icone() {
  QImage img(48, 49, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(kAzulEscuro);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(1, 1, 46, 46));
  p.setBrush(Qt::white);
  QPainterPath bar;
  bar.moveTo(20, 9);
  bar.lineTo(28, 9);
  bar.lineTo(26, 30);
  bar.lineTo(22, 30);
  bar.closeSubpath();
  p.drawPath(bar);
  p.drawEllipse(QRectF(20.5, 33, 7, 7));
  return img;
}

// Runs one block on a throw-away query on "Data_Base".
void ExecutaBloco(const char *bloco) {
  bde::TQuery q("Data_Base");
  q.SQL().Add(bloco);
  q.ExecSQL();
}

} // namespace

TF_Erro::TF_Erro(QObject *AOwner) : vcl::TForm(AOwner) {
  setName("F_Erro");
  setClassName("TF_Erro");
  setCaption("Mensagem");
  setBorderStyle(vcl::bsNone);
  setClientSize(479, 208);
  setColor(vcl::clWhite);
  setFontSpec({"MS Sans Serif", 8, false, false, vcl::clBlack});
  setPosition(vcl::poScreenCenter);

  Image1 = new vcl::TImage(this, "Image1");
  Image1->setBounds(0, 0, 479, 209);
  Image1->setPicture(Fundo());

  Image2 = new vcl::TImage(this, "Image2");
  Image2->setBounds(166, 10, 53, 57);
  Image2->setCenter(true);
  Image2->setPicture(Icone());

  Memo1 = new vcl::TMemo(this, "Memo1");
  Memo1->setBounds(166, 72, 305, 90);
  Memo1->setBorderStyle(vcl::TBorderStyle::bsNone);
  Memo1->setReadOnly(true);
  Memo1->setWordWrap(true);
  Memo1->setFontSpec({"MS Sans Serif", 8, false, false, vcl::clNavy});

  SpeedButton1 = new vcl::TSpeedButton(this, "SpeedButton1");
  SpeedButton1->setCaption("&OK");
  SpeedButton1->setBounds(268, 172, 100, 25);
  SpeedButton1->setFlat(true);
  SpeedButton1->setCursor(Qt::PointingHandCursor);
  SpeedButton1->setFontSpec({"MS Sans Serif", 8, true, false, vcl::clNavy});
  SpeedButton1->OnClick = [this](vcl::TObject *s) { SpeedButton1Click(s); };

  PopupMenu1 = new vcl::TPopupMenu(this, "PopupMenu1");
  Copiarinformaestcnicas1 = PopupMenu1->Add("Copiarinformaestcnicas1", "Copiar informações técnicas");
  Copiarinformaestcnicas1->OnClick = [this](vcl::TObject *s) { Copiarinformaestcnicas1Click(s); };
  Fechar1 = PopupMenu1->Add("Fechar1", "Fechar", "Enter");
  Fechar1->OnClick = [this](vcl::TObject *s) { SpeedButton1Click(s); };
  Memo1->setPopupMenu(PopupMenu1);
}

void TF_Erro::SpeedButton1Click(vcl::TObject *) { setModalResult(vcl::mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click(vcl::TObject *) {
  const std::string crlf = "\r\n";
  vcl::Clipboard().setAsText("****** Mensagem Exibida ******" + crlf + Memo1->Text() + crlf + crlf + crlf +
                             "****** Mensagem Técnica ******" + crlf + sMensagemTecnica + crlf);
}

void TF_Erro::Translate(vcl::TObject *, const std::exception &E) {
  const std::string mensagem = E.what();
  if (mensagem.find(MarcaContabilizacao) == std::string::npos) {
    sMensagemTecnica = mensagem;
    std::string exibida = mensagem;
    try {
      auto q = std::make_unique<bde::TQuery>("Data_Base");
      q->SQL().Add(SqlMensagemErro);
      q->ParamByName("1").SetAsString(mensagem);
      q->Open();
      const std::string traduzida = q->IsEmpty() ? std::string() : q->FieldByName("mensagem").AsString();
      // Without a translation the user still sees what went wrong.
      if (!traduzida.empty()) exibida = traduzida;
    } catch (const std::exception &falha) {
      // Often the same lost connection: the original error is still shown, and the failure of the
      // translation goes with the technical text.
      sMensagemTecnica += "\r\n\r\n****** Falha ao traduzir a mensagem ******\r\n";
      sMensagemTecnica += falha.what();
    }
    MostraMensagem(exibida);
    return;
  }
  ProcessaInconsistencias();
}

void TF_Erro::MostraMensagem(const std::string &mensagem) {
  Memo1->setText(mensagem);
  // An error raised while the window is already up only replaces its texts.
  if (Modal() || isVisible()) return;
  ShowModal();
}

void TF_Erro::ProcessaInconsistencias() {
  std::exception_ptr falha;
  try {
    ExecutaBloco(SqlGravaInconsistencia);
    vcl::Application().createForm(F_ProcessarContabilizacaoInconsistencia);
    auto *lista = F_ProcessarContabilizacaoInconsistencia;
    lista->Q_Inconsistencia->Close();
    lista->Q_Inconsistencia->Open();
    if (!lista->Q_Inconsistencia->IsEmpty()) lista->ShowModal();
  } catch (...) {
    falha = std::current_exception();
  }
  vcl::FreeAndNil(F_ProcessarContabilizacaoInconsistencia);
  // The store is reset however the steps before ended, also when recording failed.
  try {
    ExecutaBloco(SqlZeraInconsistencia);
  } catch (const std::exception &zera) {
    if (!falha) throw;
    std::string texto;
    try {
      std::rethrow_exception(falha);
    } catch (const std::exception &e) {
      texto = e.what();
    } catch (...) {
    }
    throw rtl::Exception(texto + "\r\n" + zera.what());
  }
  if (falha) std::rethrow_exception(falha);
}
