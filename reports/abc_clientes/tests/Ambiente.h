// The customer report's test environment: a demo database on the stand-in server shared by the suite,
// "Data_Base" on its session, the screen, and a run of the report that leaves its rows open.
#pragma once

#include "Referencia.h"
#include "platform/bde/TDatabase.h"
#include "reports/abc_clientes/U_RCurvaAbcClientesAnalitico.h"
#include "standin/server/Server.h"

#include <memory>
#include <string>
#include <vector>

namespace ambiente {

using standin::server::DateTime;
using standin::server::Server;
using standin::server::Value;

// The demo database of the suite (created once per test program) and its session.
Server &servidor();
// The demo year.
int ano();

// A customer, agent and region of its own for hand-made cases: codes from 90000, agents from 900.
struct Caso {
  int agente, cliente, regiao;
};
// Registers a new agent covering a new region with one customer in its portfolio.
Caso novoCaso(const std::string &nome, const std::string &cgcMatriz = "");
// Adds a customer of the case's region to the case's agent's portfolio.
int novoCliente(const Caso &c, const std::string &nome, const std::string &cgcMatriz = "");
// An order of the customer for the case's agent, company 1, sale category, one item of a product sold
// by the kilogram whose value is exactly valor (1 kg at that price), with receivables. Returns the order.
std::int64_t novoPedido(const Caso &c, int cliente, const DateTime &faturamento, double valor);

// The form with a given filter set, run through "&Imprime" into a PDF file; the report's rows are read
// from Q_Relatorio, which stays open afterwards, and the customers-not-served lists as they printed.
struct Execucao {
  std::vector<referencia::Linha> linhas;
  std::vector<std::string> mensagens; // message boxes shown
  std::string pdf;                    // "" when nothing printed
  std::vector<std::vector<referencia::NaoAtendido>> naoAtendidos; // per agent group, in print order
  std::vector<double> percentuais;                                // per agent group with a list
};
Execucao executa(const referencia::Filtros &f, const std::string &pdf = "");

// The screen itself, created on the suite's session (freed by the caller with vcl::FreeAndNil).
TF_RCurvaAbcClientesAnalitico *novaTela();
void preenche(TF_RCurvaAbcClientesAnalitico &tela, const referencia::Filtros &f);

DateTime dia(int y, int m, int d, int h = 0, int mi = 0);

} // namespace ambiente
