#pragma once
// CCodecLink: the serial link to the codec. A send thread writes one telegram at a time and
// waits for its acknowledgement (up to three attempts); a receive thread reassembles the codec's
// telegrams and queues them for the owner, who is told through a thread-safe post(id) callback.
// The firmware download reaches the line itself through CodecLine.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "link/codec_line.h"
#include "link/codec_link_interface.h"
#include "link/telegram.h"

namespace velin {

// Why a port did not open: held by another program, no such device, no permission, a "COMn"
// whose number is no port, a rate the port has no setting for, line settings that did not take.
enum class OpenError { None, Busy, NoDevice, Permission, BadName, BadRate, LineSettings, Other };

class CCodecLink final : public CodecLink, public CodecLine {
public:
    using PostFn = std::function<void(int id)>;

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

    // "COMn", "COMn:" (-> /dev/ttyS(n-1)) or a device path. 1 on success, -1 on failure.
    // With awaitMissing a device that is not there yet counts as lost: the link opens without
    // it (PortLost) and reopens the path every portReopenInterval, as after an unplug.
    int Open(const std::string& portName, bool awaitMissing = false);
    OpenError lastOpenError() const;
    std::string lastOpenErrorText() const; // the system's reason
    std::string devicePath() const;        // what portName resolved to
    std::string portName() const;
    // 1 on success; -1 when the rate is not supported or the port refused the settings
    // (lastOpenError and lastOpenErrorText say which).
    int Configure(int baud, char parity);
    void Close(const Waiter& waiter = {}) override;
    bool IsOpen() const;
    // The device went away (unplugged, far end closed) and is being reopened every
    // portReopenInterval; the owner is posted when this changes.
    bool PortLost() const;

    void Queue(std::unique_ptr<TelegrammTyp> t) override;
    // Queues a telegram relayed from a network client (a queue marker too) unless
    // limit such telegrams wait already; false when it was refused.
    bool SendRelayed(const TelegrammTyp& t, std::size_t limit);
    // Telegrams waiting in the send queue, the one being sent not counted.
    std::size_t QueuedTelegrams() const;

    bool FetchReceived(std::unique_ptr<TelegrammTyp>& out) override;
    // Hands the owner a telegram as if the codec had sent it.
    void Deliver(std::unique_ptr<TelegrammTyp> t, int kind);
    void DeliverCopy(const TelegrammTyp& t);
    void ClearQueues() override;

    int linkUp() const override;
    LinkCounters counters() const override;
    std::uint8_t ackStatus() const;

    // CodecLine. WaitByte blocks in poll(2); GetLineSettings gives what Configure or
    // SetLineSettings last set.
    void WriteTelegram(std::span<const std::uint8_t> telegram) override;
    int WriteByte(std::uint8_t b) override;
    void PurgePort() override;
    bool WaitByte(std::uint8_t& b, int timeoutMs) override;
    bool WaitByteEcho(std::uint8_t& b, int timeoutMs) override;
    bool WaitReceived(int timeoutMs) override;
    LineSettings GetLineSettings() const override;
    bool SetLineSettings(const LineSettings& s) override;
    void PauseReceive() override;
    void ResumeReceive() override;
    // The swap sets both threads' next priority and raises the requests; each thread applies it
    // when it next runs its loop and keeps its old priority, which the swap back restores.
    void RequestPrioritySwap(int priority) override;
    void RequestPrioritySwapBack() override;
    // Without waiting: 0 when nothing is there.
    std::uint8_t ReadByte();
    std::uint8_t ReadByteEcho();
    bool ReceivePaused() const;

    struct Shared; // state shared with the two threads

private:
    std::shared_ptr<Shared> s_;
};

constexpr int kMaxComPort = 256;
// "COM3:" -> "/dev/ttyS2"; a value holding '/' is returned as it is; any other name lies in
// /dev. A "COMn" whose number is not 1 ... kMaxComPort gives an empty path.
std::string ResolvePortName(const std::string& portName);

} // namespace velin
