// Search condition and sort lines of the search dialogs.
#include "framework/PesquisaSql.h"

#include "platform/bde/Errors.h"
#include "platform/bde/TQuery.h"
#include "platform/rtl/Convert.h"

#include <QString>

std::vector<std::string> LinhasDaPesquisa(const std::string &sql) {
  return {"SELECT * FROM (", sql, ")", MarcadorWhere, MarcadorOrderBy};
}

TFechaConsulta::~TFechaConsulta() { query_.Close(); }

int ContaAcertos(bde::TQuery &query) {
  if (query.IsEmpty())
    return 0;
  query.First();
  query.Next();
  const int acertos = query.Eof() ? 1 : 2;
  query.First();
  return acertos;
}

TPredicado Predicado(const std::string &operador, const std::string &valor) {
  const std::string p = std::string(":") + ParametroPesquisa;
  TPredicado r;
  r.Valor = rtl::Trim(valor);
  if (operador == "Contendo")
    r.Comparacao = "LIKE '%' || " + p + " || '%'";
  else if (operador == "Iniciado")
    r.Comparacao = "LIKE " + p + " || '%'";
  else if (operador == "Finalizado")
    r.Comparacao = "LIKE '%' || " + p;
  else
    r.Comparacao = operador + " " + p;
  return r;
}

std::string NomeEntreAspas(std::string_view nome) {
  std::string out = "\"";
  for (char c : nome) {
    if (c == '"')
      out += '"';
    out += c;
  }
  return out + '"';
}

const bde::TField &CampoDoResultado(const bde::TQuery &query, std::string_view nome) {
  return query.FieldByName(nome);
}

std::string TextoNaCaixa(TCaixaPesquisa caixa, const std::string &texto) {
  const QString t = QString::fromStdString(texto);
  switch (caixa) {
  case TCaixaPesquisa::cpMaiusculas:
    return t.toUpper().toStdString();
  case TCaixaPesquisa::cpMinusculas:
    return t.toLower().toStdString();
  default:
    return texto;
  }
}

int UltimaLinhaCom(const bde::TStringList &linhas, std::string_view texto, int desde) {
  for (int i = linhas.Count(); i-- > desde;)
    if (linhas[i].find(texto) != std::string::npos)
      return i;
  return -1;
}

void SubstituiCondicao(bde::TStringList &sql, const std::string &linha) {
  const int where = UltimaLinhaCom(sql, MarcadorWhere);
  const int order = UltimaLinhaCom(sql, MarcadorOrderBy);
  if (where < 0 || order < where)
    throw bde::EDatabaseError("A instrução da pesquisa não tem as linhas de marcação.");
  std::vector<std::string> linhas = sql.Lines();
  linhas.erase(linhas.begin() + where, linhas.begin() + order);
  linhas.insert(linhas.begin() + where, {MarcadorWhere, linha});
  sql.Assign(linhas);
}

void AplicaPesquisa(bde::TQuery &query, const std::string &coluna, TCaixaPesquisa caixa, const std::string &operador,
                    const std::string &texto) {
  const std::string nome = NomeEntreAspas(CampoDoResultado(query, coluna).FieldName());
  const TPredicado p = Predicado(operador, TextoNaCaixa(caixa, texto));
  std::string expressao = nome;
  if (caixa == TCaixaPesquisa::cpMaiusculas)
    expressao = "UPPER(" + nome + ")";
  else if (caixa == TCaixaPesquisa::cpMinusculas)
    expressao = "LOWER(" + nome + ")";
  query.Close();
  SubstituiCondicao(query.SQL(), "WHERE " + expressao + " " + p.Comparacao);
  query.ParamByName(ParametroPesquisa).SetAsString(p.Valor);
}

std::vector<std::string> LinhasOrdenadasPor(const std::vector<std::string> &linhas, std::string_view campo) {
  std::vector<std::string> out = linhas;
  size_t marcador = 0;
  for (size_t i = out.size(); i-- > 1;)
    if (out[i].find(MarcadorOrderBy) != std::string::npos) {
      marcador = i;
      break;
    }
  if (marcador > 0)
    out.erase(out.begin() + std::ptrdiff_t(marcador), out.end());
  else
    out.push_back(MarcadorWhere);
  out.push_back(MarcadorOrderBy);
  out.push_back("ORDER BY " + NomeEntreAspas(campo));
  return out;
}

void OrdenaPorCampo(bde::TQuery &query, std::string_view campo) {
  const std::vector<std::string> linhas =
      LinhasOrdenadasPor(query.SQL().Lines(), CampoDoResultado(query, campo).FieldName());
  query.Close();
  query.SQL().Assign(linhas);
  query.Open();
}
