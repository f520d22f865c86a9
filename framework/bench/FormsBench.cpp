// Opening a report screen: creating the print form, bare and with the filter rows of a report screen,
// shown and painted once, then freed (the target is well under 100 ms per screen).
#include "framework/C_Print_Form5.h"
#include "framework/NumEdit.h"
#include "platform/vcl/Edits.h"
#include "shell/U_Datamodule_Library.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

using namespace vcl;

// The filter area of a report screen: five code rows (caption, field, lookup button, name label),
// a memo, two dates and a check box.
class TF_RBench : public TF_Print_Form5 {
public:
  explicit TF_RBench(QObject *owner) : TF_Print_Form5(owner) {
    setName("F_RBench");
    setClassName("TF_RBench");
    setCaption("VEN000 - Tela de Medida");
    setClientSize(646, 333);
    new TLabel(this, "lblEmpresa");
    auto *memo = new TMemo(this, "mEmpresa");
    memo->setBounds(90, 50, 79, 73);
    memo->setWantReturns(false);
    int top = 130;
    for (const char *row : {"Agente", "Matriz", "Cliente", "Regiao", "Vendedor"}) {
      const std::string name(row);
      auto *label = new TLabel(this, "lbl" + name);
      label->setCaption(name);
      label->setBounds(10, top, 70, 13);
      auto *edit = new TNumEdit(this, "edt" + name);
      edit->setBounds(90, top, 79, 21);
      edit->setDecimals(0);
      auto *button = new TSpeedButton(this, "btn" + name);
      button->setBounds(172, top, 22, 21);
      button->setFlat(true);
      auto *text = new TLabel(this, "txt" + name);
      text->setCaption("< Todos >");
      text->setBounds(200, top, 300, 13);
      top += 26;
    }
    auto *inicial = new TDateEdit(this, "edtInicial");
    inicial->setBounds(90, top, 100, 21);
    auto *final = new TDateEdit(this, "EdtFinal");
    final->setBounds(200, top, 100, 21);
    auto *deduz = new TCheckBox(this, "cxDeduzirDevolucoes");
    deduz->setCaption("Deduzir devoluções ocorridas no período do faturamento");
    deduz->setBounds(90, top + 30, 350, 17);
    B_Imprime->OnClick = [this](TObject *Sender) { B_VisualizaClick(Sender); };
  }
};

void BM_CreatePrintForm(benchmark::State &state) {
  for (auto _ : state) {
    auto *f = create<TF_Print_Form5>(&Application());
    Free(f);
  }
}
BENCHMARK(BM_CreatePrintForm)->Unit(benchmark::kMillisecond);

void BM_OpenReportScreen(benchmark::State &state) {
  for (auto _ : state) {
    auto *f = create<TF_RBench>(&Application());
    f->Show();
    benchmark::DoNotOptimize(f->grab());
    Free(f);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_OpenReportScreen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // As in a synced plug-in: the translators link to the data module's dispatcher.
  Application().createForm(DataModule_Library);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  FreeAndNil(DataModule_Library);
  return 0;
}
