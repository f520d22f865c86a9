// The demo sales: registers first, then day by day the orders, their items, invoices and receivables.
#include "standin/server/DemoVendas.h"

#include "standin/server/Area.h"
#include "standin/server/Server.h"

#include <sqlite3.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace standin::server {

namespace {

namespace chr = std::chrono;

// Raw engine output only: the standard fixes mt19937_64's sequence but not its distributions.
class Dice {
public:
  explicit Dice(std::uint64_t seed) : engine_(seed) {}
  // Both ends are inclusive: between(1, 100) maps each raw draw onto one of 100 values.
  int between(int low, int high) { return low + static_cast<int>(engine_() % std::uint64_t(high - low + 1)); }
  // chance(0) never holds and chance(100) always holds; each call uses one draw.
  bool chance(int percent) { return between(1, 100) <= percent; }

private:
  // Every value comes from this one engine, so the rows depend on the order of the draws: adding,
  // removing or reordering a draw changes every row after it.
  std::mt19937_64 engine_;
};

// Seconds are always zero.
DateTime dateOf(chr::sys_days day, int hour = 0, int minute = 0) {
  chr::year_month_day ymd{day};
  return DateTime{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())), hour, minute, 0};
}

// The root is split into three groups of digits, with the branch after the slash and (root × 7 +
// branch × 3) % 97 as the last two digits.
std::string taxNumber(int root, int branch) {
  char s[24];
  std::snprintf(s, sizeof s, "%02d.%03d.%03d/%04d-%02d", root / 1000000 % 100, root / 1000 % 1000, root % 1000,
                branch, (root * 7 + branch * 3) % 97);
  return s;
}

// agents holds only the portfolio entries that were not marked removed, and its first entry is
// always the region's first agent, so it is never empty.
struct Customer {
  int code;
  int region;
  std::vector<int> agents; // active portfolio
};

struct Product {
  int seq;
  bool byWeight;
  int priceCents; // per kg or per unit, in 1/10000
  bool ipi;
};

// Index r holds the name of region r + 1.
constexpr const char *kRegions[] = {"Centro-Oeste", "Norte", "Sudeste", "Sul", "Nordeste"};
constexpr const char *kAgents[] = {"Marcos Tavares Representações Ltda.", "Célia Prado Comércio de Carnes ME",
                                   "Rota Sul Representações Comerciais Ltda.", "J. A. Nogueira Representações",
                                   "Norte Carnes Agenciamento Ltda.", "Fabiano Leite Representações ME",
                                   "Horizonte Vendas Comerciais Ltda."};
constexpr const char *kKinds[] = {"Supermercado", "Açougue", "Churrascaria", "Restaurante", "Mercearia",
                                  "Casa de Carnes", "Hipermercado", "Frigorífico Varejo"};
constexpr const char *kNames[] = {"Boa Vista", "São Jorge", "Dois Irmãos", "Santa Luzia", "Bom Preço", "Primavera",
                                  "Estrela", "Paineiras", "Ipê", "Aurora", "Central", "Nova Era", "Bandeirantes",
                                  "Serrano", "Real", "Vale Verde"};
// Each entry is a city with its state code.
constexpr const char *kCities[][2] = {{"Goiânia", "GO"},  {"Anápolis", "GO"},  {"Araguaína", "TO"}, {"Palmas", "TO"},
                                      {"Campinas", "SP"}, {"São Paulo", "SP"}, {"Londrina", "PR"},  {"Recife", "PE"}};

struct ProductSpec {
  const char *code, *name;
  bool byWeight;
  int price; // 1/10000 of a real
  bool ipi;
};
// The position in this table gives the product's sequence number, from 1 to 12, which is used both
// as the material code and as the product sequence.
constexpr ProductSpec kProducts[] = {
    {"1001", "Picanha bovina resfriada", true, 689000, false},
    {"1002", "Contrafilé bovino resfriado", true, 429900, false},
    {"1003", "Alcatra bovina resfriada", true, 389500, false},
    {"1004", "Fraldinha bovina resfriada", true, 354000, false},
    {"1005", "Costela bovina congelada", true, 219900, false},
    {"1006", "Acém bovino congelado", true, 249750, false},
    {"1007", "Patinho bovino resfriado", true, 365000, false},
    {"1008", "Cupim bovino resfriado", true, 312500, false},
    {"2001", "Linguiça toscana caixa 5 kg", false, 895000, true},
    {"2002", "Hambúrguer bovino caixa 36 un", false, 1249000, true},
    {"2003", "Charque bovino pacote 500 g", false, 189900, true},
    {"3001", "Sebo bovino industrial", true, 41250, false},
};

class Writer {
public:
  explicit Writer(Server &s) : demo_(s) {}
  // Empty batches are skipped and rows is always cleared, so one vector can be refilled for the
  // next table.
  void insert(std::string_view table, std::initializer_list<std::string_view> columns, std::vector<std::vector<Value>> &rows) {
    if (!rows.empty())
      demo_.insert(table, columns, rows);
    rows.clear();
  }

private:
  DemoWriter demo_;
};

} // namespace

// All rows go in under one savepoint, so an exception leaves none of them behind.
SalesDemoFacts writeSalesDemo(Server &server, const SalesDemoOptions &o) {
  Dice dice(o.seed);
  Writer w(server);
  SalesDemoFacts facts;
  sqlite3 *db = server.sqliteHandle();
  sqlite3_exec(db, "SAVEPOINT demo_vendas", nullptr, nullptr, nullptr);
  try {
    std::vector<std::vector<Value>> rows;

    // ---- companies (when the database has none yet) and what the session user may see
    if (server.query("SELECT COUNT(*) FROM ORBEX_FIS.EMPRESA")[0][0].integer() == 0) {
      // Companies are added only when the table is empty, so existing companies are kept.
      rows = {{1, "Frigorífico Campo Dourado S.A.", "Campo Dourado"},
              {2, "Frigorífico Campo Dourado S.A. - Filial Araguaína", "Campo Dourado Araguaína"},
              {3, "Campo Dourado Distribuidora de Carnes Ltda.", "CD Distribuidora"}};
      w.insert("ORBEX_FIS.EMPRESA", {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "NOME_FANTASIA"}, rows);
    }
    // Company 3 stays hidden from the session user: "all companies" must not report it.
    rows = {{facts.sessionUser, 1}, {facts.sessionUser, 2}};
    // Both rows use the session user from the defaults of SalesDemoFacts.
    w.insert("ORBEX.PERMISSAO_EMPRESA", {"USUARIO", "CODIGO_EMPRESA"}, rows);
    // Matches the two permission rows written above.
    facts.permittedCompanyCount = 2;

    // ---- registers
    for (int r = 0; r < 5; ++r)
      rows.push_back({r + 1, kRegions[r]});
    w.insert("ORBEX_FIN.REGIAO_VENDA", {"SEQUENCIAL_REGIAO_VENDA", "NOME"}, rows);

    const int agentCount = 7;
    for (int a = 0; a < agentCount; ++a)
      rows.push_back({101 + a, kAgents[a], std::string(kAgents[a]).substr(0, kAgents[a][0] == 'J' ? 14 : 12)});
    w.insert("ORBEX_FIN.REPRESENTANTE", {"CODIGO_REPRESENTANTE", "RAZAO_SOCIAL", "NOME_FANTASIA"}, rows);
    // These are the last two agents, a = 5 and a = 6.
    facts.agentWithoutOrders = 106;
    facts.agentWithOldOrdersOnly = 107;
    // Agent k covers region k and the next one; the last two share regions with the others.
    std::vector<std::vector<int>> agentsOfRegion(6);
    for (int a = 0; a < agentCount; ++a)
      for (int r : {a % 5 + 1, (a + 1) % 5 + 1}) {
        rows.push_back({101 + a, r});
        agentsOfRegion[r].push_back(101 + a);
      }
    w.insert("ORBEX_FIN.REGIAO_REPRESENTANTE", {"CODIGO_REPRESENTANTE", "SEQUENCIAL_REGIAO_VENDA"}, rows);

    rows = {{1, "Venda", "V"}, {2, "Bonificação", "B"}, {3, "Transferência entre filiais", "T"}};
    w.insert("ORBEX_VEN.CATEGORIA_PEDIDO", {"SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO", "OPERACAO"}, rows);

    std::vector<Product> products;
    int seq = 0;
    for (const ProductSpec &p : kProducts) {
      ++seq;
      rows.push_back({seq, p.name, p.byWeight ? "KG" : "CX"});
      products.push_back({seq, p.byWeight, p.price, p.ipi});
    }
    w.insert("ORBEX_MAT.MATERIAL", {"CODIGO_MATERIAL", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA"}, rows);
    // The counter is reset so that each product's sequence equals its material code.
    seq = 0;
    for (const ProductSpec &p : kProducts) {
      ++seq;
      rows.push_back({seq, p.code, p.name, seq});
    }
    w.insert("ORBEX_VEN.PRODUTO", {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO", "CODIGO_MATERIAL"}, rows);

    // Customers: every fifth opens a network whose next two customers are its branches; some have no
    // head-office number at all.
    std::vector<Customer> customers;
    std::vector<std::vector<Value>> portfolio;
    // Holds the root of the last network head, which c % 5 == 1 and c % 5 == 2 reuse.
    int matriz = 0;
    for (int c = 0; c < o.customers; ++c) {
      const int code = 5001 + c;
      const int region = c % 5 + 1;
      const auto &city = kCities[(c * 3 + region) % 8];
      // c = 0 gives "Supermercado Boa Vista"; c = 9 gives kKinds[1] with kNames[(45 + 1) % 16 =
      // 14].
      std::string name = std::string(kKinds[c % 8]) + " " + kNames[(c * 5 + c / 8) % 16];
      if (c % 5 == 0)
        matriz = 77000 + c;
      const bool branch = c % 5 == 1 || c % 5 == 2;
      // For c = 6, the root is 77005 (set at c = 5), and the customer's own number gets branch 2.
      const int root = branch ? matriz : 77000 + c;
      // Every customer except those with c % 5 == 4 gets the network head's number as branch 1,
      // and branches do too.
      Value cgcMatriz = c % 5 == 4 ? Value() : Value(taxNumber(root * 131, 1));
      rows.push_back({code, name + " Ltda.", name + (branch ? " - Filial " + std::to_string(c % 5) : ""),
                      taxNumber(root * 131, branch ? c % 5 + 1 : 1), cgcMatriz, region, city[0], city[1],
                      dice.between(2, 60) * 5000});
      Customer cust{code, region, {}};
      for (int a : agentsOfRegion[region])
        if (cust.agents.empty() || dice.chance(40)) {
          // Only entries after the first can be marked removed; a removed entry gets an exclusion
          // user and date but stays out of cust.agents.
          const bool removed = !cust.agents.empty() && dice.chance(15);
          portfolio.push_back({code, a, dateOf(chr::sys_days{chr::year{o.year - 3} / 1 / 10}),
                               removed ? Value("ADMIN") : Value(),
                               removed ? Value(dateOf(chr::sys_days{chr::year{o.year - 1} / 6 / 1})) : Value()});
          if (!removed)
            cust.agents.push_back(a);
        }
      customers.push_back(std::move(cust));
    }
    w.insert("ORBEX_FIN.CLIENTE",
             {"CODIGO_CLIENTE", "RAZAO_SOCIAL", "NOME_FANTAZIA", "CGC", "CGC_MATRIZ", "SEQUENCIAL_REGIAO_VENDA", "CIDADE",
              "UF", "LIMITE_CREDITO"},
             rows);
    w.insert("ORBEX_FIN.CLIENTE_REPRESENTANTE",
             {"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE", "DATA_INCLUSAO", "USUARIO_EXCLUSAO", "DATA_EXCLUSAO"}, portfolio);

    // ---- sales, day by day
    std::vector<std::vector<Value>> orders, items, notes, lines, titles, links;
    std::int64_t orderSeq = 0, itemSeq = 0, noteSeq = 0, lineSeq = 0, titleSeq = 0;
    // Parents are inserted before children (orders, items, invoices, lines, receivables, links),
    // and each call empties its vector.
    auto flush = [&] {
      w.insert("ORBEX_VEN.PEDIDO",
               {"SEQUENCIAL_PEDIDO", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "CODIGO_REPRESENTANTE", "SEQUENCIAL_REGIAO_VENDA",
                "SEQUENCIAL_CATEGORIA_PEDIDO", "SITUACAO", "DATA_PEDIDO", "DATA_FATURAMENTO", "DESCONTO_PROMOCIONAL",
                "DESCONTO_CONCEDIDO"},
               orders);
      w.insert("ORBEX_VEN.ITEM_PEDIDO",
               {"SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "QUANTIDADE_PESO",
                "QUANTIDADE_DEVOLVIDA", "QUANTIDADE_EXPEDIDO", "VALOR_UNITARIO"},
               items);
      w.insert("ORBEX_MAT.NOTA_SAIDA",
               {"SEQUENCIAL_NOTA_SAIDA", "CODIGO_EMPRESA", "NUMERO_NOTA", "SEQUENCIAL_PEDIDO", "DATA_EMISSAO"}, notes);
      w.insert("ORBEX_VEN.ITEM_SAIDA_PRODUTO",
               {"SEQUENCIAL_ITEM_SAIDA", "SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "VALOR_TOTAL",
                "VALOR_IPI"},
               lines);
      w.insert("ORBEX_FIN.TITULO_RECEBER",
               {"SEQUENCIAL_TITULO_RECEBER", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "NUMERO_TITULO", "VALOR", "DATA_EMISSAO",
                "DATA_VENCIMENTO", "DATA_BAIXA"},
               titles);
      w.insert("ORBEX_FIN.RELACIONAMENTO_TITULO_RECEBER", {"SEQUENCIAL_TITULO_RECEBER", "SEQUENCIAL_PEDIDO"}, links);
    };

    auto addOrder = [&](chr::sys_days day, const Customer &cust, int agent) {
      const std::int64_t order = ++orderSeq;
      // Two separate draws give company 1 a 70% share, company 2 30% × 60% = 18%, and company 3
      // the remaining 12%.
      const int company = dice.chance(70) ? 1 : dice.chance(60) ? 2 : 3;
      const int category = dice.chance(90) ? 1 : dice.chance(50) ? 2 : 3;
      const bool cancelled = dice.chance(4);
      // Invoicing stamps the time of day; some orders carry none.
      const int hour = dice.chance(20) ? 0 : dice.between(7, 18);
      const int minute = hour ? dice.between(0, 59) : 0;
      const int region = dice.chance(95) ? cust.region : dice.between(1, 5);
      // 25 to 1000 hundredths, stored as 0.25 to 10.00 per cent; the granted discount runs from
      // 0.5 to 6.
      const int promo = dice.chance(75) ? 0 : dice.between(1, 40) * 25; // hundredths of a per cent
      const int granted = dice.chance(80) ? 0 : dice.between(1, 12) * 50;
      // The order date falls one to six days before the invoice day, which carries the time.
      orders.push_back({order, company, cust.code, agent, region, category, cancelled ? Value("C") : Value("F"),
                        dateOf(day - chr::days{dice.between(1, 6)}), dateOf(day, hour, minute),
                        Value(promo / 100.0), Value(granted / 100.0)});
      const int itemCount = dice.between(1, 5);
      std::vector<int> sold;
      std::int64_t totalCents = 0;
      for (int k = 0; k < itemCount; ++k) {
        // Now and then the same product twice in one order.
        const Product &p = (k > 0 && dice.chance(8)) ? products[sold.back() - 1]
                                                     : products[dice.between(0, int(products.size()) - 1)];
        // Sequence numbers start at 1, so sold.back() - 1 indexes products when the previous
        // product is repeated.
        sold.push_back(p.seq);
        const int units = dice.chance(3) ? 0 : dice.between(1, 40);
        // Each unit weighs 8 to 15 kg, plus up to 999 g per line: 2 units at 1000 give 20000 to
        // 20999 thousandths.
        const int weightMilli = p.byWeight ? units * dice.between(800, 1500) * 10 + dice.between(0, 999) : 0;
        // A returned weight is 1/3 to 1/10 of the line's weight.
        const int returnedMilli = p.byWeight && dice.chance(6) ? weightMilli / dice.between(3, 10) : 0;
        // The list price varies by up to ±3000 ten-thousandths.
        const int price = p.priceCents + dice.between(-300, 300) * 10;
        // Items sold by weight carry their weight and 0 shipped units; unit items carry 0 weight
        // and their units as shipped.
        items.push_back({++itemSeq, order, p.seq, units, p.byWeight ? Value(weightMilli / 1000.0) : Value(0),
                         returnedMilli ? Value(returnedMilli / 1000.0) : Value(), p.byWeight ? Value(0) : Value(units),
                         Value(price / 10000.0)});
        // Each item's amount is truncated by integer division before it is added to the total.
        totalCents += std::int64_t(p.byWeight ? weightMilli : units * 1000) * price / 10000000;
      }
      if (cancelled || dice.chance(5))
        return; // never invoiced, or invoiced without receivables yet
      const std::int64_t note = ++noteSeq;
      // The invoice number is 200000 plus its sequence and shares the order's invoicing timestamp.
      notes.push_back({note, company, 200000 + note, order, dateOf(day, hour, minute)});
      for (int s : sold) {
        const Product &p = products[s - 1];
        const int ipiCents = p.ipi ? dice.between(50, 4000) : 0;
        // One line per entry of sold, repeats included, each with quantity 1 and an equal share of
        // the total: a total of 1000 over 4 lines gives 2.5 each.
        lines.push_back({++lineSeq, note, s, 1, Value(totalCents / 100.0 / double(sold.size())),
                         p.ipi ? Value(ipiCents / 100.0) : Value(0)});
      }
      // Due dates come 14 days apart: one part is due at 28 days, two parts at 14 and 28, and
      // three at 14, 28 and 42.
      const int parts = dice.between(1, 3);
      for (int k = 1; k <= parts; ++k) {
        const chr::sys_days due = day + chr::days{14 * k + (parts == 1 ? 14 : 0)};
        // Paid mostly a little before or after the due date; recent ones are still open.
        const bool paid = due < chr::sys_days{chr::year{o.year} / 12 / 1} && dice.chance(85);
        // Only titles due before 1 December of the demo year can be paid, 85% of them, on a day
        // from 3 before to 9 after the due date. Each part is totalCents / parts, truncated.
        titles.push_back({++titleSeq, company, cust.code, std::to_string(200000 + note) + "/" + std::to_string(k),
                          Value(double(totalCents / parts) / 100.0), dateOf(day), dateOf(due),
                          paid ? Value(dateOf(due + chr::days{dice.between(-3, 9)})) : Value()});
        links.push_back({titleSeq, order});
      }
    };

    // The agent with old orders only: a few sales two years back.
    for (int k = 0; k < 6; ++k)
      addOrder(chr::sys_days{chr::year{o.year - 2} / 3 / (k + 3)}, customers[(k * 7) % customers.size()],
               facts.agentWithOldOrdersOnly);
    // The six old orders fall on 3 to 8 March two years back, for customers at indexes 0, 7, 14
    // and so on modulo the count.
    flush();

    // The sales run from 1 December of the year before through 31 December of the demo year.
    const chr::sys_days first{chr::year{o.year - 1} / 12 / 1}, last{chr::year{o.year} / 12 / 31};
    for (chr::sys_days day = first; day <= last; day += chr::days{1}) {
      // c_encoding gives 0 for Sunday and 6 for Saturday.
      const unsigned wd = chr::weekday{day}.c_encoding();
      if (wd == 0)
        continue;
      // Saturdays get a third of the orders (4 with the default of 12); other weekdays get
      // ordersPerDay - 1 to ordersPerDay + 1.
      const int count = wd == 6 ? o.ordersPerDay / 3 : o.ordersPerDay + dice.between(0, 2) - 1;
      for (int n = 0; n < count; ++n) {
        // A few customers buy most: the curve needs its A class.
        const int pick = dice.chance(45) ? dice.between(0, 7) : dice.between(0, int(customers.size()) - 1);
        // 45% of picks come from the first eight customers, codes 5001 to 5008.
        const Customer &cust = customers[pick];
        int agent = cust.agents[dice.between(0, int(cust.agents.size()) - 1)];
        // Agents 106 and 107 are replaced by the region's first agent, or by 101 + (region - 1)
        // when the first agent is the one being replaced, so that they keep no orders or only old
        // ones.
        if (agent == facts.agentWithoutOrders || agent == facts.agentWithOldOrdersOnly)
          agent = agentsOfRegion[cust.region][0] == agent ? 101 + (cust.region - 1) : agentsOfRegion[cust.region][0];
        // If the substitute is still one of the two, agent 101 is used.
        if (agent == facts.agentWithoutOrders || agent == facts.agentWithOldOrdersOnly)
          agent = 101;
        addOrder(day, cust, agent);
      }
      // Each day's rows are flushed together, so rows go in in date order.
      flush();
    }
  } catch (...) {
    // The savepoint is rolled back and released before the exception is rethrown.
    sqlite3_exec(db, "ROLLBACK TO demo_vendas", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "RELEASE demo_vendas", nullptr, nullptr, nullptr);
    throw;
  }
  // Releasing the savepoint keeps the rows inside any enclosing transaction.
  sqlite3_exec(db, "RELEASE demo_vendas", nullptr, nullptr, nullptr);
  return facts;
}

} // namespace standin::server
