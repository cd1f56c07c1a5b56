#include "frame/settings_parts.h"

#include "control/status_decoder.h"
#include "frame/main_frame.h"

namespace velin {

ConfigDialogParts ConfigDialogPartsOf(CMainFrame& frame)
{
    return {frame.app(), frame.ui(),  frame.settingsDialogs(), frame, frame, frame, frame.status, frame.connection,
            frame.call,  [&frame] { return frame.link(); }, frame.configSlots.get(), frame.sharing.get()};
}

ProgramConfigParts ProgramConfigPartsOf(CMainFrame& frame)
{
    return {frame.app(),   frame.ui(),         frame.settingsDialogs(), frame,
            frame,         frame.surface(),    frame.status,            frame.connection,
            frame.call,    frame.configState,  frame.configurations.get(), frame.configSlots.get(),
            frame.alerts.get()};
}

void CMainFrame::SetUpConnection() { ConnectionSetUp(); }
void CMainFrame::LayOutWindow() { Expand(); }
void CMainFrame::ShowCharges() { UpdateCharges(*this, true); }

} // namespace velin
