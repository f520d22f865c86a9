// An independent calculation of the customer ABC-curve report from the raw tables, in whole units
// (cents, thousandths, hundredths of a per cent), written from the report's rules, not from its SQL.
#pragma once

#include "standin/server/Server.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace referencia {

using standin::server::DateTime;

struct Filtros {
  DateTime inicio, fim; // dates without time
  int regiao = 0, agente = 0, cliente = 0, empresa = 0;
  std::string produto = "0";
  bool rede = false;
  bool quebra = true;
  bool naoAtendidos = true; // venda 0: agents without sales too
};

struct Linha {
  int agente = 0, cliente = 0;
  int classAtual = 0, classAnterior = 0;
  std::int64_t qtdAtual = 0, qtdAnterior = 0;    // thousandths
  std::int64_t valorAtual = 0, valorAnterior = 0; // cents
  std::int64_t media = 0;                         // cents
  std::int64_t partAtual = 0, partAnterior = 0;   // thousandths of a per cent
  std::int64_t liquidez = 0;                      // hundredths of a per cent
  std::int64_t mediaGeral = 0;                    // cents
  std::int64_t oscilacao = 0;                     // hundredths of a per cent
  int pedidos = 0, clientes = 0;
};

struct NaoAtendido {
  int cliente = 0, agente = 0;
};

// The tables the report reads, loaded once.
class Base {
public:
  explicit Base(standin::server::Server &server);

  // The report's rows in report order; rows of equal rank 0 (and tied values) in no defined order.
  std::vector<Linha> relatorio(const Filtros &f) const;
  // The customers not served of one agent, in no order.
  std::vector<NaoAtendido> naoAtendidos(const Filtros &f, int agente) const;
  // The previous period of a current one, as the report compares it.
  static std::pair<DateTime, DateTime> periodoAnterior(const DateTime &inicio, const DateTime &fim);
  std::string cgcMatriz(int cliente) const;

  struct Pedido {
    std::int64_t seq;
    int empresa, cliente, agente, regiao, categoria;
    bool cancelado;
    DateTime faturamento;
    std::int64_t promo, concedido; // hundredths of a per cent
  };
  struct Item {
    std::int64_t pedido;
    int produto;
    std::int64_t quantidade, peso, devolvido, expedido; // thousandths
    std::int64_t preco;                                   // 1/10000
  };
  struct Cliente {
    std::string cgcMatriz; // "" when none
    int regiao = 0;
  };

private:
  bool clienteFiltrado(const Filtros &f, int cliente) const;
  bool pedidoValido(const Filtros &f, const Pedido &p) const; // rules 5, 7, region, agent, not cancelled

  std::vector<Pedido> pedidos_;
  std::multimap<std::int64_t, Item> itens_;
  std::map<int, std::string> codigoProduto_;
  std::map<int, std::string> unidade_;   // product -> unit of its material
  std::map<std::pair<std::int64_t, int>, std::int64_t> ipi_; // (order, product) -> cents
  std::map<int, char> operacao_;
  std::map<int, Cliente> clientes_;
  std::map<int, std::vector<int>> regioesAgente_;
  std::vector<std::pair<int, int>> carteira_; // active (customer, agent)
  std::vector<int> agentes_;
  std::vector<int> permitidas_;
  std::vector<std::int64_t> comTitulo_;      // orders with receivables
  struct Titulo {
    int cliente;
    DateTime vencimento;
    bool baixado;
  };
  std::vector<Titulo> titulos_;
};

} // namespace referencia
