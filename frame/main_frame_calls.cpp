// The frame's side of the interfaces the call handling asks: the panel's LEDs and charges, the
// shut-down countdown and the poll cycle, all drawn from or kept in the frame's records.
#include "calls/calls.h"
#include "control/poll_cycle.h"
#include "control/status_decoder.h"
#include "frame/main_frame.h"

namespace velin {

CallView& CMainFrame::callView() { return *calls; }

void CMainFrame::RedrawChangedLeds() { RefreshLeds(*this); }

void CMainFrame::RedrawAllLeds() { RepaintLeds(*this); }

void CMainFrame::ShowCharges() { UpdateCharges(*this, false); }

void CMainFrame::RestartShutdownCountdown() { StartShutdownTimer(timers.shutdownTime); }

void CMainFrame::StopShutdownCountdown() { StopShutdownTimer(); }

void CMainFrame::RestartPolling() { RestartPollCycle(*this); }

bool CMainFrame::StatusRequestPending() const { return timers.statusRequestPending != 0; }

} // namespace velin
