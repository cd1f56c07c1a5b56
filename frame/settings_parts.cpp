#include "frame/settings_parts.h"

#include "calls/calls.h"
#include "control/status_decoder.h"
#include "frame/main_frame.h"

namespace velin {

ConfigDialogParts ConfigDialogPartsOf(CMainFrame& frame)
{
    // The frame is the telegram sender, the wait and the settings effects. After OK the dialog
    // notes in the status record what it sent, as the codec's next report would.
    return {frame.app(), frame.ui(), frame.settingsDialogs(), frame, frame, frame, frame.codecStatus(), frame.connection(),
            frame.calls(), [&frame] { return frame.link(); }, &frame.configSlots(), &frame.sharing()};
}

ProgramConfigParts ProgramConfigPartsOf(CMainFrame& frame)
{
    // The frame is the telegram sender and the shut-down countdown.
    return {frame.app(), frame.ui(), frame.settingsDialogs(), frame, frame, frame.surface(),
            frame.status(), frame.connection(), frame.calls(),
            &frame.configurations(), &frame.configSlots(), &frame.alerts()};
}

void CMainFrame::SetUpConnection() { ConnectionSetUp(); }
void CMainFrame::LayOutWindow() { Expand(); }
void CMainFrame::RefreshCharges() { UpdateCharges(*this, true); }

} // namespace velin
