// TF_Preview: the window in which a report screen shows its report before printing it, with paging,
// zoom, a status line and keyboard navigation over the report engine's page viewer.
#pragma once

#include "framework/NumEdit.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Panels.h"
#include "platform/vcl/ToolBar.h"

class QGroupBox;

// The engine's page viewer as a control of a form.
using TPageViewer = vcl::TWinControl<report::Viewer>;

class TF_Preview : public vcl::TForm {
public:
  explicit TF_Preview(QObject *AOwner);
  ~TF_Preview() override;

  vcl::TToolBar *ToolBar1;
  vcl::TBevel *Bevel1;
  vcl::TSpeedButton *B_Sair;
  vcl::TSpeedButton *B_Imprime;
  vcl::TToolButton *ToolButton1;
  QGroupBox *GroupBox1; // "Paginação"
  vcl::TSpeedButton *SpeedButton3;
  vcl::TSpeedButton *SpeedButton4;
  TNumEdit *NumEdit1;
  vcl::TSpeedButton *SpeedButton5;
  vcl::TSpeedButton *SpeedButton6;
  QGroupBox *GroupBox2; // "Zoom"
  vcl::TComboBox *AdrockComboBox1;
  TPageViewer *ppViewer1;
  vcl::TPanel *Panel1;
  vcl::TLabel *L_Status;
  vcl::TPopupMenu *PopupMenu1;
  vcl::TMenuItem *Imprime1;
  vcl::TMenuItem *N1;
  vcl::TMenuItem *Irparapgina1;
  vcl::TMenuItem *Zoom1;
  vcl::TMenuItem *N2;
  vcl::TMenuItem *Sair1;

  // Shows Report (owned by the caller, its data open and its device the screen) modally; returns
  // when the window closes.
  void Execute(report::Report &Report);

  void FormShow(vcl::TObject *Sender);
  void B_SairClick(vcl::TObject *Sender);
  void B_ImprimeClick(vcl::TObject *Sender);
  void SpeedButton1Click(vcl::TObject *Sender);
  void SpeedButton2Click(vcl::TObject *Sender);
  void SpeedButton3Click(vcl::TObject *Sender);
  void SpeedButton4Click(vcl::TObject *Sender);
  void SpeedButton5Click(vcl::TObject *Sender);
  void SpeedButton6Click(vcl::TObject *Sender);
  void NumEdit1Enter(vcl::TObject *Sender);
  void NumEdit1Exit(vcl::TObject *Sender);
  void NumEdit1KeyDown(vcl::TObject *Sender, vcl::Word &Key, vcl::TShiftState Shift);
  void AdrockComboBox1Change(vcl::TObject *Sender);
  void ppViewer1PageChange(vcl::TObject *Sender);
  void ppViewer1StatusChange(vcl::TObject *Sender);
  void Imprime1Click(vcl::TObject *Sender);
  void Irparapgina1Click(vcl::TObject *Sender);
  void Zoom1Click(vcl::TObject *Sender);
  void Sair1Click(vcl::TObject *Sender);

  // The zoom list's entries, in order.
  static const char *const ZoomEntries[9];

private:
  // Renders the bound report into the viewer unless that already happened since the last show.
  void RenderOnce();

  bool Executed = false;
};

extern TF_Preview *F_Preview;
