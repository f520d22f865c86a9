// Statement lines shared by the search dialogs: the marker lines, the search condition (the search text
// always travels as a bound value) and the sort line. Every identifier written into a statement is the
// name of a column of the open result, checked there and quoted with its double quotes doubled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bde {
class TField;
class TQuery;
class TStringList;
} // namespace bde

inline constexpr const char *MarcadorWhere = "/* Clausula WHERE */";
inline constexpr const char *MarcadorOrderBy = "/* Clausula ORDER BY */";
// The bound parameter that carries the search text.
inline constexpr const char *ParametroPesquisa = "PESQUISA";

// The caller's statement wrapped as a sub-select and followed by the two markers.
std::vector<std::string> LinhasDaPesquisa(const std::string &sql);

// Closes the query when it goes, also when the dialog fails: the result is open only while it is shown.
class TFechaConsulta {
public:
  explicit TFechaConsulta(bde::TQuery &query) : query_(query) {}
  ~TFechaConsulta();
  TFechaConsulta(const TFechaConsulta &) = delete;
  TFechaConsulta &operator=(const TFechaConsulta &) = delete;

private:
  bde::TQuery &query_;
};

// Counts the rows of the open query, stopping at two (0, 1 or 2), and leaves the first row current.
int ContaAcertos(bde::TQuery &query);

// The case options of the search panels.
enum class TCaixaPesquisa { cpMaiusculas, cpMinusculas, cpIdentico };

// A comparison for the condition line and the value bound to :PESQUISA.
struct TPredicado {
  std::string Comparacao; // "LIKE '%' || :PESQUISA || '%'", "= :PESQUISA", ...
  std::string Valor;      // the search text, trimmed; "%" and "_" in it keep their LIKE meaning
};

// "Contendo", "Iniciado" and "Finalizado" compare with LIKE; any other label is the operator itself.
TPredicado Predicado(const std::string &operador, const std::string &valor);

// A name in double quotes, an inner double quote doubled.
std::string NomeEntreAspas(std::string_view nome);

// The field of the open query with that name (any case); EDatabaseError "Field 'X' not found" otherwise.
const bde::TField &CampoDoResultado(const bde::TQuery &query, std::string_view nome);

// Upper or lower case of every letter (accented ones too), or the text as it is.
std::string TextoNaCaixa(TCaixaPesquisa caixa, const std::string &texto);

// The index of the last line containing the text at or after line `desde`, or -1.
int UltimaLinhaCom(const bde::TStringList &linhas, std::string_view texto, int desde = 0);

// Replaces the block from the WHERE marker up to the ORDER BY marker by the marker and the line.
void SubstituiCondicao(bde::TStringList &sql, const std::string &linha);

// Puts the search condition on the column into the statement of the open query and binds the text:
// "WHERE UPPER("COL") LIKE '%' || :PESQUISA || '%'". The query is left closed.
void AplicaPesquisa(bde::TQuery &query, const std::string &coluna, TCaixaPesquisa caixa, const std::string &operador,
                    const std::string &texto);

// The statement's lines with every line from the last ORDER BY marker on (the first line, the caller's
// statement, never counts as one) replaced by the marker and "ORDER BY "<campo>""; without a marker the
// WHERE marker goes first. Any condition before the marker stays.
std::vector<std::string> LinhasOrdenadasPor(const std::vector<std::string> &linhas, std::string_view campo);

// Sorts the statement of the open query by its column (LinhasOrdenadasPor), then opens it again.
void OrdenaPorCampo(bde::TQuery &query, std::string_view campo);
