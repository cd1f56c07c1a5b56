// The dialling commands of velin-sim's line interface: incoming calls, failing calls, the far
// end hanging up and the old report format.
#include <sstream>

#include "app/parse_number.h"
#include "sim/codec_sim.h"
#include "sim/device_model.h"
#include "sim/dialling.h"

namespace velin::sim {
namespace {

std::string Usage(const std::string& synopsis, const std::string& what)
{
    std::string s = synopsis;
    // Pads the synopsis to column 26 so that the descriptions line up; one of 26 characters or
    // more still gets one space.
    s.resize(std::max<std::size_t>(s.size() + 1, 26), ' ');
    return s + what;
}

} // namespace

// The handlers run after this function has returned: they copy the local send, and they keep this,
// so the model must outlive their use. A handler whose change produces reports holds reportM_ from
// before Change until send is done; one that only sets an option calls Change alone.
void DeviceModel::AddDiallingCommands(CodecSimulator& sim)
{
    // Reports of calls go out only while a program listens, as the other reports do.
    auto send = [this](CodecSimulator& s, const std::vector<TelegrammTyp>& out) {
        if (s.SlaveOpen())
            for (const auto& t : out)
                s.Send(t);
        // Outside the SlaveOpen test, because the channels have changed whether or not a program
        // listens, and with them possibly the time of the next event.
        WakeClock();
    };

    sim.AddCommand("incoming", Usage("incoming NUMBER", "an incoming call on B channel 1 from NUMBER"),
                   [this, send](CodecSimulator& s, const std::string& args) -> std::string {
                       const auto w = Words(args);
                       // A number containing blanks splits into several words and is refused. The
                       // limit of 24 equals kMaxNumber in dialling.cpp, so StartIncomingCall never
                       // has to cut the number.
                       if (w.size() != 1 || w[0].size() > 24)
                           return "error: incoming NUMBER (up to 24 characters)";
                       // Taken before Change takes the state lock; code needing both must keep
                       // this order, or two threads could block each other.
                       std::lock_guard order(reportM_);
                       std::vector<TelegrammTyp> out;
                       bool busy = false;
                       Change([&](DeviceState& d) {
                           // Tested inside the same Change that starts the call, so no other
                           // thread can occupy the channel in between.
                           busy = d.channelStates[0] != kChannelIdle;
                           if (!busy)
                               StartIncomingCall(d, w[0], out);
                       });
                       if (busy)
                           return "error: B channel 1 is not idle";
                       send(s, out);
                       return "incoming call from " + w[0];
                   });

    sim.AddCommand("busy", Usage("busy", "the next call fails: the partner is busy (cause 21)"),
                   [this](CodecSimulator&, const std::string&) -> std::string {
                       // Only stored here; Dial picks it up, so calls already being set up are not
                       // affected.
                       Change([](DeviceState& d) { d.nextCallCause = kCauseBusy; });
                       return "the next call fails with cause 21";
                   });

    sim.AddCommand("cause", Usage("cause N", "the next call fails with cause N (1 ... 127; 0: it connects)"),
                   [this](CodecSimulator&, const std::string& args) -> std::string {
                       const auto w = Words(args);
                       const auto n = w.size() == 1 ? ParseInt(w[0], 0, 127, 0) : std::nullopt;
                       if (!n)
                           return "error: cause N, N 0 ... 127";
                       // 0 also cancels a failure set earlier by this command or by "busy".
                       Change([&](DeviceState& d) { d.nextCallCause = static_cast<int>(*n); });
                       return *n ? "the next call fails with cause " + std::to_string(*n) : "the next call connects";
                   });

    sim.AddCommand("hangup", Usage("hangup [CAUSE]", "the far end clears every channel (cause 16)"),
                   [this, send](CodecSimulator& s, const std::string& args) -> std::string {
                       const auto w = Words(args);
                       // No argument means cause 16; more than one word, or a value ParseInt
                       // refuses, leaves cause empty and clears nothing.
                       const auto cause = w.empty() ? std::optional<std::int64_t>(kCauseNormal)
                                                    : (w.size() == 1 ? ParseInt(w[0], 0, 127, 0) : std::nullopt);
                       if (!cause)
                           return "error: hangup [CAUSE], CAUSE 0 ... 127";
                       std::lock_guard order(reportM_);
                       std::vector<TelegrammTyp> out;
                       bool any = false;
                       Change([&](DeviceState& d) { any = ClearAllChannels(d, static_cast<int>(*cause), out); });
                       // With every channel idle, out is empty and this only wakes the clock.
                       send(s, out);
                       return any ? "cleared with cause " + std::to_string(*cause) : "no channel was in use";
                   });

    sim.AddCommand("old-format", Usage("old-format [on|off]", "channel reports as status 13 instead of 68"),
                   [this](CodecSimulator&, const std::string& args) -> std::string {
                       const auto w = Words(args);
                       if (w.size() > 1 || (w.size() == 1 && w[0] != "on" && w[0] != "off"))
                           return "error: old-format [on|off]";
                       bool on = false;
                       // Without an argument the value is only read. Setting and reading under one
                       // lock makes the reply match what this command set; no report goes out, so
                       // the new format shows from the next channel report on.
                       Change([&](DeviceState& d) {
                           if (w.size() == 1)
                               d.oldFormat = w[0] == "on";
                           on = d.oldFormat;
                       });
                       return std::string("old-format ") + (on ? "on" : "off");
                   });
}

} // namespace velin::sim
