// TF_ProcessarContabilizacaoInconsistencia: the list of accounting inconsistencies that the server
// recorded for a failed accounting run, by date and kind, with their count in the footer.
#pragma once

#include "platform/bde/TDataSource.h"
#include "platform/bde/TQuery.h"
#include "platform/grid/Grid.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Panels.h"
#include "platform/vcl/ToolBar.h"

#include <functional>
#include <memory>
#include <string>

class TF_ProcessarContabilizacaoInconsistencia : public vcl::TForm {
public:
  explicit TF_ProcessarContabilizacaoInconsistencia(QObject *AOwner);
  ~TF_ProcessarContabilizacaoInconsistencia() override;

  // Tool bar strip and exit button of the single-window forms.
  vcl::TPanel *Panel_ToolBar;
  vcl::TBevel *Bevel_Panel;
  vcl::TPanel *Panel_TopToolBar;
  vcl::TToolBar *ToolBar1;
  vcl::TPanel *Panel_Separator_1;
  vcl::TSpeedButton *B_Sair;
  vcl::TToolButton *ToolButton1;
  vcl::TSpeedButton *B_Imprime;
  vcl::TPopupMenu *PopupMenu3;
  vcl::TMenuItem *Sair1;

  grid::TcxGrid *cxGrid1;
  grid::TcxGridDBTableView *cxGrid1DBTableView1;
  grid::TcxGridDBColumn *cxGrid1DBTableView1CODIGO_EMPRESA;
  grid::TcxGridDBColumn *cxGrid1DBTableView1DATA;
  grid::TcxGridDBColumn *cxGrid1DBTableView1CHAVE;
  grid::TcxGridDBColumn *cxGrid1DBTableView1ESPECIE;
  grid::TcxGridDBColumn *cxGrid1DBTableView1DOCUMENTO;
  grid::TcxGridDBColumn *cxGrid1DBTableView1DESCRICAO;

  std::unique_ptr<bde::TQuery> Q_Inconsistencia;
  std::unique_ptr<bde::TDataSource> DS_Inconsistencia;

  void FormCreate(vcl::TObject *Sender);
  void B_ImprimeClick(vcl::TObject *Sender);
  void B_SairClick(vcl::TObject *Sender);
  void RelatorioBeforePrint(vcl::TObject *Sender);

  const std::string &EmpresaContabil() const { return sEmpresaContabil; }
  const std::string &PeriodoContabil() const { return sPeriodoContabil; }
  // Header texts of the printed list ("Empresa:" and "Período:"), as RelatorioBeforePrint sets them.
  std::string pplbEmpresa = "-";
  std::string pplbPeriodo = "-";

  // The printed list "Relação Inconsistências Contabilização" comes with the report engine: it is
  // installed here and receives the window, whose header texts are set and whose data source is
  // DS_Inconsistencia. Without it "&Imprime" prints nothing.
  static std::function<void(TF_ProcessarContabilizacaoInconsistencia &)> ImprimeRelatorio;

  static const char *const SqlInconsistencia[6];

private:
  std::string sEmpresaContabil;
  std::string sPeriodoContabil;
};

extern TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia;
