#pragma once
// The main frame's command "PC": the phone book dialog in the Partners view, and handing the
// chosen partner over for dialling.

namespace velin {

class CMainFrame;
class CallControl;

// calls may be null: the choice then only fills the number slots.
void OpenPcPhoneBook(CMainFrame& frame, CallControl* calls);

} // namespace velin
