// Reading the settings as the start-up does (46 keys), from a small file and from one at the
// size limit; and a file that another instance changes before every read.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "app/profile.h"
#include "app/settings.h"

namespace {

// The padding goes in ahead of [Settings] and [Ports], so in a large file the keys looked up come
// last. The result overshoots padding by at most one filler line and the 70 bytes of those two
// sections.
std::string MakeFile(const QTemporaryDir& dir, std::size_t padding)
{
    const std::string path = dir.filePath("rozadediz.ini").toStdString();
    std::string text = "[Other]\n";
    // The current length serves as the key's number; since the text only grows, no filler key
    // repeats. The first is Key8, after the eight bytes of the [Other] line.
    while (text.size() < padding)
        text += "Key" + std::to_string(text.size()) + "=some value of another program\n";
    text += "[Settings]\nTITLE=Studio\nChargeUnit=12\n[Ports]\nCodec1Port=/dev/ttyUSB0\n";
    QFile f(QString::fromStdString(path));
    if (f.open(QIODevice::WriteOnly))
        f.write(text.data(), static_cast<qint64>(text.size()));
    return path;
}

// The reads of the frame's creation, the status panel and the connection set-up.
void ReadStartUpKeys(const velin::Profile& p)
{
    namespace s = velin::settings;
    // DoNotOptimize keeps the compiler from dropping reads whose results nobody uses.
    benchmark::DoNotOptimize(s::LoadConfigTables(p));  // 20 keys
    for (int n = 1; n <= s::kTtlCount; ++n)
        benchmark::DoNotOptimize(s::TtlName(p, n));   // 8
    benchmark::DoNotOptimize(s::ChargeUnit(p));
    benchmark::DoNotOptimize(s::Expand(p));
    benchmark::DoNotOptimize(s::MainX(p));
    benchmark::DoNotOptimize(s::MainY(p));
    benchmark::DoNotOptimize(s::Title(p));
    benchmark::DoNotOptimize(s::PreLoad(p));
    benchmark::DoNotOptimize(s::TelBook(p));
    benchmark::DoNotOptimize(s::CodecPort(p));
    benchmark::DoNotOptimize(s::CodecRate(p));
    benchmark::DoNotOptimize(s::CodecParity(p));
    benchmark::DoNotOptimize(s::Role(p));             // 2
    benchmark::DoNotOptimize(s::Address(p));
    benchmark::DoNotOptimize(s::UseCfgsOnVelin(p));
    benchmark::DoNotOptimize(s::CloseConnOnExit(p));
    benchmark::DoNotOptimize(s::ShutDownEnabled(p));
    benchmark::DoNotOptimize(s::ShutDownTimeMs(p));
}

// File and Profile are made before the loop, so only the reads are timed, all through the same
// Profile object.
void BM_StartUpReads(benchmark::State& state)
{
    QTemporaryDir dir;
    const velin::Profile p(MakeFile(dir, static_cast<std::size_t>(state.range(0))));
    for (auto _ : state)
        ReadStartUpKeys(p);
}

// Two Profile objects share one path: other writes, then p must read. The time per iteration
// covers both the write and the read.
void BM_ReadAfterEveryChange(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string path = MakeFile(dir, static_cast<std::size_t>(state.range(0)));
    const velin::Profile p(path);
    velin::Profile other(path);
    int n = 0;
    for (auto _ : state) {
        // The counter makes each write change the value: 12 from MakeFile, then 1, 2, 3.
        other.WriteInt("Settings", "ChargeUnit", ++n);
        benchmark::DoNotOptimize(velin::settings::ChargeUnit(p));
    }
}

} // namespace

// The 1024 bytes below the limit leave room for MakeFile's overshoot, which is little more than
// 100 bytes.
BENCHMARK(BM_StartUpReads)->Arg(1024)->Arg(velin::Profile::kMaxFileSize - 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAfterEveryChange)->Arg(1024)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
