#pragma once
// The connection to the codec: the link it runs over (the serial port, or a sharing client's),
// its opening and closing, whether the PC link is up and the texts the status bars show of it,
// and the network role read at each set-up. It owns ConnectionState; others ask it.

#include <functional>
#include <memory>
#include <string>

#include "app/profile.h"
#include "control/control_surface.h"
#include "control/frame_state.h"
#include "control/frame_window.h"
#include "control/ui_service.h"
#include "link/codec_link.h"

namespace velin {

class CodecConnection {
public:
    // Makes the local link in place of opening the serial port (an in-process codec in tests);
    // the maker is handed the post callback.
    using LinkMaker = std::function<std::unique_ptr<CodecLink>(const std::function<void(int)>& post)>;

    // post must be thread-safe (the serial link calls it from its threads). pcLinkChanged hears
    // each change of the PC link, after the record took it and before the bars are redrawn.
    CodecConnection(UiService& ui, FrameWindow& window, ControlSurface& surface, std::function<void(int)> post,
                    LinkMaker makeLink, std::function<void(bool up)> pcLinkChanged);
    ~CodecConnection();
    CodecConnection(const CodecConnection&) = delete;
    CodecConnection& operator=(const CodecConnection&) = delete;

    // ---- Set-up: the role and rate from Ports/..., then one of the links
    void ReadSettings(const Profile& profile);
    // Opens the serial link (or makes the local one); an empty result when it runs, else the
    // message for the operator, with the link already closed.
    std::string OpenSerialPort(const std::string& port, char parity);
    void UseLink(std::unique_ptr<CodecLink> link);
    // Clears and closes the link, pumping events while it waits.
    void CloseLink();
    // Drops the link without the waits of a close (never opened, or the program ends).
    void DropLink();
    // The link telegrams go through; null while none.
    CodecLink* link() const { return link_.get(); }
    // The serial link itself, for the sharing server and the firmware download; null otherwise.
    CCodecLink* serialLink() const { return serial_; }

    // ---- The PC link and the codec's readiness
    void SetPcConnected(bool on);
    // At start: "PC nicht verbunden" shown and told, whatever the record held.
    void ShowDisconnected();
    bool PcConnected() const { return state_.pcConnected != 0; }
    void CodecReady(bool on);
    bool IsCodecReady() const { return state_.codecReady != 0; }
    // The link came up: the configuration slots are checked at the next device state.
    bool ConfigurationCheckDue() const { return state_.configurationCheck != 0; }
    void MarkConfigurationCheck() { state_.configurationCheck = 1; }
    void ConfigurationChecked() { state_.configurationCheck = 0; }

    // ---- The status bars' texts
    const std::string& PcLinkText() const { return state_.pcLinkText; }
    const std::string& LineStateText() const { return state_.lineStateText; }
    void SetLineStateText(const std::string& text);
    const std::string& NetworkText() const { return state_.networkText; }
    void SetNetworkText(const std::string& text) { state_.networkText = text; }

    // ---- Role and rate as last read
    NetworkRole Role() const { return state_.networkRole; }
    void SetRole(NetworkRole role) { state_.networkRole = role; }
    int BaudRate() const { return state_.baudRate; }
    void SetBaudRate(int baud) { state_.baudRate = baud; }

    // ---- The firmware download's hold of the line, and the window closing
    void LendLine() { state_.downloadActive = 1; }
    // Ends the loan; true when a close came meanwhile and is to follow now.
    bool TakeBackLine();
    bool DownloadActive() const { return state_.downloadActive != 0; }
    void CloseAfterDownload() { state_.closeAfterDownload = 1; }
    // Once the window closes, the timers stop re-arming.
    void MarkClosing() { state_.closing = 1; }
    bool Closing() const { return state_.closing != 0; }
    // The unattended server: the server role whatever the settings say, and a port missing at
    // start is awaited as a lost one is.
    void SetUnattended(bool on) { unattended_ = on; }
    bool Unattended() const { return unattended_; }

private:
    UiService& ui_;
    FrameWindow& window_;
    ControlSurface& surface_;
    std::function<void(int)> post_;
    LinkMaker makeLink_;
    std::function<void(bool)> pcLinkChanged_;
    ConnectionState state_;
    std::unique_ptr<CodecLink> link_;
    CCodecLink* serial_ = nullptr; // link_ when it is the serial link
    bool unattended_ = false;
};

} // namespace velin
