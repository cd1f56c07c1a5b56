#pragma once
// The status panel's direct switches: three data-channel options, the MPEG and CMD sources and
// the eight remote-control signal outputs, and how the codec's reports set and enable them.

#include <cstdint>

#include "control/control_surface.h"
#include "control/frame_observer.h"
#include "control/shutdown_countdown.h"
#include "control/status_record.h"
#include "control/telegram_sender.h"

namespace velin {

class OptionsSignals : public FrameObserver {
public:
    // The device type in the status record decides which sources the codec offers.
    OptionsSignals(TelegramSender& sender, ControlSurface& surface, const CodecStatus& status,
                   ShutdownCountdown& shutdown)
        : sender_(sender), surface_(surface), status_(status), shutdown_(shutdown) {}

    void OnOption(int id);
    void OnSource(int id);
    void OnSignal(int k); // 1 ... 8

    // One parameter of a complete (or single) parameter report.
    void OnParameter(int k, std::uint8_t value);
    void EnableRemote(bool e);
    // The sender's coding report: CMD source follows "Audio aus"; MPEG source the audio rate.
    void OnSenderCoding(bool audioOff) override;
    void OnSenderAudioRate(double kbits) override;
    void OnParameterReport(int k, std::uint8_t value) override { OnParameter(k, value); }

    int remoteLock = -1;
    int signalMask = 0; // the eight signal outputs as the program last set them

private:
    void SetCmdSourceEnabled(bool e);
    TelegramSender& sender_;
    ControlSurface& surface_;
    const CodecStatus& status_;
    ShutdownCountdown& shutdown_;
};

} // namespace velin
