// Time to register the transport-document unit at load, alone on fresh registries (their creation with the
// built-in XML Schema types included). Every unit of a load together: soap_bench.
#include "platform/soap/Registries.h"
#include "services/soap/Registration.h"

#include <benchmark/benchmark.h>

// The unit's functions only: its header would parse every data class of the binding once more.
namespace WSCTe {
void Initialization();
void Finalization();
std::span<const binding::Step> Registrations();
} // namespace WSCTe

namespace {

void BM_RegisterWSCTe(benchmark::State &state) {
  for (auto _ : state) {
    WSCTe::Initialization();
    benchmark::DoNotOptimize(soap::RemotableTypeRegistry().classCount());
    state.PauseTiming();
    WSCTe::Finalization();
    soap::ReleaseRegistries();
    state.ResumeTiming();
  }
  state.counters["steps"] = static_cast<double>(WSCTe::Registrations().size());
}
BENCHMARK(BM_RegisterWSCTe)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
