#pragma once
// The codec's boot loader as the IFE download meets it, and the flash programmer it starts.
//
// Running: the codec works as usual; the text command "WARM" restarts it into the boot loader.
// Booting: after simBootDelay the boot loader sends its boot character ('A', 'B' or 'S') every
// simBootCharRepeat until the PC echoes it, both at 19200 baud without parity.
// Loading: each DSP load telegram ('$') is answered with one byte, 'y' (taken: its bytes go to the
// loaded image at the word address) or 'x' (checksum error); the flash start telegram (',')
// starts the flash programmer.
// Flashing: the programmer sends its bytes (0x70, twelve 0x60 progress steps, 0x79, 0x77 unless
// changed), one every simFlashStep, then the codec runs again.
// The leave-boot telegram ('(') returns to Running from any boot phase. While booting, loading or
// flashing nothing is acknowledged. The boot character goes out, and its echo counts, only while
// the program's port is at 19200 N. Off: the codec is switched off and ignores everything.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/telegram.h"

namespace velin::sim {

class CodecSimulator;

class BootLoader {
public:
    enum class Phase { Running, Off, Booting, Loading, Flashing };

    BootLoader();
    ~BootLoader(); // StopClock
    BootLoader(const BootLoader&) = delete;
    BootLoader& operator=(const BootLoader&) = delete;

    // Simulator thread. Take: a telegram from the PC before it is acknowledged (also with a wrong
    // checksum); true when the boot loader took it. HandleRunning: the restart command, as a
    // handler of an acknowledged telegram. Byte: every byte from the PC as it arrives.
    bool Take(CodecSimulator& sim, const TelegrammTyp& t, bool checksumOk);
    bool HandleRunning(CodecSimulator& sim, const TelegrammTyp& t);
    void Byte(CodecSimulator& sim, std::uint8_t b);

    // The "boot" command (see Usage) and the line of "state".
    void AddCommands(CodecSimulator& sim);
    std::string Command(const std::string& args);
    std::string StateText() const;
    static const char* Usage();

    // Sends the boot characters and the programmer's bytes on a thread of its own.
    void StartClock(CodecSimulator& sim);
    void StopClock();

    Phase phase() const;
    // The image loaded so far for selector 0 ("pb") or 1 ("yb"): 3 bytes per word address.
    std::vector<std::uint8_t> Memory(std::uint8_t selector) const;

private:
    bool AtBootSettings(const CodecSimulator& sim) const;
    void Answer(CodecSimulator& sim, const TelegrammTyp& t, bool checksumOk); // m_ held
    void Enter(Phase p);                                                     // m_ held
    void ClockLoop(CodecSimulator& sim, std::stop_token stop);

    mutable std::mutex m_;
    std::condition_variable cv_;
    Phase phase_ = Phase::Running;
    char bootChar_ = 'A';             // 0: none
    std::deque<std::string> answers_; // for the next DSP telegrams: "y", "x", "-" or a hex byte
    std::vector<std::uint8_t> flash_;
    std::size_t flashNext_ = 0;
    std::vector<std::uint8_t> memory_[2];
    std::size_t pieces_ = 0;
    std::int64_t dueMs_ = 0; // next boot character or programmer byte
    std::jthread clock_;
};

} // namespace velin::sim
