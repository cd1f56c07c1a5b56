/*
 * Loads images into an S0 board through the codec link: a start request, up to two image files
 * sent piece by piece, then a header telegram whose answer tells whether programming worked. Run
 * keeps that order and stops at the first step that fails. Answers are handled while the pump
 * waits or flushes; OnTelegram leaves the result in pending_, slotRetries_ or error_, where the
 * sending methods look for it. One piece at a time may be unacknowledged, and it stays in slot_
 * for repeats.
 */
#include <optional>
#include <vector>

#include "app/timing.h"
#include "download/board_download.h"
#include "download/board_telegrams.h"
#include "res/strings.h"
#include "download/image_file_reader.h"
#include "download/receive_pump.h"
#include "link/codec_line.h"
#include "link/codec_link_interface.h"

namespace velin {
namespace {

constexpr int kHighestPriority = 2;
constexpr int kFlushCount = 20;
// Outside the range of the repeat count, which starts at 0, so slotRetries_ alone tells both
// whether the slot is taken and how often its piece was repeated.
constexpr int kSlotFree = -1;

// The pump's handler holds this object's address, so a copy or move would leave it reporting to
// the old object.
class S0Download {
public:
    S0Download(CodecLink& link, CodecLine& line, const std::string& base, DownloadReporter& r)
        : link_(link), line_(line), base_(base), r_(r), pump_(link, line, r, [this](const TelegrammTyp& t) { OnTelegram(t); })
    {
    }

    bool Run();

private:
    struct Answer {
        std::uint8_t code = 0;
        std::uint8_t value = 0;
    };

    void OnTelegram(const TelegrammTyp& t);
    bool WaitForAnswer(int ms) { return pump_.Until([this] { return pending_.has_value(); }, ms); }
    bool StartAnswerGoesOn(const Answer& a);
    bool RamTransfer(const std::string& path, std::uint8_t imageCode, int bar);
    bool SendPiece(TelegramBytes t);
    bool DrainWindow();
    void SendSlot() { link_.SendTelegram(slot_); }
    void CountCrcError() { r_.CrcErrors(++crcErrors_); }
    bool SlotFree() const { return slotRetries_ == kSlotFree; }
    bool Program(const TelegramBytes& header);

    CodecLink& link_;
    CodecLine& line_;
    std::string base_;
    DownloadReporter& r_;
    ReceivePump pump_;
    std::optional<Answer> pending_;
    bool error_ = false;
    TelegramBytes slot_;
    int slotRetries_ = kSlotFree;
    int crcErrors_ = 0;
};

// An answer with code 0x0F concerns the slot and is taken out of pending_ again, or a late one
// would end the wait in Program, which refuses codes other than 1. The others stay there for
// WaitForAnswer.
void S0Download::OnTelegram(const TelegrammTyp& t)
{
    if (t.type() != kS0AnswerType)
        return;
    // A byte the telegram is too short for counts as 0: with length 7 the code comes from bytes[6]
    // and the value is 0.
    const Answer a{t.length() > 6 ? t.bytes[6] : std::uint8_t{0}, t.length() > 7 ? t.bytes[7] : std::uint8_t{0}};
    pending_ = a;
    switch (a.code) {
    case 0:
    case 1:
        break;
    case 0x0F:
        if (a.value == 0)
            slotRetries_ = kSlotFree;
        else
            r_.Message(str::Fill(str::S0IllegalAnswer, a.value));
        pending_.reset();
        break;
    case 0x10:
        r_.Message(str::S0RamError1);
        error_ = true;
        break;
    case 0x11:
        r_.Message(str::S0RamError2);
        error_ = true;
        break;
    default:
        r_.Message(str::S0RamUnknown);
        break;
    }
}

// Code 1 is judged by its value, so 1 with 2 goes on and 1 with 0x40 stops; 0x21 and 0xE1 go on
// whatever the value.
bool S0Download::StartAnswerGoesOn(const Answer& a)
{
    if (a.code == 1) {
        switch (a.value) {
        case 0:
        case 2:
            return true;
        case 0x40:
            r_.Message(str::S0MemoryError);
            return false;
        case 0x80:
        case 0x81:
            r_.Message(str::S0EraseError);
            return false;
        default:
            r_.Message(str::S0UnknownStat);
            return false;
        }
    }
    return a.code == 0x21 || a.code == 0xE1;
}

// True means sent, not acknowledged: the next call, or DrainWindow after the last piece, waits for
// the slot to come free. Until then the repeats send the earlier piece in slot_ while t waits its
// turn.
bool S0Download::SendPiece(TelegramBytes t)
{
    for (;;) {
        if (error_) {
            r_.Message(str::S0EpromError);
            return false;
        }
        if (!r_.Running())
            return false;
        pump_.Until([this] { return SlotFree(); }, Times().s0SlotWait);
        if (SlotFree()) {
            t[6] = 0; // the window's only slot
            slot_ = std::move(t);
            slotRetries_ = 0;
            SendSlot();
            return true;
        }
        if (pump_.Until([this] { return SlotFree(); }, Times().s0SlotRetryWait))
            continue;
        if (!r_.Running())
            return false;
        // Repeats 1 to 4 are sent, 3 and 4 after a Resync, so a piece goes out five times before
        // the download gives up.
        if (slotRetries_ >= 4) {
            r_.Message(str::S0NoDataAnswer);
            return false;
        }
        if (++slotRetries_ >= 3)
            pump_.Resync();
        CountCrcError();
        SendSlot();
    }
}

bool S0Download::DrainWindow()
{
    pump_.For(Times().s0DrainPump);
    while (!SlotFree()) {
        if (!r_.Running())
            return false;
        if (slotRetries_ >= 5) {
            r_.Message(str::S0NoDataAnswer);
            return false;
        }
        ++slotRetries_;
        pump_.Resync();
        SendSlot();
        pump_.Until([this] { return SlotFree(); }, Times().s0DrainRetryPump);
    }
    return true;
}

bool S0Download::RamTransfer(const std::string& path, std::uint8_t imageCode, int bar)
{
    ImageFileReader file;
    if (!file.Open(path)) {
        r_.Alert(str::Fill(str::FileNotFound, path));
        return false;
    }
    r_.Message(str::Fill(str::S0Transfer, path) + str::Fill(str::S0TransferBytes, static_cast<long long>(file.size())));
    std::uint32_t address = 0;
    error_ = false;
    for (;;) {
        const std::vector<std::uint8_t> piece = file.Read(kS0Piece);
        if (piece.empty())
            return DrainWindow();
        TelegramBytes t = S0ImageTelegram(0, imageCode, address, piece);
        address += static_cast<std::uint32_t>(piece.size());
        // address already includes the piece about to be sent: 512 of 2048 bytes shows 25. The
        // product is 64 bits wide because address * 100 passes 32 bits from about 43 MB, and an
        // empty file must not divide by zero.
        if (file.size() > 0)
            r_.Progress(bar, static_cast<int>(std::uint64_t{address} * 100 / file.size()));
        if (!SendPiece(std::move(t)))
            return false;
    }
}

bool S0Download::Program(const TelegramBytes& header)
{
    r_.Message(str::S0Programming);
    pump_.Flush(kFlushCount);
    pending_.reset();
    link_.SendTelegram(header);
    // May already take the answer, so pending_ is cleared before sending and not here.
    pump_.Flush(kFlushCount);
    if (!WaitForAnswer(Times().s0ProgramWait)) {
        if (r_.Running())
            r_.Message(str::S0NoProgramAnswer);
        return false;
    }
    const Answer a = *pending_;
    if (a.code != 1) {
        r_.Message(str::S0IllegalProgramAnswer);
        return false;
    }
    switch (a.value) {
    case 0:
    case 0xFF:
        return true;
    case 'P':
    case 'Q':
        r_.Message(str::S0ChecksumError);
        return false;
    case '`':
    case 'a':
    case 'p':
        r_.Message(str::S0ProgramError);
        return false;
    case 'q':
        r_.Message(str::S0ProgramErrorEdss1);
        return false;
    default:
        r_.Message(str::S0UnknownError);
        return false;
    }
}

bool S0Download::Run()
{
    line_.RequestPrioritySwap(kHighestPriority);
    // Each return below goes through end, so the priority is given back on failure too.
    const auto end = [this](bool ok) {
        line_.RequestPrioritySwapBack();
        return ok;
    };
    for (const std::string& path : {S0HeaderFile(base_), S0Image1tr6File(base_)})
        if (!ReadableFileSize(path)) {
            r_.Alert(str::Fill(str::FileNotFound, path));
            return end(false);
        }
    pump_.Flush(kFlushCount);
    pending_.reset();
    link_.SendTelegram(S0StartTelegram());
    if (!WaitForAnswer(Times().s0StartWait) || !r_.Running())
        return end(false);
    if (!StartAnswerGoesOn(*pending_))
        return end(false);

    ImageFileReader ch;
    if (!ch.Open(S0HeaderFile(base_))) {
        r_.Alert(str::Fill(str::FileNotFound, S0HeaderFile(base_)));
        return end(false);
    }
    const std::vector<std::uint8_t> headerBytes = ch.Read(kS0HeaderBytes);
    const TelegramBytes header = S0HeaderTelegram(headerBytes);
    // Three zero bytes at 0 or at 5 of the header mean that image is not sent; bytes beyond a
    // short header count as zero.
    const auto anyOf = [&headerBytes](std::size_t from) {
        for (std::size_t i = from; i < from + 3 && i < headerBytes.size(); ++i)
            if (headerBytes[i] != 0)
                return true;
        return false;
    };
    if (anyOf(0) && !RamTransfer(S0Image1tr6File(base_), kS0Image1tr6, 0))
        return end(false);
    if (anyOf(5) && !RamTransfer(S0ImageEdss1File(base_), kS0ImageEdss1, 1))
        return end(false);
    if (!Program(header))
        return end(false);
    link_.SendTelegram(S0EndTelegram());
    return end(true);
}

} // namespace

bool DownloadS0(CodecLink& link, CodecLine& line, const std::string& baseName, DownloadReporter& reporter)
{
    return S0Download(link, line, baseName, reporter).Run();
}

} // namespace velin
