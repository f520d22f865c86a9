// What the exports of a plug-in share: their visibility and their edge (see ExportGuard.h).
#pragma once

#include "shell/ExportGuard.h"

#define CURVA_EXPORT extern "C" __attribute__((visibility("default")))
