// velin-sim: the codec simulator on a pseudo-terminal, driven by command lines on stdin.
//
//   velin-sim [--link PATH] [--baud N] [--parity N|O|E|M] [--trace] [--bare] [--script FILE]
//   velin-sim --demo-files DIR
//
// It plays a codec with the device model (sim/device_model.h); --bare leaves the model out, so
// the simulator only acknowledges and answers text commands with "OK <command>". --script replays
// a scenario of timed commands (sim/scenario.h) once the line is ready; stdin stays open beside it.
// Prints "velin-sim: slave /dev/pts/N" once the line is ready, then one reply per command line.
// At the end of stdin it keeps running; SIGINT, SIGTERM or "quit" end it (removing the link).
// --demo-files writes the configuration files and sample phone book that fit the simulated
// codec into DIR (a demo's program directory) and ends.

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>

#include "app/parse_number.h"
#include "app/timing.h"
#include "sim/board_download.h"
#include "sim/codec_sim.h"
#include "sim/demo_files.h"
#include "sim/scenario.h"

namespace {

std::mutex outMutex;

void Print(const std::string& text)
{
    std::lock_guard lock(outMutex);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int Usage()
{
    std::fprintf(stderr, "usage: velin-sim [--link PATH] [--baud N] [--parity N|O|E|M] [--trace] [--bare] [--script FILE]\n"
                         "       velin-sim --demo-files DIR\n");
    return 2;
}

int Refuse(const std::string& message)
{
    std::fprintf(stderr, "velin-sim: %s\n", message.c_str());
    return 2;
}

// Scaling the time table by more or less than this makes no sense for a test or a demo.
constexpr double kMinTimeScale = 0.0001;
constexpr double kMaxTimeScale = 100;

} // namespace

int main(int argc, char** argv)
{
    std::string link;
    int baud = -1;
    char parity = 'N';
    bool trace = false;
    bool bare = false;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--link") {
            const char* v = value();
            if (!v)
                return Usage();
            link = v;
        } else if (a == "--baud") {
            const char* v = value();
            if (!v)
                return Usage();
            const auto n = velin::ParseInt(v, 0, velin::sim::kMaxLineBaud);
            if (!n)
                return Refuse("--baud takes 0 (the rate the program sets) ... " +
                              std::to_string(velin::sim::kMaxLineBaud) + ", not \"" + v + "\"");
            baud = static_cast<int>(*n);
        } else if (a == "--parity") {
            const char* v = value();
            if (!v)
                return Usage();
            const std::string p = v;
            if (p.size() != 1 || std::string("NOEMnoem").find(p[0]) == std::string::npos)
                return Refuse("--parity takes N, O, E or M, not \"" + p + "\"");
            parity = static_cast<char>(std::toupper(static_cast<unsigned char>(p[0])));
        } else if (a == "--script") {
            const char* v = value();
            if (!v)
                return Usage();
            script = v;
        } else if (a == "--demo-files") {
            const char* v = value();
            if (!v)
                return Usage();
            std::string error;
            if (!velin::sim::WriteDemoFiles(v, &error))
                return Refuse(error);
            return 0;
        } else if (a == "--trace") {
            trace = true;
        } else if (a == "--bare") {
            bare = true;
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            return Usage();
        }
    }

    // Durations for tests that run the simulator as a process (see velinctl).
    if (const char* scale = std::getenv("VELIN_TIME_SCALE")) {
        const auto factor = velin::ParseDouble(scale, kMinTimeScale, kMaxTimeScale);
        if (!factor)
            return Refuse(std::string("VELIN_TIME_SCALE takes a factor from 0.0001 to 100, not \"") + scale + "\"");
        velin::ScaleTimes(*factor);
    }

    // The signals are taken by sigwait below, never by a thread mid-work.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    velin::sim::CodecSimulator sim;
    if (!bare) {
        sim.InstallDeviceModel();
        velin::sim::InstallBoardDownload(sim);
    }
    sim.InstallBootLoader(); // a codec without its device model still boots
    sim.SetTrace([](const std::string& line) { Print("velin-sim: " + line); });
    sim.EnableTrace(trace);
    if (baud >= 0) {
        sim.SetLineRate(baud, parity);
        velin::sim::Faults f = sim.faults();
        f.lineRate = true;
        sim.SetFaults(f);
    }
    // A bad scenario is refused before the line opens, so nothing of it runs.
    std::vector<velin::sim::ScenarioStep> steps;
    if (!script.empty()) {
        std::string why;
        auto loaded = velin::sim::LoadScenario(script, sim, &why);
        if (!loaded)
            return Refuse(script + ": " + why);
        steps = std::move(*loaded);
    }
    if (!link.empty())
        sim.SetLink(link);
    std::string error;
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "velin-sim: %s\n", error.c_str());
        return 1;
    }
    Print("velin-sim: slave " + sim.SlavePath());

    velin::sim::ScenarioPlayer player;
    if (!script.empty())
        player.Start(sim, std::move(steps),
                     [](const velin::sim::ScenarioStep& step, const std::string& reply) {
                         Print("velin-sim: script line " + std::to_string(step.lineNo) + ": " + step.command +
                               (reply.empty() ? std::string() : " -> " + reply));
                     },
                     [] { Print("velin-sim: script done"); });

    // Blocks in getline, where a stop request only takes effect after the line; left running at
    // exit (the process ends with it).
    std::jthread input([&sim](std::stop_token stop) {
        std::string line;
        while (!stop.stop_requested() && std::getline(std::cin, line)) {
            const std::string reply = sim.Command(line);
            if (!reply.empty())
                Print(reply);
            if (sim.QuitRequested()) {
                kill(getpid(), SIGTERM);
                return;
            }
        }
    });

    int sig = 0;
    sigwait(&stopSignals, &sig);
    input.request_stop();
    input.detach();
    player.Stop();
    sim.Stop();
    std::fflush(stdout);
    std::_Exit(0); // the stdin thread may still sit in read()
}
