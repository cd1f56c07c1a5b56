#include "control/poll_cycle.h"

#include <string>

#include "app/timing.h"
#include "frame/main_frame.h"
#include "control/options_signals.h"
#include "control/status_decoder.h"
#include "res/ids.h"

namespace velin {
namespace {

void Send(CMainFrame& frame, std::uint8_t code) { frame.SendControl(code, 0, 0, 0); }

// "1 key1" ... "3 key3": 'i', the entry name, zero bytes up to nine data bytes.
void FetchCallButtons(CMainFrame& frame)
{
    for (int k = 1; k <= 3; ++k) {
        const std::string name = std::to_string(k) + " key" + std::to_string(k);
        std::uint8_t data[9] = {};
        data[0] = 'i';
        for (std::size_t i = 0; i < name.size() && i + 1 < sizeof data; ++i)
            data[i + 1] = static_cast<std::uint8_t>(name[i]);
        frame.SendControlRaw(data);
    }
}

void PollStep(CMainFrame& frame)
{
    const int t = frame.timers.requestSequence++;
    switch (t) {
    case 0:
        Send(frame, 4);
        // One whole cycle without a complete parameter report: the codec is not ready.
        if (frame.timers.statusRetryCounter < 1)
            ++frame.timers.statusRetryCounter;
        else
            frame.CodecReady(false);
        break;
    case 1: Send(frame, 56); break;
    case 2: Send(frame, 82); break;
    case 3: Send(frame, 28); break;
    case 4: Send(frame, 21); break;
    case 5: Send(frame, 53); break;
    case 6: frame.SendExtension(27, 0, 0); break;
    case 7: frame.SendExtension(56, 0, 0); break;
    case 8: Send(frame, 80); break;
    case 9: frame.SendExtension(47, 0, 0); break;
    case 10: Send(frame, 107); break;
    case 11: FetchCallButtons(frame); break;
    case 12:
        if (frame.app().rpkSwitch)
            Send(frame, 115);
        else
            frame.SendExtension(80, 0, 0);
        break;
    case 13: frame.SendExtension(80, 0, 0); break;
    case 14:
        Send(frame, 29);
        frame.timers.timer1Period = frame.connection.pcConnected ? Times().pollSlow : Times().pollNoAnswer;
        break;
    case 100:
        frame.options->signalMask = 0;
        frame.SendControl(26, 16, 0, 0);
        break;
    default:
        frame.timers.requestSequence = 0;
        break;
    }
}

} // namespace

void OnPollTimer(CMainFrame& frame)
{
    UiService& ui = frame.ui();
    ui.KillTimer(ids::TimerPoll);
    if (frame.connection.closing)
        return;
    const std::int64_t now = frame.clock().Now();

    // An entry being written into the codec holds back the periodic traffic as a download does.
    const bool writing = frame.AnyObserverHoldsBackPolling();
    if (!frame.connection.downloadActive && !frame.timers.transferMark && !writing) {
        if (ui.WaitShown() && frame.timers.waitLimit > 0 && now - frame.timers.waitShownAt > frame.timers.waitLimit) {
            frame.CloseWait();
            frame.surface().SetPanelEnabled(true);
            frame.Notify([](FrameObserver& o) { o.OnWaitLimitPassed(); });
        }

        if (now - frame.timers.lastStatusRequest > Times().statusRequestInterval) {
            if (!frame.timers.statusRequestPending)
                RefreshLeds(frame);
            frame.timers.statusRequestPending = 1;
            Send(frame, 4);
            frame.timers.lastStatusRequest = now;
        }

        const bool server = frame.connection.networkRole == NetworkRole::Server;
        const bool hasClient = frame.AnyObserverHoldsClient();
        if (server && (!frame.link() || hasClient)) {
            // The client polls through us; only tell it now and then whether the codec answers.
            if (++frame.timers.requestSequence >= 50) {
                frame.timers.requestSequence = 0;
                if (frame.link()) {
                    const TelegrammTyp state = MakeLinkStateTelegram(frame.connection.pcConnected ? 1 : 0);
                    frame.Notify([&state](FrameObserver& o) { o.OnTelegramForClient(state); });
                }
            }
        } else {
            PollStep(frame);
        }
    }
    if (!frame.connection.closing)
        ui.SetTimer(ids::TimerPoll, frame.timers.timer1Period);
}

void RestartPollCycle(CMainFrame& frame)
{
    frame.timers.timer1Period = Times().pollFast;
    frame.timers.requestSequence = 100;
}

void OnShutdownTimer(CMainFrame& frame)
{
    frame.StopShutdownTimer();
    frame.ui().PostCloseRequest();
}

void OnCountdownTimer(CMainFrame& frame)
{
    frame.timers.shutdownRemaining -= Times().countdownStep;
    frame.window().RefreshCaption();
}

void OnAlertTimer(CMainFrame& frame)
{
    frame.timers.captionBlank = frame.timers.blinkPhase;
    frame.window().RefreshCaption();
    frame.timers.blinkPhase = !frame.timers.blinkPhase;
}

void StartAlert(CMainFrame& frame)
{
    frame.ui().SetTimer(ids::TimerCaptionAlert, Times().alertPeriod);
    frame.window().RefreshCaption();
}

void StopAlert(CMainFrame& frame)
{
    frame.ui().KillTimer(ids::TimerCaptionAlert);
    frame.timers.blinkPhase = 0;
    frame.timers.captionBlank = 0;
    frame.window().RefreshCaption();
}

} // namespace velin
