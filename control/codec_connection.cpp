/*
 * Owns the link to the codec and the record of whether it is up, and keeps the window's status
 * bars in step with that record. A link is opened or handed in, telegrams then go through link(),
 * and CloseLink or DropLink ends it. serial_ is a second, non-owning pointer to the same object
 * when the link is the serial one, so both pointers must change together.
 */
#include "control/codec_connection.h"

#include "app/settings.h"
#include "control/port_error_text.h"
#include "res/ids.h"
#include "res/strings.h"

namespace velin {

CodecConnection::CodecConnection(UiService& ui, FrameWindow& window, ControlSurface& surface,
                                 std::function<void(int)> post, LinkMaker makeLink,
                                 std::function<void(bool up)> pcLinkChanged)
    : ui_(ui), window_(window), surface_(surface), post_(std::move(post)), makeLink_(std::move(makeLink)),
      pcLinkChanged_(std::move(pcLinkChanged))
{
}

CodecConnection::~CodecConnection() { DropLink(); }

void CodecConnection::ReadSettings(const Profile& profile)
{
    state_.networkRole = unattended_ ? NetworkRole::Server : settings::Role(profile);
    state_.baudRate = settings::CodecRate(profile);
}

// A maker, when given, takes the place of the port and cannot fail here. Otherwise the link is
// stored before it is opened, so a failed Open or Configure can be cleaned up by CloseLink.
std::string CodecConnection::OpenSerialPort(const std::string& port, char parity)
{
    if (makeLink_) {
        link_ = makeLink_(post_);
        return {};
    }
    auto serial = std::make_unique<CCodecLink>();
    serial->SetOwner(post_);
    serial->SetNotifyId(ids::NotifyTelegrams);
    // The queue marker beeps on the link's send thread: the beep is posted to the window.
    serial->SetBeep([post = post_] { post(ids::NotifyBeep); });
    serial_ = serial.get();
    link_ = std::move(serial);
    if (serial_->Open(port, unattended_) == 1 && serial_->Configure(state_.baudRate, parity) == 1)
        return {};
    // The error, device and reason are copied out before CloseLink, which destroys the serial link
    // they come from.
    const OpenError error = serial_->lastOpenError();
    std::string device = serial_->devicePath();
    if (device.empty()) // a "COMn:" that names no port
        device = port.substr(0, port.find(':'));
    const std::string reason = serial_->lastOpenErrorText();
    CloseLink();
    return PortErrorText(error, device, reason, state_.baudRate);
}

void CodecConnection::UseLink(std::unique_ptr<CodecLink> link)
{
    link_ = std::move(link);
    serial_ = nullptr;
}

void CodecConnection::CloseLink()
{
    // Taken out first: events handled while it closes find no link, and cannot close it twice.
    const std::unique_ptr<CodecLink> link = std::move(link_);
    serial_ = nullptr;
    if (!link)
        return;
    link->ClearQueues();
    // The link's waits keep the window's event loop running.
    link->Close([this](const std::function<bool()>& done, int ms) { ui_.PumpUntil(done, ms); });
}

// Unlike CloseLink this pumps no events, so the destructor can use it.
void CodecConnection::DropLink()
{
    serial_ = nullptr;
    link_.reset(); // clears its queues and closes the port
}

// Acts only on a change: repeating the current state neither calls pcLinkChanged_ nor redraws the
// bars.
void CodecConnection::SetPcConnected(bool on)
{
    if (on) {
        if (state_.pcConnected == 1)
            return;
        state_.pcLinkText = str::PcConnected;
        if (pcLinkChanged_)
            pcLinkChanged_(true);
        state_.configurationCheck = 1;
        state_.pcConnected = 1;
    } else {
        if (state_.pcConnected == 0)
            return;
        state_.pcLinkText = str::PcNotConnected;
        state_.pcConnected = 0;
        if (pcLinkChanged_)
            pcLinkChanged_(false);
    }
    window_.RefreshStatusBars();
}

void CodecConnection::ShowDisconnected()
{
    // Pretends the link was up, because SetPcConnected(false) would otherwise return early and
    // show nothing.
    state_.pcConnected = 1;
    SetPcConnected(false);
}

void CodecConnection::CodecReady(bool on)
{
    surface_.SetPanelEnabled(on);
    state_.codecReady = on ? 1 : 0;
}

void CodecConnection::SetLineStateText(const std::string& text)
{
    state_.lineStateText = text;
    window_.RefreshStatusBars();
}

// The close request is used up by being reported, so a second call returns false.
bool CodecConnection::TakeBackLine()
{
    state_.downloadActive = 0;
    if (!state_.closeAfterDownload)
        return false;
    state_.closeAfterDownload = 0;
    return true;
}

} // namespace velin
