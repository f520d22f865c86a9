// The inconsistency list: its stored layout, its query and the header texts of its printed list.
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"

#include "platform/rtl/Convert.h"
#include "shell/U_FuncoesComuns.h"

// Starts empty; nothing in this file assigns it.
TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia = nullptr;

// Stays empty until InstalaRelatorioInconsistencia assigns it; B_ImprimeClick tests it before
// calling.
std::function<void(TF_ProcessarContabilizacaoInconsistencia &)> TF_ProcessarContabilizacaoInconsistencia::ImprimeRelatorio;

// The lines are added to the query in this order. The grid's DESCRICAO is the first 250 characters
// of descricao_erro, and rows come sorted by date, then by kind.
const char *const TF_ProcessarContabilizacaoInconsistencia::SqlInconsistencia[6] = {
    "select i.*,",
    "       substr(i.descricao_erro, 1, 250) descricao",
    "  from orbex_fis.inconsistencia_contabilizacao i",
    "order by i.data,",
    "         i.especie",
    " ",
};

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QObject *AOwner)
    : TF_Single_Form5(AOwner) {
  setName("F_ProcessarContabilizacaoInconsistencia");
  setClassName("TF_ProcessarContabilizacaoInconsistencia");
  setCaption("Inconsistências Contábeis");
  setBorderIcons(vcl::biSystemMenu | vcl::biMinimize | vcl::biMaximize);
  setClientSize(885, 560);

  ToolButton1 = new vcl::TToolButton(ToolBar1, "ToolButton1", vcl::tbsDivider);
  B_Imprime = NewToolBarButton(ToolBar1, "B_Imprime", "&Imprime", "Imprimir o relatório");
  B_Imprime->OnClick = [this](vcl::TObject *s) { B_ImprimeClick(s); };

  // The query runs against the "Data_Base" database. The data source wraps it, and both the grid
  // view and the printed list read through that data source.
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
  // The member pointer lets the loop below store each created column in its named field.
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
    // The column name joins the prefix and the field, e.g. "cxGrid1DBTableView1DATA", which
    // matches the member it is stored in.
    auto *col = cxGrid1DBTableView1->CreateColumn(std::string("cxGrid1DBTableView1") + c.campo);
    col->setCaption(c.titulo);
    col->setFieldName(c.campo);
    col->setWidth(c.largura);
    col->setHeaderAlignmentHorz(vcl::taCenter);
    this->*(c.membro) = col;
  }
  // The footer counts rows under the company column.
  cxGrid1DBTableView1->AddFooterSummary(cxGrid1DBTableView1CODIGO_EMPRESA, grid::skCount, "Total:,0");

  // The stored query is active: it opens while the form is built. When that fails the members go
  // before the grid does, so the grid lets go of its data source first.
  try {
    Q_Inconsistencia->Open();
  } catch (...) {
    cxGrid1DBTableView1->setDataSource(nullptr);
    throw;
  }
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
  // The grid is a child widget and outlives these members otherwise.
  cxGrid1DBTableView1->setDataSource(nullptr);
}

// Both ends of the period come from the server's date, so the header shows one day given twice.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate(vcl::TObject *Sender) {
  TF_Single_Form5::FormCreate(Sender);
  sEmpresaContabil = RazaoSocialEmpresa(EmpresaAtual().toDouble());
  sPeriodoContabil = rtl::DateToStr(DataHoraServidor());
  sPeriodoContabil += " a ";
  sPeriodoContabil += rtl::DateToStr(DataHoraServidor());
}

// Copies the stored company and period into the header texts that the printed list reads.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(vcl::TObject *) {
  pplbEmpresa = sEmpresaContabil;
  pplbPeriodo = sPeriodoContabil;
}

// Sets the header texts before handing the window to the installed printer. That printer calls
// RelatorioBeforePrint again as its report starts.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(vcl::TObject *Sender) {
  RelatorioBeforePrint(Sender);
  if (ImprimeRelatorio) ImprimeRelatorio(*this);
}
