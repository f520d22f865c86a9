// The "VEN068" screen on the stand-in ERP database: its ranking against a reference calculation written
// apart from the statement, its messages and exit checks, the key table after a run, permissions, and
// the printed report read back from its PDF.
#include "reports/abc_produto/U_RCurvaABC.h"

#include "platform/report/tests/PdfProbe.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/PrintDialog.h"
#include "platform/vcl/tests/TestApp.h"
#include "shell/U_Datamodule_Library.h"
#include "standin/server/Area.h"
#include "standin/server/Server.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

namespace {

namespace srv = standin::server;
using srv::DateTime;
using srv::Value;

// ==================================================================== reference calculation

// Everything in thousandths, so that sums of the stored decimals are exact.
std::int64_t milli(const Value &v) { return v.isNull() ? 0 : std::llround(v.number() * 1000); }

// Holds what one run selects; reference() and run() both read it. A zero agent, customer or region
// means that field is not filtered. deduct chooses between sales net of returns and sales alone.
struct Filters {
  std::set<std::int64_t> companies; // key 1, and the last one listed
  std::int64_t agent = 0, customer = 0, region = 0;
  std::string headOffice; // empty: all
  DateTime from, to;      // whole days
  bool deduct = true;
};

// One ranked line, built the same way by the reference and from the report's query so the two can
// be compared. Quantity, weight and value are in whole units, not thousandths.
struct RefRow {
  std::string code, description;
  double quantity, weight, price, value, share;
};

// Rounds half away from zero through std::round. For example, round(2.34567, 4) is round(23456.7)
// / 10000, which is 2.3457.
double round(double v, int places) {
  double f = std::pow(10.0, places);
  return std::round(v * f) / f;
}

// The time of day is dropped, so a row at 15:00 on the last day still counts. DateTime is compared
// only with operator<, hence the two negations.
bool inDays(const DateTime &d, const DateTime &from, const DateTime &to) {
  DateTime day{d.year, d.month, d.day, 0, 0, 0};
  return !(day < from) && !(to < day);
}

// Ranks the products as the report should, from the base tables read row by row.
std::vector<RefRow> reference(srv::Server &s, const Filters &f) {
  // Maps product sequence to code and description, used to check each invoice row against the
  // catalogue.
  std::map<std::int64_t, std::pair<std::string, std::string>> products;
  for (const auto &r : s.query("SELECT SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_PRODUTO FROM ORBEX_MAT.PRODUTO"))
    products[r[0].integer()] = {r[1].text(), r[2].text()};
  // Later lookups use operator[]. An unknown category is therefore inserted with an empty
  // operation, which is never "V", so its rows are not sales.
  std::map<std::int64_t, std::string> operation;
  for (const auto &r : s.query("SELECT SEQUENCIAL_CATEGORIA_PEDIDO, OPERACAO FROM ORBEX_VEN.CATEGORIA_PEDIDO"))
    operation[r[0].integer()] = r[1].text();
  // A return row counts only when its reason exists here, just as the statement joins the reason
  // table.
  std::set<std::int64_t> reasons;
  for (const auto &r : s.query("SELECT CODIGO_MOTIVO_DEVOLUCAO_VENDA FROM ORBEX_VEN.MOTIVO_DEVOLUCAO_VENDA"))
    reasons.insert(r[0].integer());
  struct Occ {
    std::int64_t product, reason, units, weight, value;
  };
  // This is a multimap because one occurrence can have several items. The join with the header
  // table leaves out items that have no header.
  std::multimap<std::int64_t, Occ> occurrences;
  for (const auto &r : s.query("SELECT I.ID_BOLETIM_OCORRENCIA_DEV, I.SEQUENCIAL_PRODUTO, I.CODIGO_MOTIVO_DEVOLUCAO_VENDA, "
                               "I.QUANTIDADE_RECEPCAO, I.PESO, I.VALOR_TOTAL_ITEM_BO FROM ORBEX.BOLETIM_OCORRENCIA_DEV_ITEM I, "
                               "ORBEX.BOLETIM_OCORRENCIA_DEV B WHERE B.ID_BOLETIM_OCORRENCIA_DEV = I.ID_BOLETIM_OCORRENCIA_DEV"))
    occurrences.insert({r[0].integer(), {r[1].integer(), r[2].integer(), milli(r[3]), milli(r[4]), milli(r[5])}});

  // su, sw and sv sum the sold units, weight and value; ru, rw and rv sum the returned ones, all
  // in thousandths. sold records that at least one sale row was seen.
  struct Sum {
    std::int64_t su = 0, sw = 0, sv = 0, ru = 0, rw = 0, rv = 0;
    bool sold = false;
  };
  // The key is code plus description, because the statement groups by both.
  std::map<std::pair<std::string, std::string>, Sum> sums;
  for (const auto &r : s.query("SELECT ORIGEM, CODIGO_EMPRESA, DATA_MOVIMENTO, SITUACAO, CATEGORIA_SAIDA, CODIGO_CLIENTE, "
                               "CGC_MATRIZ_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_PRODUTO, "
                               "QUANTIDADE_UNITARIA, QUANTIDADE_PESO, VALOR_PRODUTO_ITEM, QUANTIDADE_DEVOLVIDA, PESO_DEVOLVIDO, "
                               "CODIGO_MOTIVO_DEVOLUCAO_VENDA, ID_BOLETIM_OCORRENCIA_DEV, CODIGO_PRODUTO, DESCRICAO_PRODUTO "
                               "FROM ORBEX_VEN.MOVIMENTO_FATURAMENTO")) {
    // The company and day filters apply to sales and returns alike.
    if (!f.companies.contains(r[1].integer()) || !inDays(r[2].date(), f.from, f.to))
      continue;
    // A zero filter lets everything pass. A null customer is compared as 0, like the statement's
    // COALESCE.
    if ((f.agent && r[7].integer() != f.agent) || (f.region && r[8].integer() != f.region) ||
        (f.customer && (r[5].isNull() ? 0 : r[5].integer()) != f.customer))
      continue;
    // A null head office is compared as "X", the same default the statement's COALESCE gives.
    if (!f.headOffice.empty() && (r[6].isNull() ? std::string("X") : r[6].text()) != f.headOffice)
      continue;
    // As invoiced; the catalogue agrees.
    std::pair<std::string, std::string> product{r[17].text(), r[18].text()};
    // at() throws when the product sequence is missing from the catalogue, which fails the test
    // outright.
    EXPECT_EQ(product, products.at(r[9].integer()));
    // A sale needs an operation of "V", a situation other than "C", and positive weight and units
    // measured in thousandths. For example, 0.0004 kg rounds to 0 thousandths and is not a sale.
    bool sale = !r[4].isNull() && operation[r[4].integer()] == "V" && r[3].text() != "C" && milli(r[11]) > 0 &&
                milli(r[10]) > 0;
    if (sale) {
      Sum &s = sums[product];
      s.su += milli(r[10]);
      s.sw += milli(r[11]);
      s.sv += milli(r[12]);
      s.sold = true;
    }
    // A return row needs origin "D", a known reason, and positive returned units and weight. Only
    // then are its occurrence items added.
    if (r[0].text() == "D" && !r[15].isNull() && reasons.contains(r[15].integer()) && milli(r[13]) > 0 &&
        milli(r[14]) > 0) {
      // A null occurrence id is looked up as -1.
      auto [lo, hi] = occurrences.equal_range(r[16].isNull() ? -1 : r[16].integer());
      for (auto it = lo; it != hi; ++it) {
        const Occ &o = it->second;
        // An item counts only for the same product and reason, with positive units and weight. Its
        // value is added even when it is zero.
        if (o.product != r[9].integer() || o.reason != r[15].integer() || o.units <= 0 || o.weight <= 0)
          continue;
        // operator[] creates the entry even when the product has no sale. A product with returns
        // only therefore gets a row whose sold flag stays false.
        Sum &s = sums[product];
        s.ru += o.units;
        s.rw += o.weight;
        s.rv += o.value;
      }
    }
  }
  std::vector<RefRow> rows;
  std::int64_t total = 0;
  std::vector<std::tuple<std::pair<std::string, std::string>, std::int64_t, std::int64_t, std::int64_t>> net;
  for (const auto &[product, s] : sums) {
    // Without deduction, products that were never sold are dropped, as the statement's HAVING
    // drops them.
    if (!f.deduct && !s.sold)
      continue;
    // Results stay in thousandths. For product 99002, weight is 10100 − 15300 = −5200 and value is
    // 202200 − 306300 = −104100.
    std::int64_t u = f.deduct ? s.su - s.ru : s.su, w = f.deduct ? s.sw - s.rw : s.sw, v = f.deduct ? s.sv - s.rv : s.sv;
    net.emplace_back(product, u, w, v);
    // The total is the sum of net weights, so it can be zero or negative.
    total += w;
  }
  // The thousandths cancel in v / w. For 99002, −104100 / −5200 = 20.01923, which gives a price of
  // 20.0192 and a value of −104.1. A zero weight or a zero total gives 0 instead of dividing.
  for (const auto &[product, u, w, v] : net)
    rows.push_back({product.first, product.second, u / 1000.0, w / 1000.0,
                    w == 0 ? 0.0 : round(static_cast<double>(v) / static_cast<double>(w), 4), round(v / 1000.0, 2),
                    total == 0 ? 0.0 : round(static_cast<double>(w) * 100.0 / static_cast<double>(total), 4)});
  // Weight descending, then code ascending. The tie-break makes the order definite, and
  // expectSameRanking sorts the report the same way.
  std::sort(rows.begin(), rows.end(), [](const RefRow &a, const RefRow &b) {
    return a.weight != b.weight ? a.weight > b.weight : a.code < b.code;
  });
  return rows;
}

// ==================================================================== the screen on a demo database

std::string text(const DateTime &d) {
  // This is the day/month/year text the screen's date fields take; for example, 1 April 2025
  // becomes "01/04/2025". Ten characters plus the terminator fit in the buffer.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.day, d.month, d.year);
  return buf;
}

class CurvaABC : public ::testing::Test {
protected:
  // Each test gets a fresh demo database of 2500 invoice items. The process id in its name keeps
  // concurrent test processes from sharing a file.
  void SetUp() override {
    vcltest::app();
    path = (std::filesystem::temp_directory_path() / ("curva_abc_" + std::to_string(::getpid()) + ".db")).string();
    srv::DemoOptions options;
    options.invoiceItems = 2500;
    srv::createDemoDatabase(path, options);
    server = srv::Server::open(path);
    // The server's clock is pinned so every run sees the same current time.
    server->setFixedClock(DateTime{2025, 6, 10, 9, 0, 0});
    // The edge rows go in before the form is created and shown, so anything the form loads on show
    // already includes them.
    addEdgeCases();
    vcl::Application().createForm(DataModule_Library);
    DataModule_Library->Database1->SetHandle(server->api());
    vcl::Application().createForm(F_RCurvaABC);
    form = F_RCurvaABC;
    // The show handler is called directly, as the form would run it when shown.
    form->FormShow(form);
  }
  // The form and data module are released before the server is closed. Only then are the database
  // file and the PDF removed.
  void TearDown() override {
    delete form;
    FreeAndNil(DataModule_Library);
    server.reset();
    std::filesystem::remove(path);
    std::filesystem::remove(pdf());
  }

  // Products 9001..9004 with the rows that the ranking's edge cases need, in company 1, for customer 99001
  // alone (region 10, agent of the demo's first customer of that region).
  void addEdgeCases() {
    // at(0) throws if region 10 has no customer. The first customer's agent becomes agent10 and is
    // used by every edge row.
    srv::Rows c = server->query("SELECT CODIGO_REPRESENTANTE, CGC_MATRIZ FROM ORBEX_FIN.CLIENTE WHERE "
                                "SEQUENCIAL_REGIAO_VENDA = 10 ORDER BY CODIGO_CLIENTE");
    agent10 = c.at(0).at(0).integer();
    server->execute("INSERT INTO ORBEX_VEN.ENTIDADE VALUES (99001, 'ACOUGUE TESTE LTDA')");
    // CGC equals CGC_MATRIZ, so 99001 is its own head office; the head-office exit check relies on
    // this.
    server->execute("INSERT INTO ORBEX_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, "
                    "CGC_MATRIZ, SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE, UF, ATIVO) VALUES (99001, 99001, "
                    "'ACOUGUE TESTE LTDA', 'ACOUGUE TESTE', '11.111.111/0001-91', '11.111.111/0001-91', 10, :a, 'GO', 1)",
                    {{"a", agent10}});
    auto code = [](int k) { return std::to_string(99000 + k); };
    auto name = [](int k) { return "PRODUTO TESTE " + std::to_string(k); };
    // Product sequences 9001 to 9004 carry codes "99001" to "99004".
    for (int k = 1; k <= 4; ++k)
      server->execute("INSERT INTO ORBEX_MAT.PRODUTO VALUES (:s, :c, :d, 'KG', 10, 20, 1)",
                      {{"s", 9000 + k}, {"c", code(k)}, {"d", name(k)}});
    // Each sale is origin "F" in company 1, situation "N", category 1, with 2 units. id is
    // incremented first, so the first edge row is 5000001.
    auto sale = [&](int product, DateTime at, double kg, double value) {
      server->execute("INSERT INTO ORBEX_VEN.MOVIMENTO_FATURAMENTO (ID_MOVIMENTO, ORIGEM, CODIGO_EMPRESA, DATA_MOVIMENTO, "
                      "SITUACAO, CATEGORIA_SAIDA, CODIGO_CLIENTE, CGC_MATRIZ_CLIENTE, CODIGO_REPRESENTANTE, "
                      "SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_PRODUTO, QUANTIDADE_UNITARIA, "
                      "QUANTIDADE_PESO, VALOR_PRODUTO_ITEM) VALUES (:id, 'F', 1, :d, 'N', 1, 99001, '11.111.111/0001-91', "
                      ":a, 10, :p, :c, :n, 2, :w, :v)",
                      {{"id", ++id}, {"d", at}, {"a", agent10}, {"p", 9000 + product}, {"c", code(product)},
                       {"n", name(product)}, {"w", kg}, {"v", value}});
    };
    // Each call writes an occurrence header, one item with reason 2, and a matching invoice row of
    // origin "D" with no category. That row counts only as a return, never as a sale.
    auto giveBack = [&](int product, DateTime at, double kg, double value) {
      ++occurrence;
      server->execute("INSERT INTO ORBEX.BOLETIM_OCORRENCIA_DEV VALUES (:o, :d, 1, 99001, 'F')",
                      {{"o", occurrence}, {"d", at}});
      server->execute("INSERT INTO ORBEX.BOLETIM_OCORRENCIA_DEV_ITEM VALUES (:o, :p, 2, 2, :w, :v)",
                      {{"o", occurrence}, {"p", 9000 + product}, {"w", kg}, {"v", value}});
      server->execute("INSERT INTO ORBEX_VEN.MOVIMENTO_FATURAMENTO (ID_MOVIMENTO, ORIGEM, CODIGO_EMPRESA, DATA_MOVIMENTO, "
                      "SITUACAO, CODIGO_CLIENTE, CGC_MATRIZ_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, "
                      "SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_PRODUTO, QUANTIDADE_DEVOLVIDA, PESO_DEVOLVIDO, "
                      "CODIGO_MOTIVO_DEVOLUCAO_VENDA, ID_BOLETIM_OCORRENCIA_DEV) VALUES (:id, 'D', 1, :d, 'N', 99001, "
                      "'11.111.111/0001-91', :a, 10, :p, :c, :n, 2, :w, 2, :o)",
                      {{"id", ++id}, {"d", at}, {"a", agent10}, {"p", 9000 + product}, {"c", code(product)},
                       {"n", name(product)}, {"w", kg}, {"o", occurrence}});
    };
    giveBack(1, DateTime{2025, 4, 2, 10, 0, 0}, 12.5, 250.10);             // returns only
    sale(2, DateTime{2025, 4, 3, 8, 0, 0}, 10.1, 202.2);                   // over-returned
    giveBack(2, DateTime{2025, 4, 8, 9, 0, 0}, 15.3, 306.30);
    // 0.1 kg and 0.2 kg sold against 0.3 kg returned: in thousandths, 100 + 200 − 300 is exactly
    // 0, which a sum of doubles might not give.
    sale(3, DateTime{2025, 4, 4, 8, 0, 0}, 0.1, 2.5);                      // returns equal to sales
    sale(3, DateTime{2025, 4, 4, 8, 5, 0}, 0.2, 4.5);
    giveBack(3, DateTime{2025, 4, 9, 9, 0, 0}, 0.3, 7.0);
    sale(4, DateTime{2025, 5, 31, 15, 0, 0}, 7.25, 145.0);                 // 15:00 on the last day
  }

  // Runs the screen as a user would fill it; false when the run ended with a message.
  bool run(const Filters &f, const std::string &memo) {
    form->mEmpresa->setText(memo);
    return run(f);
  }

  // The same with the companies the memo holds now.
  bool run(const Filters &f) {
    // Zero is written as "0", the value that means all. The head office is not set here; callers
    // set it through edtMatriz.
    form->edtAgente->setText(f.agent ? std::to_string(f.agent) : "0");
    form->edtCliente->setText(f.customer ? std::to_string(f.customer) : "0");
    form->edtRegiao->setText(f.region ? std::to_string(f.region) : "0");
    form->edtInicial->setText(text(f.from));
    form->EdtFinal->setText(text(f.to));
    form->cxDeduzirDevolucoes->setChecked(f.deduct);
    // The recorder covers the exit checks and the click, so a run that reaches printing writes to
    // pdf().
    vcl::PrintDialogRecorder printer;
    printer.printToFile(pdf());
    try {
      // Leaving each field runs its check, which fills its name label.
      form->edtAgenteExit(form->edtAgente);
      form->edtClienteExit(form->edtCliente);
      form->edtRegiaoExit(form->edtRegiao);
      form->B_VisualizaClick(form->B_Imprime);
    } catch (const rtl::EAbort &) {
      return false;
    }
    return true;
  }

  // Walks the report's query from its first row and checks that CONTADOR counts 1, 2, 3 in row
  // order.
  std::vector<RefRow> reportRows() {
    std::vector<RefRow> rows;
    bde::TQuery &q = *form->Q_Relatorio;
    int expected = 1;
    for (q.First(); !q.Eof(); q.Next()) {
      EXPECT_EQ(q.FieldByName("CONTADOR").AsInteger(), expected++);
      rows.push_back({q.FieldByName("CODIGO_PRODUTO").AsString(), q.FieldByName("DESCRICAO_PRODUTO").AsString(),
                      q.FieldByName("QUANTIDADE").AsFloat(), q.FieldByName("PESO").AsFloat(),
                      q.FieldByName("PRECO_MEDIO").AsFloat(), q.FieldByName("VALOR").AsFloat(),
                      q.FieldByName("PART").AsFloat()});
    }
    return rows;
  }

  std::string pdf() const { return path + ".pdf"; }

  std::string path;
  std::unique_ptr<srv::Server> server;
  vcl::MessageRecorder boxes;
  TF_RCurvaABC *form = nullptr;
  // The ids start well above those of the demo rows and are incremented before each use.
  std::int64_t agent10 = 0, id = 5000000, occurrence = 5000000;
};

// The sizes are checked first. Then the weights must be non-increasing, and within ties the rows
// are re-sorted as the reference orders them before fields are compared. The 1.01e-4 tolerance
// allows one unit of difference in the fourth decimal of the rounded price and share.
void expectSameRanking(const std::vector<RefRow> &got, const std::vector<RefRow> &want) {
  ASSERT_EQ(got.size(), want.size());
  // Rows are in weight order; rows of equal weight may come in any order, so compare sorted within ties.
  for (size_t k = 1; k < got.size(); ++k)
    EXPECT_GE(got[k - 1].weight, got[k].weight) << "row " << k;
  std::vector<RefRow> sorted = got;
  std::stable_sort(sorted.begin(), sorted.end(), [](const RefRow &a, const RefRow &b) {
    return a.weight != b.weight ? a.weight > b.weight : a.code < b.code;
  });
  for (size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE("product " + want[k].code);
    EXPECT_EQ(sorted[k].code, want[k].code);
    EXPECT_EQ(sorted[k].description, want[k].description);
    EXPECT_NEAR(sorted[k].quantity, want[k].quantity, 1e-6);
    EXPECT_NEAR(sorted[k].weight, want[k].weight, 1e-6);
    EXPECT_NEAR(sorted[k].value, want[k].value, 1e-6);
    EXPECT_NEAR(sorted[k].price, want[k].price, 1.01e-4);
    EXPECT_NEAR(sorted[k].share, want[k].share, 1.01e-4);
  }
}

TEST_F(CurvaABC, RanksAsTheReferenceWithEachFilterAloneAndCombined) {
  // These are head-office customers whose registration is shared with at least one other customer,
  // so the head-office filter takes in several customers.
  srv::Rows head = server->query("SELECT CODIGO_CLIENTE, CGC_MATRIZ FROM ORBEX_FIN.CLIENTE WHERE CGC = CGC_MATRIZ AND "
                                 "CGC_MATRIZ IN (SELECT CGC_MATRIZ FROM ORBEX_FIN.CLIENTE GROUP BY CGC_MATRIZ HAVING "
                                 "COUNT(*) > 1) ORDER BY CODIGO_CLIENTE");
  ASSERT_FALSE(head.empty());
  // The code bound below 99000 keeps the test customer out of this pick.
  srv::Rows someCustomer = server->query("SELECT CODIGO_CLIENTE, SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE FROM "
                                         "ORBEX_FIN.CLIENTE WHERE SEQUENCIAL_REGIAO_VENDA = 10 AND CODIGO_CLIENTE < 99000 "
                                         "ORDER BY CODIGO_CLIENTE");
  struct Case {
    const char *what;
    std::string memo;
    std::set<std::int64_t> companies;
    std::int64_t agent = 0, customer = 0, region = 0, headOfficeCustomer = 0;
  };
  // Memo "0" means all companies, 1 to 3; "3\n1" is two lines. The companies field is what the
  // reference uses.
  const Case cases[] = {
      {"all companies", "0", {1, 2, 3}},
      {"a list of companies", "3\n1", {1, 3}},
      {"one company", "2", {2}},
      {"an agent", "0", {1, 2, 3}, agent10},
      {"a customer", "0", {1, 2, 3}, 0, someCustomer.at(0).at(0).integer()},
      {"a region", "0", {1, 2, 3}, 0, 0, 10},
      {"a head office", "0", {1, 2, 3}, 0, 0, 0, head.at(0).at(0).integer()},
      {"combined", "1\n2", {1, 2}, agent10, 0, 10},
      {"the test customer", "1", {1}, 0, 99001, 10},
  };
  for (const Case &c : cases) {
    for (bool deduct : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (deduct ? ", returns deducted" : ", returns kept"));
      Filters f;
      f.companies = c.companies;
      f.agent = c.agent;
      f.customer = c.customer;
      f.region = c.region;
      f.from = DateTime{2025, 3, 1};
      f.to = DateTime{2025, 5, 31};
      f.deduct = deduct;
      // The head office goes through the field's exit check, and the reference then takes the
      // registration that the form resolved.
      form->edtMatriz->setText(c.headOfficeCustomer ? std::to_string(c.headOfficeCustomer) : "0");
      form->edtMatrizExit(form->edtMatriz);
      f.headOffice = c.headOfficeCustomer ? form->cnpjMatriz : "";
      std::vector<RefRow> want = reference(*server, f);
      bool ran = run(f, c.memo);
      // The run must go through exactly when the reference has rows. A run that stops shows its
      // message in the failure.
      ASSERT_EQ(ran, !want.empty()) << (boxes.count() ? boxes.last().text : "");
      if (ran)
        expectSameRanking(reportRows(), want);
    }
  }
}

TEST_F(CurvaABC, EdgeProductsOfTheTestCustomer) {
  Filters f;
  f.companies = {1};
  f.customer = 99001;
  f.from = DateTime{2025, 4, 1};
  f.to = DateTime{2025, 5, 31};
  ASSERT_TRUE(run(f, "1"));
  std::map<std::string, RefRow> byCode;
  for (const RefRow &r : reportRows())
    byCode[r.code] = r;
  ASSERT_EQ(byCode.size(), 4u);
  EXPECT_DOUBLE_EQ(byCode["99001"].weight, -12.5); // returns only, deducted
  EXPECT_NEAR(byCode["99002"].weight, -5.2, 1e-9);  // more returned than sold
  EXPECT_NEAR(byCode["99002"].value, -104.1, 1e-9);
  EXPECT_EQ(byCode["99003"].weight, 0);             // returns equal to sales: no division by zero
  EXPECT_EQ(byCode["99003"].price, 0);
  EXPECT_DOUBLE_EQ(byCode["99004"].weight, 7.25);   // sold at 15:00 on the period's last day

  // Without deducting, the product that only has returns is not listed.
  f.deduct = false;
  ASSERT_TRUE(run(f, "1"));
  std::set<std::string> codes;
  for (const RefRow &r : reportRows())
    codes.insert(r.code);
  EXPECT_EQ(codes, (std::set<std::string>{"99002", "99003", "99004"}));

  // A total weight of zero: share 0 for every row.
  f.deduct = true;
  // On 4 April alone only product 99003 has sales, 0.3 kg. The return of 0.3 kg added below on the
  // same day makes both its weight and the total zero.
  f.from = f.to = DateTime{2025, 4, 4};
  server->execute("INSERT INTO ORBEX.BOLETIM_OCORRENCIA_DEV VALUES (5900000, :d, 1, 99001, 'F')",
                  {{"d", DateTime{2025, 4, 4, 18, 0, 0}}});
  server->execute("INSERT INTO ORBEX.BOLETIM_OCORRENCIA_DEV_ITEM VALUES (5900000, 9003, 2, 2, 0.3, 7.0)");
  server->execute("INSERT INTO ORBEX_VEN.MOVIMENTO_FATURAMENTO (ID_MOVIMENTO, ORIGEM, CODIGO_EMPRESA, DATA_MOVIMENTO, "
                  "SITUACAO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_PRODUTO, "
                  "CODIGO_PRODUTO, DESCRICAO_PRODUTO, QUANTIDADE_DEVOLVIDA, PESO_DEVOLVIDO, "
                  "CODIGO_MOTIVO_DEVOLUCAO_VENDA, ID_BOLETIM_OCORRENCIA_DEV) "
                  "VALUES (5900000, 'D', 1, :d, 'N', 99001, :a, 10, 9003, '99003', 'PRODUTO TESTE 3', 2, 0.3, 2, 5900000)",
                  {{"d", DateTime{2025, 4, 4, 18, 0, 0}}, {"a", agent10}});
  ASSERT_TRUE(run(f, "1"));
  std::vector<RefRow> zero = reportRows();
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_EQ(zero[0].weight, 0);
  EXPECT_EQ(zero[0].share, 0);
}

TEST_F(CurvaABC, TheStoredStatementHasRoomForDeeperNesting) {
  // Six more levels of sub-queries around the statement, the last with a long concatenation, still run:
  // the translation adds no depth of its own that SQLite's parser would run out of.
  server->execute("INSERT INTO ORBEX.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 1)");
  // Key 1 holds company 1 from the insert above. parametro 1.0 deducts returns; the zeros and the
  // null head office turn those filters off.
  srv::Binds binds = {{"parametro", 1.0},       {"CODIGO_EMPRESA", "1"}, {"AGENTE", 0.0},
                      {"CLIENTE_MATRIZ", Value()}, {"CODIGO_CLIENTE", 0.0}, {"REGIAO_VENDA", 0.0},
                      {"DATA_INI", DateTime{2025, 3, 1}}, {"DATA_FIM", DateTime{2025, 3, 31, 23, 59, 59}}};
  std::string sql = SqlRelatorio;
  const size_t rows = server->query(sql, binds).size();
  ASSERT_GT(rows, 0u);
  // Five wraps here and one more below make six levels. The concatenation has 41 terms.
  for (int k = 0; k < 5; ++k)
    sql = "SELECT * FROM (" + sql + ")";
  std::string concat = "'x'";
  for (int k = 0; k < 40; ++k)
    concat += " || 'x'";
  sql = "SELECT T.*, " + concat + " X FROM (" + sql + ") T";
  EXPECT_EQ(server->query(sql, binds).size(), rows);
}

// ==================================================================== messages, exit checks, key table

srv::Rows keyTable(srv::Server &s) {
  // Ordering by ROWID gives insertion order, so the tests see the order in which the companies
  // were written.
  return s.query("SELECT NUMERO FROM ORBEX.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY ROWID");
}

TEST_F(CurvaABC, CompanyLinesDatesAndTheKeyTable) {
  Filters f;
  f.from = DateTime{2025, 3, 1};
  f.to = DateTime{2025, 3, 31};
  ASSERT_TRUE(run(f, "3\n1"));
  EXPECT_EQ(keyTable(*server), (srv::Rows{{3}, {1}}));
  EXPECT_EQ(form->Empresa, "3, 1");

  struct Line {
    const char *memo;
    const char *message; // nullptr: the run goes through
    srv::Rows key;
  };
  // Each entry gives a memo, its expected message, and key 1 afterwards. A refused line keeps the
  // rows written before it, as "2\n3a" leaves 2.
  const Line lines[] = {
      {" 3 \n03", nullptr, {{3}, {3}}},
      {"3,0", nullptr, {{3}}},
      {"2\n3a", "Empresa (3a) não encontrada!", {{2}}},
      {"1\n99", "Empresa (99) não encontrada!", {{1}}},
      {"0", nullptr, {{1}, {2}, {3}}},
  };
  for (const Line &l : lines) {
    SCOPED_TRACE(l.memo);
    boxes.clear();
    bool ran = run(f, l.memo);
    EXPECT_EQ(ran, l.message == nullptr);
    if (l.message) {
      ASSERT_EQ(boxes.count(), 1u);
      EXPECT_EQ(boxes.last().text, l.message);
      // Focus returns to the memo unless the form is not visible.
      EXPECT_EQ(QApplication::focusWidget() == form->mEmpresa || !form->isVisible(), true);
    }
    EXPECT_EQ(keyTable(*server), l.key);
  }
  EXPECT_EQ(form->Empresa, "0 - < Todas >");

  // A start date after the end date, and an unreadable date: a message or an error, key 1 untouched.
  boxes.clear();
  srv::Rows before = keyTable(*server);
  // The start of 1 April is after the end of 31 March.
  f.from = DateTime{2025, 4, 1};
  EXPECT_FALSE(run(f, "2"));
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Data Inicial não pode ser maior que a Data Final!");
  EXPECT_EQ(keyTable(*server), before);
  form->mEmpresa->setText("2");
  form->edtInicial->Clear();
  // The cleared start date throws while the date is being read, and key 1 keeps its rows.
  EXPECT_THROW(form->B_VisualizaClick(form->B_Visualiza), rtl::EConvertError);
  EXPECT_EQ(keyTable(*server), before);
}

TEST_F(CurvaABC, CompaniesTypedOnePerLineWithCtrlEnter) {
  vcltest::showActive(form);
  form->mEmpresa->Clear();
  form->mEmpresa->setFocus();
  QTest::keyClicks(form->mEmpresa, "3");
  QTest::keyClick(form->mEmpresa, Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClicks(form->mEmpresa, "1");
  QTest::keyClick(form->mEmpresa, Qt::Key_Return); // plain Enter neither breaks the line nor leaves
  EXPECT_EQ(QApplication::focusWidget(), form->mEmpresa);
  EXPECT_EQ(form->mEmpresa->Lines(), (std::vector<std::string>{"3", "1"}));
  Filters f;
  f.from = DateTime{2025, 3, 1};
  f.to = DateTime{2025, 3, 31};
  // Without a memo argument, the run uses the lines typed above.
  ASSERT_TRUE(run(f)) << (boxes.count() ? boxes.last().text : std::string());
  EXPECT_EQ(keyTable(*server), (srv::Rows{{3}, {1}}));
  EXPECT_EQ(form->Empresa, "3, 1");
}

TEST_F(CurvaABC, ExitChecksOfAgentCustomerRegionAndHeadOffice) {
  struct Check {
    TNumEdit *field;
    vcl::TLabel *name;
    std::function<void()> exit;
    std::string code;
    const char *message; // nullptr: found
  };
  srv::Rows outside = server->query("SELECT CODIGO_CLIENTE FROM ORBEX_FIN.CLIENTE WHERE SEQUENCIAL_REGIAO_VENDA = 80");
  srv::Rows agentOutside = server->query("SELECT MAX(CODIGO_REPRESENTANTE) FROM ORBEX_FIN.REPRESENTANTE");
  const Check checks[] = {
      {form->edtAgente, form->txtAgente, [&] { form->edtAgenteExit(form); }, std::to_string(agent10), nullptr},
      {form->edtAgente, form->txtAgente, [&] { form->edtAgenteExit(form); },
       std::to_string(agentOutside[0][0].integer()), "Agente não encontrado. Por favor, verifique!"},
      {form->edtCliente, form->txtCliente, [&] { form->edtClienteExit(form); }, "99001", nullptr},
      {form->edtRegiao, form->txtRegiao, [&] { form->edtRegiaoExit(form); }, "80", nullptr},
      {form->edtRegiao, form->txtRegiao, [&] { form->edtRegiaoExit(form); }, "81", "Região de Venda não encontrada. Por favor, verifique!"},
  };
  for (const Check &c : checks) {
    SCOPED_TRACE(c.code);
    boxes.clear();
    c.field->setText(c.code);
    std::string nameBefore = c.name->Caption();
    bool aborted = false;
    try {
      c.exit();
    } catch (const rtl::EAbort &) {
      aborted = true;
    }
    EXPECT_EQ(aborted, c.message != nullptr);
    if (c.message) {
      ASSERT_EQ(boxes.count(), 1u);
      EXPECT_EQ(boxes.last().text, c.message);
      // A refused code sets the field back to 0 and leaves its label as it was.
      EXPECT_EQ(c.field->Value(), 0);
      EXPECT_EQ(c.name->Caption(), nameBefore);
    } else {
      EXPECT_EQ(boxes.count(), 0u);
      EXPECT_NE(c.name->Caption(), nameBefore);
    }
  }
  // A customer of a region the user is not assigned to is refused, though it exists.
  ASSERT_FALSE(outside.empty());
  form->edtCliente->setText(std::to_string(outside[0][0].integer()));
  EXPECT_THROW(form->edtClienteExit(form), rtl::EAbort);
  EXPECT_EQ(boxes.last().text, "Cliente não encontrado. Por Favor, verifique!");
  // Empty or "0": all.
  form->edtCliente->setText("");
  form->edtClienteExit(form);
  EXPECT_EQ(form->edtCliente->Text(), "0");
  EXPECT_EQ(form->txtCliente->Caption(), "< Todos >");

  // A head office: its registration; a branch: the warning naming the configured registration name.
  boxes.clear();
  form->edtMatriz->setText("99001");
  form->edtMatrizExit(form);
  EXPECT_EQ(form->cnpjMatriz, "11.111.111/0001-91");
  EXPECT_EQ(form->txtMatriz->Caption(), "ACOUGUE TESTE LTDA");
  srv::Rows branch = server->query("SELECT MIN(CODIGO_CLIENTE) FROM ORBEX_FIN.CLIENTE WHERE CGC <> CGC_MATRIZ");
  form->edtMatriz->setText(std::to_string(branch[0][0].integer()));
  EXPECT_THROW(form->edtMatrizExit(form), rtl::EAbort);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Este \"CNPJ\" não pertence a uma matriz!");
  EXPECT_EQ(form->edtMatriz->Value(), 0);
  EXPECT_EQ(form->cnpjMatriz, "");
  EXPECT_EQ(form->txtMatriz->Caption(), "< Todas >");
}

TEST_F(CurvaABC, PermissionsNarrowPickListsAndTypedCodes) {
  // The session user is allowed companies 2 and 150 and region 10.
  server->setSessionUser("VENDEDOR");
  server->execute("INSERT INTO ORBEX.USUARIO_EMPRESA VALUES ('VENDEDOR', 2)");
  server->execute("INSERT INTO ORBEX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (150, 'FILIAL CENTO E CINQUENTA')");
  server->execute("INSERT INTO ORBEX.USUARIO_EMPRESA VALUES ('VENDEDOR', 150)");
  server->execute("INSERT INTO ORBEX_FIN.REGIAO_USUARIO VALUES ('VENDEDOR', 10)");
  srv::Binds none;
  srv::Rows companies = server->query(form->SqlPesquisaEmpresa());
  // Only the two permitted companies are listed, in code order, each with its label in column 2.
  ASSERT_EQ(companies.size(), 2u);
  EXPECT_EQ(companies[0][2].text(), " 02 - Frigorífico Campo Dourado S.A. - Filial Araguaína");
  EXPECT_EQ(companies[1][2].text(), " 150 - FILIAL CENTO E CINQUENTA");
  form->mEmpresa->setText("2");
  // Once 2 is typed in the memo, the list holds one row.
  EXPECT_EQ(server->query(form->SqlPesquisaEmpresa()).size(), 1u);
  for (const auto &row : server->query(form->SqlPesquisaCliente())) {
    if (row[0].integer() == 0)
      continue;
    EXPECT_EQ(server->query("SELECT SEQUENCIAL_REGIAO_VENDA FROM ORBEX_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c",
                            {{"c", row[0]}})[0][0].integer(), 10);
  }
  EXPECT_EQ(server->query(form->SqlPesquisaCliente()).back()[1].text(), "<Todos>");
  EXPECT_FALSE(server->query(form->SqlPesquisaAgente()).empty());
  // A typed company the user may not see, and all companies meaning the permitted ones.
  Filters f;
  f.from = DateTime{2025, 3, 1};
  f.to = DateTime{2025, 3, 31};
  EXPECT_FALSE(run(f, "1"));
  EXPECT_EQ(boxes.last().text, "Empresa (1) não encontrada!");
  // Memo "0" writes only the permitted companies into key 1.
  ASSERT_TRUE(run(f, "0"));
  EXPECT_EQ(keyTable(*server), (srv::Rows{{2}, {150}}));
  // The configured caption with a double quote becomes a column title without it; the warning keeps it.
  form->nomenclaturaRegistroExterior = "RUT \"Chile\"";
  srv::Rows heads = server->query(form->SqlPesquisaMatriz());
  EXPECT_FALSE(heads.empty());
  srv::Rows branch = server->query("SELECT MIN(CODIGO_CLIENTE) FROM ORBEX_FIN.CLIENTE WHERE CGC <> CGC_MATRIZ");
  form->edtMatriz->setText(std::to_string(branch[0][0].integer()));
  EXPECT_THROW(form->edtMatrizExit(form), rtl::EAbort);
  EXPECT_EQ(boxes.last().text, "Este \"RUT \"Chile\"\" não pertence a uma matriz!");
}

TEST_F(CurvaABC, KeyOneIsRewrittenWhateverItHeldAndOtherKeysStay) {
  // Rows left by an earlier run, or by another session where the rows are shared.
  server->execute("INSERT INTO ORBEX.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 2)");
  server->execute("INSERT INTO ORBEX.CLAUSULA_IN (CHAVE, NUMERO) VALUES (7, 2)");
  Filters f;
  f.companies = {1};
  f.from = DateTime{2025, 3, 1};
  f.to = DateTime{2025, 3, 31};
  ASSERT_TRUE(run(f, "1"));
  // Key 1 is cleared and rewritten, while key 7 is not touched.
  EXPECT_EQ(keyTable(*server), (srv::Rows{{1}}));
  EXPECT_EQ(server->query("SELECT NUMERO FROM ORBEX.CLAUSULA_IN WHERE CHAVE = 7"), (srv::Rows{{2}}));
  expectSameRanking(reportRows(), reference(*server, f));
}

// ==================================================================== the printed report

TEST_F(CurvaABC, PrintedReportReadsBackFromItsPdf) {
  Filters f;
  f.companies = {1};
  f.customer = 99001;
  f.region = 10;
  f.from = DateTime{2025, 4, 1};
  f.to = DateTime{2025, 5, 31};
  ASSERT_TRUE(run(f, "1"));
  // The edge customer's four products fit on a single page.
  std::vector<report::testing::PdfPage> pages = report::testing::readPdf(pdf());
  ASSERT_EQ(pages.size(), 1u);
  const QString page = pages[0].joined();
  for (const char *t : {"Curva ABC de Venda de Produto", "VEN068", "Empresa: 1", "Cliente: 99001 - ACOUGUE TESTE",
                        "Região Venda: 10 - GOIANIA E ENTORNO", "Data Faturamento: 01/04/2025 a 31/05/2025",
                        "Código", "Descrição", "Qtd Peso Preço Médio Valor Total", "Part. % Posição",
                        "99004 PRODUTO TESTE 4 2,00 7,25 20,0000 145,00", "TOTAL", "QUORVEL Software",
                        "Nome Usuário: DEMO", "Emissão:", "Pag.: 1"})
    EXPECT_TRUE(page.contains(QString::fromUtf8(t))) << t << "\n" << page.toStdString();
  // The over-returned product with its negative weight and value in the detail formats.
  EXPECT_TRUE(page.contains("99002 PRODUTO TESTE 2 0,00 -5,20 20,0192 -104,10")) << page.toStdString();
  // Rasterising at 96 dpi checks that the PDF renders to exactly one image.
  QStringList png = report::testing::rasterise(pdf(), report::testing::outputDir("abc_produto"), "ven068", 96);
  EXPECT_EQ(png.size(), 1);

  // The caption "Data Faturamento:" is wider than its box and prints whole: its first letter, which lies
  // left of the box, has ink on the page.
  const std::optional<report::testing::PdfWord> data = pages[0].find("Data");
  ASSERT_TRUE(data);
  const double boxLeft = 6.35 + 0.306; // page margin and the caption's left in the band
  // The caption starts more than 0.3 mm left of its box.
  ASSERT_LT(data->xMin, boxLeft - 0.3);
  const int dpi = 300;
  // Converts millimetres to pixels at 300 dpi; for example, 25.4 mm becomes 300 pixels.
  const auto px = [&](double mm) { return int(std::lround(mm * dpi / 25.4)); };
  QStringList fine = report::testing::rasterise(pdf(), report::testing::outputDir("abc_produto"), "ven068-fine", dpi);
  ASSERT_EQ(fine.size(), 1);
  const QImage fineImage(fine[0]);
  // The region runs from the word's left edge to one pixel before the box's left edge, across the
  // word's height.
  const QRect beforeBox(QPoint(px(data->xMin), px(data->yMin)), QPoint(px(boxLeft) - 1, px(data->yMax)));
  // More than a tenth of that region must be inked.
  EXPECT_GT(report::testing::inkRatio(fineImage.copy(beforeBox)), 0.1) << "the caption is cut at its box";
}

} // namespace
