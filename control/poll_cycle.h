#pragma once
// Timer 1: the poll cycle that asks the codec for its state, the 20 s status request and the
// wait-dialog limit; timers 3, 4 and 5: automatic shut-down, its countdown, the caption alert.

namespace velin {

class StatusHost;

void OnPollTimer(StatusHost& host);
void RestartPollCycle(StatusHost& host);
void OnShutdownTimer(StatusHost& host);
void OnCountdownTimer(StatusHost& host);
void OnAlertTimer(StatusHost& host);
void StartAlert(StatusHost& host);
void StopAlert(StatusHost& host);

} // namespace velin
