// A window made for one call: created into its global, run, and released when the call ends however it
// ends, with the global cleared unless it points elsewhere by then, so no pointer to a freed window stays.
#pragma once

#include "platform/vcl/Application.h"

#include <QPointer>

template <class T, class Corpo> void ExecutaJanelaDaChamada(T *&global, Corpo &&corpo) {
  vcl::Application().createForm(global);
  QPointer<T> janela = global;
  auto libera = [&] {
    if (global == janela)
      global = nullptr;
    if (janela)
      janela->Release();
  };
  try {
    corpo(*janela);
  } catch (...) {
    libera();
    throw;
  }
  libera();
}
