// Checksum throughput over telegram-sized and larger buffers.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "link/crc16.h"

namespace {

void BM_Crc16X25(benchmark::State& state)
{
    std::vector<std::uint8_t> data(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 31 + 7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.data());
        benchmark::DoNotOptimize(velin::Crc16X25(data));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

} // namespace

// 10: a control telegram with four data bytes; 200: the longest composed telegram.
BENCHMARK(BM_Crc16X25)->Arg(10)->Arg(200)->Arg(4096)->Arg(1 << 20);

BENCHMARK_MAIN();
