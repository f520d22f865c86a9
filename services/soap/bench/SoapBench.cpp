// Time to register at load: the thirteen binding units of a plug-in, first on fresh registries (their
// creation with the built-in XML Schema types is part of the first load and is timed with it), then the
// program's own registrations alone, on registries that already exist.
#include "platform/soap/Registries.h"
#include "services/soap/BindingUnits.h"

#include <benchmark/benchmark.h>

namespace {

// What the registries hold after a load, as counters beside the time.
void countRegistrations(benchmark::State &state) {
  binding::InitializeUnits();
  state.counters["interfaces"] = static_cast<double>(soap::InvokableRegistry().interfaceCount());
  state.counters["classes"] = static_cast<double>(soap::RemotableTypeRegistry().classCount());
  state.counters["calls"] = static_cast<double>(soap::RegistrationLog().size());
  binding::FinalizeUnits();
}

void BM_RegisterBuiltUnits(benchmark::State &state) {
  for (auto _ : state) {
    binding::InitializeUnits();
    benchmark::DoNotOptimize(soap::InvokableRegistry().interfaceCount());
    state.PauseTiming();
    binding::FinalizeUnits(); // frees the registries: the next round is a fresh load
    state.ResumeTiming();
  }
  countRegistrations(state);
}
BENCHMARK(BM_RegisterBuiltUnits)->Unit(benchmark::kMicrosecond);

// The program's registrations at their real counts (every interface, operation, parameter, class,
// array, enumeration and item name of the thirteen units), without creating the registries.
void BM_RegisterProgramShape(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    benchmark::DoNotOptimize(soap::RemotableTypeRegistry().classCount()); // creates both registries
    state.ResumeTiming();
    binding::InitializeUnits();
    benchmark::DoNotOptimize(soap::RemotableTypeRegistry().classCount());
    state.PauseTiming();
    binding::FinalizeUnits();
    state.ResumeTiming();
  }
  countRegistrations(state);
}
BENCHMARK(BM_RegisterProgramShape)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
