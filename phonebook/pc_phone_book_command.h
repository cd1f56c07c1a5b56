#pragma once
// The main frame's command "PC": the phone book dialog in the Partners view, and handing the
// chosen partner over for dialling.

namespace velin {

class CMainFrame;
class PartnerChoice;

// calls may be null: the choice then only fills the number slots.
void OpenPcPhoneBook(CMainFrame& frame, PartnerChoice* calls);

} // namespace velin
