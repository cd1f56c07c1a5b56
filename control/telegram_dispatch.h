#pragma once
// How telegrams from the link reach the frame's decoders, and the poll timer.

#include <memory>

#include "link/telegram.h"

namespace velin {

class CMainFrame;

// Notification 32800: drains the link's queue (unless a download owns the link).
void OnTelegram(CMainFrame& frame);
void DispatchTelegram(CMainFrame& frame, std::unique_ptr<TelegrammTyp> t);
void DispatchByType(CMainFrame& frame, const TelegrammTyp& t);
// Timer 1.
void OnPollTimer(CMainFrame& frame);

} // namespace velin
