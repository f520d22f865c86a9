// Stored form F_Consult_Form5 and its handlers.
#include "framework/C_Consult_Form5.h"

#include "framework/PesquisaSql.h"
#include "platform/bde/TQuery.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Screen.h"

using namespace vcl;

// B_Localiza, b_detalhe, b_imprime and b_grafico land on ToolBar1 after the base's B_Sair, in the
// order they are made. Of these, this constructor wires only B_Localiza, and it hides b_grafico.
TF_Consult_Form5::TF_Consult_Form5(QObject *AOwner) : TF_Single_Form5(AOwner) {
  setName("F_Consult_Form5");
  setClassName("TF_Consult_Form5");
  setCaption("F_Consult_Form5");
  setBorderIcons(biSystemMenu | biMinimize | biMaximize);
  B_Sair->setHint("Fechar a janela");

  ToolButton1 = new TToolButton(ToolBar1, "ToolButton1", tbsDivider);
  B_Localiza = NewToolBarButton(ToolBar1, "B_Localiza", "&Localizar", "Localiza um registro");
  B_Localiza->OnClick = [this](TObject *Sender) { B_LocalizaClick(Sender); };
  b_detalhe = NewToolBarButton(ToolBar1, "b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado");
  b_imprime = NewToolBarButton(ToolBar1, "b_imprime", "&Imprime", "Imprimir os dados da consulta");
  b_grafico = NewToolBarButton(ToolBar1, "b_grafico", "&Gráfico", "Exibir o gráfico da consulta");
  b_grafico->setVisible(false);

  PrintDialog1 = new TPrintDialog(this, "PrintDialog1");
}

void TF_Consult_Form5::B_LocalizaClick(TObject *) {
  if (!DefocusControl())
    rtl::Abort();
}

void TF_Consult_Form5::CliqueTitulo(grid::TcxGridDBColumn *Column) {
  // The hourglass stays up until the function returns, including on the early return.
  ScopedCursor hourglass(crHourGlass);
  // The query comes from the grid view behind the column. A null column, or a view with no data
  // set, leaves the grid as it is.
  bde::TQuery *query = Column ? Column->GridView().DataSet() : nullptr;
  if (!query)
    return;
  query->SQL().Assign(LinhasOrdenadasPor(query->SQL().Lines(), Column->FieldName()));
  // The query is opened again with the rebuilt text and current parameters, so the rows come back
  // in the new order.
  query->Open();
}
