#pragma once
// The codec simulator: plays the VELIN codec on the master side of a pseudo-terminal.
// Tests run it in-process on its own thread; velin-sim wraps it with a command line on stdin.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "link/telegram.h"

namespace velin::sim {

struct ReceivedTelegram {
    TelegrammTyp telegram; // bytes 0 ... L+1 as received (with checksum)
    std::int64_t atMs = 0; // TickCount() when its last byte arrived
    bool checksumOk = true;
};

// Fault switches; all off by default.
struct Faults {
    bool silent = false;       // never acknowledge, never answer
    int ackStatus = 1;         // 1 accepted, 2 not taken now, other = reject
    int noiseBytes = 0;        // random non-0xFE bytes before each telegram sent to the PC
    int trickleMs = 0;         // pause between the bytes of each telegram sent to the PC
    bool truncate = false;     // telegrams to the PC lose their last bytes
    bool shortLength = false;  // telegrams to the PC carry a length byte below 3
    bool badChecksum = false;  // telegrams to the PC carry a wrong checksum
    bool lineRate = false;     // pace bytes at baud / bits per character (both ways)
};

class CodecSimulator {
public:
    // A handler may answer a telegram from the PC by calling Send*; returns true when it handled it.
    using Handler = std::function<bool(CodecSimulator&, const TelegrammTyp&)>;

    CodecSimulator();
    ~CodecSimulator(); // Stop()

    // Opens the pseudo-terminal and starts the simulator thread. false with *error on failure.
    bool Start(std::string* error = nullptr);
    void Stop();
    std::string SlavePath() const;
    // Keeps a symlink at path pointing to the slave; removed by Stop.
    bool SetLink(const std::string& path);

    Faults faults() const;
    void SetFaults(const Faults& f);
    // Line-rate emulation: the rate and parity used for pacing (the pty carries no timing).
    void SetLineRate(int baud, char parity);

    // Everything received from the PC, in order (repeats included).
    std::vector<ReceivedTelegram> Received() const;
    // Waits until at least count telegrams have been received; returns how many there are.
    std::size_t WaitForReceived(std::size_t count, int timeoutMs) const;
    void ClearReceived();

    // To the PC.
    void Send(const TelegrammTyp& t);
    void SendRaw(std::span<const std::uint8_t> bytes);
    void SendText(std::uint8_t type, const std::string& text); // 'p', 'r' or '0'
    void SendStatus(std::span<const std::uint8_t> data);        // type 'l', byte 6 = status code

    // Handlers run on the simulator thread, newest first, before the built-in behaviour.
    void AddHandler(Handler h);

    // One command line of velin-sim's stdin interface; returns its reply (may be empty).
    std::string Command(const std::string& line);
    // help text listing the commands.
    std::string Help() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

} // namespace velin::sim
