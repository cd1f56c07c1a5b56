/*
 * Turns a Latin-1 message into one finished UTF-8 line and writes it to a stdio stream, flushed at
 * once so that an event shows without waiting for a full buffer.
 */
#include "server/log_sink.h"

#include <QString>
#include <QtGlobal>

namespace velin {

std::string FormatLogLine(LogPriority priority, const std::string& latin1, bool journal)
{
    std::string text = QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size())).toUtf8().toStdString();
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    // Breaks at the end are spaces by now and go too: "a\nb\r\n" becomes "a b".
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    std::string line;
    // A Warning with the text "a b" gives "<4>a b" and the newline.
    if (journal)
        line = "<" + std::to_string(static_cast<int>(priority)) + ">";
    return line + text + "\n";
}

StreamLog::StreamLog(std::FILE* out) : out_(out), journal_(!qEnvironmentVariableIsEmpty("JOURNAL_STREAM")) {}

void StreamLog::Write(LogPriority priority, const std::string& text)
{
    const std::string line = FormatLogLine(priority, text, journal_);
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fflush(out_);
}

} // namespace velin
