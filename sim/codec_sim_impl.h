#pragma once
// Inside of CodecSimulator, shared by codec_sim.cpp (the line and the thread) and
// sim_commands.cpp (the command table).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/timing.h"
#include "link/telegram_assembler.h"
#include "sim/boot_loader.h"
#include "sim/codec_sim.h"
#include "sim/device_model.h"

namespace velin::sim {

struct CodecSimulator::Impl {
    struct CommandEntry {
        std::string usage;
        CommandFn fn;
    };

    // Guarded by m.
    mutable std::mutex m;
    mutable std::condition_variable receivedCv;
    Faults faults;
    int lineBaud = 9600; // 0 = the rate set on the slave side
    char lineParity = 'N';
    std::pair<int, char> expectedLine{0, 'N'}; // ExpectLine; baud 0 = any
    std::deque<std::uint8_t> txq; // bytes waiting for the line
    std::int64_t txFreeNs = 0;    // when the line to the PC has sent its last byte
    std::vector<ReceivedTelegram> received;
    std::vector<Handler> handlers;
    std::map<std::string, CommandEntry> commands;
    Counters counters;
    TraceFn trace;
    std::string slavePath;
    std::string linkPath;
    std::minstd_rand rng{20240611};
    std::unique_ptr<DeviceModel> model; // set once; lives as long as the simulator
    std::unique_ptr<BootLoader> boot;   // likewise
    std::atomic<BootLoader*> bootTap{nullptr}; // read by the simulator thread without m

    std::atomic<bool> quit{false};
    std::atomic<bool> traceOn{false};
    std::atomic<bool> running{false};
    std::atomic<bool> slaveOpen{false};
    int master = -1;
    int wakeFd = -1;
    std::jthread thread;

    // Simulator thread only.
    struct RxByte {
        std::uint8_t byte;
        std::int64_t atNs; // when it has fully arrived on the (emulated) line
    };
    std::deque<RxByte> rxq;
    std::int64_t rxFreeNs = 0;
    int autoBaud = 9600; // the slave's rate, read when lineBaud is 0
    TelegramAssembler assembler{Times().headerDeadline, Times().restDeadline}; // renewed by Start

    // codec_sim.cpp
    void Run(CodecSimulator& self, std::stop_token stop);
    // Records one telegram from the PC, acknowledges it and lets it take effect.
    void HandleTelegram(CodecSimulator& self, TelegrammTyp t, std::int64_t atNs, const Faults& f);
    void Wake() const;
    void Enqueue(std::vector<std::uint8_t> bytes); // locks m
    std::int64_t GapNs(const Faults& f) const;      // per byte to the PC; m held
    std::int64_t RxGapNs(const Faults& f) const;    // per byte from the PC; m held
    void RefreshAutoBaud();                         // the slave's rate, when following it; m held
    bool LineAsExpected() const;                    // the slave's settings match expectedLine; m held
    void Trace(const std::string& line) const;
    bool MakeLink(std::string* error);
    void RemoveLink();

    // sim_commands.cpp
    void AddBuiltinCommands();
};

// Helpers shared with the command table.
int BitsPerCharacter(char parity);
std::string OnOff(bool on);

} // namespace velin::sim
