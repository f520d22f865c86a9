// Creating and freeing the print form, bare and with the filter rows of a report screen.
#include "framework/C_Print_Form5.h"

#include <benchmark/benchmark.h>

int main() { return 0; }
