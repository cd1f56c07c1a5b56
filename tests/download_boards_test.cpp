/*
 * Checks the firmware download for the codec's boards, first the file names and telegram bytes as
 * plain functions, then whole downloads against the simulator. A download runs over a real link on
 * the simulator's line and reports to a recording Reporter, which also answers questions and
 * triggers aborts. Afterwards the tests call Settle, so that queued telegrams have gone out, and
 * then examine what the simulator received through Line and the filters built on it. Failures are
 * provoked by damaged or missing files and by simulator commands that withhold answers.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "app/clock.h"
#include "app/timing.h"
#include "download/board_download.h"
#include "download/board_telegrams.h"
#include "download/image_file_reader.h"
#include "download/image_files.h"
#include "link/codec_link.h"
#include "sim/board_download.h"
#include "support/download_files.h"
#include "support/sim_fixture.h"

using namespace velin;
using velin::test::Bytes;

namespace {

// ---- Files and telegram layouts

TEST(BoardFiles, DefaultBaseNamesFollowTheDeviceFlags)
{
    // The flags count in combination. For Ife, flag02 alone gives "ife_dc" and both together
    // "ife_i2"; for the Encoder, either one turns "le_v" into "dc_v"; the Codec board keeps "la_v"
    // even with both set.
    struct Case {
        Board board;
        bool flag02, flag10;
        const char* base;
    } cases[] = {
        {Board::Ife, false, false, "ife_m"},  {Board::Ife, true, false, "ife_dc"},
        {Board::Ife, true, true, "ife_i2"},   {Board::Codec, true, true, "la_v"},
        {Board::Encoder, false, false, "le_v"}, {Board::Encoder, true, false, "dc_v"},
        {Board::Encoder, false, true, "dc_v"}, {Board::Decoder, false, false, "dc_v"},
        {Board::S0, false, false, "s0"},
    };
    for (const Case& c : cases) {
        DownloadDevice d;
        d.flag02 = c.flag02;
        d.flag10 = c.flag10;
        EXPECT_EQ(DefaultBaseName(c.board, d), c.base) << static_cast<int>(c.board) << c.flag02 << c.flag10;
    }
}

// The two groups split the eleven directory files without overlap, 8 + 3 = 11. File .11, the
// controller image, is not among them and is sent separately.
TEST(BoardFiles, GroupsOfTheDirectoryFiles)
{
    std::vector<int> encoder, decoder, all;
    for (int k = 0; k < kDirectoryFileCount; ++k) {
        if (FilterKeeps(GroupFilter::Encoder, k))
            encoder.push_back(k);
        if (FilterKeeps(GroupFilter::Decoder, k))
            decoder.push_back(k);
        if (FilterKeeps(GroupFilter::All, k))
            all.push_back(k);
    }
    EXPECT_EQ(encoder, (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8}));
    EXPECT_EQ(decoder, (std::vector<int>{4, 9, 10}));
    EXPECT_EQ(all.size(), 11u);
    EXPECT_EQ(CodecFileName("/x/la_v", 10), "/x/la_v.10");
}

// The extension is cut only if its dot comes after the last slash, and only one is cut: "s0.x.1tr"
// becomes "s0.x".
TEST(BoardFiles, BaseNameDropsOnlyTheLastExtension)
{
    EXPECT_EQ(BaseNameFromPath("/data/fw/la_v.0"), "/data/fw/la_v");
    EXPECT_EQ(BaseNameFromPath("/data/fw/ife_m.gpb"), "/data/fw/ife_m");
    EXPECT_EQ(BaseNameFromPath("/data/v1.2/la_v"), "/data/v1.2/la_v"); // a folder's dot is no extension
    EXPECT_EQ(BaseNameFromPath("/data/s0.x.1tr"), "/data/s0.x");
}

TEST(BoardFiles, TelegramLayouts)
{
    const Bytes entry = test::Entry(0x42, 0x000100);
    // Byte 4 is the whole telegram's length, 9 + 16 = 25 = 0x19. Byte 8 combines operation 1 with
    // the group: the encoder group sets the top bit, giving 0x81, where the decoder group would
    // leave 1.
    Bytes expected = {5, 0, 3, 0, 0x19, 0xA4, 0xFF, 0, 0x81};
    expected.insert(expected.end(), entry.begin(), entry.end());
    EXPECT_EQ(DirectoryEntryTelegram(kEncoderGroup, entry), expected);

    EXPECT_EQ(CodecTelegram(codecop::Start), (Bytes{5, 0, 3, 0, 9, 0xA4, 0xFF, 0, 7}));
    EXPECT_EQ(DirectoryEndTelegram(kDecoderGroup, Bytes{0xAB, 0xCD}), (Bytes{5, 0, 3, 0, 11, 0xA4, 0xFF, 0, 3, 0xAB, 0xCD}));
    // Length and sum: the low 16 bits, most significant byte first.
    EXPECT_EQ(ControllerStartTelegram(65536), (Bytes{5, 0, 3, 0, 11, 0xA4, 0xFF, 0, 4, 0x00, 0x00}));
    EXPECT_EQ(ControllerStartTelegram(0x12345), (Bytes{5, 0, 3, 0, 11, 0xA4, 0xFF, 0, 4, 0x23, 0x45}));
    EXPECT_EQ(ControllerEndTelegram(0x1FFFE), (Bytes{5, 0, 3, 0, 11, 0xA4, 0xFF, 0, 6, 0xFF, 0xFE}));
    // Given 100 bytes, the telegram takes only the first 84, so the caller has to cut the data
    // into pieces and advance by that amount.
    EXPECT_EQ(DirectoryDataTelegram(kEncoderGroup, Bytes(100, 1)).size(), 9u + 84u);

    EXPECT_EQ(S0StartTelegram(), (Bytes{9, 0, 3, 0, 7, 0xC4, 0xC0}));
    EXPECT_EQ(S0EndTelegram(), (Bytes{9, 0, 3, 0, 7, 0xC4, 0xC1}));
    const Bytes header = S0HeaderTelegram(Bytes(30, 7));
    // Of the 30 bytes only 20 are taken, behind a head of 6.
    EXPECT_EQ(header.size(), 26u);
    EXPECT_EQ(header[4], 26);
    EXPECT_EQ(header[5], ',');
    const Bytes image = S0ImageTelegram(0, kS0ImageEdss1, 0x01020304, Bytes{0xAA, 0xBB});
    // The offset goes out least significant byte first, 0x01020304 as 04 03 02 01, the reverse of
    // the length and sum in the controller telegrams. The head is 13 bytes, so two data bytes make
    // 15.
    EXPECT_EQ(image, (Bytes{9, 0, 3, 0, 15, '$', 0, 0x42, 0, 0x04, 0x03, 0x02, 0x01, 0xAA, 0xBB}));
}

TEST(BoardFiles, ReaderTakesLatin1NamesAndRefusesFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file is created under the UTF-8 form of the name and looked up in Latin-1, where the
    // same letter is the single byte E4. Without the conversion the file would not be found.
    const std::string utf8 = dir.path().toStdString() + "/Ger\xC3\xA4t.0";
    test::WriteBytes(utf8, Bytes(5, 1));
    EXPECT_EQ(ReadableFileSize(dir.path().toStdString() + "/Ger\xE4t.0"), 5u);
    // A folder exists but cannot be sent as an image, so it gives no size, just like a missing
    // file.
    EXPECT_FALSE(ReadableFileSize(dir.path().toStdString()));
    EXPECT_FALSE(ReadableFileSize(dir.path().toStdString() + "/missing.0"));
}

// ---- Downloads against the simulator

class Reporter : public DownloadReporter {
public:
    void Message(const std::string& text) override
    {
        std::lock_guard lock(m);
        messages.push_back(text);
        // Clearing running from within a message stops the download at a known step and not after
        // some time, which makes the abort tests repeatable.
        if (abortAtMessage == text)
            running = false;
    }
    void Progress(int bar, int percent) override
    {
        std::lock_guard lock(m);
        // There are three bars, so bar must be 0, 1 or 2.
        progress[static_cast<std::size_t>(bar)].push_back(percent);
    }
    void CrcErrors(int count) override { crc = count; }
    bool Running() const override { return running; }
    bool Ask(const std::string& question) override
    {
        std::lock_guard lock(m);
        questions.push_back(question);
        return answerYes;
    }
    void Alert(const std::string& text) override
    {
        std::lock_guard lock(m);
        alerts.push_back(text);
    }
    // Reads the messages without the lock, so it is meant for the time after the download has
    // returned.
    bool Listed(const std::string& text) const
    {
        return std::find(messages.begin(), messages.end(), text) != messages.end();
    }

    std::mutex m;
    std::vector<std::string> messages, alerts, questions;
    std::array<std::vector<int>, 3> progress;
    std::atomic<int> crc{0};
    // Atomic because an abort can come from another thread while the download polls Running().
    std::atomic<bool> running{true};
    bool answerYes = true;
    std::string abortAtMessage;
};

// Short board waits; the link keeps its own.
Timing FastBoards()
{
    // Waits not set here keep their defaults. The values are a compromise: the failure tests sit
    // through them in full, but the simulator must still manage to answer within them.
    Timing t;
    t.boardSwitchPump = 20;
    t.boardStartWait = 600;
    t.boardStartPump = 20;
    t.boardAnswerWait = 250;
    t.boardEntryWait = 600;
    t.boardEndPump = 10;
    t.boardResetPump = 10;
    t.boardRebootPump = 10;
    t.boardFailurePump = 10;
    t.s0StartWait = 600;
    t.s0SlotWait = 300;
    t.s0SlotRetryWait = 200;
    t.s0DrainPump = 50;
    t.s0DrainRetryPump = 100;
    t.s0ProgramWait = 600;
    return t;
}

// Opens the link on the simulator's line for every test and offers filters for the recorded
// telegrams, so that a test can compare the bytes that really went out.
class DownloadBoards : public test::SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        // Before the link opens: its threads read the table.
        UseTimes(BoardTimes());
        sim::InstallBoardDownload(sim);
        ASSERT_TRUE(dir.isValid());
        // The link's notifications are ignored; the download and Settle fetch received telegrams
        // themselves.
        link.SetOwner([](int) {});
        ASSERT_EQ(link.Open(slave), 1);
        ASSERT_EQ(link.Configure(9600, 'N'), 1);
    }
    void TearDown() override
    {
        // The link is closed first, while the other end of the line still exists.
        link.Close();
        SimFixture::TearDown();
    }
    virtual Timing BoardTimes() const { return FastBoards(); }
    std::string Base(const char* name) const { return dir.path().toStdString() + "/" + name; }

    // What the simulator took, bytes 0 ... L-1 of each telegram in order (call Settle first).
    std::vector<Bytes> Line()
    {
        // Gives up after 100 ms without complaint, because an empty line is the expected result in
        // some tests.
        sim.WaitForReceived(1, 100);
        std::vector<Bytes> out;
        for (const auto& r : sim.Received()) {
            const TelegrammTyp& t = r.telegram;
            // Copies only the telegram's own length out of the larger buffer, so the size of each
            // vector is the telegram length the tests calculate with.
            out.emplace_back(t.bytes.begin(), t.bytes.begin() + t.length());
        }
        return out;
    }
    // Tags (entry byte 0) of the directory entries in the order they went out.
    std::vector<int> EntryTags()
    {
        std::vector<int> tags;
        for (const Bytes& t : Line())
            if (t[0] == 5 && t.size() == 25 && (t[8] & 0x7F) == 1)
                tags.push_back(t[9]);
        return tags;
    }
    static bool IsControl(const Bytes& t, std::initializer_list<std::uint8_t> data)
    {
        // Compares everything from byte 6 to the end, so {0x1F} does not match a longer telegram
        // that merely starts with 0x1F.
        return t[0] == 7 && t[5] == 'l' && Bytes(t.begin() + 6, t.end()) == Bytes(data);
    }
    static bool IsReset(const Bytes& t) { return t[0] == 7 && t[5] == 0xA4 && Bytes(t.begin() + 6, t.end()) == Bytes{0xFF, 1, 0, 0}; }
    // op includes the group bit: 0x82 finds data of the encoder group, 0x03 the end telegrams of
    // the decoder group.
    static std::vector<Bytes> CodecOps(const std::vector<Bytes>& line, std::uint8_t op)
    {
        std::vector<Bytes> out;
        for (const Bytes& t : line)
            if (t[0] == 5 && t.size() >= 9 && t[8] == op)
                out.push_back(t);
        return out;
    }
    // Sends the queued telegrams before looking at the line.
    void Settle()
    {
        // The marker is queued behind everything sent so far, so its echo shows that the earlier
        // telegrams are out. It does not appear among the simulator's received telegrams, which is
        // why tests can still expect an empty line after Settle.
        link.SendQueueMarker();
        const std::int64_t until = TickCount() + 3000;
        std::unique_ptr<TelegrammTyp> t;
        // Everything received up to the echo is thrown away, so late answers cannot reach the next
        // download. After 3 s without an echo the function returns without failing, and the checks
        // that follow have to notice.
        while (TickCount() < until) {
            bool echo = false;
            while (link.FetchReceived(t))
                echo = echo || t->type() == tt::Echo;
            if (echo)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    QTemporaryDir dir;
    CCodecLink link;
    Reporter r;
    DownloadDevice device;
};

// The full run of a successful download: switch on, start, directory files in order, controller
// image, switch off, reset if the operator agrees, closing code.
TEST_F(DownloadBoards, CodecBoardSendsEveryFileInOrderAndResetsOnYes)
{
    const std::string base = Base("la_v");
    test::WriteCodecSet(base);
    // File 0: one entry with 256 data bytes, file 4 only the end entry and its trailer.
    test::WriteBytes(base + ".0", test::Join({test::Entry(0x10, 256), Bytes(256, 0x55), Bytes(16, 0), Bytes{0, 0xEE}}));
    test::WriteBytes(base + ".4", Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x44, 0x45});

    ASSERT_TRUE(DownloadCodecSet(link, link, base, device, GroupFilter::All, r));
    Settle();
    const std::vector<Bytes> line = Line();
    ASSERT_FALSE(line.empty());
    EXPECT_TRUE(IsControl(line.front(), {0x2A, 0x01}));
    EXPECT_TRUE(IsControl(line.back(), {0x1F}));
    EXPECT_TRUE(CodecOps(line, codecop::PreStart).empty()); // version byte 0
    // Each file's entry is tagged 0x10 plus its number. 0x14 is absent because file 4 now consists
    // of an end entry alone.
    EXPECT_EQ(EntryTags(), (std::vector<int>{0x10, 0x11, 0x12, 0x13, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A}));

    // 256 bytes as 84, 84, 84 and 4 in file 0's data telegrams.
    std::vector<std::size_t> pieces;
    // The fill byte 0x55 picks out the data of file 0 among all data telegrams of the encoder
    // group.
    for (const Bytes& t : CodecOps(line, 0x82))
        if (t[9] == 0x55)
            pieces.push_back(t.size() - 9);
    EXPECT_EQ(pieces, (std::vector<std::size_t>{84, 84, 84, 4}));
    // The end-only file: one end telegram (decoder group), carrying the trailer.
    const auto ends = CodecOps(line, 0x03);
    ASSERT_EQ(ends.size(), 3u); // files 4, 9, 10
    EXPECT_EQ(Bytes(ends[0].begin() + 9, ends[0].end()), (Bytes{0x44, 0x45}));
    // The controller image after the directory files: length, data, sum.
    ASSERT_EQ(CodecOps(line, codecop::ControllerStart).size(), 1u);
    // The length stands in bytes 9 and 10 with the high byte first, so an image of 10 bytes shows
    // up in byte 10.
    EXPECT_EQ(CodecOps(line, codecop::ControllerStart)[0][10], 10);
    std::uint32_t sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += static_cast<std::uint8_t>(i * 7);
    // The sum is over the bytes of the image: 7 * (0 + 1 + ... + 9) = 315.
    EXPECT_EQ(CodecOps(line, codecop::ControllerEnd)[0], ControllerEndTelegram(sum));

    // Switch off, then the reset the operator asked for, then the closing code.
    const auto at = [&line](auto pred) { return std::find_if(line.begin(), line.end(), pred) - line.begin(); };
    const auto off = at([](const Bytes& t) { return IsControl(t, {0x2A, 0x00}); });
    const auto reset = at([](const Bytes& t) { return IsReset(t); });
    EXPECT_LT(at([](const Bytes& t) { return t[0] == 5 && t[8] == codecop::ControllerEnd; }), off);
    EXPECT_LT(off, reset);
    EXPECT_LT(reset, static_cast<std::ptrdiff_t>(line.size()) - 1);
    EXPECT_EQ(r.questions.size(), 1u);
    EXPECT_TRUE(r.Listed("Booting Codecs ...."));
    EXPECT_TRUE(r.alerts.empty());
    EXPECT_EQ(r.crc, 0);
    EXPECT_EQ(r.progress[2].back(), 100);
}

TEST_F(DownloadBoards, EncoderAndDecoderSendTheirGroupAndTheControllerImage)
{
    struct Case {
        GroupFilter filter;
        std::uint8_t version;
        std::vector<int> tags;
        // Operation 8 depends on the device: with version byte 0x4F none is expected, with 0x50
        // exactly one.
        bool preStart;
    } cases[] = {
        {GroupFilter::Encoder, 0x4F, {0x10, 0x11, 0x12, 0x13, 0x15, 0x16, 0x17, 0x18}, false},
        {GroupFilter::Decoder, 0x50, {0x14, 0x19, 0x1A}, true},
    };
    const std::string base = Base("dc_v");
    test::WriteCodecSet(base);
    r.answerYes = false;
    for (const Case& c : cases) {
        // The closing telegrams of the previous case may still be queued; they must be out before
        // the record is cleared, or they would count for this case.
        Settle();
        sim.ClearReceived();
        device.versionByte = c.version;
        ASSERT_TRUE(DownloadCodecSet(link, link, base, device, c.filter, r));
        Settle();
        EXPECT_EQ(EntryTags(), c.tags);
        const std::vector<Bytes> line = Line();
        EXPECT_EQ(CodecOps(line, codecop::PreStart).size(), c.preStart ? 1u : 0u);
        EXPECT_EQ(CodecOps(line, codecop::ControllerStart).size(), 1u);
        EXPECT_TRUE(std::none_of(line.begin(), line.end(), IsReset)); // the operator said No
        // Operation 8 comes before operation 7.
        if (c.preStart) {
            // The positions are compared by iterator. A missing PreStart would give end() and fail
            // the check.
            EXPECT_LT(std::find(line.begin(), line.end(), CodecTelegram(codecop::PreStart)),
                      std::find(line.begin(), line.end(), CodecTelegram(codecop::Start)));
        }
    }
}

// The two groups differ in when a missing .11 file is noticed: the Encoder finds out after its
// eight directory files have been sent, the Decoder before the first telegram.
TEST_F(DownloadBoards, EncoderChecksItsControllerImageOnlyWhenItIsDue)
{
    const std::string base = Base("le_v");
    test::WriteCodecSet(base);
    std::remove((base + ".11").c_str());
    EXPECT_FALSE(DownloadCodecSet(link, link, base, device, GroupFilter::Encoder, r));
    EXPECT_EQ(r.alerts, (std::vector<std::string>{"File " + base + ".11 nicht gefunden!"}));
    EXPECT_EQ(EntryTags().size(), 8u); // the directory files went out first
    EXPECT_TRUE(r.Listed("Booting Codecs ...."));

    // The Decoder board looks for it before sending anything.
    r.alerts.clear();
    Settle();
    sim.ClearReceived();
    EXPECT_FALSE(DownloadCodecSet(link, link, base, device, GroupFilter::Decoder, r));
    EXPECT_EQ(r.alerts, (std::vector<std::string>{"File " + base + ".11 nicht gefunden!"}));
    Settle();
    // Not even the download switch may have been sent, since the board would then have to be
    // brought back out of download mode.
    EXPECT_TRUE(sim.Received().empty());
}

// Without an answer to the start, the codec still has to leave download mode: switch off, reset
// and closing code follow at once, and the operator is not asked about the reset.
TEST_F(DownloadBoards, NoAnswerToTheStartEndsWithTheFailureSteps)
{
    const std::string base = Base("la_v");
    test::WriteCodecSet(base);
    EXPECT_EQ(sim.Command("board-answer off"), "board-answer off");
    EXPECT_FALSE(DownloadCodecSet(link, link, base, device, GroupFilter::All, r));
    Settle();
    // The whole list is compared, so an additional message would fail the test too.
    EXPECT_EQ(r.messages, (std::vector<std::string>{"L\xF6sche EPROMS --- Bitte warten Sie",
                                                    "Kein Boot Zeichen empfangen!", "Booting Codecs ...."}));
    const std::vector<Bytes> line = Line();
    ASSERT_GE(line.size(), 5u);
    EXPECT_EQ(line[1], CodecTelegram(codecop::Start));
    EXPECT_TRUE(IsControl(line[2], {0x2A, 0x00}));
    EXPECT_TRUE(IsReset(line[3]));
    EXPECT_TRUE(IsControl(line[4], {0x1F}));
    EXPECT_TRUE(r.questions.empty());
}

TEST_F(DownloadBoards, DataTelegramUnansweredThreeTimesTimesOut)
{
    const std::string base = Base("la_v");
    test::WriteCodecSet(base);
    // The simulator now answers the start and the entry but no data, so the transfer stalls at the
    // first data telegram.
    sim.Command("board-answer start");
    EXPECT_FALSE(DownloadCodecSet(link, link, base, device, GroupFilter::All, r));
    Settle();
    EXPECT_EQ(r.alerts, (std::vector<std::string>{"Timeout: Codec antwortet nicht"}));
    // Start and entry answered; the data telegram went out three times.
    EXPECT_TRUE(r.Listed("TGs gesendet: 2"));
    EXPECT_TRUE(r.Listed("Antwort empfangen: 2"));
    // Each unanswered attempt counts, so three sends give 3, and only the first data telegram is
    // ever seen on the line.
    EXPECT_EQ(r.crc, 3);
    EXPECT_EQ(CodecOps(Line(), 0x82).size(), 3u);
    EXPECT_TRUE(r.Listed("Booting Codecs ...."));
}

TEST_F(DownloadBoards, DamagedDirectoryFilesAreNamed)
{
    struct Case {
        Bytes content;
        const char* message;
    } cases[] = {
        {Bytes(10, 1), "File %s ist im Verzeichniseintrag zu kurz!"},
        {test::Join({test::Entry(0x14, 3), Bytes(3, 1), Bytes(5, 0)}), "File %s ist im Verzeichniseintrag zu kurz!"},
        {Bytes(17, 0), "File %s ist zu klein!"},
        {test::Join({test::Entry(0x14, 100), Bytes(99, 1)}), "File %s ist in den Daten zu kurz! "},
    };
    const std::string base = Base("dc_v");
    test::WriteCodecSet(base);
    for (const Case& c : cases) {
        r.alerts.clear();
        test::WriteBytes(base + ".4", c.content);
        EXPECT_FALSE(DownloadCodecSet(link, link, base, device, GroupFilter::Decoder, r));
        std::string expected = c.message;
        // Puts the file name into the text. The blank at the end of the last message belongs to it
        // and is compared as well.
        expected.replace(expected.find("%s"), 2, base + ".4");
        EXPECT_EQ(r.alerts, (std::vector<std::string>{expected}));
    }
    // An entry with byte 9 set carries no data in the file.
    test::WriteBytes(base + ".4", test::Join({test::Entry(0x14, 500, 1), Bytes(16, 0), Bytes{1, 2}}));
    r.alerts.clear();
    EXPECT_TRUE(DownloadCodecSet(link, link, base, device, GroupFilter::Decoder, r));
    EXPECT_TRUE(r.alerts.empty());
}

TEST_F(DownloadBoards, ControllerImageOf65536BytesAnnouncesItsLow16Bits)
{
    const std::string base = Base("dc_v");
    test::WriteCodecSet(base, 65536);
    r.answerYes = false;
    ASSERT_TRUE(DownloadCodecSet(link, link, base, device, GroupFilter::Decoder, r));
    Settle();
    const std::vector<Bytes> line = Line();
    // 65536 does not fit into 16 bits and is announced as 0, so the start telegram says nothing
    // about the real size; the data telegrams have to be added up to show that the whole image was
    // sent.
    EXPECT_EQ(CodecOps(line, codecop::ControllerStart)[0], ControllerStartTelegram(0));
    std::size_t bytes = 0;
    for (const Bytes& t : CodecOps(line, codecop::ControllerData))
        bytes += t.size() - 9;
    EXPECT_EQ(bytes, 65536u);
    EXPECT_EQ(CodecOps(line, codecop::ControllerData).size(), 781u); // 780 × 84 + 16
}

// The pause after the start answer is long here, so only the abort can cut it short.
class DownloadBoardsLongPause : public DownloadBoards {
protected:
    Timing BoardTimes() const override
    {
        Timing t = FastBoards();
        // A full minute: if the abort were noticed only after the pause, the test would visibly
        // hang before the "OK" check fails.
        t.boardStartPump = 60000;
        return t;
    }
};

TEST_F(DownloadBoardsLongPause, AbortWhileTheCodecErasesCutsThePauseShort)
{
    const std::string base = Base("la_v");
    test::WriteCodecSet(base);
    // The abort must fall into the pause, so the thread waits until both telegrams have arrived
    // and then another 100 ms for the start's answer to be handled.
    std::thread abort([this] {
        sim.WaitForReceived(2, 5000); // the download switch and the start
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        r.running = false;
    });
    EXPECT_FALSE(DownloadCodecSet(link, link, base, device, GroupFilter::All, r));
    // Joined before the checks, so the thread can no longer touch the fixture.
    abort.join();
    EXPECT_FALSE(r.Listed("OK")); // the pause after the start did not run out
    EXPECT_TRUE(EntryTags().empty());
    EXPECT_TRUE(r.Listed("Booting Codecs ...."));
}

TEST_F(DownloadBoards, AbortDuringTheTransferEndsWithTheFailureSteps)
{
    const std::string base = Base("la_v");
    test::WriteCodecSet(base);
    // The message naming file .2 comes before its entry is sent, so only the entries of files 0
    // and 1 are on the line. An abort is no error and raises no alert.
    r.abortAtMessage = "File " + base + ".2";
    EXPECT_FALSE(DownloadCodecSet(link, link, base, device, GroupFilter::All, r));
    Settle();
    EXPECT_EQ(EntryTags(), (std::vector<int>{0x10, 0x11}));
    EXPECT_TRUE(r.alerts.empty());
    EXPECT_TRUE(IsControl(Line().back(), {0x1F}));
}

// ---- S0 board

class DownloadS0Board : public DownloadBoards {
protected:
    // Writes the header file and the two images. The fill bytes differ, 0x31 and 0xED, so a
    // telegram shows which file its data came from.
    void WriteS0(const Bytes& header, std::size_t size1tr = 250, std::size_t sizeEds = 120)
    {
        test::WriteBytes(base + ".ch", header);
        test::WriteBytes(base + ".1tr", Bytes(size1tr, 0x31));
        test::WriteBytes(base + ".eds", Bytes(sizeEds, 0xED));
    }
    std::vector<Bytes> Images(std::uint8_t code)
    {
        std::vector<Bytes> out;
        // Byte 5 tells image pieces from the other S0 telegrams, some of which are only 7 bytes
        // long, and is therefore tested before byte 7.
        for (const Bytes& t : Line())
            if (t[0] == 9 && t[5] == '$' && t[7] == code)
                out.push_back(t);
        return out;
    }
    // dir belongs to the base class and is already constructed when this initializer runs.
    std::string base = Base("s0");
};

TEST_F(DownloadS0Board, BothImagesThenProgrammingAndTheEndTelegram)
{
    Bytes header(30, 0);
    // With these two bytes set, both images are due. Byte 29 lies beyond the 20 bytes that are
    // sent and must not appear on the line.
    header[1] = 1;
    header[6] = 1;
    header[29] = 0x77;
    WriteS0(header);
    ASSERT_TRUE(DownloadS0(link, link, base, r));
    Settle();
    const auto tr6 = Images(kS0Image1tr6);
    ASSERT_EQ(tr6.size(), 3u); // 99 + 99 + 52
    // The second piece carries offset 99, the number of bytes sent before it.
    EXPECT_EQ(tr6[1], S0ImageTelegram(0, kS0Image1tr6, 99, Bytes(99, 0x31)));
    EXPECT_EQ(tr6[2].size(), 13u + 52u);
    EXPECT_EQ(Images(kS0ImageEdss1).size(), 2u);
    const std::vector<Bytes> line = Line();
    ASSERT_GE(line.size(), 3u);
    EXPECT_EQ(line.front(), S0StartTelegram());
    // The header goes out after the images, directly before the end telegram, so programming
    // begins only once all the data has arrived.
    EXPECT_EQ(line[line.size() - 2], S0HeaderTelegram(header)); // its first 20 bytes
    EXPECT_EQ(line[line.size() - 2].size(), 26u);
    EXPECT_EQ(line.back(), S0EndTelegram());
    // The literal is split because a hex escape takes every hex digit that follows, and "\xDCb"
    // would be read as one number.
    EXPECT_TRUE(r.Listed("\xDC" "bertrage File " + base + ".1tr : 250 bytes"));
    EXPECT_TRUE(r.Listed("Programmierung des FLASH EPROM"));
    EXPECT_EQ(r.progress[0].back(), 100);
    EXPECT_EQ(r.progress[1].back(), 100);
    EXPECT_TRUE(r.questions.empty()); // no reset question for the S0 board
}

TEST_F(DownloadS0Board, EdssOnlyHeaderSendsOnlyTheEdsFile)
{
    Bytes header(20, 0);
    // The value is 2 here and 1 in the other tests: the byte selects the image by being nonzero.
    header[7] = 2;
    WriteS0(header);
    ASSERT_TRUE(DownloadS0(link, link, base, r));
    Settle();
    EXPECT_TRUE(Images(kS0Image1tr6).empty());
    EXPECT_EQ(Images(kS0ImageEdss1).size(), 2u);
    const std::vector<Bytes> line = Line();
    EXPECT_NE(std::find(line.begin(), line.end(), S0EndTelegram()), line.end());
}

TEST_F(DownloadS0Board, MemoryErrorStopsAfterTheStart)
{
    // All header bytes are set, so both images would be due; that none is sent is due to the
    // memory error alone.
    Bytes header(20, 1);
    WriteS0(header);
    EXPECT_EQ(sim.Command("s0-memory on"), "s0-memory on");
    EXPECT_FALSE(DownloadS0(link, link, base, r));
    Settle();
    EXPECT_EQ(r.messages, (std::vector<std::string>{"Memory Error entdeckt!"}));
    const std::vector<Bytes> line = Line();
    // The comparison covers the complete line: after the error there is neither an image piece nor
    // an end telegram.
    EXPECT_EQ(line, std::vector<Bytes>{S0StartTelegram()});
}

TEST_F(DownloadS0Board, UnacknowledgedPiecesAreRepeatedThenGiveUp)
{
    Bytes header(20, 0);
    header[0] = 1;
    WriteS0(header, 150);
    // The first piece's acknowledgement is missing once: it goes out again.
    EXPECT_EQ(sim.Command("s0-drop 1"), "s0-drop 1");
    ASSERT_TRUE(DownloadS0(link, link, base, r));
    Settle();
    const auto pieces = Images(kS0Image1tr6);
    // 150 bytes are two pieces, 99 + 51, and the repeat of the first makes three. The repeat must
    // be identical, offset included, so that the board can take it in place of the first.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], pieces[1]);
    EXPECT_EQ(r.crc, 1);

    // Never acknowledged: four repeats, then the transfer fails and nothing is programmed.
    sim.ClearReceived();
    r.messages.clear();
    r.crc = 0;
    // Far more than the attempts made, so the simulator does not start acknowledging again within
    // this download.
    sim.Command("s0-drop 1000");
    EXPECT_FALSE(DownloadS0(link, link, base, r));
    Settle();
    EXPECT_EQ(r.messages.back(), "Keine Antwort w\xE4hrend Daten\xFC" "bertragung!");
    // One send and four repeats. The error count here is the number of repeats, 4, unlike the
    // codec boards, where it equals the number of sends.
    EXPECT_EQ(Images(kS0Image1tr6).size(), 5u);
    EXPECT_EQ(r.crc, 4);
    const std::vector<Bytes> line = Line();
    // The ',' telegram carries the header and comes before programming, so its absence shows that
    // the incomplete image was not programmed.
    EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](const Bytes& t) { return t[5] == ','; }));
}

TEST_F(DownloadS0Board, MissingFilesAndSilentBoard)
{
    EXPECT_FALSE(DownloadS0(link, link, base, r));
    // The header file decides which images are needed, so it is read first, and without it nothing
    // is sent.
    EXPECT_EQ(r.alerts, (std::vector<std::string>{"File " + base + ".ch nicht gefunden!"}));
    Settle();
    EXPECT_TRUE(sim.Received().empty());

    // The header asks for the EDSS1 image, which is missing: found when it is due.
    Bytes header(20, 0);
    header[5] = 1;
    // The .1tr file exists as well but is not asked for; only the missing .eds file may be
    // reported.
    WriteS0(header);
    std::remove((base + ".eds").c_str());
    r.alerts.clear();
    EXPECT_FALSE(DownloadS0(link, link, base, r));
    EXPECT_EQ(r.alerts, (std::vector<std::string>{"File " + base + ".eds nicht gefunden!"}));

    // No answer to the start telegram: the download ends without a text.
    SetFaults([](sim::Faults& f) { f.silent = true; });
    // Restores the .eds file, so that the silent board is the only reason left for the failure.
    WriteS0(header);
    r.alerts.clear();
    r.messages.clear();
    EXPECT_FALSE(DownloadS0(link, link, base, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_TRUE(r.alerts.empty());
}

} // namespace
