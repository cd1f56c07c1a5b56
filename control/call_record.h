#pragma once
// One finished call as the call log writes it and a station's monitoring counts it.

#include <QDateTime>
#include <optional>
#include <string>

namespace velin {

struct CallRecord {
    QDateTime start, end;
    std::optional<QDateTime> connected; // unset when the call never connected
    std::string partner;                // Latin-1
    std::string number;                 // the numbers dialled, or the caller's number
    bool incoming = false;
    int channels = 0;                   // B channels that took part
    long long units = 0;                // charge units, all channels
    double cost = 0;                    // units times the unit price
    std::string currency;
    int cause = 0;                      // of the report that ended the call
    std::string causeText;              // Latin-1, empty for an orderly end
};

} // namespace velin
