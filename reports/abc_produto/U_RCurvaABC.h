// TF_RCurvaABC, the "VEN068" screen of curvaprod: products ranked by invoiced weight over a billing period,
// optionally net of the period's returns, filtered by companies, agent, head office, customer and region.
#pragma once

#include "framework/C_Print_Form5.h"
#include "framework/NumEdit.h"
#include "platform/bde/TDataSource.h"
#include "platform/bde/TQuery.h"
#include "platform/grid/DateEdit.h"
#include "platform/report/QueryPipeline.h"
#include "platform/report/Report.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/Panels.h"

#include <memory>
#include <string>

class TF_RCurvaABC : public TF_Print_Form5 {
public:
  explicit TF_RCurvaABC(QObject *AOwner);
  ~TF_RCurvaABC() override;

  vcl::TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
  vcl::TMemo *mEmpresa;
  vcl::TSpeedButton *btnEmpresa;
  vcl::TLabel *txtEmpresa;
  TNumEdit *edtAgente;
  vcl::TSpeedButton *btnAgente;
  vcl::TLabel *txtAgente;
  TNumEdit *edtMatriz;
  vcl::TSpeedButton *btnMatriz;
  vcl::TLabel *txtMatriz;
  TNumEdit *edtCliente;
  vcl::TSpeedButton *btnCliente;
  vcl::TLabel *txtCliente;
  TNumEdit *edtRegiao;
  vcl::TSpeedButton *btnRegiao;
  vcl::TLabel *txtRegiao;
  grid::TcxDateEdit *edtInicial;
  grid::TcxDateEdit *EdtFinal;
  vcl::TCheckBox *cxDeduzirDevolucoes;

  std::unique_ptr<bde::TQuery> Q_Relatorio;
  std::unique_ptr<bde::TDataSource> DS_Relatorio;
  std::unique_ptr<report::QueryPipeline> ppBDEPipelineRelatorio;
  std::unique_ptr<report::Report> Relatorio; // ppRelatorio of the base form points here
  std::unique_ptr<bde::TQuery> Q_ValidaEmpresa;

  std::string nomenclaturaRegistroExterior;
  std::string cnpjMatriz;
  std::string Empresa;

  void FormShow(vcl::TObject *Sender) override;
  void mEmpresaExit(vcl::TObject *Sender);
  void btnEmpresaClick(vcl::TObject *Sender);
  void btnAgenteClick(vcl::TObject *Sender);
  void edtAgenteExit(vcl::TObject *Sender);
  void btnMatrizClick(vcl::TObject *Sender);
  void edtMatrizExit(vcl::TObject *Sender);
  void btnClienteClick(vcl::TObject *Sender);
  void edtClienteExit(vcl::TObject *Sender);
  void btnRegiaoClick(vcl::TObject *Sender);
  void edtRegiaoExit(vcl::TObject *Sender);
  void B_VisualizaClick(vcl::TObject *Sender) override;
  void ppRelatorioBeforePrint(vcl::TObject *Sender);

  // The pick-list statements of the lookup buttons, as the dialogs receive them.
  std::string SqlPesquisaEmpresa() const;
  std::string SqlPesquisaAgente() const;
  std::string SqlPesquisaCliente() const;
  std::string SqlPesquisaMatriz() const;
  static const char *const SqlPesquisaRegiao;

private:
  void CriaRelatorio();
  void ExitCodigo(TNumEdit *Campo, vcl::TLabel *Nome, const char *Todos, const std::string &Tabela,
                  const std::string &Coluna, const std::string &Chave, const std::string &Condicao,
                  const char *Mensagem);
  bool logoCarregado = false;
};

extern TF_RCurvaABC *F_RCurvaABC;

// The stored report statement, with the zero-weight mend, and the company check.
extern const char *const SqlRelatorio;
extern const char *const SqlValidaEmpresa;
