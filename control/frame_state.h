#pragma once
// The records of the frame's state besides the codec's status record.

#include <array>
#include <cstdint>
#include <string>

#include "app/settings.h"

namespace velin {

// The link and the connection to the codec (kept by control/codec_connection.h).
struct ConnectionState {
    NetworkRole networkRole = NetworkRole::Local; // Ports/Network and Ports/Server, read at each set-up
    int baudRate = 9600;                          // Ports/Codec1Rate as last read
    int pcConnected = 0;                          // 1 while the link reports the codec reachable
    std::string pcLinkText;                       // "PC verbunden" or "PC nicht verbunden"
    std::string lineStateText;
    std::string networkText;                      // the network peer's last status text
    int codecReady = 0;                           // 1 while the codec answers the status requests
    int configurationCheck = 0;                   // the link came up: check the slots at the next device state
    int downloadActive = 0;                       // a download owns the link's queue
    int closeAfterDownload = 0;                   // a close came during a download: it follows its end
    int closing = 0;                              // the window is closing: timers stop re-arming
};

// Calls: the dial numbers and the dialling flags; the channels themselves are on the call
// handling's ChannelBoard.
struct CallState {
    std::array<int, 6> shownChannelState{}; // as the LEDs last drew it
    std::array<std::string, 6> numberSlots; // control code 6 sends slot a's number
    std::string partnerName;                // the partner shown; kept when a call ends
    int connectRequested = 0;               // "&Verbinden" asked for a call ...
    int callAttempt = 0;                    // ... and the next complete report made it an attempt
    int closeConnOnExit = 0;                // Extended/CloseConnOnExit: hang up when closing
    int incomingDialogOpen = 0;             // "Ankommender Ruf" is up, or was ignored for this call
    std::uint8_t isdnProtocol = 0;          // 1 DSS1, 2 1TR6; 0 until the codec reports it
};

// The configuration list and which of its entries the codec runs.
struct ConfigurationState {
    settings::ConfigTables configTables;
    int currentConfiguration = -1;   // 0 ... 10, -1 = none
    int requestedConfiguration = -1;
    int slotsAligned = 0;            // configuration list and device slots agree
    int useCfgsOnVelin = 0;          // Extended/UseCfgsOnVelin: adopt the codec's slot names
};

} // namespace velin
