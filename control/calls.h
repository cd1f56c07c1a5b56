#pragma once
// Calls: the partner list, dialling and hanging up, the codec's channel reports with their
// causes, and the incoming-call dialog. The codec places and answers the calls; this follows
// its reports and tells it which numbers to dial.

#include <string>

#include "control/frame_observer.h"

namespace velin {

class CMainFrame;
class PhoneBookEntry;

class CallControl : public FrameObserver {
public:
    explicit CallControl(CMainFrame& frame);
    ~CallControl() override;

    // Fills the partner name and the six number slots from an entry, pre-selects its
    // configuration and sends the numbers (the partner list and the phone book dialog).
    void SelectPartner(const PhoneBookEntry& entry);
    // The PreLoad rule for a configuration file name.
    void PreselectConfiguration(const std::string& configurationFile);
    // One number telegram per slot; nothing behind a gap.
    void SendPartnerNumbers();

    // "&Verbinden" (32772), "&Trennen" (32774) and the partner list's notifications.
    void Connect();
    void HangUp();
    void OnPartnerListDropDown();
    void OnPartnerListSelection();
    bool ConnectEnabled() const;
    bool HangUpEnabled() const;
    bool PartnerListEnabled() const;

    // Ends an open incoming-call dialog as "Ignorieren".
    void CloseIncomingDialog();

    void OnChannelReport(StatusBytes report) override;

private:
    CMainFrame& frame_;
};

} // namespace velin
