// Layout of the inconsistency list: header with company and period, one row per inconsistency with
// its full description, and the footer with issue date and page.
#include "framework/U_RelatorioInconsistencia.h"

#include "framework/U_ProcessarContabilizacaoInconsistencia.h"

namespace {

using report::TextAlign;

// Adds a label to the band at the given place, font size, slant and alignment, and returns it so
// the caller can set more.
report::Label &Texto(report::Band &band, const char *name, const char *caption, double left, double top,
                     double width, double size, bool italic = false, TextAlign align = TextAlign::Left) {
  auto &l = band.add<report::Label>(name, caption);
  l.setBounds(left, top, width, 0);
  l.font.size = size;
  l.font.italic = italic;
  l.alignment = align;
  return l;
}

void Linha(report::Band &band, const char *name, double top, double width) {
  band.add<report::Line>(name).setBounds(0, top, width, 1);
}

// A data field named "ppDB" plus the field name, with a height of 3.704 to match the detail band.
report::DBText &Campo(report::Band &band, const char *field, double left, double width, TextAlign align) {
  auto &t = band.add<report::DBText>(std::string("ppDB") + field, field);
  t.setBounds(left, 0, width, 3.704);
  t.font.size = 8;
  t.alignment = align;
  return t;
}

} // namespace

TRelatorioInconsistencia::TRelatorioInconsistencia(bde::TDataSource &DS_Inconsistencia)
    : Q_Relatorio("Q_Relatorio", DS_Inconsistencia), Relatorio("Relatorio") {
  Relatorio.pipeline = &Q_Relatorio;
  Relatorio.title = "Relação Inconsistências Contabilização";
  Relatorio.page.marginTop = Relatorio.page.marginLeft = Relatorio.page.marginRight = 6.35;
  Relatorio.page.marginBottom = 19.05;
  Relatorio.allowPrintToFile = true;
  // The printable width w anchors the right-hand items: the title at w − 110, and "Pag.:" and the
  // page number near w.
  const double w = Relatorio.page.printableWidth();

  report::Band &h = Relatorio.headerBand();
  h.height = 38.1;
  auto &titulo = Texto(h, "ppLabel1", "Relação Inconsistências Contabilização", w - 110, 2, 110, 14, false,
                       TextAlign::Right);
  titulo.font.bold = true;
  Linha(h, "ppLine1", 9.5, w);
  Texto(h, "ppLabel2", "Empresa:", 0, 12, 16, 9, true, TextAlign::Right);
  // The two header labels are kept so that ImprimeRelatorioInconsistencia can write the form's
  // company and period into them.
  pplbEmpresa = &Texto(h, "pplbEmpresa", "-", 17.5, 12, 150, 9, true);
  Texto(h, "ppLabel3", "Período:", 0, 17, 16, 9, true, TextAlign::Right);
  pplbPeriodo = &Texto(h, "pplbPeriodo", "-", 17.5, 17, 150, 9, true);
  Linha(h, "ppLine2", 23, w);
  Texto(h, "ppLabel4", "Empresa", 0, 33.5, 14, 8, false, TextAlign::Right);
  Texto(h, "ppLabel5", "Data", 17, 33.5, 30, 8);
  Texto(h, "ppLabel6", "Chave", 42, 33.5, 14, 8, false, TextAlign::Right);
  Texto(h, "ppLabel7", "Espécie", 59, 33.5, 30, 8);
  Texto(h, "ppLabel8", "Documento", 91, 33.5, 30, 8);
  Texto(h, "ppLabel9", "Descrição", 123, 33.5, 30, 8);
  Linha(h, "ppLine3", 37.6, w);

  report::Band &d = Relatorio.detailBand();
  d.height = 3.704;
  Campo(d, "CODIGO_EMPRESA", 0, 14, TextAlign::Right);
  Campo(d, "DATA", 17, 24, TextAlign::Left);
  Campo(d, "CHAVE", 42, 14, TextAlign::Right);
  Campo(d, "ESPECIE", 59, 31, TextAlign::Left);
  Campo(d, "DOCUMENTO", 91, 31, TextAlign::Left);
  // Prints the full DESCRICAO_ERRO, not the 250-character DESCRICAO that the grid shows. stretch
  // lets a long description make its row taller.
  auto &descricao = d.add<report::DBMemo>("ppDBMemo1", "DESCRICAO_ERRO");
  descricao.setBounds(123, 0, w - 123, 3.704);
  descricao.font.size = 8;
  descricao.stretch = true;

  report::Band &f = Relatorio.footerBand();
  f.height = 5.5;
  Linha(f, "ppLine4", 0, w);
  Texto(f, "ppLabel10", "QUORVEL - Sistemas Corporativos - RB", 0, 1.2, 80, 8);
  Texto(f, "ppLabel11", "Emissão:", 110, 1.2, 14, 8);
  auto &emissao = f.add<report::SystemVariable>("ppSystemVariable1", report::SystemVariable::Kind::PrintDateTime);
  emissao.setBounds(124, 1.2, 40, 0);
  emissao.font.size = 8;
  Texto(f, "ppLabel12", "Pag.:", w - 22, 1.2, 9, 8);
  auto &pagina = f.add<report::SystemVariable>("ppSystemVariable2", report::SystemVariable::Kind::PageNumber);
  pagina.setBounds(w - 12, 1.2, 12, 0);
  pagina.font.size = 8;
  pagina.alignment = TextAlign::Right;
}

// Builds the report afresh for each print. The lambda captures r and Form by reference, which
// holds because print() runs before this function returns.
void ImprimeRelatorioInconsistencia(TF_ProcessarContabilizacaoInconsistencia &Form) {
  TRelatorioInconsistencia r(*Form.DS_Inconsistencia);
  r.Relatorio.onBeforePrint = [&](report::Report &) {
    Form.RelatorioBeforePrint(&Form);
    r.pplbEmpresa->caption = Form.pplbEmpresa;
    r.pplbPeriodo->caption = Form.pplbPeriodo;
  };
  r.Relatorio.device = report::Device::Printer;
  r.Relatorio.print();
}

// Must run before "&Imprime" on the inconsistency list can print anything.
void InstalaRelatorioInconsistencia() {
  TF_ProcessarContabilizacaoInconsistencia::ImprimeRelatorio = ImprimeRelatorioInconsistencia;
}
