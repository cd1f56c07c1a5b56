#pragma once
// What the status decoding, the telegram dispatch and the poll cycle use of the part that owns
// them: the records and parts they read and update, the panel, window and dialog service they draw on,
// the link they drain, and the observers they tell. The frame implements it.

#include <functional>

#include "app/app_context.h"
#include "app/clock.h"
#include "control/call_view.h"
#include "control/control_surface.h"
#include "control/frame_observer.h"
#include "control/frame_state.h"
#include "control/frame_window.h"
#include "control/limited_wait.h"
#include "control/status_record.h"
#include "control/telegram_sender.h"
#include "control/ui_service.h"
#include "link/codec_link.h"

namespace velin {

class CodecConnection;
class ConfigurationSwitch;
class PollCycle;
class ShutdownTimer;

class StatusHost {
public:
    // ---- The records
    virtual CodecStatus& codecStatus() = 0;
    virtual CallView& callView() = 0;
    // ---- The parts they ask: the connection, the poll cycle, the shut-down timer, the configurations
    virtual CodecConnection& connection() = 0;
    virtual PollCycle& poll() = 0;
    virtual ShutdownTimer& shutdown() = 0;
    virtual ConfigurationSwitch& configurations() = 0;

    // ---- What they draw on and send through
    virtual AppContext& app() = 0;
    virtual ControlSurface& surface() = 0;
    virtual UiService& ui() = 0;
    virtual FrameWindow& window() = 0;
    virtual const Clock& clock() const = 0;
    virtual TelegramSender& telegrams() = 0;
    virtual LimitedWait& limitedWait() = 0;
    // The link telegrams come from; null while none.
    virtual CodecLink* link() const = 0;

    // The poll cycle's reset step has set the eight signal outputs off.
    virtual void SignalOutputsReset() = 0;

    // ---- The observers, in the order they registered
    virtual void NotifyObservers(const std::function<void(FrameObserver&)>& f) = 0;
    virtual bool AnyObserverHoldsClient() const = 0;
    virtual bool AnyObserverHoldsBackPolling() const = 0;

protected:
    ~StatusHost() = default;
};

} // namespace velin
