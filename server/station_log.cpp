/*
 * Turns what the frame reports about link, calls and clients into single lines for the log sink
 * and gives each a priority. The texts come from server_text, filled with the values of the event.
 * The only state kept between events is whether the link has been up before; all else arrives with
 * the call.
 */
#include "server/station_log.h"

#include "res/strings.h"
#include "server/server_texts.h"

namespace velin {

namespace {

// An empty text gives the head alone, without a dangling colon.
std::string WithText(const std::string& head, const std::string& text)
{
    return text.empty() ? head : head + ": " + text;
}

} // namespace

void StationLog::OnLinkStateChanged(bool up)
{
    if (!up) {
        sink_.Write(LogPriority::Error, server_text::LinkLost);
        return;
    }
    // wasUp_ is never reset, so only the first link of the run is reported as up and later ones as
    // back.
    sink_.Write(LogPriority::Info, wasUp_ ? server_text::LinkBack : server_text::LinkUp);
    wasUp_ = true;
}

void StationLog::OnCallStarted(bool incoming, const std::string& partner)
{
    sink_.Write(LogPriority::Info,
                WithText(incoming ? server_text::CallStartedIn : server_text::CallStartedOut, partner));
}

void StationLog::OnCallFinished(const CallRecord& call)
{
    std::string who = call.partner;
    // Partner "Studio 2" with number "4711" gives "Studio 2 4711"; without a partner the number
    // stands alone, with no leading space.
    if (!call.number.empty())
        who += (who.empty() ? "" : " ") + call.number;
    std::string line = WithText(call.incoming ? server_text::CallEndedIn : server_text::CallEndedOut, who);
    // An invalid start or end counts as 0 seconds; 10:00:00 to 10:02:05 gives 125.
    const long long seconds = call.start.isValid() && call.end.isValid() ? call.start.secsTo(call.end) : 0;
    line += ", " + str::Fill(server_text::CallDetails, {call.channels, seconds, call.units});
    // A call that ended with a failure cause is worth a look.
    if (!call.causeText.empty())
        line += ", " + call.causeText;
    sink_.Write(call.causeText.empty() ? LogPriority::Info : LogPriority::Warning, line);
}

void StationLog::OnClientAdmitted(const std::string& name, const std::string& address)
{
    sink_.Write(LogPriority::Info, str::Fill(server_text::ClientAdmitted, {name, address}));
}

void StationLog::OnClientLeft(const std::string& name, const std::string& address)
{
    sink_.Write(LogPriority::Info, str::Fill(server_text::ClientLeft, {name, address}));
}

void StationLog::OnClientRefused(const std::string& address, const std::string& reason)
{
    sink_.Write(LogPriority::Warning, str::Fill(server_text::ClientRefused, {address, reason}));
}

} // namespace velin
