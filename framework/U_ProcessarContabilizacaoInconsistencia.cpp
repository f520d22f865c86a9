// The inconsistency list: its stored layout, its query and the header texts of its printed list.
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"

#include "platform/rtl/Convert.h"
#include "shell/U_FuncoesComuns.h"

TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia = nullptr;

std::function<void(TF_ProcessarContabilizacaoInconsistencia &)> TF_ProcessarContabilizacaoInconsistencia::ImprimeRelatorio;

const char *const TF_ProcessarContabilizacaoInconsistencia::SqlInconsistencia[6] = {
    "select i.*,",
    "       substr(i.descricao_erro, 1, 250) descricao",
    "  from orbex_fis.inconsistencia_contabilizacao i",
    "order by i.data,",
    "         i.especie",
    " ",
};

namespace {

vcl::TSpeedButton *BotaoBarra(QWidget *parent, const char *name, const char *caption, const char *hint) {
  auto *b = new vcl::TSpeedButton(parent, name);
  b->setCaption(caption);
  b->setHint(hint);
  b->setShowHint(true);
  b->setFlat(true);
  b->setBounds(0, 0, 65, 26);
  b->setFontSpec({"MS Sans Serif", 8, true, false, vcl::clNavy});
  return b;
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QObject *AOwner)
    : vcl::TForm(AOwner) {
  setName("F_ProcessarContabilizacaoInconsistencia");
  setClassName("TF_ProcessarContabilizacaoInconsistencia");
  setCaption("Inconsistências Contábeis");
  setBorderStyle(vcl::bsSizeable);
  setBorderIcons(vcl::biSystemMenu | vcl::biMinimize | vcl::biMaximize);
  setClientSize(885, 560);
  setFontSpec({"MS Sans Serif", 8, false, false, vcl::clBlack});
  setPosition(vcl::poScreenCenter);
  setKeyPreview(true);

  Panel_ToolBar = new vcl::TPanel(this, "Panel_ToolBar");
  Panel_ToolBar->setAlign(vcl::alTop);
  Panel_ToolBar->setBounds(0, 0, 885, 37);
  Panel_ToolBar->setBevelOuter(vcl::bvNone);
  Panel_ToolBar->setColor(vcl::clWhite);
  Bevel_Panel = new vcl::TBevel(Panel_ToolBar, "Bevel_Panel");
  Bevel_Panel->setAlign(vcl::alBottom);
  Bevel_Panel->setBounds(0, 34, 885, 3);
  Bevel_Panel->setShape(vcl::bsBottomLine);
  Panel_TopToolBar = new vcl::TPanel(Panel_ToolBar, "Panel_TopToolBar");
  Panel_TopToolBar->setAlign(vcl::alTop);
  Panel_TopToolBar->setBounds(0, 0, 885, 5);
  Panel_TopToolBar->setBevelOuter(vcl::bvNone);
  Panel_TopToolBar->setColor(vcl::clWhite);
  ToolBar1 = new vcl::TToolBar(Panel_ToolBar, "ToolBar1");
  ToolBar1->setAlign(vcl::alClient);
  ToolBar1->setColor(vcl::clWhite);
  ToolBar1->setButtonHeight(26);
  ToolBar1->setButtonWidth(70);
  Panel_Separator_1 = new vcl::TPanel(ToolBar1, "Panel_Separator_1");
  Panel_Separator_1->setBounds(0, 0, 1, 26);
  Panel_Separator_1->setBevelOuter(vcl::bvNone);
  Panel_Separator_1->setColor(vcl::clWhite);
  B_Sair = BotaoBarra(ToolBar1, "B_Sair", "&Sair", "Fechar a tela");
  B_Sair->OnClick = [this](vcl::TObject *s) { B_SairClick(s); };
  ToolButton1 = new vcl::TToolButton(ToolBar1, "ToolButton1", vcl::tbsDivider);
  B_Imprime = BotaoBarra(ToolBar1, "B_Imprime", "&Imprime", "Imprimir o relatório");
  B_Imprime->OnClick = [this](vcl::TObject *s) { B_ImprimeClick(s); };

  PopupMenu3 = new vcl::TPopupMenu(this, "PopupMenu3");
  Sair1 = PopupMenu3->Add("Sair1", "&Sair", "Esc");
  Sair1->OnClick = [this](vcl::TObject *) { B_Sair->Click(); };
  setPopupMenu(PopupMenu3);

  Q_Inconsistencia = std::make_unique<bde::TQuery>("Data_Base");
  Q_Inconsistencia->SetName("Q_Inconsistencia");
  for (const char *line : SqlInconsistencia) Q_Inconsistencia->SQL().Add(line);
  DS_Inconsistencia = std::make_unique<bde::TDataSource>(Q_Inconsistencia.get());
  DS_Inconsistencia->SetName("DS_Inconsistencia");

  cxGrid1 = new grid::TcxGrid(this, "cxGrid1", "cxGrid1DBTableView1");
  cxGrid1->setAlign(vcl::alClient);
  cxGrid1->setBounds(0, 37, 885, 523);
  cxGrid1DBTableView1 = cxGrid1->View();
  cxGrid1DBTableView1->setDataSource(DS_Inconsistencia.get());
  cxGrid1DBTableView1->setFooter(true);
  cxGrid1DBTableView1->setColumnAutoWidth(true);
  struct Coluna {
    grid::TcxGridDBColumn *TF_ProcessarContabilizacaoInconsistencia::*membro;
    const char *campo;
    const char *titulo;
    int largura;
  };
  // The description takes what the other columns leave of the designed width.
  const Coluna colunas[] = {
      {&TF_ProcessarContabilizacaoInconsistencia::cxGrid1DBTableView1CODIGO_EMPRESA, "CODIGO_EMPRESA", "Empresa", 76},
      {&TF_ProcessarContabilizacaoInconsistencia::cxGrid1DBTableView1DATA, "DATA", "Data", 74},
      {&TF_ProcessarContabilizacaoInconsistencia::cxGrid1DBTableView1CHAVE, "CHAVE", "Chave", 69},
      {&TF_ProcessarContabilizacaoInconsistencia::cxGrid1DBTableView1ESPECIE, "ESPECIE", "Espécie", 126},
      {&TF_ProcessarContabilizacaoInconsistencia::cxGrid1DBTableView1DOCUMENTO, "DOCUMENTO", "Documento", 146},
      {&TF_ProcessarContabilizacaoInconsistencia::cxGrid1DBTableView1DESCRICAO, "DESCRICAO", "Descrição",
       885 - 4 - (76 + 74 + 69 + 126 + 146)},
  };
  for (const auto &c : colunas) {
    auto *col = cxGrid1DBTableView1->CreateColumn(std::string("cxGrid1DBTableView1") + c.campo);
    col->setCaption(c.titulo);
    col->setFieldName(c.campo);
    col->setWidth(c.largura);
    col->setHeaderAlignmentHorz(vcl::taCenter);
    this->*(c.membro) = col;
  }
  cxGrid1DBTableView1->AddFooterSummary(cxGrid1DBTableView1CODIGO_EMPRESA, grid::skCount, "Total:,0");

  OnCreate = [this](vcl::TObject *s) { FormCreate(s); };
  // The stored query is active: it opens while the form is built.
  Q_Inconsistencia->Open();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
  // The grid is a child widget and outlives these members otherwise.
  cxGrid1DBTableView1->setDataSource(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(vcl::TObject *) {
  sEmpresaContabil = RazaoSocialEmpresa(EmpresaAtual().toDouble());
  sPeriodoContabil = rtl::DateToStr(DataHoraServidor());
  sPeriodoContabil += " a ";
  sPeriodoContabil += rtl::DateToStr(DataHoraServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(vcl::TObject *) {
  pplbEmpresa = sEmpresaContabil;
  pplbPeriodo = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(vcl::TObject *Sender) {
  RelatorioBeforePrint(Sender);
  if (ImprimeRelatorio) ImprimeRelatorio(*this);
}

void TF_ProcessarContabilizacaoInconsistencia::B_SairClick(vcl::TObject *) { Close(); }
