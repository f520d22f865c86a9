// The reference calculation: plain loops over the raw rows, exact integer arithmetic, the rounding
// of the production server (half away from zero).
#include "Referencia.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <set>

namespace referencia {

namespace {

namespace chr = std::chrono;
using standin::server::Value;

using i128 = __int128;

// num / den rounded half away from zero.
std::int64_t divRound(i128 num, i128 den) {
  if (den < 0)
    num = -num, den = -den;
  const bool neg = num < 0;
  if (neg)
    num = -num;
  i128 q = (num * 2 + den) / (den * 2);
  return static_cast<std::int64_t>(neg ? -q : q);
}

std::int64_t scaled(const Value &v, int places) {
  if (v.isNull())
    return 0;
  return std::llround(v.number() * std::pow(10.0, places));
}

int whole(const Value &v) { return v.isNull() ? 0 : static_cast<int>(std::llround(v.number())); }

chr::sys_days dayOf(const DateTime &d) { return chr::sys_days{chr::year{d.year} / d.month / d.day}; }

DateTime toDate(chr::sys_days day) {
  chr::year_month_day ymd{day};
  return DateTime{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())), 0, 0, 0};
}

bool within(const DateTime &d, const DateTime &from, const DateTime &to) {
  return dayOf(d) >= dayOf(from) && dayOf(d) <= dayOf(to);
}

struct Bloco {
  std::int64_t qtd = 0, valor = 0;
  std::set<std::int64_t> pedidos;
};

} // namespace

Base::Base(standin::server::Server &s) {
  for (const auto &r : s.query("SELECT SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
                               "SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, DATA_FATURAMENTO, "
                               "DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO FROM ORBEX_VEN.PEDIDO")) {
    if (r[7].isNull())
      continue; // not invoiced: in no period
    pedidos_.push_back({r[0].integer(), whole(r[1]), whole(r[2]), whole(r[3]), whole(r[4]), whole(r[5]),
                        !r[6].isNull() && r[6].text() == "C", r[7].date(), scaled(r[8], 2), scaled(r[9], 2)});
  }
  for (const auto &r : s.query("SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_PESO, "
                               "QUANTIDADE_DEVOLVIDA, QUANTIDADE_EXPEDIDO, VALOR_UNITARIO FROM ORBEX_VEN.ITEM_PEDIDO"))
    itens_.emplace(r[0].integer(), Item{r[0].integer(), whole(r[1]), scaled(r[2], 3), scaled(r[3], 3), scaled(r[4], 3),
                                        scaled(r[5], 3), scaled(r[6], 4)});
  for (const auto &r : s.query("SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, M.CODIGO_UNIDADE_MEDIDA "
                               "FROM ORBEX_VEN.PRODUTO P, ORBEX_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = P.CODIGO_MATERIAL")) {
    codigoProduto_[whole(r[0])] = r[1].text();
    unidade_[whole(r[0])] = r[2].text();
  }
  for (const auto &r : s.query("SELECT N.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO, I.VALOR_IPI "
                               "FROM ORBEX_MAT.NOTA_SAIDA N, ORBEX_VEN.ITEM_SAIDA_PRODUTO I "
                               "WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"))
    if (!r[0].isNull())
      ipi_[{r[0].integer(), whole(r[1])}] += scaled(r[2], 2);
  for (const auto &r : s.query("SELECT SEQUENCIAL_CATEGORIA_PEDIDO, OPERACAO FROM ORBEX_VEN.CATEGORIA_PEDIDO"))
    operacao_[whole(r[0])] = r[1].text()[0];
  for (const auto &r : s.query("SELECT CODIGO_CLIENTE, CGC_MATRIZ, SEQUENCIAL_REGIAO_VENDA FROM ORBEX_FIN.CLIENTE"))
    clientes_[whole(r[0])] = Cliente{r[1].isNull() ? std::string() : r[1].text(), whole(r[2])};
  std::set<int> regioes;
  for (const auto &r : s.query("SELECT SEQUENCIAL_REGIAO_VENDA FROM ORBEX_FIN.REGIAO_VENDA"))
    regioes.insert(whole(r[0]));
  for (const auto &r : s.query("SELECT CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA FROM ORBEX_FIN.REGIAO_REPRESENTANTE"))
    if (regioes.count(whole(r[1])))
      regioesAgente_[whole(r[0])].push_back(whole(r[1]));
  for (const auto &r : s.query("SELECT CODIGO_REPRESENTANTE FROM ORBEX_FIN.REPRESENTANTE"))
    agentes_.push_back(whole(r[0]));
  for (const auto &r : s.query("SELECT CODIGO_CLIENTE, CODIGO_REPRESENTANTE FROM ORBEX_FIN.CLIENTE_REPRESENTANTE "
                               "WHERE USUARIO_EXCLUSAO IS NULL"))
    carteira_.emplace_back(whole(r[0]), whole(r[1]));
  for (const auto &r : s.query("SELECT CODIGO_EMPRESA FROM ORBEX.USUARIO_EMPRESA WHERE USUARIO = :u",
                               {{"u", Value(s.sessionUser())}}))
    permitidas_.push_back(whole(r[0]));
  for (const auto &r : s.query("SELECT DISTINCT SEQUENCIAL_PEDIDO FROM ORBEX_FIN.RELACIONAMENTO_TITULO_RECEBER"))
    comTitulo_.push_back(r[0].integer());
  std::sort(comTitulo_.begin(), comTitulo_.end());
  for (const auto &r : s.query("SELECT CODIGO_CLIENTE, DATA_VENCIMENTO, DATA_BAIXA FROM ORBEX_FIN.TITULO_RECEBER"))
    titulos_.push_back({whole(r[0]), r[1].date(), !r[2].isNull()});
}

std::pair<DateTime, DateTime> Base::periodoAnterior(const DateTime &inicio, const DateTime &fim) {
  int y = inicio.year, m = inicio.month - 1;
  if (m == 0)
    m = 12, --y;
  DateTime de{y, m, 1, 0, 0, 0};
  // The day before the first of fim's month.
  DateTime ate = toDate(dayOf(DateTime{fim.year, fim.month, 1, 0, 0, 0}) - chr::days{1});
  return {de, ate};
}

std::string Base::cgcMatriz(int cliente) const {
  auto it = clientes_.find(cliente);
  return it == clientes_.end() ? std::string() : it->second.cgcMatriz;
}

bool Base::clienteFiltrado(const Filtros &f, int cliente) const {
  auto it = clientes_.find(cliente);
  if (it == clientes_.end())
    return false;
  if (!f.rede)
    return f.cliente == 0 || cliente == f.cliente;
  const std::string alvo = cgcMatriz(f.cliente); // "" matches nobody, "x" stands for none
  const std::string proprio = it->second.cgcMatriz.empty() ? "x" : it->second.cgcMatriz;
  return !alvo.empty() && proprio == alvo;
}

bool Base::pedidoValido(const Filtros &f, const Pedido &p) const {
  if (p.cancelado)
    return false;
  if (std::find(permitidas_.begin(), permitidas_.end(), p.empresa) == permitidas_.end())
    return false;
  if (f.empresa != 0 && p.empresa != f.empresa)
    return false;
  if (f.regiao != 0 && p.regiao != f.regiao)
    return false;
  if (f.agente != 0 && p.agente != f.agente)
    return false;
  return std::binary_search(comTitulo_.begin(), comTitulo_.end(), p.seq);
}

std::vector<Linha> Base::relatorio(const Filtros &f) const {
  const auto [antDe, antAte] = periodoAnterior(f.inicio, f.fim);
  // (period, agent, customer) -> block
  std::map<std::tuple<int, int, int>, Bloco> blocos;
  for (const Pedido &p : pedidos_) {
    if (!pedidoValido(f, p) || operacao_.at(p.categoria) != 'V' || !clienteFiltrado(f, p.cliente))
      continue;
    const int agente = f.quebra ? p.agente : 0;
    if (std::find(agentes_.begin(), agentes_.end(), p.agente) == agentes_.end())
      continue;
    for (int periodo : {1, 2}) {
      const bool dentro = periodo == 1 ? within(p.faturamento, f.inicio, f.fim) : within(p.faturamento, antDe, antAte);
      if (!dentro)
        continue;
      auto range = itens_.equal_range(p.seq);
      for (auto it = range.first; it != range.second; ++it) {
        const Item &i = it->second;
        if (i.quantidade <= 0)
          continue;
        if (f.produto != "0" && codigoProduto_.at(i.produto) != f.produto)
          continue;
        const std::int64_t q = unidade_.at(i.produto) == "KG" ? i.peso - i.devolvido : i.expedido;
        // round2(q x price) in cents, then the two discounts and the IPI of the whole product on the order
        const std::int64_t bruto = divRound(i128(q) * i.preco, 100000);
        auto ipi = ipi_.find({p.seq, i.produto});
        const std::int64_t ipiCents = ipi == ipi_.end() ? 0 : ipi->second;
        const std::int64_t valor =
            divRound(i128(bruto) * (10000 - p.promo) * (10000 - p.concedido) + i128(ipiCents) * 100000000, 100000000);
        Bloco &b = blocos[{periodo, agente, p.cliente}];
        b.qtd += q;
        b.valor += valor;
        b.pedidos.insert(p.seq);
      }
    }
  }

  struct Figuras {
    int classe = 0;
    std::int64_t qtd = 0, valor = 0, part = 0;
    int pedidos = 0;
  };
  // (agent, customer) -> [current, previous]
  std::map<std::pair<int, int>, std::array<Figuras, 2>> lista;
  for (int periodo : {1, 2}) {
    std::map<int, std::vector<std::pair<int, const Bloco *>>> porAgente;
    for (const auto &[k, b] : blocos)
      if (std::get<0>(k) == periodo && b.qtd > 0)
        porAgente[std::get<1>(k)].push_back({std::get<2>(k), &b});
    for (auto &[agente, clientes] : porAgente) {
      std::stable_sort(clientes.begin(), clientes.end(),
                       [](const auto &a, const auto &b) { return a.second->valor > b.second->valor; });
      std::int64_t soma = 0;
      for (const auto &c : clientes)
        soma += c.second->valor;
      int classe = 0;
      for (const auto &[cliente, b] : clientes) {
        Figuras &fig = lista[{agente, cliente}][periodo - 1];
        fig.classe = ++classe;
        fig.qtd = std::max<std::int64_t>(b->qtd, 0);
        fig.valor = std::max<std::int64_t>(b->valor, 0);
        fig.pedidos = static_cast<int>(b->pedidos.size());
        // value / sum x 100 to 3 places; a sum of 0 counts as 1
        fig.part = std::max<std::int64_t>(soma == 0 ? b->valor * 1000 : divRound(i128(b->valor) * 100000, soma), 0);
      }
    }
  }

  // Agents with a portfolio and no qualifying order at any date.
  if (f.quebra && f.naoAtendidos) {
    for (int agente : agentes_) {
      if (f.agente != 0 && agente != f.agente)
        continue;
      bool temCarteira = false;
      for (const auto &[cliente, a] : carteira_) {
        if (a != agente)
          continue;
        const int regiao = clientes_.at(cliente).regiao;
        const auto &cobre = regioesAgente_.count(agente) ? regioesAgente_.at(agente) : std::vector<int>{};
        if (std::find(cobre.begin(), cobre.end(), regiao) == cobre.end())
          continue;
        if (f.regiao != 0 && regiao != f.regiao)
          continue;
        if (clienteFiltrado(f, cliente))
          temCarteira = true;
      }
      bool temPedido = false;
      for (const Pedido &p : pedidos_) {
        if (p.agente != agente || !pedidoValido(f, p))
          continue;
        auto range = itens_.equal_range(p.seq);
        for (auto it = range.first; it != range.second; ++it)
          if (it->second.quantidade > 0)
            temPedido = true;
      }
      // Orders not invoiced are not loaded; they carry no receivables either, so rule 7 drops them.
      if (temCarteira && !temPedido)
        lista[{agente, 0}];
    }
  }

  std::vector<Linha> out;
  std::map<int, std::vector<Linha>> porAgente;
  for (const auto &[k, figs] : lista) {
    Linha l;
    l.agente = k.first;
    l.cliente = k.second;
    const Figuras &a = figs[0], &b = figs[1];
    l.classAtual = a.classe;
    l.classAnterior = b.classe;
    l.qtdAtual = a.qtd;
    l.qtdAnterior = b.qtd;
    l.valorAtual = a.valor;
    l.valorAnterior = b.valor;
    l.partAtual = a.part;
    l.partAnterior = b.part;
    l.pedidos = a.pedidos;
    l.media = l.valorAtual == 0 ? 0 : divRound(l.valorAtual, std::max(a.pedidos, 1));
    if (l.valorAtual != 0) {
      int total = 0, baixados = 0;
      for (const Titulo &t : titulos_)
        if (t.cliente == l.cliente && within(t.vencimento, f.inicio, f.fim)) {
          ++total;
          baixados += t.baixado;
        }
      l.liquidez = total == 0 ? 0 : divRound(i128(baixados) * 10000, total);
    }
    if (l.valorAtual >= l.valorAnterior)
      l.oscilacao = l.valorAnterior == 0 ? 0 : divRound(i128(l.valorAtual - l.valorAnterior) * 10000, l.valorAnterior);
    else
      l.oscilacao = l.valorAtual == 0 ? 0 : -divRound(i128(l.valorAnterior - l.valorAtual) * 10000, l.valorAtual);
    porAgente[l.agente].push_back(l);
  }
  for (auto &[agente, linhas] : porAgente) {
    std::int64_t somaAtual = 0, somaAnterior = 0, valores = 0;
    std::int64_t pedidos = 0;
    int ativos = 0;
    for (const Linha &l : linhas) {
      somaAtual += l.partAtual;
      somaAnterior += l.partAnterior;
      valores += l.valorAtual;
      ativos += l.classAtual > 0;
    }
    for (const auto &[k, figs] : lista)
      if (k.first == agente)
        pedidos += std::max(figs[0].pedidos, figs[1].pedidos);
    for (Linha &l : linhas) {
      if (l.classAtual == 1)
        l.partAtual += 100000 - somaAtual;
      if (l.classAnterior == 1)
        l.partAnterior += 100000 - somaAnterior;
      l.mediaGeral = divRound(valores, pedidos == 0 ? 1 : pedidos);
      l.clientes = ativos;
    }
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const Linha &x, const Linha &y) { return x.classAtual < y.classAtual; });
    out.insert(out.end(), linhas.begin(), linhas.end());
  }
  return out;
}

std::vector<NaoAtendido> Base::naoAtendidos(const Filtros &f, int agente) const {
  std::set<std::pair<int, int>> out;
  for (const auto &[cliente, a] : carteira_) {
    if (agente != 0 && a != agente)
      continue;
    const int regiao = clientes_.at(cliente).regiao;
    const auto &cobre = regioesAgente_.count(a) ? regioesAgente_.at(a) : std::vector<int>{};
    if (std::find(cobre.begin(), cobre.end(), regiao) == cobre.end())
      continue;
    if (!clienteFiltrado(f, cliente) || (f.regiao != 0 && regiao != f.regiao))
      continue;
    Filtros g = f;
    g.agente = agente;
    bool atendido = false;
    for (const Pedido &p : pedidos_) {
      if (p.cliente != cliente || p.agente != a || !pedidoValido(g, p) || !within(p.faturamento, f.inicio, f.fim))
        continue;
      auto range = itens_.equal_range(p.seq);
      for (auto it = range.first; it != range.second; ++it)
        if (it->second.quantidade > 0)
          atendido = true;
    }
    if (!atendido)
      out.insert({cliente, a});
  }
  std::vector<NaoAtendido> v;
  for (const auto &[c, a] : out)
    v.push_back({c, a});
  return v;
}

} // namespace referencia
