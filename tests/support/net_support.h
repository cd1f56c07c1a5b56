#pragma once
// Loopback helpers for the network sharing tests: a Qt event loop run until a condition holds,
// free ports, and a raw peer that speaks bytes to a CNetworkLink.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "net/message_stream.h"

namespace velin::testing {

// Runs the event loop, deferred deletes included, until pred holds or ms have passed.
inline bool PumpQt(const std::function<bool()>& pred, int ms)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (pred())
            return true;
        if (t.elapsed() >= ms)
            return false;
    }
}

// A port nobody listens on at the moment (the kernel's choice).
inline int FreePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::AnyIPv4, 0))
        return 0;
    return probe.serverPort();
}

// A base port such that base + instance and the next few are free at the moment.
inline int FreeBasePort(int instances = 2)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int base = FreePort() - 1;
        bool allFree = base > 1024 && base + instances < 65536;
        for (int i = 1; allFree && i <= instances; ++i) {
            QTcpServer probe;
            allFree = probe.listen(QHostAddress::AnyIPv4, static_cast<quint16>(base + i));
        }
        if (allFree)
            return base;
    }
    return 0;
}

// One Qt core application for a test executable without widgets.
class QtCoreEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "rozadediz-net-test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QCoreApplication> app_;
};

// A raw TCP peer: the test writes and reads bytes as they go on the wire.
class RawPeer {
public:
    // True once connected, even when the far end has closed again at once.
    bool ConnectTo(int port, const QString& from = {})
    {
        socket.setProxy(QNetworkProxy::NoProxy);  // also before bind, which asks for a proxy too
        if (!from.isEmpty() && !socket.bind(QHostAddress(from)))
            return false;
        bool connected = false;
        QObject::connect(&socket, &QAbstractSocket::connected, [&connected] { connected = true; });
        socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        const bool ok = PumpQt([&connected] { return connected; }, 3000);
        QObject::disconnect(&socket, &QAbstractSocket::connected, nullptr, nullptr);
        return ok;
    }
    void Write(const std::vector<std::uint8_t>& bytes)
    {
        socket.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        socket.flush();
    }
    // Reads until n bytes have come or the time is up.
    std::vector<std::uint8_t> ReadBytes(std::size_t n, int ms = 3000)
    {
        PumpQt([&] {
            const QByteArray more = socket.readAll();
            in.insert(in.end(), more.begin(), more.end());
            return in.size() >= n;
        }, ms);
        std::vector<std::uint8_t> out(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(std::min(n, in.size())));
        in.erase(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(out.size()));
        return out;
    }
    // The next whole message, if one comes in time.
    std::unique_ptr<TelegrammTyp> ReadMessage(int ms = 3000)
    {
        std::unique_ptr<TelegrammTyp> m;
        PumpQt([&] {
            const QByteArray more = socket.readAll();
            reader.Append({reinterpret_cast<const std::uint8_t*>(more.constData()), static_cast<std::size_t>(more.size())});
            return reader.Next(m) == MessageReader::Result::Message;
        }, ms);
        return m;
    }
    bool WaitClosed(int ms = 3000)
    {
        return PumpQt([this] {
            socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        }, ms);
    }

    QTcpSocket socket;
    std::vector<std::uint8_t> in;
    MessageReader reader;
};

} // namespace velin::testing
