// The search dialog TF_PesquisaGlobal: one instance per plug-in, created at start-up and freed by LibExit.
#pragma once

#include "platform/vcl/Form.h"

class TF_PesquisaGlobal : public vcl::TForm {
public:
  explicit TF_PesquisaGlobal(QObject *AOwner);
};

extern TF_PesquisaGlobal *F_PesquisaGlobal;
