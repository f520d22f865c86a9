// Time to register at load: every binding unit built so far (the partner and data-module units), and
// the freight-platform bindings' registrations at their real counts. Registry creation, with the
// built-in XML Schema types, is part of the first load and is timed with it.
#include "platform/soap/Registries.h"
#include "services/soap/BindingUnits.h"
#include "services/soap/Registration.h"

#include <benchmark/benchmark.h>

#ifdef SOAP_BENCH_PROGRAM_SHAPE
namespace FrameStress {
std::span<const binding::Step> ProgramShapeSteps();
}
#endif

namespace {

void BM_RegisterBuiltUnits(benchmark::State &state) {
  for (auto _ : state) {
    binding::InitializeUnits();
    benchmark::DoNotOptimize(soap::InvokableRegistry().interfaceCount());
    state.PauseTiming();
    binding::FinalizeUnits(); // frees the registries: the next round is a fresh load
    state.ResumeTiming();
  }
  binding::InitializeUnits();
  state.counters["calls"] = static_cast<double>(soap::RegistrationLog().size());
  binding::FinalizeUnits();
}
BENCHMARK(BM_RegisterBuiltUnits)->Unit(benchmark::kMicrosecond);

#ifdef SOAP_BENCH_PROGRAM_SHAPE
// The whole program's registrations once every binding exists: the freight-platform and
// trip-monitoring shape plus the units built now.
void BM_RegisterProgramShape(benchmark::State &state) {
  const auto steps = FrameStress::ProgramShapeSteps();
  for (auto _ : state) {
    binding::InitializeUnits();
    binding::Perform(steps, "FrameStress");
    benchmark::DoNotOptimize(soap::RemotableTypeRegistry().classCount());
    state.PauseTiming();
    binding::FinalizeUnits();
    state.ResumeTiming();
  }
  binding::InitializeUnits();
  binding::Perform(steps, "FrameStress");
  state.counters["calls"] = static_cast<double>(soap::RegistrationLog().size());
  binding::FinalizeUnits();
}
BENCHMARK(BM_RegisterProgramShape)->Unit(benchmark::kMicrosecond);
#endif

} // namespace

BENCHMARK_MAIN();
