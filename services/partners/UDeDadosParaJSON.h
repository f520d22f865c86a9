// The field map of an outside payment-slip registration API: for each field of the API's JSON, the
// data-set column that fills it and the JSON type of its value, in five lists built at load.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace UDeDadosParaJSON {

enum class TJSONTipoCampo : uint8_t { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// One entry of a map.
class TDeDadosParaJSON {
public:
  TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
      : FNomeColunaDataSet(std::move(ANomeColunaDataSet)), FNomeColunaAPI(std::move(ANomeColunaAPI)),
        FTipoDoCampoJSON(ATipoDoCampoJSon) {}

  const std::string &NomeColunaDataSet() const { return FNomeColunaDataSet; }
  void SetNomeColunaDataSet(std::string v) { FNomeColunaDataSet = std::move(v); }
  const std::string &NomeColunaAPI() const { return FNomeColunaAPI; }
  void SetNomeColunaAPI(std::string v) { FNomeColunaAPI = std::move(v); }
  TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
  void SetTipoDoCampoJSON(TJSONTipoCampo v) { FTipoDoCampoJSON = v; }

private:
  std::string FNomeColunaDataSet; // empty where no column fills the field
  std::string FNomeColunaAPI;     // empty in the lists keyed by the API field
  TJSONTipoCampo FTipoDoCampoJSON;
};

// A list of keys, each carrying its entry, in the order added: unsorted, duplicate keys allowed.
class TListaCampos {
public:
  void Add(std::string chave, std::unique_ptr<TDeDadosParaJSON> entrada);
  int Count() const { return static_cast<int>(itens_.size()); }
  const std::string &Strings(int i) const;
  TDeDadosParaJSON *Objects(int i) const;
  // The first key equal to chave, ASCII case ignored; -1 when none is.
  int IndexOf(std::string_view chave) const;
  // Frees the entries in index order, leaving the keys.
  void LiberarObjetos();

private:
  struct Item {
    std::string chave;
    std::unique_ptr<TDeDadosParaJSON> entrada;
  };
  std::vector<Item> itens_;
};

// The five lists; null outside the unit's first initialization and last finalization.
extern std::unique_ptr<TListaCampos> CamposBoleto;
extern std::unique_ptr<TListaCampos> CamposImpressao;
extern std::unique_ptr<TListaCampos> CamposCedente;
extern std::unique_ptr<TListaCampos> CamposConta;
extern std::unique_ptr<TListaCampos> CamposConvenio;

// Frees a list with its entries and empties the variable; a variable without a list is left as it is.
void LiberarListaCampos(std::unique_ptr<TListaCampos> &lista);

// The first initialization builds the five lists; the last finalization frees them.
void Initialization();
void Finalization();
int InitializationCounter();

} // namespace UDeDadosParaJSON
