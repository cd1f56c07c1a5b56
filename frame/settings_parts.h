#pragma once
// The frame's parts that the two settings dialogs work with.

#include "settings/config_dialog.h"
#include "settings/program_config_dialog.h"

namespace velin {

class CMainFrame;

ConfigDialogParts ConfigDialogPartsOf(CMainFrame& frame);
ProgramConfigParts ProgramConfigPartsOf(CMainFrame& frame);

} // namespace velin
