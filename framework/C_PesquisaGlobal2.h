// The search dialog TF_PesquisaGlobal2: one instance per plug-in, created at start-up and freed by LibExit.
#pragma once

#include "platform/vcl/Form.h"

class TF_PesquisaGlobal2 : public vcl::TForm {
public:
  explicit TF_PesquisaGlobal2(QObject *AOwner);
};

extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
