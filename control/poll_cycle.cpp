/*
 * Drives the periodic traffic to the codec from one timer that is re-armed after each tick. A tick
 * first checks whether something holds polling back, then the wait dialog's limit and the timed
 * status request, and finally sends one step of the request cycle. A server with a client, or
 * without a link, skips the steps and uses the same counter to pace a link-state message. Replies
 * arrive elsewhere and reset the pending mark and the retry count.
 */
#include "control/poll_cycle.h"

#include <string>

#include "app/timing.h"
#include "control/status_decoder.h"
#include "control/codec_connection.h"
#include "control/status_host.h"
#include "res/ids.h"

namespace velin {
namespace {

void Send(StatusHost& host, std::uint8_t code) { host.telegrams().SendControl(code, 0, 0, 0); }

} // namespace

// "1 key1" ... "3 key3": 'i', the entry name, zero bytes up to nine data bytes.
void PollCycle::FetchCallButtons()
{
    // "1 key1" has six characters, so each telegram is 'i', those six and two zero bytes.
    for (int k = 1; k <= 3; ++k) {
        const std::string name = std::to_string(k) + " key" + std::to_string(k);
        std::uint8_t data[9] = {};
        data[0] = 'i';
        for (std::size_t i = 0; i < name.size() && i + 1 < sizeof data; ++i)
            data[i + 1] = static_cast<std::uint8_t>(name[i]);
        host_.telegrams().SendControlRaw(data);
    }
}

void PollCycle::Step()
{
    StatusHost& host = host_;
    // The position advances before the step runs, so the default branch can overwrite it: 15 and
    // 101 both send nothing and set it to 0, and the next tick starts the cycle.
    const int t = requestSequence_++;
    switch (t) {
    case 0:
        // The first pass raises the count from 0 to 1; if no complete parameter report has cleared
        // it by the next pass, the codec is marked not ready, and again on each further pass.
        Send(host, 4);
        // One whole cycle without a complete parameter report: the codec is not ready.
        if (statusRetryCounter_ < 1)
            ++statusRetryCounter_;
        else
            host.connection().CodecReady(false);
        break;
    case 1: Send(host, 56); break;
    case 2: Send(host, 82); break;
    case 3: Send(host, 28); break;
    case 4: Send(host, 21); break;
    case 5: Send(host, 53); break;
    case 6: host.telegrams().SendExtension(27, 0, 0); break;
    case 7: host.telegrams().SendExtension(56, 0, 0); break;
    case 8: Send(host, 80); break;
    case 9: host.telegrams().SendExtension(47, 0, 0); break;
    case 10: Send(host, 107); break;
    case 11: FetchCallButtons(); break;
    case 12:
        if (host.app().rpkSwitch)
            Send(host, 115);
        else
            host.telegrams().SendExtension(80, 0, 0);
        break;
    case 13: host.telegrams().SendExtension(80, 0, 0); break;
    case 14:
        Send(host, 29);
        // Chosen once a cycle, and used when OnTimer arms the timer after this step.
        timer1Period_ = host.connection().PcConnected() ? Times().pollSlow : Times().pollNoAnswer;
        break;
    case 100:
        host.SignalOutputsReset();
        host.telegrams().SendControl(26, 16, 0, 0);
        break;
    default:
        requestSequence_ = 0;
        break;
    }
}

void PollCycle::OnTimer()
{
    StatusHost& host = host_;
    UiService& ui = host.ui();
    // Stopped for the length of the handler, so a slow tick cannot be followed by another before
    // Arm runs at the end.
    ui.KillTimer(ids::TimerPoll);
    if (host.connection().Closing())
        return;
    const std::int64_t now = host.clock().Now();

    // An entry being written into the codec holds back the periodic traffic as a download does.
    const bool writing = host.AnyObserverHoldsBackPolling();
    if (!host.connection().DownloadActive() && !transferMark_ && !writing) {
        // A limit of 0 or less means the dialog may stay open indefinitely.
        if (ui.WaitShown() && waitLimit_ > 0 && now - waitShownAt_ > waitLimit_) {
            host.limitedWait().CloseWait();
            host.surface().SetPanelEnabled(true);
            host.NotifyObservers([](FrameObserver& o) { o.OnWaitLimitPassed(); });
        }

        if (now - lastStatusRequest_ > Times().statusRequestInterval) {
            if (!statusRequestPending_)
                RefreshLeds(host);
            statusRequestPending_ = 1;
            Send(host, 4);
            lastStatusRequest_ = now;
        }

        const bool server = host.connection().Role() == NetworkRole::Server;
        const bool hasClient = host.AnyObserverHoldsClient();
        if (server && (!host.link() || hasClient)) {
            // The client polls through us; only tell it now and then whether the codec answers.
            if (++requestSequence_ >= 50) {
                // Coming from position 100, the first tick reaches 101 and reports at once; after
                // that, every fiftieth tick does. When the client leaves, Step carries on from the
                // current count, and a value of 15 to 49 simply wraps to 0.
                requestSequence_ = 0;
                if (host.link()) {
                    const TelegrammTyp state = MakeLinkStateTelegram(host.connection().PcConnected() ? 1 : 0);
                    host.NotifyObservers([&state](FrameObserver& o) { o.OnTelegramForClient(state); });
                }
            }
        } else {
            Step();
        }
    }
    // Asked again because closing may have begun during the calls above; arming then would keep
    // the timer alive.
    if (!host.connection().Closing())
        Arm();
}

void PollCycle::Arm() { host_.ui().SetTimer(ids::TimerPoll, timer1Period_); }

// Does not arm the timer: the new period counts from the next Arm, while Resume arms at once and
// keeps the position.
void PollCycle::Restart()
{
    timer1Period_ = Times().pollFast;
    requestSequence_ = 100;
}

void PollCycle::Resume()
{
    timer1Period_ = Times().pollFast;
    Arm();
}

void PollCycle::WaitShown(std::int64_t at, int limitMs)
{
    waitShownAt_ = at;
    waitLimit_ = limitMs;
}

} // namespace velin
