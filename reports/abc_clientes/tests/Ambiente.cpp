// The suite's demo database, the hand-made cases written into it, and runs of the report screen.
#include "Ambiente.h"

#include "platform/report/tests/PdfProbe.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/PrintDialog.h"
#include "platform/vcl/tests/TestApp.h"
#include "standin/server/Area.h"

#include <QDir>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace ambiente {

namespace {

// Process-wide state: the demo server, the database component the forms connect through, and key
// counters. Each novo* function pre-increments its counter, so the first case gets agent 901,
// region 901 and customer 90001.
struct Global {
  std::unique_ptr<Server> server;
  bde::TDatabase db;
  int nextAgent = 900, nextCustomer = 90000, nextRegion = 900;
  std::int64_t nextOrder = 9000000, nextItem = 9000000, nextTitle = 9000000;
};

Global &global() {
  // Global is kept behind a raw pointer so the exit handler can delete it explicitly before
  // removing the files.
  static Global *g = [] {
    vcltest::app();
    auto *made = new Global;
    // One database per test process, removed when the process ends. Closed first: an open
    // connection keeps its write-ahead log and shared-memory files beside the database.
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("curva-ven015-" + std::to_string(::getpid()) + ".db")).string();
    // The capture-free lambda can be passed to atexit because g and path both have static storage.
    // Deleting g closes the server and the database component before the three files are removed.
    std::atexit([] {
      delete g;
      for (const char *suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path + suffix);
    });
    standin::server::DemoOptions options;
    // The suite's database is generated with 6000 invoice items, against the benchmark's 1000000.
    options.invoiceItems = 6000;
    standin::server::createDemoDatabase(path, options);
    made->server = Server::open(path);
    made->server->setSessionUser("DEMO");
    made->db.SetDatabaseName("Data_Base");
    made->db.SetHandle(made->server->api());
    return made;
  }();
  return *g;
}

// A null or empty Variant reads as 0.
double asDouble(const rtl::Variant &v) { return v.isNullOrEmpty() ? 0 : v.toDouble(); }
// Fixed-point integer of v. For example, 1.5 at 3 places gives 1500, and 0.125 at 2 places gives
// 12.5, which llround takes to 13, away from zero.
std::int64_t scaled(const rtl::Variant &v, int places) { return std::llround(asDouble(v) * std::pow(10.0, places)); }

} // namespace

Server &servidor() { return *global().server; }
int ano() { return standin::server::DemoOptions{}.year; }

// Seconds are always 0.
DateTime dia(int y, int m, int d, int h, int mi) { return DateTime{y, m, d, h, mi, 0}; }

// Entity and customer share one code. The CGC is "99." followed by that code, so the first
// customer gets 90001 and "99.90001". An empty cgcMatriz stores NULL. The customer is tied to the
// case's agent and region, and is also linked to the agent in CLIENTE_REPRESENTANTE.
int novoCliente(const Caso &c, const std::string &nome, const std::string &cgcMatriz) {
  Global &g = global();
  const int codigo = ++g.nextCustomer;
  Server &s = *g.server;
  s.execute("INSERT INTO ORBEX_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (:c, :n)", {{"c", Value(codigo)}, {"n", Value(nome)}});
  s.execute("INSERT INTO ORBEX_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, CGC_MATRIZ, "
            "SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE, CIDADE, UF, LIMITE_CREDITO, ATIVO) "
            "VALUES (:c, :c, :n, :n, :cgc, :m, :r, :a, 'Goiânia', 'GO', 1000, 1)",
            {{"c", Value(codigo)},
             {"n", Value(nome)},
             {"cgc", Value("99." + std::to_string(codigo))},
             {"m", cgcMatriz.empty() ? Value() : Value(cgcMatriz)},
             {"r", Value(c.regiao)},
             {"a", Value(c.agente)}});
  s.execute("INSERT INTO ORBEX_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (:c, :a)",
            {{"c", Value(codigo)}, {"a", Value(c.agente)}});
  return codigo;
}

// The braced list is evaluated left to right, so the agent counter advances before the region
// counter. c.cliente stays 0 until novoCliente fills it. The region and agent rows are written
// before the customer row that names them.
Caso novoCaso(const std::string &nome, const std::string &cgcMatriz) {
  Global &g = global();
  Caso c{++g.nextAgent, 0, ++g.nextRegion};
  Server &s = *g.server;
  s.execute("INSERT INTO ORBEX_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME, UF) VALUES (:r, :n, 'GO')",
            {{"r", Value(c.regiao)}, {"n", Value("REGIAO " + nome)}});
  s.execute("INSERT INTO ORBEX_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, NOME_FANTASIA, UF, ATIVO) "
            "VALUES (:a, :n, :n, 'GO', 1)",
            {{"a", Value(c.agente)}, {"n", Value("AGENTE " + nome)}});
  s.execute("INSERT INTO ORBEX_FIN.REGIAO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA) VALUES (:a, :r)",
            {{"a", Value(c.agente)}, {"r", Value(c.regiao)}});
  c.cliente = novoCliente(c, "CLIENTE " + nome, cgcMatriz);
  return c;
}

// Writes one order with one item, plus a receivable title linked to that order. The direct SQL
// above counts an order only when such a link exists. The item has quantity 1, weight 1 and
// shipped 0 of a KG product, so the counted quantity is the weight, 1. The discounts are left
// NULL, so a valor of 250 totals 250.00.
std::int64_t novoPedido(const Caso &c, int cliente, const DateTime &faturamento, double valor) {
  Global &g = global();
  Server &s = *g.server;
  const std::int64_t pedido = ++g.nextOrder;
  // The first product sold by the kilogram.
  static const Value produto =
      s.query("SELECT MIN(P.SEQUENCIAL_PRODUTO) FROM ORBEX_VEN.PRODUTO P, ORBEX_MAT.MATERIAL M "
              "WHERE M.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND M.CODIGO_UNIDADE_MEDIDA = 'KG'")[0][0];
  s.execute("INSERT INTO ORBEX_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
            "SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, DATA_FATURAMENTO) "
            "VALUES (:p, 1, :c, :a, :r, 1, 'F', :d)",
            {{"p", Value(pedido)}, {"c", Value(cliente)}, {"a", Value(c.agente)}, {"r", Value(c.regiao)},
             {"d", Value(faturamento)}});
  s.execute("INSERT INTO ORBEX_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
            "QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, VALOR_UNITARIO) VALUES (:i, :p, :pr, 1, 1, 0, :v)",
            {{"i", Value(++g.nextItem)}, {"p", Value(pedido)}, {"pr", produto}, {"v", Value(valor)}});
  const std::int64_t titulo = ++g.nextTitle;
  s.execute("INSERT INTO ORBEX_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, VALOR, "
            "DATA_VENCIMENTO) VALUES (:t, 1, :c, :v, :d)",
            {{"t", Value(titulo)}, {"c", Value(cliente)}, {"v", Value(valor)}, {"d", Value(faturamento)}});
  s.execute("INSERT INTO ORBEX_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) "
            "VALUES (:t, :p)",
            {{"t", Value(titulo)}, {"p", Value(pedido)}});
  return pedido;
}

// global() is called first so the application and database exist before the form does. The caller
// frees the form through FreeAndNil(F_RCurvaAbcClientesAnalitico).
TF_RCurvaAbcClientesAnalitico *novaTela() {
  global();
  vcl::Application().createForm(F_RCurvaAbcClientesAnalitico);
  TF_RCurvaAbcClientesAnalitico *tela = F_RCurvaAbcClientesAnalitico;
  vcltest::showActive(tela);
  return tela;
}

// Only the day part of each date reaches the edits. A code of 0 leaves its field empty. The
// customer exit handler and the break click handler are run directly after their values are set.
// The not-served option is checked only when the break is on as well.
void preenche(TF_RCurvaAbcClientesAnalitico &t, const referencia::Filtros &f) {
  auto data = [](const DateTime &d) { return rtl::EncodeDate(d.year, d.month, d.day); };
  t.cxDataInicial->setDate(data(f.inicio));
  t.cxDataFinal->setDate(data(f.fim));
  t.DBLookupComboEmpresa->setKeyValue(rtl::Variant(f.empresa));
  auto codigo = [](TNumEdit &e, int v) { e.setText(v ? std::to_string(v) : std::string()); };
  codigo(*t.EdtRegiao, f.regiao);
  codigo(*t.EdtAgente, f.agente);
  codigo(*t.EdtCliente, f.cliente);
  t.EdtClienteExit(nullptr);
  t.chkClientesRede->setChecked(f.rede);
  t.EdtProduto->setText(f.produto);
  t.CkQuebra->setChecked(f.quebra);
  t.CkQuebraClick(nullptr);
  t.CkCliente->setChecked(f.quebra && f.naoAtendidos);
}

// Creates and fills the form, routes printing to a PDF and hooks the agent group header. It then
// clicks print and gathers the messages shown, whether the PDF was written, and the Q_Relatorio
// rows as scaled integers. Finally it frees the form.
Execucao executa(const referencia::Filtros &f, const std::string &pdf) {
  Execucao out;
  TF_RCurvaAbcClientesAnalitico *t = novaTela();
  preenche(*t, f);
  vcl::MessageRecorder boxes;
  vcl::PrintDialogRecorder dialog;
  out.pdf = pdf.empty() ? report::testing::outputDir("abc_clientes").toStdString() + "/execucao.pdf" : pdf;
  // The old file is removed first, so the existence check after Click reflects only this run.
  QFile::remove(QString::fromStdString(out.pdf));
  dialog.printToFile(out.pdf);
  // The lists as each agent group header computed them.
  auto original = t->ppGroupHeaderBand1->onBeforePrint;
  // The hook captures locals by reference and is used only during the Click below. The original
  // handler runs first, and the sub-report query is then read in the state it left. The first
  // row's percentual is recorded once per header.
  t->ppGroupHeaderBand1->onBeforePrint = [&](report::Band &b) {
    original(b);
    if (!t->CkCliente->Checked())
      return;
    std::vector<referencia::NaoAtendido> lista;
    bde::TQuery &q = *t->Q_SubRelatorio;
    for (q.First(); !q.Eof(); q.Next()) {
      lista.push_back({static_cast<int>(q.FieldByName("codigo_cliente").AsInteger()),
                       static_cast<int>(q.FieldByName("codigo_representante").AsInteger())});
      if (q.RecNo() == 1)
        out.percentuais.push_back(q.FieldByName("percentual").AsFloat());
    }
    // The sub-report query is rewound so the report prints it from its first record.
    q.First();
    out.naoAtendidos.push_back(std::move(lista));
  };
  t->B_Imprime->Click();
  for (const auto &b : boxes.shown())
    out.mensagens.push_back(b.text);
  // An empty pdf tells the caller that no file was written.
  if (!QFile::exists(QString::fromStdString(out.pdf)))
    out.pdf.clear();
  bde::TQuery &q = *t->Q_Relatorio;
  // If the report query was never opened, linhas stays empty.
  if (q.Active()) {
    for (q.First(); !q.Eof(); q.Next()) {
      referencia::Linha l;
      auto campo = [&](const char *n) { return q.FieldByName(n).Value(); };
      l.agente = static_cast<int>(asDouble(campo("codigo_representante")));
      l.cliente = static_cast<int>(asDouble(campo("codigo_cliente")));
      l.classAtual = static_cast<int>(asDouble(campo("classificacao_atual")));
      l.classAnterior = static_cast<int>(asDouble(campo("classificacao_anterior")));
      // Quantities and shares keep 3 decimal places; money, averages, liquidity and oscillation
      // keep 2.
      l.qtdAtual = scaled(campo("quantidade_mes_atual"), 3);
      l.qtdAnterior = scaled(campo("quantidade_mes_anterior"), 3);
      l.valorAtual = scaled(campo("valor_mes_atual"), 2);
      l.valorAnterior = scaled(campo("valor_mes_anterior"), 2);
      l.media = scaled(campo("media"), 2);
      l.partAtual = scaled(campo("participacao_atual"), 3);
      l.partAnterior = scaled(campo("participacao_anterior"), 3);
      l.liquidez = scaled(campo("indice_liquidez"), 2);
      l.mediaGeral = scaled(campo("media_geral"), 2);
      l.oscilacao = scaled(campo("oscilacao"), 2);
      l.pedidos = static_cast<int>(asDouble(campo("quantidade_pedido")));
      l.clientes = static_cast<int>(asDouble(campo("quantidade_clientes")));
      out.linhas.push_back(l);
    }
  }
  // Freeing the form also discards the hooked header handler, and FreeAndNil clears the global
  // pointer for the next novaTela.
  vcl::FreeAndNil(F_RCurvaAbcClientesAnalitico);
  return out;
}

} // namespace ambiente
