#include "control/poll_cycle.h"

#include <string>

#include "app/timing.h"
#include "control/status_decoder.h"
#include "control/status_host.h"
#include "res/ids.h"

namespace velin {
namespace {

void Send(StatusHost& host, std::uint8_t code) { host.telegrams().SendControl(code, 0, 0, 0); }

// "1 key1" ... "3 key3": 'i', the entry name, zero bytes up to nine data bytes.
void FetchCallButtons(StatusHost& host)
{
    for (int k = 1; k <= 3; ++k) {
        const std::string name = std::to_string(k) + " key" + std::to_string(k);
        std::uint8_t data[9] = {};
        data[0] = 'i';
        for (std::size_t i = 0; i < name.size() && i + 1 < sizeof data; ++i)
            data[i + 1] = static_cast<std::uint8_t>(name[i]);
        host.telegrams().SendControlRaw(data);
    }
}

void PollStep(StatusHost& host)
{
    const int t = host.frameTimers().requestSequence++;
    switch (t) {
    case 0:
        Send(host, 4);
        // One whole cycle without a complete parameter report: the codec is not ready.
        if (host.frameTimers().statusRetryCounter < 1)
            ++host.frameTimers().statusRetryCounter;
        else
            host.CodecReady(false);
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
    case 11: FetchCallButtons(host); break;
    case 12:
        if (host.app().rpkSwitch)
            Send(host, 115);
        else
            host.telegrams().SendExtension(80, 0, 0);
        break;
    case 13: host.telegrams().SendExtension(80, 0, 0); break;
    case 14:
        Send(host, 29);
        host.frameTimers().timer1Period = host.connectionState().pcConnected ? Times().pollSlow : Times().pollNoAnswer;
        break;
    case 100:
        host.SignalOutputsReset();
        host.telegrams().SendControl(26, 16, 0, 0);
        break;
    default:
        host.frameTimers().requestSequence = 0;
        break;
    }
}

} // namespace

void OnPollTimer(StatusHost& host)
{
    UiService& ui = host.ui();
    ui.KillTimer(ids::TimerPoll);
    if (host.connectionState().closing)
        return;
    const std::int64_t now = host.clock().Now();

    // An entry being written into the codec holds back the periodic traffic as a download does.
    const bool writing = host.AnyObserverHoldsBackPolling();
    if (!host.connectionState().downloadActive && !host.frameTimers().transferMark && !writing) {
        if (ui.WaitShown() && host.frameTimers().waitLimit > 0 && now - host.frameTimers().waitShownAt > host.frameTimers().waitLimit) {
            host.limitedWait().CloseWait();
            host.surface().SetPanelEnabled(true);
            host.NotifyObservers([](FrameObserver& o) { o.OnWaitLimitPassed(); });
        }

        if (now - host.frameTimers().lastStatusRequest > Times().statusRequestInterval) {
            if (!host.frameTimers().statusRequestPending)
                RefreshLeds(host);
            host.frameTimers().statusRequestPending = 1;
            Send(host, 4);
            host.frameTimers().lastStatusRequest = now;
        }

        const bool server = host.connectionState().networkRole == NetworkRole::Server;
        const bool hasClient = host.AnyObserverHoldsClient();
        if (server && (!host.link() || hasClient)) {
            // The client polls through us; only tell it now and then whether the codec answers.
            if (++host.frameTimers().requestSequence >= 50) {
                host.frameTimers().requestSequence = 0;
                if (host.link()) {
                    const TelegrammTyp state = MakeLinkStateTelegram(host.connectionState().pcConnected ? 1 : 0);
                    host.NotifyObservers([&state](FrameObserver& o) { o.OnTelegramForClient(state); });
                }
            }
        } else {
            PollStep(host);
        }
    }
    if (!host.connectionState().closing)
        ui.SetTimer(ids::TimerPoll, host.frameTimers().timer1Period);
}

void RestartPollCycle(StatusHost& host)
{
    host.frameTimers().timer1Period = Times().pollFast;
    host.frameTimers().requestSequence = 100;
}

void OnShutdownTimer(StatusHost& host)
{
    host.StopShutdownTimer();
    host.ui().PostCloseRequest();
}

void OnCountdownTimer(StatusHost& host)
{
    host.frameTimers().shutdownRemaining -= Times().countdownStep;
    host.window().RefreshCaption();
}

void OnAlertTimer(StatusHost& host)
{
    host.frameTimers().captionBlank = host.frameTimers().blinkPhase;
    host.window().RefreshCaption();
    host.frameTimers().blinkPhase = !host.frameTimers().blinkPhase;
}

void StartAlert(StatusHost& host)
{
    host.ui().SetTimer(ids::TimerCaptionAlert, Times().alertPeriod);
    host.window().RefreshCaption();
}

void StopAlert(StatusHost& host)
{
    host.ui().KillTimer(ids::TimerCaptionAlert);
    host.frameTimers().blinkPhase = 0;
    host.frameTimers().captionBlank = 0;
    host.window().RefreshCaption();
}

} // namespace velin
