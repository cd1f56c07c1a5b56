/*
 * Turns the virtual notifications of a frame observer into std::function hooks that a test can set
 * or replace at any time. Each On... override hands its arguments to the hook of matching name
 * through one shared helper, so a test sets just the hooks it looks at. HoldsClient takes another
 * path: it has a result to return, so it answers from a plain flag instead of a hook.
 */
#pragma once
// A FrameObserver whose calls go to whatever the test puts in its hooks (empty: ignored).

#include <functional>

#include "control/frame_observer.h"

namespace velin::testing {

class HookObserver : public FrameObserver {
public:
    std::function<void(const TelegrammTyp&)> onTextTelegram;
    std::function<void(int, std::uint8_t)> onParameterReport;
    std::function<void(const ChannelReport&)> onChannelReport;
    std::function<void(bool)> onSenderCoding;
    std::function<void(double)> onSenderAudioRate;
    std::function<void(int)> onLoopMode;
    std::function<void(bool)> onConfigurationCheck;
    std::function<void(int, const std::array<std::string, 5>&)> onSlotNames;
    std::function<void(const PhoneBookLine&)> onPhoneBookLine;
    std::function<void(const BackupTestReport&)> onBackupTestReport;
    std::function<void()> onWaitLimitPassed;
    std::function<void()> onConfigurationChosen;
    std::function<void(const TelegrammTyp&)> onTelegramForClient;
    std::function<void(const TelegrammTyp&)> onMessageForPeer;
    // Read anew at each HoldsClient call, so a test can switch the answer while the frame is
    // running.
    bool holdsClient = false;

    void OnTextTelegram(const TelegrammTyp& t) override { Call(onTextTelegram, t); }
    void OnParameterReport(int n, std::uint8_t v) override { Call(onParameterReport, n, v); }
    void OnChannelReport(const ChannelReport& r) override { Call(onChannelReport, r); }
    void OnSenderCoding(bool off) override { Call(onSenderCoding, off); }
    void OnSenderAudioRate(double kbits) override { Call(onSenderAudioRate, kbits); }
    void OnLoopMode(int m) override { Call(onLoopMode, m); }
    void OnConfigurationCheck(bool adopt) override { Call(onConfigurationCheck, adopt); }
    void OnSlotNames(int first, const std::array<std::string, 5>& names) override { Call(onSlotNames, first, names); }
    void OnPhoneBookLine(const PhoneBookLine& l) override { Call(onPhoneBookLine, l); }
    void OnBackupTestReport(const BackupTestReport& r) override { Call(onBackupTestReport, r); }
    void OnWaitLimitPassed() override { Call(onWaitLimitPassed); }
    void OnConfigurationChosen() override { Call(onConfigurationChosen); }
    void OnTelegramForClient(const TelegrammTyp& t) override { Call(onTelegramForClient, t); }
    void OnMessageForPeer(const TelegrammTyp& t) override { Call(onMessageForPeer, t); }
    bool HoldsClient() const override { return holdsClient; }

private:
    // Forwards the arguments as they came, so a hook that takes a const reference sees the
    // caller's own object and must copy what it wants to keep after the call.
    template <typename F, typename... A>
    static void Call(const F& f, A&&... a)
    {
        // Calling an empty std::function throws std::bad_function_call, so an unset hook has to be
        // skipped here.
        if (f)
            f(std::forward<A>(a)...);
    }
};

} // namespace velin::testing
