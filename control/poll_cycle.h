#pragma once
// Timer 1: the poll cycle that asks the codec for its state, the 20 s status request and the
// wait-dialog limit; timers 3, 4 and 5: automatic shut-down, its countdown, the caption alert.

namespace velin {

class CMainFrame;

void OnPollTimer(CMainFrame& frame);
void RestartPollCycle(CMainFrame& frame);
void OnShutdownTimer(CMainFrame& frame);
void OnCountdownTimer(CMainFrame& frame);
void OnAlertTimer(CMainFrame& frame);
void StartAlert(CMainFrame& frame);
void StopAlert(CMainFrame& frame);

} // namespace velin
