// The frame's side of the interfaces the call handling asks: the panel's LEDs and charges, the
// shut-down countdown and the poll cycle, all drawn from or kept in the frame's records.
#include "calls/calls.h"
#include "control/status_decoder.h"
#include "frame/main_frame.h"

namespace velin {

CallView& CMainFrame::callView() { return *calls_; }

void CMainFrame::RedrawChangedLeds() { RefreshLeds(*this); }

void CMainFrame::RedrawAllLeds() { RepaintLeds(*this); }

void CMainFrame::ShowCharges() { UpdateCharges(*this, false); }

void CMainFrame::RestartShutdownCountdown() { shutdown_.Restart(); }

void CMainFrame::StopShutdownCountdown() { shutdown_.Stop(); }

void CMainFrame::RestartPolling() { poll_.Restart(); }

bool CMainFrame::StatusRequestPending() const { return poll_.StatusRequestPending(); }

} // namespace velin
