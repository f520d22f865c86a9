// Small database helpers of the plug-ins: each runs one throw-away query on "Data_Base".
#pragma once

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <memory>
#include <string>
#include <vector>

class QImage;

// Written by the single-window base form; read by nothing in the plug-ins.
extern std::string NomeFormularioAtivo;
extern bool FormularioCriado;

// The company's legal name in upper case; "<Todas>" for a code of 0 or below (no query), "" when unknown.
std::string RazaoSocialEmpresa(double Codigo);
// The session company's logo as a new picture owned by the caller, or null when there is none or it
// is not a bitmap. Never raises. (Include <QImage> where the result is used.)
std::unique_ptr<QImage> LogotipoEmpresa();
// The server session's user name.
std::string UsuarioBanco();
// The first column of "SELECT Campo FROM Tabela WHERE CampoChave = :1 [AND (Condicao)]" with the key
// bound as text, or Null when no row. Tabela, Campo, CampoChave and Condicao must be constants of
// the calling code: they become statement text.
rtl::Variant BuscaValor(const std::string &Tabela, const std::string &Campo, const std::string &CampoChave,
                        const std::string &Condicao, const rtl::Variant &Chave);
// A column of ORBEX.CONFIG_ORBEX (a constant of the calling code), or Null when the table is empty.
rtl::Variant LeConfiguracao(const std::string &Coluna);
// The session's current company as an integer variant; 0 when the package holds none.
rtl::Variant EmpresaAtual();
// The server's clock.
rtl::TDateTime DataHoraServidor();
// Removes the list under Chave from ORBEX.CLAUSULA_IN.
void LimpaClausulaIn(int Chave);
// Adds Valor to the list under Chave, in the column its variant type selects, bound at that type;
// other types raise "Tipo de dado inválido!" before anything is sent.
void InsereClausulaIn(int Chave, const rtl::Variant &Valor);
// One hand-over row: the name without the "*BDE*" marks, and the value as text.
struct ParametroSessao {
  std::string Nome, Valor;
};
// The host's hand-over rows in their order, then deletes exactly the rows read.
std::vector<ParametroSessao> LeParametrosSessao();
// The same rows as "name=value" lines ended by CR LF. A value with a line break in it reads back as two
// lines: parameters are built from LeParametrosSessao instead.
std::string ParametrosSessao();
