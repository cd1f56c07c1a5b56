#pragma once
// One HTTP request over real loopback TCP, blocking, without an event loop and without a proxy.

#include <QNetworkProxy>
#include <QTcpSocket>
#include <string>

namespace velin::test {

struct HttpAnswer {
    int status = 0;          // 0 when no answer came
    std::string head, body;  // the header lines, and what follows them
};

inline HttpAnswer HttpRequest(int port, const std::string& method, const std::string& path, int timeoutMs = 5000)
{
    HttpAnswer answer;
    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
    if (!socket.waitForConnected(timeoutMs))
        return answer;
    const std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    socket.write(request.data(), qint64(request.size()));
    socket.waitForBytesWritten(timeoutMs);
    std::string raw;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(timeoutMs))
        raw += socket.readAll().toStdString();
    raw += socket.readAll().toStdString();
    const auto end = raw.find("\r\n\r\n");
    answer.head = raw.substr(0, end);
    answer.body = end == std::string::npos ? "" : raw.substr(end + 4);
    if (raw.rfind("HTTP/1.", 0) == 0 && raw.size() > 12)
        answer.status = std::atoi(raw.substr(9, 3).c_str());
    return answer;
}

inline HttpAnswer Scrape(int port) { return HttpRequest(port, "GET", "/metrics"); }

} // namespace velin::test
