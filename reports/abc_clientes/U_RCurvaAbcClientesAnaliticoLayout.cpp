// Stored layout of ppReport: header with the filters, the agent group with its sums and the
// sub-report of customers not served, the detail line and the page footer.
#include "reports/abc_clientes/U_RCurvaAbcClientesAnalitico.h"

#include "platform/report/Units.h"
#include "platform/rtl/FormatFloat.h"

using report::TextAlign;

namespace {

// Height of a one-line text of the given size, as the designer sizes it.
double Altura(double size) { return size * 0.3528 * 1.25; }

report::Label &Texto(report::Band &band, const char *name, const char *caption, double left, double top,
                     double width, double size, TextAlign align = TextAlign::Left) {
  auto &l = band.add<report::Label>(name, caption);
  l.setBounds(left, top, width, Altura(size));
  l.font.size = size;
  l.alignment = align;
  return l;
}

// Works like Texto, but the text is bound to the named column of the band's pipeline. The display
// format defaults to an empty string.
report::DBText &Campo(report::Band &band, const char *name, const char *field, double left, double top,
                      double width, double size, TextAlign align = TextAlign::Left, const char *format = "") {
  auto &t = band.add<report::DBText>(name, field);
  t.setBounds(left, top, width, Altura(size));
  t.font.size = size;
  t.alignment = align;
  t.displayFormat = format;
  return t;
}

// Adds a bold, right-aligned, size-6 calculated field over the column, placed 5.0 down. Every
// caller in this file resets its bounds to top 0.8 and height 2.6 right afterwards, so only the
// left and width given here are kept.
report::DBCalc &Soma(report::Band &band, const char *name, const char *field, double left, double width,
                     const char *format) {
  auto &c = band.add<report::DBCalc>(name, field);
  // Altura(6) is 2.646, taller than the 2.6 the callers end up using.
  c.setBounds(left, 5.0, width, Altura(6));
  c.font.size = 6;
  c.font.bold = true;
  c.alignment = TextAlign::Right;
  c.displayFormat = format;
  return c;
}

// Rules are 0.3 high. Full-width rules use 197.4, which is the 210.079 paper width minus the two
// 6.35 side margins.
void Linha(report::Band &band, const char *name, double left, double top, double width) {
  band.add<report::Line>(name).setBounds(left, top, width, 0.3);
}

// Checkboxes are fixed 3.2 squares with no data binding, so their state can only be set through
// the returned reference.
report::CheckBox &Marca(report::Band &band, const char *name, double left, double top) {
  auto &c = band.add<report::CheckBox>(name);
  c.setBounds(left, top, 3.2, 3.2);
  return c;
}

// Takes a TextComponent so that both Texto's labels and Campo's data texts can be passed to it.
void Italico(report::TextComponent &t) { t.font.italic = true; }

// Three decimals with digit grouping. The section after ';' is the negative format and prints a
// leading minus.
const char *const kQtd = "#,0.000;-#,0.000";
// The same scheme with two decimals, used for the money columns and the averages.
const char *const kValor = "#,0.00;-#,0.00";

} // namespace

// Builds the whole report from scratch on each call. The assignment destroys any previous
// ppReport, and every pp* component pointer is reassigned into the new one, so those pointers are
// valid only while this ppReport lives. Both pipelines must exist before the call, because their
// raw pointers are read here.
void TF_RCurvaAbcClientesAnalitico::MontaRelatorio() {
  ppReport = std::make_unique<report::Report>("ppReport");
  report::Report &r = *ppReport;
  r.pipeline = ppBDEPipelineRelatorio.get();
  r.title = "Curva ABC de Clientes - Analítico";
  r.page.paperWidth = 210.079;
  r.page.paperHeight = 296.863;
  r.page.marginTop = r.page.marginLeft = r.page.marginRight = 6.35;
  r.page.marginBottom = 8.89;
  // Output goes to the screen first, and printing to a file remains allowed.
  r.device = report::Device::Screen;
  r.allowPrintToFile = true;
  // The report's event calls the form's handler, passing the form itself as Sender.
  r.onBeforePrint = [this](report::Report &) { ppReportBeforePrint(this); };

  // ---- header (every page)
  report::Band &h = r.headerBand();
  // The header is tall enough for the last rule at 55.3 plus its 0.3 height.
  h.height = 55.8;
  // The image starts empty. ppImageLogo keeps a handle to it so a logo can be loaded later,
  // stretched to 37.6 × 23.5.
  auto &logo = h.add<report::Image>("ppImageLogo");
  logo.setBounds(0.3, 0.3, 37.6, 23.5);
  logo.stretch = true;
  ppImageLogo = &logo;
  auto &titulo = Texto(h, "ppLabelTitulo", "Curva ABC de Clientes - Analítico", 105.6, 17.7, 91.3, 14, TextAlign::Right);
  titulo.font.bold = true;
  Linha(h, "ppLine1", 0, 24.6, 197.4);
  // Describes one filter row: a caption and a field that prints that filter's descriptive column
  // from the report query.
  struct Filtro {
    const char *label, *caption, *field;
    double labelLeft, top, labelWidth, fieldWidth;
    TextAlign align;
  };
  static const Filtro filtros[] = {
      {"ppLabelEmpresa", "Empresa:", "P_EMPRESA", 9.5, 26.2, 12.2, 124.6, TextAlign::Left},
      {"ppLabelRegiao", "Região Venda:", "NOME_REGIAO", 2.9, 30.7, 18.8, 124.9, TextAlign::Right},
      {"ppLabelAgente", "Agente Venda:", "P_REPRESENTANTE", 2.9, 34.8, 18.8, 125.4, TextAlign::Right},
      {"ppLabelProduto", "Produto:", "P_PRODUTO", 11.1, 38.9, 10.6, 125.1, TextAlign::Right},
  };
  // Each field component is named "ppDB" plus its column, for example "ppDBP_EMPRESA".
  for (const Filtro &f : filtros) {
    Italico(Texto(h, f.label, f.caption, f.labelLeft, f.top, f.labelWidth, 8, f.align));
    Italico(Campo(h, (std::string("ppDB") + f.field).c_str(), f.field, 23.3, f.top, f.fieldWidth, 8));
  }
  Italico(Texto(h, "ppLabelCliente", "Cliente:", 11.6, 43.1, 10.1, 8, TextAlign::Right));
  // The customer row has no column behind it. Its caption starts empty and is kept in ppLblCliente
  // so it can be filled at run time.
  ppLblCliente = &Texto(h, "ppLblCliente", "", 23.3, 43.1, 124.8, 8);
  Italico(*ppLblCliente);
  Italico(Texto(h, "ppLabelPeriodo", "Período Atual:", 3.7, 47.8, 18.0, 8, TextAlign::Right));
  // P_DATA_INICIAL and P_DATA_FINAL return the bound date parameters as they were given, so the
  // header shows the requested period.
  Italico(Campo(h, "ppDBP_DATA_INICIAL", "P_DATA_INICIAL", 23.3, 47.8, 18.5, 8, TextAlign::Center));
  Italico(Texto(h, "ppLabelA", "a", 42.9, 47.8, 1.6, 8));
  Italico(Campo(h, "ppDBP_DATA_FINAL", "P_DATA_FINAL", 45.2, 47.8, 19.1, 8, TextAlign::Center));
  // The three flags print as unbound checkboxes. Their pointers are kept so the checked state can
  // be set from outside the layout.
  ppCheckBoxRede = &Marca(h, "ppCheckBoxRede", 76.8, 47.3);
  Texto(h, "ppLabelRede", "Rede Clientes", 80.6, 47.3, 19, 7);
  ppCheckBoxQuebra = &Marca(h, "ppCheckBoxQuebra", 100.6, 47.3);
  Texto(h, "ppLabelQuebra", "Quebra por Agente de Vendas", 104.1, 47.3, 34, 7);
  ppCheckBoxCliente = &Marca(h, "ppCheckBoxCliente", 139.2, 47.3);
  Texto(h, "ppLabelNaoAtendidos", "Imprimir clientes não atendidos", 143.1, 47.3, 38, 7);
  Italico(Texto(h, "ppLabelPermissao", "*Filtrando permissão do usuário por Região de Venda", 125.4, 51.4, 70.6, 8));
  auto &caixa = h.add<report::Shape>("ppShapeVen015");
  caixa.setBounds(181.5, 44.8, 15.9, 5.3);
  caixa.brush = report::colorFromBgr(15658734);
  caixa.pen = QColor();
  auto &codigo = Texto(h, "ppLabelVen015", "VEN015", 181.5, 45.3, 15.9, 11, TextAlign::Right);
  codigo.font.bold = true;
  Linha(h, "ppLine2", 0, 55.3, 197.4);

  // ---- agent group
  ppGroup1 = &r.addGroup("CODIGO_REPRESENTANTE");
  // The group breaks on CODIGO_REPRESENTANTE. The no-break statement returns 0 in that column on
  // every row, so there the whole list forms a single group with one header and one footer.
  report::Band &gh = ppGroup1->header();
  ppGroupHeaderBand1 = &gh;
  gh.height = 15.3;
  // Runs the form's handler before each agent header is printed.
  gh.onBeforePrint = [this](report::Band &) { ppGroupHeaderBand1BeforePrint(this); };
  ppLblAgente = &Texto(gh, "ppLblAgente", "Agente:", 0, 1.5, 11, 8);
  ppLblAgente->font.bold = true;
  // Shows the agent's code and name in bold. This column is NULL in the no-break statement, so
  // that row then shows only the caption.
  Campo(gh, "ppDBCODIGO_RAZAO_REPRESENTANTE", "CODIGO_RAZAO_REPRESENTANTE", 11.5, 1.5, 150, 8).font.bold = true;
  Linha(gh, "ppLine3", 0, 6.9, 197.4);
  // The two period headings split the width at the Liquidez column. The current month spans 0 to
  // 174.1, and the previous month spans 176.2 to 197.6 over the last two columns.
  Texto(gh, "ppLabelMesAtual", "Mês Atual", 0, 7.3, 174.1, 8, TextAlign::Center).font.bold = true;
  Texto(gh, "ppLabelMesAnterior", "Mês Anterior", 176.2, 7.3, 21.4, 8, TextAlign::Center).font.bold = true;
  Linha(gh, "ppLine4", 0, 10.8, 197.4);
  struct Coluna {
    const char *name, *caption;
    double left, width;
    TextAlign align;
  };
  // Captions line up with the detail fields by right edge. For example, Pedidos ends at 74.0 +
  // 10.4 = 84.4, and so does QUANTIDADE_PEDIDO at 77.0 + 7.4.
  static const Coluna colunas[] = {
      {"ppLabelClass", "Class", 0, 6.6, TextAlign::Right},
      {"ppLabelCliente2", "Cliente", 7.9, 12.2, TextAlign::Right},
      {"ppLabelPedidos", "Pedidos", 74.0, 10.4, TextAlign::Right}, // right edge of its column
      {"ppLabelPeso", "Peso", 86.0, 13.2, TextAlign::Right},
      {"ppLabelValor", "Valor", 99.8, 22.2, TextAlign::Right},
      {"ppLabelMedia", "Média", 123.0, 12.4, TextAlign::Right},
      {"ppLabelPart", "% Part.", 136.8, 10.6, TextAlign::Right},
      {"ppLabelOscilacao", "Oscilação", 147.9, 13.2, TextAlign::Right},
      {"ppLabelLiquidez", "Liquidez", 161.7, 12.4, TextAlign::Right},
      {"ppLabelClassAnterior", "Class", 177.0, 7.4, TextAlign::Right},
      {"ppLabelPartAnterior", "% Part.", 184.9, 11.6, TextAlign::Right},
  };
  for (const Coluna &c : colunas)
    Texto(gh, c.name, c.caption, c.left, 11.3, c.width, 7, c.align);
  Linha(gh, "ppLine5", 0, 14.3, 197.4);

  // ---- detail
  report::Band &d = r.detailBand();
  // Detail rows are 2.4 high, below the 2.646 that Altura gives for size 6, so the loop below
  // resizes each field after Campo creates it.
  d.height = 2.4;
  struct Dado {
    const char *field;
    double left, width;
    TextAlign align;
    const char *format;
    bool blankWhenZero;
  };
  // blankWhenZero hides the ranks and the oscillation where the statements return 0. A customer
  // with no sales in a period has rank 0 for that period, and the oscillation is 0 when either
  // month has no value or both are equal.
  static const Dado dados[] = {
      {"CLASSIFICACAO_ATUAL", 0, 6.6, TextAlign::Right, "", true},
      {"CODIGO_CLIENTE", 7.9, 12.2, TextAlign::Right, "", false},
      {"RAZAO_CLIENTE", 20.9, 55.0, TextAlign::Left, "", false},
      {"QUANTIDADE_PEDIDO", 77.0, 7.4, TextAlign::Right, kQtd, false},
      {"QUANTIDADE_MES_ATUAL", 86.0, 13.2, TextAlign::Right, kQtd, false},
      {"VALOR_MES_ATUAL", 99.8, 22.2, TextAlign::Right, kValor, false},
      {"MEDIA", 123.0, 12.4, TextAlign::Right, kValor, false},
      {"PARTICIPACAO_ATUAL", 136.8, 10.6, TextAlign::Right, "#,0.000%;-#,0.000%", false},
      {"OSCILACAO", 147.9, 13.2, TextAlign::Right, "#,0.00%;-#,0.00%", true},
      {"INDICE_LIQUIDEZ", 161.7, 12.4, TextAlign::Right, "#,0.00%;-#,0.00%", false},
      {"CLASSIFICACAO_ANTERIOR", 177.0, 7.4, TextAlign::Right, "", true},
      {"PARTICIPACAO_ANTERIOR", 184.9, 11.6, TextAlign::Right, "#,0.000%;-#,0.000%", false},
  };
  for (const Dado &c : dados) {
    // The setBounds call replaces Campo's Altura height with the band's 2.4.
    auto &t = Campo(d, (std::string("ppDB") + c.field).c_str(), c.field, c.left, 0, c.width, 6, c.align, c.format);
    t.setBounds(c.left, 0, c.width, 2.4);
    t.blankWhenZero = c.blankWhenZero;
  }

  // ---- group footer: sums, general average and the customers not served
  report::Band &gf = ppGroup1->footer();
  // The footer's 20.1 height is the sub-report's top 5.8 plus its height 14.3, so the sub-report
  // fills the rest of the footer.
  gf.height = 20.1;
  Linha(gf, "ppLine6", 0, 0, 197.4);
  Linha(gf, "ppLine7", 0, 4.2, 197.4);
  ppLblTotal = &Texto(gf, "ppLblTotal", "Total Agente", 0, 0.6, 30, 7);
  ppLblTotal->font.bold = true;
  // Soma places these sums at top 5.0. setBounds moves them to 0.8, inside the totals row between
  // the rules at 0 and 4.2.
  Soma(gf, "ppDBCalcPedidos", "QUANTIDADE_PEDIDO", 70.4, 14.0, kQtd).setBounds(70.4, 0.8, 14.0, 2.6);
  Soma(gf, "ppDBCalcPeso", "QUANTIDADE_MES_ATUAL", 85.2, 14.0, kQtd).setBounds(85.2, 0.8, 14.0, 2.6);
  Soma(gf, "ppDBCalcValor", "VALOR_MES_ATUAL", 103.5, 18.5, kValor).setBounds(103.5, 0.8, 18.5, 2.6);
  // MEDIA_GERAL is a window value that is equal on every row of an agent (or of the whole list
  // without the break), so a plain field shows it here without any calculation.
  auto &mediaGeral = Campo(gf, "ppDBMEDIA_GERAL", "MEDIA_GERAL", 123.0, 0.8, 12.4, 6, TextAlign::Right, kValor);
  mediaGeral.font.bold = true;
  // Because it sits in the group footer, the sub-report prints once per agent group, after that
  // group's totals.
  ppSubReport1 = &gf.add<report::SubReport>("ppSubReport1");
  ppSubReport1->setBounds(0, 5.8, 197.4, 14.3);

  // ---- sub-report of customers not served
  report::ReportBody &s = ppSubReport1->report();
  // The sub-report reads its own pipeline, separate from the main report's.
  s.pipeline = ppBDEPipelineSubRelatorio.get();
  report::Band &st = s.titleBand();
  st.height = 8.7;
  Texto(st, "ppLabelNaoAtendidosTitulo", "Clientes não atendidos", 0, 2.5, 60, 10).font.bold = true;
  auto &regra = st.add<report::Line>("ppLine8");
  regra.setBounds(0, 8.0, 197.4, 0.3);
  regra.weight = 0.25;
  // An agent that served all its customers gets no list at all, not even its title.
  st.onBeforePrint = [this](report::Band &band) { band.visible = !Q_SubRelatorio->IsEmpty(); };

  // Groups the sub-report on REPRESENTANTE, which the not-served statement fills with the agent's
  // name and also uses as its first sort key.
  report::Group &sg = s.addGroup("REPRESENTANTE");
  report::Band &sh = sg.header();
  sh.height = 8.2;
  Texto(sh, "ppLabelAgenteSub", "Agente :", 0, 0.5, 14, 9);
  Campo(sh, "ppDBREPRESENTANTE", "REPRESENTANTE", 14.5, 0.5, 150, 9);
  // The column headings reuse the Coluna layout and sit at 4.6 under the agent line.
  static const Coluna titulos[] = {
      {"ppLabelCodigoSub", "Código", 0, 14.3, TextAlign::Left},
      {"ppLabelRazaoSub", "Razão Social", 14.8, 47.0, TextAlign::Left},
      {"ppLabelCnpjSub", "CNPJ", 62.7, 19.0, TextAlign::Right},
      {"ppLabelCidadeSub", "Cidade", 82.3, 30.0, TextAlign::Left},
      {"ppLabelUfSub", "UF", 113.0, 4.0, TextAlign::Left},
      {"ppLabelRegiaoSub", "Região Venda", 117.2, 26.0, TextAlign::Left},
      {"ppLabelUltimaCompraSub", "Última Compra", 143.7, 18.0, TextAlign::Left},
      {"ppLabelLimiteSub", "Limite Crédito", 161.9, 17.5, TextAlign::Left},
      {"ppLabelDebitoSub", "Débito Atual", 179.9, 17.5, TextAlign::Right},
  };
  for (const Coluna &c : titulos)
    Texto(sh, c.name, c.caption, c.left, 4.6, c.width, 7, c.align).font.bold = true;
  auto &regra2 = sh.add<report::Line>("ppLine9");
  regra2.setBounds(0, 7.9, 197.4, 0.3);
  regra2.weight = 0.25;

  // Sub-report detail lines are 2.6 high. The loop below replaces Campo's Altura height with this
  // value.
  report::Band &sd = s.detailBand();
  sd.height = 2.6;
  static const Dado linhas[] = {
      {"CODIGO_CLIENTE", 0, 14.3, TextAlign::Right, "", false},
      {"RAZAO_SOCIAL", 14.8, 47.0, TextAlign::Left, "", false},
      {"CGC", 62.7, 19.0, TextAlign::Right, "", false},
      {"CIDADE", 82.3, 30.0, TextAlign::Left, "", false},
      {"UF", 113.0, 4.0, TextAlign::Left, "", false},
      {"REGIAO_VENDA", 117.2, 26.0, TextAlign::Left, "", false},
      {"ULTIMA_COMPRA", 143.7, 18.0, TextAlign::Left, "", false},
      {"LIMITE_CREDITO", 161.9, 17.5, TextAlign::Right, kValor, false},
      {"SALDO", 179.9, 17.5, TextAlign::Right, kValor, false},
  };
  // The "ppDBSub" prefix keeps these names distinct from the main detail's, because CODIGO_CLIENTE
  // is printed in both (ppDBCODIGO_CLIENTE and ppDBSubCODIGO_CLIENTE).
  for (const Dado &c : linhas) {
    auto &t = Campo(sd, (std::string("ppDBSub") + c.field).c_str(), c.field, c.left, 0, c.width, 6, c.align, c.format);
    t.setBounds(c.left, 0, c.width, 2.6);
  }

  report::Band &sf = sg.footer();
  ppSubGroupFooterBand = &sf;
  // The footer holds four text rows, at tops 2.0, 6.5, 11.0 and 15.5.
  sf.height = 23.0;
  Linha(sf, "ppLine10", 0, 0.5, 197.4);
  Texto(sf, "ppLabelCarteira", "CARTEIRA TOTAL:", 20, 2.0, 40, 8, TextAlign::Right).font.bold = true;
  ppLblCarteiraTotal = &Texto(sf, "ppLblCarteiraTotal", "", 61, 2.0, 40, 8);
  ppLblCarteiraTotal->font.bold = true;
  Texto(sf, "ppLabelAtendidos", "Atendidos no Período:", 20, 6.5, 40, 8, TextAlign::Right);
  ppLblAtendidos = &Texto(sf, "ppLblAtendidos", "", 61, 6.5, 40, 8);
  Texto(sf, "ppLabelNaoAtendidosRodape", "Não Atendidos:", 20, 11.0, 40, 8, TextAlign::Right);
  ppLblNaoAtendidos = &Texto(sf, "ppLblNaoAtendidos", "", 61, 11.0, 40, 8);
  Texto(sf, "ppLabelPercentual", "Percentual Atendido:", 20, 15.5, 40, 8, TextAlign::Right).font.bold = true;
  // PERCENTUAL arrives already computed by the not-served statement from the bound active count.
  Campo(sf, "ppDBPERCENTUAL", "PERCENTUAL", 61, 15.5, 40, 8, TextAlign::Left, "0.00 %").font.bold = true;
  // The report's script: the served count comes from the report's row, the rest from the list's.
  sf.onBeforePrint = [this](report::Band &) {
    // The report row's QUANTIDADE_CLIENTES counts customers ranked in the current period, per
    // agent when the break is on. The list's QUANTIDADE_CLIENTES is the row count of its whole
    // result. For example, values of 12 and 5 print 12, 5 and "17 Clientes".
    const double atendidos = Q_Relatorio->FieldByName("QUANTIDADE_CLIENTES").AsFloat();
    const double naoAtendidos = Q_SubRelatorio->FieldByName("QUANTIDADE_CLIENTES").AsFloat();
    ppLblAtendidos->caption = rtl::FormatFloat("###,###,##0", atendidos);
    ppLblNaoAtendidos->caption = rtl::FormatFloat("###,###,##0", naoAtendidos);
    ppLblCarteiraTotal->caption = rtl::FormatFloat("###,###,##0", atendidos + naoAtendidos) + " Clientes";
  };

  // ---- page footer
  report::Band &f = r.footerBand();
  // The page footer is one row of size-9 texts under a rule.
  f.height = 5.0;
  Linha(f, "ppLine11", 0, 0.3, 197.4);
  Texto(f, "ppLabelSoftware", "QUORVEL Software", 0, 1.0, 50, 9);
  Texto(f, "ppLabelUsuario", "Usuário:", 52.9, 1.0, 13, 9, TextAlign::Right);
  // USUARIO is the database USER that both report statements select.
  Campo(f, "ppDBUSUARIO", "USUARIO", 66.4, 1.0, 50, 9);
  Texto(f, "ppLabelEmissao", "Emissão:", 119.6, 1.0, 15, 9);
  // Prints the print date and time as day/month/year hours:minutes.
  auto &emissao = f.add<report::SystemVariable>("ppSystemVariableEmissao", report::SystemVariable::Kind::PrintDateTime);
  emissao.setBounds(134.9, 1.0, 30, Altura(9));
  emissao.font.size = 9;
  emissao.displayFormat = "dd/mm/yyyy hh:nn";
  Texto(f, "ppLabelPagina", "Página:", 181.0, 1.0, 12, 9);
  auto &pagina = f.add<report::SystemVariable>("ppSystemVariablePagina", report::SystemVariable::Kind::PageNumber);
  // With autoSize, the page number grows from its 2.4 width and stays right-aligned near the right
  // margin.
  pagina.setBounds(195.0, 1.0, 2.4, Altura(9));
  pagina.autoSize = true;
  pagina.font.size = 9;
  pagina.alignment = TextAlign::Right;
}
