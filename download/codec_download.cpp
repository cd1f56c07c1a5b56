#include "download/board_download.h"

#include <array>
#include <vector>

#include "app/timing.h"
#include "download/board_telegrams.h"
#include "res/strings.h"
#include "download/image_file_reader.h"
#include "download/receive_pump.h"
#include "link/codec_line.h"
#include "link/codec_link_interface.h"

namespace velin {
namespace {

constexpr int kHighestPriority = 2;
constexpr int kAttempts = 3;
constexpr std::uint8_t kVersionWithPreStart = 0x50;

class CodecSetDownload {
public:
    CodecSetDownload(CodecLink& link, CodecLine& line, const std::string& base, const DownloadDevice& device, GroupFilter filter,
                     DownloadReporter& r)
        : link_(link), line_(line), base_(base), device_(device), filter_(filter), r_(r),
          pump_(link, line, r, [this](const TelegrammTyp& t) { OnTelegram(t); })
    {
    }

    bool Run();

private:
    enum Bar { DecoderBar = 0, EncoderBar = 1, ControllerBar = 2 };

    void OnTelegram(const TelegrammTyp& t)
    {
        // The length test makes sure byte 6 belongs to the telegram. A plus carries nothing that
        // ties it to a particular telegram, so whichever arrives first ends the current wait.
        if (t.type() == tt::Control && t.length() > 6 && t.bytes[6] == kCodecAnswerPlus) {
            answer_ = true;
            ++answers_;
        }
    }
    bool WaitForPlus(int ms)
    {
        return pump_.Until([this] { return answer_; }, ms);
    }
    // A pause of the transfer itself, which "Abbruch Download" cuts short.
    void PumpUnlessAborted(int ms)
    {
        pump_.Until([] { return false; }, ms);
    }
    bool SendWithRetry(const TelegramBytes& t);
    bool CheckFiles();
    bool Directory(int k);
    bool Controller();
    void CountCrcError() { r_.CrcErrors(++crcErrors_); }
    void SwitchOff() { SendControl({0x2A, 0x00}); }
    void SendControl(std::initializer_list<std::uint8_t> data)
    {
        const std::vector<std::uint8_t> d(data);
        link_.SendControlTelegram(d);
    }
    void SendReset()
    {
        const std::uint8_t data[] = {0x01, 0x00, 0x00};
        link_.SendExtensionTelegram(0xFF, data);
    }
    void ShowGroupProgress(std::uint8_t mode)
    {
        const int i = mode == kEncoderGroup ? 1 : 0;
        // Entry and data bytes both count, and the 1 added offsets the rounding down: 500 of 1000
        // bytes shows 51. The bar stays within 100 because the last call for a group comes before
        // its final end entry and trailer are counted. The test for zero avoids dividing by an
        // empty total.
        if (groupTotal_[i] > 0)
            r_.Progress(i == 1 ? EncoderBar : DecoderBar, static_cast<int>(groupSent_[i] * 100 / groupTotal_[i] + 1));
    }
    bool Fail();

    CodecLink& link_;
    CodecLine& line_;
    std::string base_;
    const DownloadDevice& device_;
    GroupFilter filter_;
    DownloadReporter& r_;
    ReceivePump pump_;
    bool answer_ = false;
    // Counts telegrams, not attempts, so a telegram sent three times adds one. PreStart and Start
    // are not included.
    int sent_ = 0;
    int answers_ = 0;
    int crcErrors_ = 0;
    std::array<std::uint64_t, 2> groupSent_{};  // decoder, encoder
    std::array<std::uint64_t, 2> groupTotal_{};
};

// Sends one telegram up to three times until a plus arrives. False means either an abort, which
// returns without an alert, or three missed answers, which are reported with the counters.
bool CodecSetDownload::SendWithRetry(const TelegramBytes& t)
{
    ++sent_;
    // Cleared once, not per attempt: a plus that comes in after one wait has run out still
    // satisfies the next one.
    answer_ = false;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (!r_.Running())
            return false;
        link_.SendTelegram(t);
        if (WaitForPlus(Times().boardAnswerWait))
            return r_.Running();
        if (!r_.Running())
            return false;
        // Each missed answer counts as one error, so a telegram that fails for good adds three.
        // Resync runs only between attempts, not after the last.
        CountCrcError();
        if (attempt < kAttempts)
            pump_.Resync();
    }
    r_.Alert(str::CodecTimeout);
    r_.Message(str::Fill(str::TelegramsSent, sent_));
    r_.Message(str::Fill(str::AnswersReceived, answers_));
    return false;
}

bool CodecSetDownload::CheckFiles()
{
    for (int k = 0; k <= kControllerFile; ++k) {
        const bool controller = k == kControllerFile;
        if (!controller && !FilterKeeps(filter_, k))
            continue;
        // The Encoder board's controller image shows its absence only when it is due.
        if (controller && filter_ == GroupFilter::Encoder)
            continue;
        const std::string path = CodecFileName(base_, k);
        const auto size = ReadableFileSize(path);
        if (!size) {
            r_.Alert(str::Fill(str::FileNotFound, path));
            return false;
        }
        // Only directory files enter the totals; the controller image has its own bar, measured
        // against its own length.
        if (!controller)
            groupTotal_[FileGroup(k) == kEncoderGroup ? 1 : 0] += *size;
    }
    return true;
}

// Walks one file: 16-byte entries, each followed by as many data bytes as EntryDataLength gives,
// until an end entry with a two-byte trailer. Only that end entry leads to success; a file that
// stops before it fails as too short.
bool CodecSetDownload::Directory(int k)
{
    const std::string path = CodecFileName(base_, k);
    const std::uint8_t mode = FileGroup(k);
    const int group = mode == kEncoderGroup ? 1 : 0;
    ImageFileReader file;
    if (!file.Open(path)) {
        r_.Alert(str::Fill(str::FileNotFound, path));
        return false;
    }
    for (;;) {
        const auto raw = file.ReadExactly(kDirectoryEntrySize);
        if (!raw) {
            r_.Alert(str::Fill(str::FileEntryShort, path));
            return false;
        }
        DirectoryEntry entry{};
        std::copy(raw->begin(), raw->end(), entry.begin());
        groupSent_[group] += kDirectoryEntrySize;
        if (IsEndEntry(entry)) {
            const auto trailer = file.ReadExactly(2);
            if (!trailer) {
                r_.Alert(str::Fill(str::FileTooSmall, path));
                return false;
            }
            return SendWithRetry(DirectoryEndTelegram(mode, *trailer));
        }
        if (!r_.Running())
            return false;
        ++sent_;
        answer_ = false;
        // An entry is sent once with its own wait, unlike data and trailer, which go through
        // SendWithRetry.
        link_.SendTelegram(DirectoryEntryTelegram(mode, entry));
        if (!WaitForPlus(Times().boardEntryWait) || !r_.Running()) {
            r_.Alert(str::NoAnswerAfterEntry);
            return false;
        }
        // Data is cut to the telegram's capacity: 200 bytes go as 84, 84 and 32. An entry without
        // data skips the loop and the next entry follows at once.
        for (std::uint32_t left = EntryDataLength(entry); left > 0;) {
            const std::size_t n = std::min<std::size_t>(left, kCodecPiece);
            const auto piece = file.ReadExactly(n);
            if (!piece) {
                r_.Alert(str::Fill(str::FileDataShort, path));
                return false;
            }
            if (!SendWithRetry(DirectoryDataTelegram(mode, *piece)))
                return false;
            left -= static_cast<std::uint32_t>(n);
            groupSent_[group] += n;
            ShowGroupProgress(mode);
            if (!r_.Running())
                return false;
        }
    }
}

bool CodecSetDownload::Controller()
{
    const std::string path = CodecFileName(base_, kControllerFile);
    ImageFileReader file;
    if (!file.Open(path)) {
        r_.Alert(str::Fill(str::FileNotFound, path));
        return false;
    }
    const std::uint64_t length = file.size();
    if (!SendWithRetry(ControllerStartTelegram(length)))
        return false;
    std::uint64_t sum = 0;
    std::uint64_t done = 0;
    // An empty file skips the loop, and with it the division by length; start and end telegrams
    // still go out, with a sum of 0.
    while (done < length) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(length - done, kCodecPiece));
        const auto piece = file.ReadExactly(n);
        if (!piece) {
            r_.Alert(str::Fill(str::FileTooSmall, path));
            return false;
        }
        // The sum runs over the plain file bytes in 64 bits and is cut only when sent: 300 bytes
        // of 0xFF give 76500 (0x12AD4), sent as 0x2A, 0xD4.
        for (std::uint8_t b : *piece)
            sum += b;
        if (!SendWithRetry(ControllerDataTelegram(*piece)))
            return false;
        done += n;
        r_.Progress(ControllerBar, static_cast<int>(done * 100 / length));
        if (!r_.Running())
            return false;
    }
    return SendWithRetry(ControllerEndTelegram(sum));
}

bool CodecSetDownload::Fail()
{
    SwitchOff();
    SendReset();
    pump_.For(Times().boardResetPump);
    r_.Message(str::BootingCodecs);
    pump_.For(Times().boardFailurePump);
    SendControl({0x1F});
    line_.RequestPrioritySwapBack();
    return false;
}

bool CodecSetDownload::Run()
{
    line_.RequestPrioritySwap(kHighestPriority);
    if (!CheckFiles()) {
        line_.RequestPrioritySwapBack();
        return false;
    }
    r_.Message(str::ErasingEproms);
    SendControl({0x2A, 0x01});
    PumpUnlessAborted(Times().boardSwitchPump);
    if (device_.versionByte >= kVersionWithPreStart) {
        link_.SendTelegram(CodecTelegram(codecop::PreStart));
        PumpUnlessAborted(Times().boardSwitchPump);
    }
    answer_ = false;
    link_.SendTelegram(CodecTelegram(codecop::Start));
    if (!WaitForPlus(Times().boardStartWait) || !r_.Running()) {
        r_.Message(str::NoBootCharacter);
        return Fail();
    }
    PumpUnlessAborted(Times().boardStartPump);
    if (!r_.Running())
        return Fail();
    r_.Message(str::DownloadOk);
    for (int k = 0; k < kDirectoryFileCount; ++k) {
        if (!FilterKeeps(filter_, k))
            continue;
        r_.Message(str::Fill(str::FileLine, CodecFileName(base_, k)));
        if (!Directory(k) || !r_.Running())
            return Fail();
    }
    r_.Message(str::Fill(str::FileLine, CodecFileName(base_, kControllerFile)));
    if (!Controller())
        return Fail();
    pump_.For(Times().boardEndPump);
    SwitchOff();
    if (r_.Ask(str::ResetQuestion)) {
        r_.Message(str::BootingCodecs);
        SendReset();
        pump_.For(Times().boardResetPump);
        pump_.For(Times().boardRebootPump);
    }
    SendControl({0x1F});
    line_.RequestPrioritySwapBack();
    return true;
}

} // namespace

bool DownloadCodecSet(CodecLink& link, CodecLine& line, const std::string& baseName, const DownloadDevice& device, GroupFilter filter,
                      DownloadReporter& reporter)
{
    return CodecSetDownload(link, line, baseName, device, filter, reporter).Run();
}

} // namespace velin
