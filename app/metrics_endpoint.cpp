/*
 * Turns a listen setting into an address and a port, and back into the text a server binds to. The
 * address is kept without brackets, and ListenText restores them when it finds a colon in it.
 */
#include "app/metrics_endpoint.h"

#include <QHostAddress>
#include <QString>

#include "app/parse_number.h"

namespace velin {

std::string MetricsEndpoint::ListenText() const
{
    if (address.find(':') != std::string::npos)
        return "[" + address + "]:" + std::to_string(port);
    return address + ":" + std::to_string(port);
}

std::optional<MetricsEndpoint> ParseMetricsEndpoint(std::string_view text)
{
    MetricsEndpoint endpoint;
    std::string_view portText = text;
    // The last colon splits off the port: "[::1]:9100" gives "[::1]" and "9100". Without a colon
    // the whole text is the port and the loopback default stays.
    const auto colon = text.rfind(':');
    if (colon != std::string_view::npos) {
        std::string_view address = text.substr(0, colon);
        portText = text.substr(colon + 1);
        if (address.size() >= 2 && address.front() == '[' && address.back() == ']')
            address = address.substr(1, address.size() - 2);
        else if (address.find(':') != std::string_view::npos)
            return std::nullopt; // an IPv6 address needs its brackets
        const QString given = QString::fromLatin1(address.data(), qsizetype(address.size()));
        QHostAddress parsed;
        if (!parsed.setAddress(given))
            return std::nullopt;
        // Only the dotted quad: "1.2.3" would mean 1.2.0.3.
        if (parsed.protocol() == QAbstractSocket::IPv4Protocol && parsed.toString() != given)
            return std::nullopt;
        // Stored as Qt writes it, so "0:0:0:0:0:0:0:1" becomes "::1".
        endpoint.address = parsed.toString().toStdString();
    }
    const auto port = ParseInt(portText, 1, 65535);
    if (!port)
        return std::nullopt;
    endpoint.port = int(*port);
    return endpoint;
}

} // namespace velin
