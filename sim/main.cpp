// velin-sim: the codec simulator on a pseudo-terminal, driven by command lines on stdin.
//
//   velin-sim [--link PATH] [--baud N] [--parity N|O|E|M] [--trace] [--bare]
//
// It plays a codec with the device model (sim/device_model.h); --bare leaves the model out, so
// the simulator only acknowledges and answers text commands with "OK <command>".
// Prints "velin-sim: slave /dev/pts/N" once the line is ready, then one reply per command line.
// At the end of stdin it keeps running; SIGINT, SIGTERM or "quit" end it (removing the link).

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>

#include "app/timing.h"
#include "sim/codec_sim.h"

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
    std::fprintf(stderr, "usage: velin-sim [--link PATH] [--baud N] [--parity N|O|E|M] [--trace] [--bare]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string link;
    int baud = -1;
    char parity = 'N';
    bool trace = false;
    bool bare = false;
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
            baud = std::atoi(v);
        } else if (a == "--parity") {
            const char* v = value();
            if (!v || !*v)
                return Usage();
            parity = v[0];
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
    if (const char* scale = std::getenv("VELIN_TIME_SCALE"))
        velin::ScaleTimes(std::atof(scale) > 0 ? std::atof(scale) : 1.0);

    // The signals are taken by sigwait below, never by a thread mid-work.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    velin::sim::CodecSimulator sim;
    if (!bare)
        sim.InstallDeviceModel();
    sim.SetTrace([](const std::string& line) { Print("velin-sim: " + line); });
    sim.EnableTrace(trace);
    if (baud >= 0) {
        sim.SetLineRate(baud, parity);
        velin::sim::Faults f = sim.faults();
        f.lineRate = true;
        sim.SetFaults(f);
    }
    if (!link.empty())
        sim.SetLink(link);
    std::string error;
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "velin-sim: %s\n", error.c_str());
        return 1;
    }
    Print("velin-sim: slave " + sim.SlavePath());

    // Blocks in getline; left running at exit (the process ends with it).
    std::thread([&sim] {
        std::string line;
        while (std::getline(std::cin, line)) {
            const std::string reply = sim.Command(line);
            if (!reply.empty())
                Print(reply);
            if (sim.QuitRequested()) {
                kill(getpid(), SIGTERM);
                return;
            }
        }
    }).detach();

    int sig = 0;
    sigwait(&stopSignals, &sig);
    sim.Stop();
    std::fflush(stdout);
    std::_Exit(0); // the stdin thread may still sit in read()
}
