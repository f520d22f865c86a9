// Search condition and sort lines of the search dialogs.
#include "framework/PesquisaSql.h"

#include "platform/bde/Errors.h"
#include "platform/bde/SqlScan.h"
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

void TTiposDasColunas::Le(const bde::TQuery &query) {
  tipos_.clear();
  for (int i = 0; i < query.FieldCount(); ++i) {
    const bde::TField &f = query.Fields(i);
    TTipoColuna tipo = TTipoColuna::tcTexto;
    switch (f.DataType()) {
    case bde::TFieldType::ftSmallint:
    case bde::TFieldType::ftInteger:
    case bde::TFieldType::ftLargeint:
    case bde::TFieldType::ftFloat:
    case bde::TFieldType::ftCurrency:
      tipo = TTipoColuna::tcNumero;
      break;
    case bde::TFieldType::ftDate:
    case bde::TFieldType::ftDateTime:
      tipo = TTipoColuna::tcData;
      break;
    default:
      break;
    }
    tipos_.emplace_back(f.FieldName(), tipo);
  }
}

TTipoColuna TTiposDasColunas::Tipo(std::string_view campo) const {
  for (const auto &[nome, tipo] : tipos_)
    if (bde::SameName(nome, campo))
      return tipo;
  return TTipoColuna::tcTexto;
}

namespace {
bool ComparaPorValor(const std::string &operador) {
  for (const char *o : {"=", "<", "<=", ">", ">=", "<>"})
    if (operador == o)
      return true;
  return false;
}
} // namespace

std::optional<TValorPesquisa> LeValorPesquisa(TTipoColuna tipo, const std::string &coluna, const std::string &operador,
                                              const std::string &texto, std::string &erro) {
  TValorPesquisa v;
  v.Texto = texto;
  if (tipo == TTipoColuna::tcTexto || !ComparaPorValor(operador))
    return v;
  const std::string lido = ::Predicado(operador, texto).Valor;
  v.Tipo = tipo;
  if (tipo == TTipoColuna::tcNumero) {
    if (const std::optional<double> n = rtl::TryStrToFloat(lido)) {
      v.Numero = *n;
      return v;
    }
    erro = "O valor \"" + lido + "\" não é um número: a coluna \"" + coluna + "\" é numérica.";
    return std::nullopt;
  }
  if (const std::optional<rtl::TDateTime> d = rtl::TryStrToDate(lido)) {
    v.Data = *d;
    return v;
  }
  erro = "O valor \"" + lido + "\" não é uma data (" + rtl::FormatSettings().ShortDateFormat + "): a coluna \"" +
         coluna + "\" é de datas.";
  return std::nullopt;
}

void AplicaPesquisa(bde::TQuery &query, const std::string &coluna, TCaixaPesquisa caixa, const std::string &operador,
                    const TValorPesquisa &valor) {
  const std::string nome = NomeEntreAspas(CampoDoResultado(query, coluna).FieldName());
  // A number or date keeps its own order: no case function over it.
  std::string expressao = nome;
  if (valor.Tipo == TTipoColuna::tcTexto && caixa == TCaixaPesquisa::cpMaiusculas)
    expressao = "UPPER(" + nome + ")";
  else if (valor.Tipo == TTipoColuna::tcTexto && caixa == TCaixaPesquisa::cpMinusculas)
    expressao = "LOWER(" + nome + ")";
  const std::string linha = "WHERE " + expressao + " " + ::Predicado(operador, "").Comparacao;
  query.Close();
  SubstituiCondicao(query.SQL(), linha);
  bde::TParam &p = query.ParamByName(ParametroPesquisa);
  if (valor.Tipo == TTipoColuna::tcNumero)
    p.SetAsFloat(valor.Numero);
  else if (valor.Tipo == TTipoColuna::tcData)
    p.SetAsDate(valor.Data);
  else
    p.SetAsString(::Predicado(operador, TextoNaCaixa(caixa, valor.Texto)).Valor);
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
