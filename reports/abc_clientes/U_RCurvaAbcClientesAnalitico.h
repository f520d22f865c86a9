// TF_RCurvaAbcClientesAnalitico: the screen of report "VEN015", customers ranked by sales value in a
// period (optionally per sales agent) against the month before, with the customers not served.
#pragma once

#include "framework/C_Print_Form5.h"
#include "framework/NumEdit.h"
#include "platform/bde/TDataSource.h"
#include "platform/bde/TQuery.h"
#include "platform/grid/DateEdit.h"
#include "platform/grid/DBLookupComboBox.h"
#include "platform/report/QueryPipeline.h"
#include "platform/report/Report.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/Panels.h"

#include <memory>
#include <string>

class TF_RCurvaAbcClientesAnalitico : public TF_Print_Form5 {
public:
  explicit TF_RCurvaAbcClientesAnalitico(QObject *AOwner);
  ~TF_RCurvaAbcClientesAnalitico() override;

  // The customers-not-served list may be computed at the next agent group header.
  bool vGeraSubRelatorio = false;

  // ---- filters
  vcl::TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
  grid::TDBLookupComboBox *DBLookupComboEmpresa;
  TNumEdit *EdtRegiao;
  vcl::TSpeedButton *btnPesquisaRegiao;
  vcl::TLabel *lblRegiaoVenda;
  TNumEdit *EdtAgente;
  vcl::TSpeedButton *btnPesquisaAgente;
  vcl::TLabel *LblAgenteVenda;
  TNumEdit *EdtCliente;
  vcl::TSpeedButton *btnCliente;
  vcl::TLabel *txtCliente;
  vcl::TCheckBox *chkClientesRede;
  vcl::TEdit *EdtProduto;
  vcl::TSpeedButton *btnProduto;
  vcl::TLabel *LblProduto;
  grid::TcxDateEdit *cxDataInicial;
  grid::TcxDateEdit *cxDataFinal;
  vcl::TCheckBox *CkQuebra;
  vcl::TCheckBox *CkCliente;

  // ---- data
  std::unique_ptr<bde::TQuery> Q_Empresa;
  std::unique_ptr<bde::TDataSource> Dts_Empresa;
  std::unique_ptr<bde::TQuery> Q_Relatorio;
  std::unique_ptr<bde::TDataSource> DsRelatorio;
  std::unique_ptr<bde::TQuery> Q_Relatorio_Quebra;
  std::unique_ptr<bde::TQuery> Q_Relatorio_Sem_Quebra;
  std::unique_ptr<bde::TQuery> Q_SubRelatorio;
  std::unique_ptr<bde::TDataSource> DsSubRelatorio;
  std::unique_ptr<report::QueryPipeline> ppBDEPipelineRelatorio;
  std::unique_ptr<report::QueryPipeline> ppBDEPipelineSubRelatorio;

  // ---- the report (layout in U_RCurvaAbcClientesAnaliticoLayout.cpp)
  std::unique_ptr<report::Report> ppReport;
  report::Image *ppImageLogo = nullptr;
  int ppImageLogoTag = 0; // 1 once the logo has been loaded
  report::Label *ppLblCliente = nullptr;
  report::CheckBox *ppCheckBoxRede = nullptr;
  report::CheckBox *ppCheckBoxQuebra = nullptr;
  report::CheckBox *ppCheckBoxCliente = nullptr;
  report::Group *ppGroup1 = nullptr;
  report::Band *ppGroupHeaderBand1 = nullptr;
  report::Label *ppLblAgente = nullptr;
  report::Label *ppLblTotal = nullptr;
  report::SubReport *ppSubReport1 = nullptr;
  report::Band *ppSubGroupFooterBand = nullptr;
  report::Label *ppLblCarteiraTotal = nullptr;
  report::Label *ppLblAtendidos = nullptr;
  report::Label *ppLblNaoAtendidos = nullptr;

  void FormShow(vcl::TObject *Sender) override;
  void B_VisualizaClick(vcl::TObject *Sender) override;
  void EdtRegiaoExit(vcl::TObject *Sender);
  void EdtAgenteExit(vcl::TObject *Sender);
  void EdtClienteExit(vcl::TObject *Sender);
  void EdtProdutoExit(vcl::TObject *Sender);
  void EdtRegiaoKeyDown(vcl::TObject *Sender, vcl::Word &Key, vcl::TShiftState Shift);
  void EdtAgenteKeyDown(vcl::TObject *Sender, vcl::Word &Key, vcl::TShiftState Shift);
  void EdtClienteKeyDown(vcl::TObject *Sender, vcl::Word &Key, vcl::TShiftState Shift);
  void EdtProdutoKeyDown(vcl::TObject *Sender, vcl::Word &Key, vcl::TShiftState Shift);
  void btnPesquisaRegiaoClick(vcl::TObject *Sender);
  void btnPesquisaAgenteClick(vcl::TObject *Sender);
  void btnClienteClick(vcl::TObject *Sender);
  void btnProdutoClick(vcl::TObject *Sender);
  void CkQuebraClick(vcl::TObject *Sender);
  void ppReportBeforePrint(vcl::TObject *Sender);
  void ppGroupHeaderBand1BeforePrint(vcl::TObject *Sender);

  // The texts of the statements the screen sends.
  static std::string SqlPesquisaCliente(const std::string &Caption);

private:
  std::string RetornaCgcMatriz();
  void MontaRelatorio();
  void BindFiltros(bde::TQuery &Query);
};

extern TF_RCurvaAbcClientesAnalitico *F_RCurvaAbcClientesAnalitico;

// The report export's body: creates the form into its global and hands it to the form runner.
void Ex_F_RCurvaAbcClientesAnaliticoBody(bool Modal);
