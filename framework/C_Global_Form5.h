// The plain titled base window: the white tool bar strip that every framework window shares.
#pragma once

#include "platform/vcl/Form.h"
#include "platform/vcl/Panels.h"
#include "platform/vcl/ToolBar.h"

class TF_Global_Form5 : public vcl::TForm {
public:
  explicit TF_Global_Form5(QObject *AOwner);

  vcl::TPanel *Panel_ToolBar;
  vcl::TBevel *Bevel_Panel;
  vcl::TPanel *Panel_TopToolBar;
  vcl::TToolBar *ToolBar1;
  vcl::TPanel *Panel_Separator_1;
};
