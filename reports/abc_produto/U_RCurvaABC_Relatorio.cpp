// The "VEN068" ranking: the report statement as stored (two divisions guarded against a zero weight),
// the company check, and the layout of ppRelatorio with its before-print handler.
#include "reports/abc_produto/U_RCurvaABC.h"

#include "shell/U_FuncoesComuns.h"
#include "platform/rtl/Convert.h"

#include <QImage>

using report::Band;
using report::TextAlign;

// Changed from the stored text only where a zero weight or a zero total divided: such a product shows
// average price 0, a zero total share 0, and without deducting returns a product with returns only
// (no sales) is not listed.
const char *const SqlRelatorio = R"sql(SELECT
  S6.*,
  ROWNUM CONTADOR
FROM(
  SELECT
    S5.CODIGO_PRODUTO,
    S5.DESCRICAO_PRODUTO,
    S5.QUANTIDADE,
    S5.PESO,
    ROUND(DECODE(S5.PESO, 0, 0, S5.VALOR / S5.PESO),4) PRECO_MEDIO,
    ROUND(S5.VALOR,2) VALOR,
    ROUND(DECODE(SUM(S5.PESO) OVER(), 0, 0, (S5.PESO / SUM(S5.PESO) OVER()) * 100), 4) AS PART
  FROM(
    SELECT
      S4.CODIGO_PRODUTO,
      S4.DESCRICAO_PRODUTO,
      CASE WHEN :parametro = 1 THEN SUM(S4.PRECO_MEDIO - S4.PRECO_MEDIO_DEV) ELSE SUM(S4.PRECO_MEDIO) END VALOR,
      CASE WHEN :parametro = 1 THEN SUM(S4.PESO - S4.PESO_DEV) ELSE SUM(S4.PESO) END PESO,
      CASE WHEN :parametro = 1 THEN SUM(S4.QUANTIDADE - S4.QUANTIDADE_DEV) ELSE SUM(S4.QUANTIDADE) END QUANTIDADE
    FROM(
      SELECT
        S3.*
      FROM(
       SELECT
          S1.CODIGO_PRODUTO,
          S1.DESCRICAO_PRODUTO,
          S1.QUANTIDADE,
          0 QUANTIDADE_DEV,
          ROUND((S1.VALOR_PRODUTO),3) PRECO_MEDIO,
          0 PRECO_MEDIO_DEV,
          S1.PESO,
          0 PESO_DEV,
          ROUND((S1.PESO / SUM(S1.PESO) OVER()) * 100,3)  PART,
          0 PART_DEV
        FROM(
          SELECT
               R.CODIGO_PRODUTO,
               R.DESCRICAO_PRODUTO,
               SUM(R.VALOR_PRODUTO_ITEM) VALOR_PRODUTO,
               SUM(CASE WHEN (C.NOTA_COMPLEMENTO = 1 AND NVL(R.QUANTIDADE_UNITARIA,0) = 0 )THEN 1
                    ELSE NVL(R.QUANTIDADE_UNITARIA,0) END) QUANTIDADE,
               SUM(CASE WHEN (C.NOTA_COMPLEMENTO = 1 AND NVL(R.QUANTIDADE_PESO,0) = 0 )THEN 1
                    ELSE NVL(R.QUANTIDADE_PESO, 0) END) PESO
          FROM ORBEX_VEN.V_RELACAO_FATURAMENTO R,
               ORBEX_VEN.CATEGORIA_PEDIDO      C
         WHERE R.CATEGORIA_SAIDA               = C.SEQUENCIAL_CATEGORIA_PEDIDO (+)
           AND C.OPERACAO                      = 'V'
           AND R.SITUACAO                      <> 'C'
           AND ((R.CODIGO_EMPRESA IN (SELECT A.CODIGO_EMPRESA
                                        FROM ORBEX_FIS.EMPRESA A
                                       WHERE A.CODIGO_EMPRESA  IN (SELECT NUMERO FROM ORBEX.CLAUSULA_IN WHERE CHAVE = 1)))
               OR (R.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA,0,R.CODIGO_EMPRESA,:CODIGO_EMPRESA)))
           AND R.CODIGO_REPRESENTANTE          = DECODE(:AGENTE,0,R.CODIGO_REPRESENTANTE,:AGENTE)
           AND NVL(R.CGC_MATRIZ_CLIENTE, 'X')  = DECODE(:CLIENTE_MATRIZ, NULL, NVL(R.CGC_MATRIZ_CLIENTE, 'X'), :CLIENTE_MATRIZ)
           AND NVL(R.CODIGO_CLIENTE,0)         = DECODE(:CODIGO_CLIENTE,0,NVL(R.CODIGO_CLIENTE,0),:CODIGO_CLIENTE)
           AND R.SEQUENCIAL_REGIAO_VENDA       = DECODE(:REGIAO_VENDA, 0, R.SEQUENCIAL_REGIAO_VENDA, :REGIAO_VENDA)
           AND R.DATA_MOVIMENTO  BETWEEN :DATA_INI AND :DATA_FIM
           AND NVL(R.QUANTIDADE_PESO, 0) > 0
           AND NVL(R.QUANTIDADE_UNITARIA, 0) > 0
          GROUP BY R.CODIGO_PRODUTO, R.DESCRICAO_PRODUTO
        )S1
        UNION ALL
        SELECT
          S2.CODIGO_PRODUTO,
          S2.DESCRICAO_PRODUTO,
          0 QUANTIDADE,
          S2.QUANTIDADE_DEV,
          0 PRECO_MEDIO,
          ROUND((S2.VALOR_DEV),3) PRECO_MEDIO_DEV,
          0 PESO,
          S2.PESO_DEV,
          0 PART,
          ROUND((S2.PESO_DEV / SUM(S2.PESO_DEV) OVER()) * 100,4) AS PART_DEV
        FROM(
          SELECT
               R.CODIGO_PRODUTO,
               R.DESCRICAO_PRODUTO,
               SUM(D.VALOR_TOTAL_ITEM_BO) VALOR_DEV,
               SUM(NVL(D.QUANTIDADE_RECEPCAO,R.QUANTIDADE_DEVOLVIDA)) QUANTIDADE_DEV,
               SUM(NVL(D.PESO,R.PESO_DEVOLVIDO)) PESO_DEV
          FROM ORBEX_VEN.V_RELACAO_FATURAMENTO  R,
               ORBEX_VEN.MOTIVO_DEVOLUCAO_VENDA M,
               ORBEX.V_BOLETIM_OCORRENCIA_DEVOLUCAO D
          WHERE
               R.CODIGO_MOTIVO_DEVOLUCAO_VENDA  = M.CODIGO_MOTIVO_DEVOLUCAO_VENDA
           AND R.ID_BOLETIM_OCORRENCIA_DEV      = D.ID_BOLETIM_OCORRENCIA_DEV
           AND M.CODIGO_MOTIVO_DEVOLUCAO_VENDA  = D.CODIGO_MOTIVO_DEVOLUCAO_VENDA
           AND R.SEQUENCIAL_PRODUTO             = D.SEQUENCIAL_PRODUTO
           AND R.ORIGEM                         = 'D'
           AND ((R.CODIGO_EMPRESA IN (SELECT A.CODIGO_EMPRESA
                                        FROM ORBEX_FIS.EMPRESA A
                                       WHERE A.CODIGO_EMPRESA  IN (SELECT NUMERO FROM ORBEX.CLAUSULA_IN WHERE CHAVE = 1)))
               OR (R.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA,0,R.CODIGO_EMPRESA,:CODIGO_EMPRESA)))
           AND R.CODIGO_REPRESENTANTE           = DECODE(:AGENTE,0,R.CODIGO_REPRESENTANTE,:AGENTE)
           AND NVL(R.CGC_MATRIZ_CLIENTE, 'X')   = DECODE(:CLIENTE_MATRIZ, NULL, NVL(R.CGC_MATRIZ_CLIENTE, 'X'), :CLIENTE_MATRIZ)
           AND NVL(R.CODIGO_CLIENTE,0)          = DECODE(:CODIGO_CLIENTE,0,NVL(R.CODIGO_CLIENTE,0),:CODIGO_CLIENTE)
           AND R.SEQUENCIAL_REGIAO_VENDA        = DECODE(:REGIAO_VENDA, 0, R.SEQUENCIAL_REGIAO_VENDA, :REGIAO_VENDA)
           AND R.DATA_MOVIMENTO  BETWEEN :DATA_INI AND :DATA_FIM
           AND NVL(D.QUANTIDADE_RECEPCAO, 0) > 0
           AND NVL(R.QUANTIDADE_DEVOLVIDA, 0) > 0
           AND NVL(D.PESO, 0) > 0
           AND NVL(R.PESO_DEVOLVIDO, 0) > 0
           GROUP BY R.CODIGO_PRODUTO, R.DESCRICAO_PRODUTO
        )S2
      )S3
     ORDER BY S3.PESO DESC
    )S4
    GROUP BY S4.CODIGO_PRODUTO, S4.DESCRICAO_PRODUTO
    HAVING :parametro = 1 OR SUM(S4.PESO) > 0
  )S5
  ORDER BY S5.PESO DESC
)S6)sql";

// This finds a company only when it exists and the permission function returns 1 for it.
// B_VisualizaClick runs it once per memo line and reads the code back from its result.
const char *const SqlValidaEmpresa = "SELECT E.CODIGO_EMPRESA FROM ORBEX_FIS.EMPRESA E\n"
                                     "WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                                     "AND ORBEX.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1";

namespace {

report::Font fonte(double size, bool bold = false, bool italic = false) {
  report::Font f;
  f.size = size;
  f.bold = bold;
  f.italic = italic;
  return f;
}

// Each label's height follows its font size: size × 0.3528 × 1.2, so size 7 gives about 2.96 and
// size 14 about 5.93, in the band's units.
report::Label &label(Band &b, const char *name, const char *text, double left, double top, double width,
                     const report::Font &f, TextAlign align = TextAlign::Left) {
  auto &l = b.add<report::Label>(name, text);
  l.setBounds(left, top, width, f.size * 0.3528 * 1.2);
  l.font = f;
  l.alignment = align;
  return l;
}

// This draws a horizontal rule 0.265 thick, starting at the band's left edge.
void line(Band &b, const char *name, double top, double width) {
  auto &l = b.add<report::Line>(name);
  l.setBounds(0, top, width, 0.265);
}

struct Column {
  const char *field;
  double left, width;
  TextAlign align;
  const char *format;
};

// The detail band and the summary totals share this table, so each total sits under its column.
// Each format has a positive and a negative section. Quantity, weight and value show two decimals,
// while average price and share show four, matching the statement's rounding of PRECO_MEDIO and
// PART to 4 places.
constexpr Column kColumns[] = {
    {"CODIGO_PRODUTO", 0.816, 11.642, TextAlign::Right, ""},
    {"DESCRICAO_PRODUTO", 15.875, 70.850, TextAlign::Left, ""},
    {"QUANTIDADE", 87.881, 13.670, TextAlign::Right, "#,0.00;-#,0.00"},
    {"PESO", 103.168, 17.643, TextAlign::Right, "#,0.00;-#,0.00"},
    {"PRECO_MEDIO", 122.515, 21.020, TextAlign::Right, "#,0.0000;-#,0.0000"},
    {"VALOR", 144.759, 24.254, TextAlign::Right, "#,0.00;-#,0.00"},
    {"PART", 169.795, 14.145, TextAlign::Right, "#,0.0000;-#,0.0000"},
    {"CONTADOR", 187.325, 9.525, TextAlign::Right, ""},
};

} // namespace

// This builds the report once, from the constructor, and points the base form's ppRelatorio at it.
// The report and its total fields read their data through ppBDEPipelineRelatorio.
void TF_RCurvaABC::CriaRelatorio() {
  Relatorio = std::make_unique<report::Report>("ppRelatorio");
  ppRelatorio = Relatorio.get();
  report::Report &r = *Relatorio;
  r.title = "VEN068 - Curva ABC de Venda de Produto";
  r.pipeline = ppBDEPipelineRelatorio.get();
  // The header and footer rules use the page's printable width, while the summary rule uses a
  // fixed 196.841.
  const double width = r.page.printableWidth();

  Band &h = r.headerBand();
  h.height = 42.069;
  auto &logo = h.add<report::Image>("ppImage1");
  logo.setBounds(0.794, 1.058, 46.567, 14.552);
  logo.stretch = true;
  logo.center = true;
  label(h, "ppLabel1", "Curva ABC de Venda de Produto", 116.946, 10.054, 79.904, fonte(14, true), TextAlign::Right);
  line(h, "ppLine1", 16.140, width);
  struct Filter {
    const char *caption, *captionName, *value;
    double top, valueTop;
  };
  // Each filter row pairs a caption with an empty value label. ppRelatorioBeforePrint fills that
  // label by name, so the value names here must match its find calls.
  const Filter filters[] = {
      {"Empresa:", "ppLabel2", "ppLBL_Empresa", 17.042, 17.042},
      {"Agente:", "ppLabel3", "ppLBL_Agente", 19.796, 19.796},
      {"Matriz:", "ppLabel4", "ppLBL_Matriz", 22.863, 22.863},
      {"Cliente:", "ppLabel5", "ppLBL_Cliente", 26.085, 26.085},
      {"Região Venda:", "ppLabel6", "ppLBL_Regiao", 29.326, 29.199},
      {"Data Faturamento:", "ppLabel7", "ppLBL_Data", 32.577, 32.577},
  };
  for (const Filter &f : filters) {
    label(h, f.captionName, f.caption, 0.306, f.top, 19.766, fonte(7, false, true), TextAlign::Right);
    // The date value label gets a width of 28.5, so the returns checkbox and its text fit at
    // 50.108 on the same row. The other value labels get 150.
    label(h, f.value, "", 20.818, f.valueTop, f.value == std::string("ppLBL_Data") ? 28.5 : 150, fonte(7, false, true));
  }
  // This checkbox shows cxDeduzirDevolucoes as it stands when the report prints.
  auto &check = h.add<report::CheckBox>("cxDevolucoes");
  check.setBounds(50.108, 32.273, 2.910, 3.440);
  label(h, "ppLabel8", "Deduzir devoluções ocorridas no período do faturamento", 53.252, 32.577, 90,
        fonte(7, false, true));
  // This shaded box sits behind the screen code at the header's right, drawn with an empty pen.
  auto &box = h.add<report::Shape>("ppShape1");
  box.setBounds(181.545, 29.395, 15.875, 6.350);
  box.brush = QColor(0xEE, 0xEE, 0xEE); // 15658734
  box.pen = QColor();
  label(h, "ppLabel9", "VEN068", 181.545, 30.6, 15.875, fonte(11, true), TextAlign::Right);
  line(h, "ppLine2", 35.983, width);
  label(h, "ppLabel10", "Código", 2.180, 37.385, 12, fonte(8, true));
  label(h, "ppLabel11", "Descrição", 15.875, 37.385, 30, fonte(8, true));
  label(h, "ppLabel12", "Qtd", 96.429, 37.385, 8, fonte(8, true));
  label(h, "ppLabel13", "Peso", 114.111, 37.385, 8, fonte(8, true));
  label(h, "ppLabel14", "Preço Médio", 125.148, 37.385, 18.256, fonte(8, true), TextAlign::Right);
  label(h, "ppLabel15", "Valor Total", 153.459, 37.385, 15.610, fonte(8, true), TextAlign::Right);
  label(h, "ppLabel16", "Part. %", 174.252, 37.385, 11, fonte(8, true));
  label(h, "ppLabel17", "Posição", 185.473, 37.385, 11.3, fonte(8, true));
  line(h, "ppLine3", 41.010, width);

  // The detail band holds one data-bound text per column, named "ppDB" plus the field, for example
  // ppDBPESO.
  Band &d = r.detailBand();
  d.height = 4.763;
  for (const Column &c : kColumns) {
    auto &t = d.add<report::DBText>(std::string("ppDB") + c.field, c.field);
    t.setBounds(c.left, 0.529, c.width, 3.440);
    t.font = fonte(8);
    t.alignment = c.align;
    t.displayFormat = c.format;
  }

  Band &s = r.summaryBand();
  s.height = 5.821;
  line(s, "ppLine4", 0, 196.841);
  label(s, "ppLabel18", "TOTAL", 1.058, 1.058, 12, fonte(8, true));
  // Only quantity, weight, average price and value get totals; code, description, share and
  // position are skipped. Each total is named "ppSUM_" plus the field and reads the same pipeline
  // as the detail band.
  for (const Column &c : kColumns) {
    std::string_view f = c.field;
    if (f != "QUANTIDADE" && f != "PESO" && f != "PRECO_MEDIO" && f != "VALOR")
      continue;
    auto &sum = s.add<report::DBCalc>(std::string("ppSUM_") + c.field, c.field);
    sum.pipeline = ppBDEPipelineRelatorio.get();
    sum.setBounds(c.left, 1.058, c.width, 3.440);
    sum.font = fonte(8, true);
    sum.alignment = TextAlign::Right;
    sum.displayFormat = c.format;
  }

  Band &f = r.footerBand();
  f.height = 4.763;
  line(f, "ppLine5", 0, width);
  label(f, "ppLabel19", "QUORVEL Software", 1.058, 0.794, 40, fonte(8));
  label(f, "ppLabel20", "Nome Usuário:", 66.146, 0.794, 19, fonte(8));
  label(f, "ppNomeUsuario", "", 85.990, 0.794, 45, fonte(8));
  label(f, "ppLabel21", "Emissão:", 132.027, 0.794, 13, fonte(8));
  auto &when = f.add<report::SystemVariable>("ppSystemVariable1", report::SystemVariable::Kind::PrintDateTime);
  when.setBounds(145.257, 0.794, 30, 3.440);
  when.font = fonte(8);
  when.displayFormat = "dd/mm/yyyy hh:nn";
  label(f, "ppLabel22", "Pag.:", 186.532, 0.794, 7, fonte(8));
  auto &page = f.add<report::SystemVariable>("ppSystemVariable2", report::SystemVariable::Kind::PageNumber);
  page.setBounds(194.734, 0.794, 2.117, 3.440);
  page.font = fonte(8);
  page.alignment = TextAlign::Right;
  page.autoSize = true;

  // The handler runs before the report is printed or previewed, so the header captions come from
  // the screen's state at that moment.
  r.onBeforePrint = [this](report::Report &) { ppRelatorioBeforePrint(this); };
}

void TF_RCurvaABC::ppRelatorioBeforePrint(vcl::TObject *) {
  report::Report &r = *Relatorio;
  auto &logo = r.find<report::Image>("ppImage1");
  // The logo is loaded at most once per form, and only while its image is visible. The flag is set
  // before loading, so a null answer from LogotipoEmpresa is not retried.
  if (logo.visible && !logoCarregado) {
    logoCarregado = true;
    if (std::unique_ptr<QImage> picture = LogotipoEmpresa())
      logo.setPicture(*picture);
  }
  r.find<report::Label>("ppNomeUsuario").caption = UsuarioBanco();
  // Empresa holds the caption built by the last run: "0 - < Todas >", or the codes, for example
  // "3, 7".
  r.find<report::Label>("ppLBL_Empresa").caption = Empresa;
  auto filtro = [](const TNumEdit *campo, const vcl::TLabel *nome) {
    return rtl::FloatToStr(campo->Value()) + " - " + nome->Caption();
  };
  r.find<report::Label>("ppLBL_Agente").caption = filtro(edtAgente, txtAgente);
  r.find<report::Label>("ppLBL_Matriz").caption = filtro(edtMatriz, txtMatriz);
  r.find<report::Label>("ppLBL_Cliente").caption = filtro(edtCliente, txtCliente);
  r.find<report::Label>("ppLBL_Regiao").caption = filtro(edtRegiao, txtRegiao);
  // The date row joins the two edits' texts with " a ", exactly as they appear on screen.
  r.find<report::Label>("ppLBL_Data").caption = edtInicial->Text() + " a " + EdtFinal->Text();
  r.find<report::CheckBox>("cxDevolucoes").checked = cxDeduzirDevolucoes->Checked();
}
