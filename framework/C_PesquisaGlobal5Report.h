// The search dialog TF_PesquisaGlobal5Report: one instance per plug-in, created at start-up and freed by LibExit.
#pragma once

#include "platform/vcl/Form.h"

class TF_PesquisaGlobal5Report : public vcl::TForm {
public:
  explicit TF_PesquisaGlobal5Report(QObject *AOwner);
};

extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;
