#pragma once
// How telegrams from the link reach the frame's decoders.

#include <memory>

#include "link/telegram.h"

namespace velin {

class StatusHost;

// Notification 32800: drains the link's queue (unless a download owns the link).
void OnTelegram(StatusHost& host);
void DispatchTelegram(StatusHost& host, std::unique_ptr<TelegrammTyp> t);
void DispatchByType(StatusHost& host, const TelegrammTyp& t);
// The information message that tells the network peer which configuration runs (-1: none).
TelegrammTyp ConfigurationNumberMessage(int index);

} // namespace velin
