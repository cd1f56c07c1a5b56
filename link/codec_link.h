#pragma once
// CCodecLink: the serial link to the codec. A send thread writes one telegram at a time and
// waits for its acknowledgement (up to three attempts); a receive thread reassembles the codec's
// telegrams and queues them for the owner, who is told through a thread-safe post(id) callback.
// In network client mode the telegrams go to the sharing server instead of the port.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "link/telegram.h"

namespace velin {

// The network client as the link sees it (implemented by the network sharing).
class NetworkClientEndpoint {
public:
    virtual ~NetworkClientEndpoint() = default;
    // Sends a telegram message to the server.
    virtual void SendToServer(std::unique_ptr<TelegrammTyp> t) = 0;
    // Appends a message to the client's received queue and notifies the owner.
    virtual void QueueReceived(std::unique_ptr<TelegrammTyp> t) = 0;
    // Takes the oldest received message, or null.
    virtual std::unique_ptr<TelegrammTyp> FetchMessage() = 0;
};

// Why a port did not open: held by another program, no such device, no permission, a "COMn"
// whose number is no port, a rate the port has no setting for, line settings that did not take.
enum class OpenError { None, Busy, NoDevice, Permission, BadName, BadRate, LineSettings, Other };

// How this instance reaches the codec: its own serial port, its own port shared as a server,
// or through another instance's server as a client. Decided once, from the settings.
enum class NetworkRole { Local, Server, Client };

struct LineSettings {
    int baud = 9600;
    char parity = 'N'; // 'N', 'O', 'E' or 'M'
};

class CCodecLink {
public:
    using PostFn = std::function<void(int id)>;
    // How Close spends its waits: until done() holds or ms have passed. The window passes one
    // that keeps its event loop running; the default blocks.
    using Waiter = std::function<void(const std::function<bool()>& done, int ms)>;

    CCodecLink();
    ~CCodecLink(); // ClearQueues, then Close
    CCodecLink(const CCodecLink&) = delete;
    CCodecLink& operator=(const CCodecLink&) = delete;

    // Owner: called from any thread, once per delivered telegram; must be thread-safe.
    void SetOwner(PostFn post);
    void SetNotifyId(int id);
    int notifyId() const;
    // The queue marker's beep; called on the send thread.
    void SetBeep(std::function<void()> beep);
    void SetNetworkRole(NetworkRole role);
    void SetNetworkClient(NetworkClientEndpoint* client);
    bool IsNetworkClient() const;

    // "COMn", "COMn:" (-> /dev/ttyS(n-1)) or a device path. 1 on success, -1 on failure.
    int Open(const std::string& portName);
    OpenError lastOpenError() const;
    std::string lastOpenErrorText() const; // the system's reason
    std::string devicePath() const;        // what portName resolved to
    std::string portName() const;
    // 1 on success; -1 when the rate is not supported or the port refused the settings
    // (lastOpenError and lastOpenErrorText say which).
    int Configure(int baud, char parity);
    void Close(const Waiter& waiter = {});
    bool IsOpen() const;
    // The device went away (unplugged, far end closed) and is being reopened every
    // portReopenInterval; the owner is posted when this changes.
    bool PortLost() const;

    // Queuing; all return at once.
    void SendTelegram(std::span<const std::uint8_t> telegram, std::uint32_t pauseMs = 0);
    void SendControlTelegram(std::span<const std::uint8_t> data, std::uint32_t pauseMs = 0);
    void SendExtensionTelegram(std::uint8_t unit, std::span<const std::uint8_t> data, std::uint32_t pauseMs = 0);
    void SendUnit9Telegram(std::span<const std::uint8_t> data, std::uint32_t pauseMs = 0);
    void SendCommand(const std::string& text, std::uint32_t pauseMs = 0);
    void SendQueueMarker();
    // Serial mode: queues a telegram relayed from a network client (a queue marker too) unless
    // limit such telegrams wait already; false when it was refused.
    bool SendRelayed(const TelegrammTyp& t, std::size_t limit);
    // Telegrams waiting in the send queue, the one being sent not counted.
    std::size_t QueuedTelegrams() const;

    bool FetchReceived(std::unique_ptr<TelegrammTyp>& out);
    // Blocks until the receive queue holds a telegram or timeoutMs pass; true when one waits.
    // (A network client's messages are not in this queue.)
    bool WaitReceived(int timeoutMs);
    void Deliver(std::unique_ptr<TelegrammTyp> t, int kind);
    void DeliverCopy(const TelegrammTyp& t);
    void ClearQueues();

    int linkUp() const;
    std::uint8_t ackStatus() const;

    // Direct port access for the firmware download (bypasses the queue and acknowledgements).
    void WriteTelegram(std::span<const std::uint8_t> telegram);
    std::uint8_t ReadByte();
    std::uint8_t ReadByteEcho();
    int WriteByte(std::uint8_t b);
    // Discards what the port holds in both directions, sent or received.
    void PurgePort();
    // Waits up to timeoutMs for a byte; false on time-out. Blocks in poll(2).
    bool WaitByte(std::uint8_t& b, int timeoutMs);
    // WaitByte that echoes a boot character ('A', 'B', 'S') back at once, as ReadByteEcho does.
    bool WaitByteEcho(std::uint8_t& b, int timeoutMs);
    // The rate and parity last set through Configure or SetLineSettings (always 8 data bits and
    // 1 stop bit), so that a temporary change can be undone exactly.
    LineSettings GetLineSettings() const;
    bool SetLineSettings(const LineSettings& s);
    // Cooperative pause of the receive thread; returns once the thread has stopped reading.
    void PauseReceive();
    void ResumeReceive();
    bool ReceivePaused() const;
    // Priorities on the Windows scale (0 normal, 2 highest, 15 time-critical). The swap sets both
    // threads' next priority and raises the requests; each thread applies it when it next runs
    // its loop and keeps its old priority, which RequestPrioritySwapBack restores.
    void RequestPrioritySwap(int priority);
    void RequestPrioritySwapBack();

    struct Shared; // state shared with the two threads

private:
    void Queue(std::unique_ptr<TelegrammTyp> t);

    std::shared_ptr<Shared> s_;
};

constexpr int kMaxComPort = 256;
// "COM3:" -> "/dev/ttyS2"; a value holding '/' is returned as it is; any other name lies in
// /dev. A "COMn" whose number is not 1 ... kMaxComPort gives an empty path.
std::string ResolvePortName(const std::string& portName);

} // namespace velin
