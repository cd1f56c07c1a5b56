#pragma once
// The codec as the simulator plays it: the state a VELIN codec reports (identity, rates,
// parameters, configuration slots, charges, numbers, backup parameters, coding values) and
// its answers to the program's poll requests, parameter settings, slot commands and text
// commands. Installed on a simulator with CodecSimulator::InstallDeviceModel; a simulator
// without it only acknowledges.
//
// Answers follow the acknowledgement. Extension requests (type 0xA4) are answered only when
// they are addressed to the model's unit address. Multi-byte values are little-endian.

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "link/telegram.h"
#include "sim/backup_test.h"
#include "sim/phone_book_model.h"

namespace velin::sim {

class CodecSimulator;

constexpr int kModelParameters = 101;
constexpr int kModelSlots = 10;
constexpr std::size_t kSlotNameChars = 12;

// A parameter image: index = parameter number 1 ... 101; index 0 is unused.
using ModelImage = std::array<std::uint8_t, kModelParameters + 1>;

// One direction of status 21: four rates in bit/s (total, audio, CMD, LSD; 24 bits each on
// the line) and the coding of the CMD channel.
struct RateBlock {
    std::array<std::uint32_t, 4> rates{};
    std::uint8_t cmdCoding = 0;
};

struct ModelSlot {
    std::string name; // up to 12 characters; empty = a free slot
    ModelImage image{};
};

struct DeviceState {
    // Status 28: the type byte (device_types.h: 0x08 is a "VELIN ISDN" with CMD channel) and
    // versions; the S0 version goes out only from a device type with an S0 board.
    std::uint8_t typeByte = 0x08;
    std::uint8_t ifeMajor = 0x03, ifeMinor = 0x1A;
    std::uint8_t s0Major = 0x01, s0Minor = 0x05;
    std::uint8_t unitAddress = 0x81; // status 56; extension requests must carry it

    ModelImage parameters{};         // what the codec runs (status 3)
    std::array<ModelSlot, kModelSlots> configSlots;
    int runningSlot = 0;             // status 29 byte 29; the last slot loaded

    RateBlock sendRates, receiveRates;
    bool sendSync = true;            // status 29 byte 9 bit 1 clear
    bool receiveSync = true;         // extension 52 byte 10 bit 2 clear
    std::uint8_t alarm = 0;          // status 29 byte 8

    bool chargesSetUp = true;        // false: status 82 reports none (byte 9 = 0xFF)
    int chargeUnit = 12;             // status 82 bytes 7-8
    std::string currency = "EUR";    // status 82 bytes 9-11
    std::array<int, 6> channelCharges{}; // units per B channel (status 68 bytes 13-14)
    std::uint8_t isdnProtocol = 1;   // status 68 byte 11: 1 DSS1, 2 1TR6

    // Dialling (sim/dialling.cpp), per B channel.
    std::array<std::string, 6> dialNumbers;         // [6, k-1, digits, 0, 0]
    std::array<std::uint8_t, 6> channelStates;      // ChannelState values
    std::array<std::uint8_t, 6> channelCauses{};    // cause of the last clearing
    std::array<std::string, 6> partnerNumbers;      // dialled or calling number
    std::array<std::int64_t, 6> connectAtMs{};      // a channel setting up connects then (0: none)
    std::array<int, 6> failCauses{};                // ... or clears with this cause instead
    std::int64_t nextChargeAtMs = 0;                // the next charge unit of the connected channels
    int nextCallCause = 0;                          // the next call fails with it (0: it connects)
    bool oldFormat = false;                         // channel reports as status 13 instead of 68

    std::array<std::string, 6> numbers; // status 80, up to 9 digits each; empty = 0xFF
    std::string prefix;              // status 29 bytes 18-24; empty = 0xFF
    std::uint8_t outgoingSetUp = 1;  // status 29 byte 27
    std::array<std::uint8_t, 24> backup{}; // status 107 bytes 7-30
    int warmResets = 0;              // text command "warm" (sim/backup_parameters.cpp)
    std::uint8_t loopMode = 0;       // status 29 byte 12: 0 off, 1 local, 2 remote
    std::uint8_t signalMask = 0;     // the eight signal outputs, bit k-1 = output k

    std::string software = "MPG 4.21";  // extension 56 bytes 50-59, up to 10 characters
    std::uint8_t unitVersion = 0x42;    // extension 56 byte 109
    // Extension 27 pairs: codes 11, 13, 24, 41, 43.
    std::uint8_t sendSampleRate = 2, sendMode = 1, codingSetting = 0;
    std::uint8_t receiveSampleRate = 2, receiveMode = 1;
    std::uint8_t extensionByte10 = 5;   // extension 80 byte 10
    BackupTestModel backupTest;         // status 113 ... 118 (sim/backup_test.h)

    PhoneBookModel phoneBook;           // status 105: the codec's own phone book

    DeviceState();
};

// The image a codec comes with: small values, serial speed code 4 (9600 baud) in parameter 12,
// remote control allowed (parameter 69 = 0).
const ModelImage& DefaultModelImage();
// Slot names a codec aligned with the program's default configuration list carries.
std::array<std::string, kModelSlots> DefaultSlotNames();

// Data bytes (from byte 6) of the reports; empty when the model has no such report.
std::vector<std::uint8_t> StatusData(const DeviceState& s, std::uint8_t code);
std::vector<std::uint8_t> ExtensionData(const DeviceState& s, std::uint8_t code);
// Channel report of B channel c (0 ... 5): status 68, or status 13 in the old format.
std::vector<std::uint8_t> ChannelReportData(const DeviceState& s, int c);

// What the model does with one telegram from the PC: changes s and appends its answers.
// false when the telegram is none of the model's (the simulator's built-in behaviour follows).
bool Respond(DeviceState& s, const TelegrammTyp& t, std::vector<TelegrammTyp>& answers);

std::string LoopModeName(std::uint8_t mode);
// "03.1A": a software version as the codec reports it, two hexadecimal bytes.
std::string VersionText(std::uint8_t major, std::uint8_t minor);

class DeviceModel {
public:
    DeviceModel() = default;
    ~DeviceModel(); // StopClock()
    DeviceModel(const DeviceModel&) = delete;
    DeviceModel& operator=(const DeviceModel&) = delete;

    // The dialling clock: channels connect after their set-up delay and charges grow while
    // connected. It runs while the simulator runs.
    void StartClock(CodecSimulator& sim);
    void StopClock();

    // A copy of the state, and a change made under the model's lock.
    DeviceState state() const;
    void Change(const std::function<void(DeviceState&)>& change);

    // The simulator's handler: answers t, true when the model took it.
    bool Handle(CodecSimulator& sim, const TelegrammTyp& t);
    // Sends these reports as the codec does on its own (status codes; extension codes with 0xA5).
    void Report(CodecSimulator& sim, const std::vector<std::uint8_t>& statusCodes,
                const std::vector<std::uint8_t>& extensionCodes = {}) const;
    // The model's part of the simulator's state dump.
    std::string StateText() const;
    // The model's stdin commands (model_commands.cpp).
    void AddCommands(CodecSimulator& sim);

private:
    void ClockLoop(CodecSimulator& sim, std::stop_token stop);
    void WakeClock();
    void AddDiallingCommands(CodecSimulator& sim);

    mutable std::mutex m_;
    DeviceState s_;
    // Held from a change of the channels until its reports are sent, so that they reach the
    // line in the order of the changes (a charge report never follows the hang-up's idle one).
    std::mutex reportM_;

    std::mutex clockM_;
    std::condition_variable clockCv_;
    std::uint64_t clockWakeups_ = 0;
    std::jthread clock_;
};

// The words of a console command's arguments, split at white space.
inline std::vector<std::string> Words(const std::string& args)
{
    std::istringstream in(args);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

} // namespace velin::sim
