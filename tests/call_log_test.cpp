// The call log: rows appended to calls.csv for simulated calls through the frame's link, the CSV
// rules a spreadsheet relies on, and no file at all while the log is off.
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "app/parse_number.h"
#include "app/settings.h"
#include "calls/call_log.h"
#include "frame/main_frame.h"
#include "control/status_decoder.h"
#include "res/ids.h"
#include "support/frame_fixture.h"
#include "support/phone_book_file.h"
#include "support/call_states.h"

namespace velin {
namespace {

using namespace velin::testing;

// RFC 4180 as a spreadsheet reads it: quoted fields may hold commas, doubled quotes, line breaks.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text)
{
    // One row is open from the start so that rows.back() is valid; each line break outside quotes
    // closes a row and opens the next.
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // The doubled quote is tested before the single one, which would otherwise end the
            // field too early. ++i skips the second quote, so "a""b" in quotes reads as a"b.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(field);
            field.clear();
        } else if (c == '\n') {
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
        } else if (c != '\r') {
            field += c;
        }
    }
    // The final line break has opened a row that nothing followed. Removing it makes the row count
    // equal the lines written, and an empty text gives no rows.
    if (rows.back().empty())
        rows.pop_back();
    return rows;
}

// A file that cannot be opened reads as empty, which ReadCsv turns into no rows, so the row counts
// in the tests catch it.
std::string ReadFile(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

class CallLogTest : public FrameFixture {
protected:
    // The base set-up comes first, and the simulator has to be running before the device model
    // that plays the calls can be installed in it.
    void SetUp() override
    {
        FrameFixture::SetUp();
        StartSim();
        sim->InstallDeviceModel();
    }
    std::string LogPath() const { return app.programDirectory + "/calls.csv"; }
    bool Run(const std::function<bool()>& pred) { return posts.RunUntil(*frame, pred, 5000); }
    // Channels are counted from 0 here. The tests wait for state 2 once a call is connected and
    // for state 0 after it is cleared.
    bool Channel1(int state) const { return frame->calls().ChannelState(0) == state; }

    // Dials the partner through the codec, lets it gain a charge unit and has the far end clear.
    void OutgoingCall(const std::string& name, const std::string& number)
    {
        TakePartner(frame->calls(), name, {number});
        frame->OnCommand(ids::CmdConnect);
        // Waiting for a first unit before hanging up ensures that the row has a charge of at least
        // 1 to check.
        ASSERT_TRUE(Run([&] { return Channel1(2) && frame->calls().ChannelCharges()[0] >= 1; }));
        sim->Command("hangup");
        ASSERT_TRUE(Run([&] { return Channel1(0) && !frame->calls().CallActive(); }));
    }
    // The answer is scripted before the call comes in, so the question finds it ready. The cause
    // is passed to the simulator's hangup and is expected again in the row.
    void IncomingCall(const std::string& number, int cause)
    {
        ui.onFreeButton = [](const std::string&, const std::string&) { return 1; }; // "Annehmen"
        sim->Command("incoming " + number);
        ASSERT_TRUE(Run([&] { return Channel1(2); }));
        sim->Command("hangup " + std::to_string(cause));
        ASSERT_TRUE(Run([&] { return Channel1(0) && !frame->calls().CallActive(); }));
    }
};

TEST_F(CallLogTest, OneRowPerFinishedCallUnderOneHeader)
{
    // The setting and the phone book are written before CreateFrame, so they are in place whenever
    // the frame first reads them.
    settings::SetCallLogEnabled(app.profile, true);
    // Holds quotes and a comma, so the name survives only if the field is enclosed and its inner
    // quotes are doubled.
    const std::string partner = "Studio \"Nord\", Berlin";
    WritePhoneBook(app.programDirectory + "/velin.nrs", {{partner, "", {"0345"}, ""}});
    CreateFrame();
    ASSERT_NE(frame->link(), nullptr);
    frame->SendControl(82, 0, 0, 0); // the charge set-up, as the poll asks for it
    // Cost and currency are checked in the row below, so the call must not start before the charge
    // set-up has arrived.
    ASSERT_TRUE(Run([&] { return !frame->status().currency.empty(); }));

    OutgoingCall(partner, "0345");
    IncomingCall("0777", 34);

    const auto rows = ReadCsv(ReadFile(LogPath()));
    ASSERT_EQ(rows.size(), 3u) << ReadFile(LogPath());
    EXPECT_EQ(rows[0], (std::vector<std::string>{"start", "end", "duration_s", "partner", "number", "direction",
                                                 "channels", "charge_units", "cost", "currency", "cause",
                                                 "cause_text"}));
    // Accepts a numeric offset or Z, so the test does not depend on the time zone of the machine.
    const QRegularExpression iso(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d([+-]\d\d:\d\d|Z)$)");
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), rows[0].size());
        EXPECT_TRUE(iso.match(QString::fromStdString(rows[i][0])).hasMatch()) << rows[i][0];
        EXPECT_TRUE(iso.match(QString::fromStdString(rows[i][1])).hasMatch()) << rows[i][1];
        EXPECT_EQ(rows[i][6], "1");
    }
    const auto& out = rows[1];
    EXPECT_EQ(out[3], partner) << "read back whole, comma and quotes included";
    EXPECT_EQ(out[4], "0345");
    EXPECT_EQ(out[5], "outgoing");
    // How many units accrue depends on timing, so the expected cost is worked out from the logged
    // count: 3 units give 0.36.
    const auto units = ParseInt(out[7], 1, 1000000);
    ASSERT_TRUE(units) << out[7];
    EXPECT_EQ(out[8], FormatFixed(*units * 0.12, 2)) << "units at 12 hundredths";
    EXPECT_EQ(out[9], "EUR");
    // The outgoing call was cleared with a plain "hangup", which is logged as cause 16; the
    // incoming one named 34.
    EXPECT_EQ(out[10], "16");
    EXPECT_EQ(out[11], "");
    const auto& in = rows[2];
    EXPECT_EQ(in[4], "0777");
    EXPECT_EQ(in[5], "incoming");
    EXPECT_EQ(in[10], "34");
}

TEST_F(CallLogTest, NothingIsWrittenWhileTheLogIsOff)
{
    // Nothing turns the log on in this test, so it also checks that the log is off unless enabled.
    CreateFrame();
    ASSERT_NE(frame->link(), nullptr);
    OutgoingCall("Berlin", "0345");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(LogPath())));
}

TEST(CallLogFile, FieldsAreQuotedByTheCsvRulesAndAFailedAppendIsReported)
{
    // A comma, a quote, a line break or a leading blank puts the field in quotes, and inner quotes
    // are doubled. Plain and empty text stay as they are.
    const std::pair<std::string, std::string> cases[] = {
        {"Berlin", "Berlin"},
        {"Nord, Berlin", "\"Nord, Berlin\""},
        {"Studio \"B\"", "\"Studio \"\"B\"\"\""},
        {"zwei\nZeilen", "\"zwei\nZeilen\""},
        {" Rand", "\" Rand\""},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CsvField(in), out) << in;

    CallRecord r;
    // Equal start and end times make the duration column 0, which is checked at the end.
    r.start = r.end = QDateTime::currentDateTime();
    r.partner = "M\xFCnchen"; // Latin-1 inside, UTF-8 in the file
    const IoResult refused = AppendCallRow("/nonexistent-dir/calls.csv", r);
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.reason().find("Anrufprotokoll"), std::string::npos);
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/calls.csv";
    // The second append finds the file already there and must not write the header again.
    for (int row = 0; row < 2; ++row) {
        const IoResult appended = AppendCallRow(path, r);
        ASSERT_TRUE(appended.ok()) << appended.reason();
    }
    const auto rows = ReadCsv(ReadFile(path));
    ASSERT_EQ(rows.size(), 3u) << "one header, two rows";
    // The single byte FC of the record becomes the two bytes C3 BC in the file.
    EXPECT_EQ(rows[1][3], "M\xC3\xBCnchen");
    EXPECT_EQ(rows[1][2], "0") << "a call that never connected lasted nothing";
}

} // namespace
} // namespace velin
