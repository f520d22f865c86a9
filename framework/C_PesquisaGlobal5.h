// The search dialog TF_PesquisaGlobal5: one instance per plug-in, created at start-up and freed by LibExit.
#pragma once

#include "platform/vcl/Form.h"

class TF_PesquisaGlobal5 : public vcl::TForm {
public:
  explicit TF_PesquisaGlobal5(QObject *AOwner);
};

extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
