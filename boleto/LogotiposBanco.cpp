// The logo table of the general layout and the reading of logo pictures from the deployment's folder.
#include "boleto/LogotiposBanco.h"

#include "platform/bde/DeploymentSettings.h"

#include <QFileInfo>

#include <map>
#include <mutex>

namespace boleto {

namespace {

// Banks 707 and 224 also get a spot in the delivery copy, so that copy shows their logo (or name) as
// the other three do instead of leaving the box empty.
const LogoBanco kLogos[] = {
    {"033", {"imgNomeBancoEntregaSantander", "imgNomeBancoSantander", "imgNomeBancoSantander2", "imgNomeBancoSantander3"}, true},
    {"246", {"imgNomeBancoEntregaABC", "imgNomeBancoABC", "imgNomeBancoABC2", "imgNomeBancoABC3"}, true},
    {"212", {"imgNomeBancoEntregaOriginal", "imgNomeBancoOriginal", "imgNomeBancoOriginal2", "imgNomeBancoOriginal3"}, true},
    {"399", {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"}, false},
    {"356", {"imgNomeBancoEntregaReal", "imgNomeBancoReal", "imgNomeBancoReal2", "imgNomeBancoReal3"}, false},
    {"748", {"imgNomeBancoEntregaSicredi", "imgNomeBancoSicredi", "imgNomeBancoSicredi2", "imgNomeBancoSicredi3"}, true},
    {"341", {"imgNomeBancoEntregaItau", "imgNomeBancoItau", "imgNomeBancoItau2", "imgNomeBancoItau3"}, true},
    {"653", {"imgNomeBancoEntregaVoiter", "imgNomeBancoVoiter", "imgNomeBancoVoiter2", "imgNomeBancoVoiter3"}, true},
    {"707", {"imgNomeBancoEntregaDaycoval", "imgNomeBancoDaycoval1", "imgNomeBancoDaycoval2", "imgNomeBancoDaycoval3"}, true},
    {"224", {"imgNomeBancoEntregaFibra", "imgNomeBancoFibra1", "imgNomebancoFibra2", "imgNomeBancoFibra3"}, true},
    {"756", {"imgNomeBancoEntregaSicoob", "imgNomeBancoSicoob", "imgNomeBancoSicoob2", "imgNomeBancoSicoob3"}, true},
    {"643", {"imgNomeBancoEntregaPine", "imgNomeBancoPine1", "imgNomeBancoPine2", "imgNomeBancoPine3"}, true},
    {"329", {"imgNomeBancoEntregaQI", "imgNomeBancoQI", "imgNomeBancoQI2", "imgNomeBancoQI3"}, true},
    {"604", {"imgNomeBancoEntregaIndustrial", "imgNomeBancoIndustrial", "imgNomeBancoIndustrial2", "imgNomeBancoIndustrial3"}, true},
    {"457", {"imgNomeBancoEntregaUY3", "imgNomeBancoUY3", "imgNomeBancoUY32", "imgNomeBancoUY33"}, true},
    {"094", {"imgNomeBancoEntregaFinaxis", "imgNomeBancoFinaxis", "imgNomeBancoFinaxis2", "imgNomeBancoFinaxis3"}, true},
};

} // namespace

std::span<const LogoBanco> LogosBancos() { return kLogos; }

const LogoBanco *LogoDoBanco(std::string_view codigo) {
  for (const LogoBanco &l : kLogos)
    if (codigo == l.codigo)
      return &l;
  return nullptr;
}

std::optional<std::string> PastaLogotipos() { return bde::DeploymentSetting("slip_logo_folder"); }

std::optional<QImage> CarregarLogotipo(std::string_view codigo) {
  const std::optional<std::string> pasta = PastaLogotipos();
  if (!pasta)
    return std::nullopt;
  static std::mutex guarda;
  static std::map<QString, QImage> lidos;
  for (const char *extensao : {".png", ".jpg", ".bmp"}) {
    const QString caminho = QString::fromStdString(*pasta + "/" + std::string(codigo) + extensao);
    std::lock_guard<std::mutex> trava(guarda);
    if (auto it = lidos.find(caminho); it != lidos.end())
      return it->second;
    if (!QFileInfo(caminho).isFile())
      continue;
    QImage imagem;
    if (!imagem.load(caminho))
      continue; // an unreadable file is a missing logo: the bank's name shows instead
    lidos.emplace(caminho, imagem);
    return imagem;
  }
  return std::nullopt;
}

} // namespace boleto
