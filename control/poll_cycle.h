#pragma once
// Timer 1: the poll cycle that asks the codec for its state, the 20 s status request and the
// wait-dialog limit. It owns its position, period and the state of the status request.

#include <cstdint>

namespace velin {

class StatusHost;

class PollCycle {
public:
    explicit PollCycle(StatusHost& host) : host_(host) {}

    void OnTimer();
    // Arms timer 1 with the current period.
    void Arm();
    // Starts over with the reset step, polling fast.
    void Restart();
    // Polls fast again from where it is (after a download gave the line back).
    void Resume();

    // A slot alignment or printing holds back the polling.
    void HoldBack(bool on) { transferMark_ = on ? 1 : 0; }
    bool HeldBack() const { return transferMark_ != 0; }

    // ---- The status request and the parameter reports that answer it
    bool StatusRequestPending() const { return statusRequestPending_ != 0; }
    void StatusReplyArrived() { statusRequestPending_ = 0; }
    void ParameterReportComplete() { statusRetryCounter_ = 0; }

    // ---- The wait dialog, its limit watched here
    void WaitShown(std::int64_t at, int limitMs);
    void WaitClosed() { waitShownAt_ = 0; }

    // ---- Where the cycle stands (tests place it)
    int Period() const { return timer1Period_; }
    int Position() const { return requestSequence_; }
    void MoveTo(int position) { requestSequence_ = position; }
    int RetryCount() const { return statusRetryCounter_; }
    void SetRetryCount(int cycles) { statusRetryCounter_ = cycles; }
    std::int64_t LastStatusRequest() const { return lastStatusRequest_; }
    void SetLastStatusRequest(std::int64_t at) { lastStatusRequest_ = at; }
    void SetStatusRequestPending(bool on) { statusRequestPending_ = on ? 1 : 0; }

private:
    void Step();
    void FetchCallButtons();

    StatusHost& host_;
    int timer1Period_ = 200;
    int requestSequence_ = 100; // position in the cycle
    int transferMark_ = 0;
    std::int64_t lastStatusRequest_ = 0;
    int statusRequestPending_ = 0;
    int statusRetryCounter_ = 0; // poll cycles since the last complete parameter report
    std::int64_t waitShownAt_ = 0;
    int waitLimit_ = 0;
};

} // namespace velin
