#include "frame/settings_parts.h"

#include "control/status_decoder.h"
#include "frame/main_frame.h"

namespace velin {

ConfigDialogParts ConfigDialogPartsOf(CMainFrame& frame)
{
    return {.app = frame.app(),
            .ui = frame.ui(),
            .dialogs = frame.settingsDialogs(),
            .sender = frame,
            .wait = frame,
            .effects = frame,
            .status = frame.status,
            .connection = frame.connection,
            .call = frame.call,
            .link = [&frame] { return frame.link(); },
            .configSlots = frame.configSlots.get(),
            .sharing = frame.sharing.get()};
}

ProgramConfigParts ProgramConfigPartsOf(CMainFrame& frame)
{
    return {.app = frame.app(),
            .ui = frame.ui(),
            .dialogs = frame.settingsDialogs(),
            .sender = frame,
            .countdown = frame,
            .surface = frame.surface(),
            .status = frame.status,
            .connection = frame.connection,
            .call = frame.call,
            .configState = frame.configState,
            .configurations = frame.configurations.get(),
            .configSlots = frame.configSlots.get(),
            .alerts = frame.alerts.get()};
}

void CMainFrame::SetUpConnection() { ConnectionSetUp(); }
void CMainFrame::LayOutWindow() { Expand(); }
void CMainFrame::ShowCharges() { UpdateCharges(*this, true); }

} // namespace velin
