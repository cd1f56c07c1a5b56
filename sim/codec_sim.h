#pragma once
// The codec simulator: plays the VELIN codec on the master side of a pseudo-terminal.
// Tests run it in-process on its own thread; velin-sim wraps it with a command line on stdin.
//
// What it does with each telegram from the PC (checksum verified, recorded in Received()):
//  - a wrong checksum: no acknowledgement (the PC repeats the telegram);
//  - silent: nothing at all;
//  - otherwise an acknowledgement (type 'x', byte 6 = faults().ackStatus); only when that status
//    is 1 (accepted) does the telegram take effect: the handlers run, newest first, and when none
//    of them took it, the built-in behaviour answers a text command (type 'p') with the text
//    answer "OK <command>" (type 'r').
// When the program closes the port, bytes still on their way to it are lost, as on a real line;
// bytes sent while no program has the port open wait until one opens it.
// With the device model installed (InstallDeviceModel) it also answers as a codec does: poll
// requests, parameters, slots and the text commands "load /n" and "bypass ..." (device_model.h).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "link/codec_link.h"
#include "link/telegram.h"

namespace velin::sim {

class BootLoader;
class DeviceModel;

struct ReceivedTelegram {
    TelegrammTyp telegram; // bytes 0 ... L+1 as received (with checksum)
    std::int64_t atMs = 0; // TickCount() when its last byte arrived
    bool checksumOk = true;
};

// The highest rate line-rate pacing takes.
constexpr int kMaxLineBaud = 4'000'000;

// Fault switches; all off by default.
struct Faults {
    bool silent = false;       // never acknowledge, answer or report
    int ackStatus = 1;         // 1 accepted, 2 not taken now, other = reject
    int noiseBytes = 0;        // random non-0xFE bytes before each telegram sent to the PC
    int trickleMs = 0;         // pause between the bytes of each telegram sent to the PC
    bool truncate = false;     // telegrams to the PC lose their last bytes
    bool shortLength = false;  // telegrams to the PC carry a length byte below 3
    bool badChecksum = false;  // telegrams to the PC carry a wrong checksum
    bool lineRate = false;     // pace bytes at baud / bits per character (both ways)
};

// What the simulator has done since Start (or ResetCounters).
struct Counters {
    std::size_t received = 0;     // complete telegrams from the PC
    std::size_t badChecksum = 0;  // of those, with a wrong checksum
    std::size_t dropped = 0;      // incomplete in time, or length byte below 3
    std::size_t acknowledged = 0; // acknowledgements sent
    std::size_t sent = 0;         // telegrams sent to the PC, acknowledgements included
    std::size_t bytesIn = 0;
    std::size_t bytesOut = 0;     // bytes written to the line
    std::size_t wrongLine = 0;    // telegrams ignored: the port's line settings differ from ExpectLine
};

class CodecSimulator {
public:
    // A handler may answer a telegram from the PC by calling Send*; returns true when it handled it.
    using Handler = std::function<bool(CodecSimulator&, const TelegrammTyp&)>;
    // A command of the line interface: gets the text after the command word, returns the reply.
    using CommandFn = std::function<std::string(CodecSimulator&, const std::string& args)>;
    // Receives one line per telegram: "< l 10 04 00 00 00" from the PC, "> x 7 01" to it.
    using TraceFn = std::function<void(const std::string& line)>;

    CodecSimulator();
    ~CodecSimulator(); // Stop()
    CodecSimulator(const CodecSimulator&) = delete;
    CodecSimulator& operator=(const CodecSimulator&) = delete;

    // Opens the pseudo-terminal and starts the simulator thread. false with *error on failure.
    bool Start(std::string* error = nullptr);
    void Stop();
    std::string SlavePath() const;
    // Keeps a symlink at path pointing to the slave; removed by Stop. An existing symlink there
    // is replaced; any other file is left alone (false).
    bool SetLink(const std::string& path);
    // True while some program holds the slave side open.
    bool SlaveOpen() const;

    Faults faults() const;
    void SetFaults(const Faults& f);
    // Line-rate emulation: the rate and parity used for pacing (the pty carries no timing).
    // baud 0 follows the rate the program set on the slave side; parity 'N', 'O', 'E' or 'M'
    // (the pty does not show whether parity is on, so it is given here).
    void SetLineRate(int baud, char parity);
    int lineBaud() const;   // as set (0 = follow the slave)
    char lineParity() const;
    // The line settings the codec's serial interface takes: while the program's port is set
    // otherwise (baud rate, odd parity or not), telegrams from it are not understood: recorded,
    // never acknowledged. baud 0 takes any settings (the default).
    void ExpectLine(std::pair<int, char> line);

    // Everything received from the PC, in order (repeats included).
    std::vector<ReceivedTelegram> Received() const;
    // Waits until at least count telegrams have been received; returns how many there are.
    std::size_t WaitForReceived(std::size_t count, int timeoutMs) const;
    void ClearReceived();
    Counters counters() const;

    // To the PC. Send, SendText and SendStatus go through the content fault switches (noise,
    // truncate, short length, bad checksum); every byte goes through trickle and line rate.
    void Send(const TelegrammTyp& t);
    void SendRaw(std::span<const std::uint8_t> bytes);
    void SendText(std::uint8_t type, const std::string& text); // 'p', 'r' or '0'
    void SendStatus(std::span<const std::uint8_t> data);        // type 'l', byte 6 = status code

    // Handlers run on the simulator thread, newest first, before the built-in behaviour.
    void AddHandler(Handler h);

    // Installs the device model once (its handler and its commands) and returns it; the
    // simulator owns it. Handlers added later run before it.
    DeviceModel& InstallDeviceModel();
    DeviceModel* deviceModel() const; // null until installed

    // Installs the boot loader once (sim/boot_loader.h) and its "boot" command; the simulator
    // owns it. While it boots, loads or flashes, it takes every telegram before the acknowledgement.
    BootLoader& InstallBootLoader();
    BootLoader* bootLoader() const; // null until installed
    // The rate and parity the program has set on the slave side ('E' reads as 'N' on a pty).
    LineSettings SlaveLineSettings() const;

    // One command line of velin-sim's stdin interface; returns its reply (may be empty).
    std::string Command(const std::string& line);
    // help text listing the commands.
    std::string Help() const;
    // Adds (or replaces) a command; usage is its line in Help(), e.g. "incoming NUMBER  ...".
    void AddCommand(const std::string& name, const std::string& usage, CommandFn fn);
    // Whether the command word (any case) names a command.
    bool HasCommand(const std::string& name) const;
    // Set by the "quit" command.
    bool QuitRequested() const;
    void SetTrace(TraceFn fn);
    void EnableTrace(bool on);

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

} // namespace velin::sim
