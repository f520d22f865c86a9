// Stored form F_Global_Form5.
#include "framework/C_Global_Form5.h"

using namespace vcl;

// Panel_ToolBar is 37 pixels high: the 5-pixel top strip, ToolBar1 at y 5 with 29 pixels, and the
// 3-pixel bevel at y 34.
TF_Global_Form5::TF_Global_Form5(QObject *AOwner) : TForm(AOwner) {
  setName("F_Global_Form5");
  setClassName("TF_Global_Form5");
  setCaption("<Inserir um Título>");
  setBorderStyle(bsSingle);
  setClientSize(398, 210);
  setColor(clBtnFace);
  // The white font is the base's default. TF_Single_Form5 turns it black with applyFontColor.
  setFontSpec({.Name = "MS Sans Serif", .Size = 8, .Color = clWhite});
  setPosition(poScreenCenter);

  Panel_ToolBar = new TPanel(this, "Panel_ToolBar");
  Panel_ToolBar->setBevelOuter(bvNone);
  Panel_ToolBar->setColor(clWhite);
  Panel_ToolBar->setBounds(0, 0, 398, 37);
  Panel_ToolBar->setAlign(alTop);

  Bevel_Panel = new TBevel(Panel_ToolBar, "Bevel_Panel");
  Bevel_Panel->setShape(bsBottomLine);
  Bevel_Panel->setBounds(0, 34, 398, 3);
  Bevel_Panel->setAlign(alBottom);

  Panel_TopToolBar = new TPanel(Panel_ToolBar, "Panel_TopToolBar");
  Panel_TopToolBar->setBevelOuter(bvNone);
  Panel_TopToolBar->setColor(clWhite);
  Panel_TopToolBar->setBounds(0, 0, 398, 5);
  Panel_TopToolBar->setAlign(alTop);

  ToolBar1 = new TToolBar(Panel_ToolBar, "ToolBar1");
  ToolBar1->setColor(clWhite);
  ToolBar1->setButtonHeight(26);
  ToolBar1->setButtonWidth(70);
  ToolBar1->setBounds(0, 5, 398, 29);
  ToolBar1->setAlign(alTop);

  Panel_Separator_1 = new TPanel(ToolBar1, "Panel_Separator_1");
  Panel_Separator_1->setBevelOuter(bvNone);
  Panel_Separator_1->setColor(clWhite);
  // The separator is 1 by 26, the tool bar's button height, and it sits before any button a
  // derived form adds.
  Panel_Separator_1->setBounds(0, 0, 1, 26);
}
