// The printout "Drucken" end to end: the frame on the simulator's phone book, the layout drawn
// into a PDF file, read back with pdftotext.

#include <gtest/gtest.h>

#include <QPdfWriter>

#include "app/parse_number.h"
#include "control/config_slots.h"
#include "phonebook/phone_book_print.h"
#include "res/ids.h"
#include "sim/device_model.h"
#include "support/frame_fixture.h"
#include "support/phone_book_file.h"
#include "support/qt_application.h"
#include "support/sim_fixture.h"
#include "ui/phone_book_print.h"

using namespace velin;

namespace {

// One word of the PDF; pages count from 1 and y from the top edge, so page 0 marks a word that was
// not found.
struct Word {
    int page = 0;
    double x = 0, y = 0;
    std::string text;
};

// Print() runs the command against the simulated device and leaves a PDF; Text() and Words() then
// read that file through pdftotext. They are meaningful only after Print(), and a test that
// changes the phone book or the simulator has to do so before it.
class FrameSimPrint : public velin::testing::FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // Set before the link's threads start, which read the table: a wait that never ends costs 1 s.
        Timing t = Times();
        t.deviceEntryWait = 1000;
        UseTimes(t);
        StartSim();
        model = &sim->InstallDeviceModel();
        CreateFrame();
        // The command waits for the device's answers inside one call. No event loop runs in the
        // test, so both waits are handed to the posted messages; the second has a condition that
        // is never true and thus uses its full time.
        ui.onPumpUntil = [this](const std::function<bool()>& pred, int ms) { return posts.RunUntil(*frame, pred, ms); };
        ui.onPump = [this](int ms) { posts.RunUntil(*frame, [] { return false; }, ms); };
        // Slots 3 to 8 stay empty to show how an unnamed slot is printed.
        frame->configSlots().names = {"VELIN", "Musik", "Sprache", "", "", "", "", "", "", "Ende"};
        pdf = app.programDirectory + "/print.pdf";
        // Called when the command asks for a printer. The command owns the target it gets, and the
        // file has to be complete when the command returns, as the tests read it right after.
        ui.onStartPrint = [this]() -> std::unique_ptr<PrintTarget> {
            auto writer = std::make_unique<QPdfWriter>(QString::fromStdString(pdf));
            writer->setPageSize(QPageSize(QPageSize::A4));
            writer->setResolution(300);
            writer->setPageMargins(QMarginsF(0, 0, 0, 0)); // the printable area is the page
            auto target = std::make_unique<PainterPrintTarget>(std::move(writer));
            layout = target.get();
            return target;
        };
    }

    void Print()
    {
        frame->OnCommand(ids::CmdPrint);
        layout = nullptr;
    }
    std::string Text() const
    {
        const auto r = velin::test::RunProgram({"/usr/bin/pdftotext", "-layout", pdf, "-"});
        EXPECT_EQ(r.code, 0) << r.err;
        return r.out;
    }
    // Every word with its page and position (points), from pdftotext's bounding boxes.
    std::vector<Word> Words() const
    {
        const auto r = velin::test::RunProgram({"/usr/bin/pdftotext", "-bbox", pdf, "-"});
        EXPECT_EQ(r.code, 0) << r.err;
        std::vector<Word> words;
        int page = 0;
        std::size_t at = 0;
        // Goes from tag to tag; tag holds the text from '<' up to but without '>'. Closing tags
        // begin with "</" and match neither test, so they are passed over.
        while ((at = r.out.find('<', at)) != std::string::npos) {
            const std::size_t end = r.out.find('>', at);
            const std::string tag = r.out.substr(at, end - at);
            if (tag.rfind("<page ", 0) == 0) {
                ++page;
            } else if (tag.rfind("<word ", 0) == 0) {
                Word w;
                w.page = page;
                const auto number = [&tag](const std::string& key) {
                    // Skips the key, the equals sign and the quote: for xMin that is 4 + 2
                    // characters, which puts k on the first digit.
                    const std::size_t k = tag.find(key + "=\"") + key.size() + 2;
                    const std::string value = tag.substr(k, tag.find('"', k) - k);
                    // A value that cannot be read becomes -1, a position outside the page, so a
                    // comparison with it fails.
                    return ParseDouble(value, -1e6, 1e6).value_or(-1);
                };
                w.x = number("xMin");
                w.y = number("yMin");
                const std::size_t close = r.out.find("</word>", end);
                // The word stands between the end of its opening tag and "</word>", in the page's
                // escaped form: an ampersand would appear as an entity.
                w.text = r.out.substr(end + 1, close - end - 1);
                words.push_back(w);
            }
            at = end;
        }
        return words;
    }
    // pdftotext keeps the columns' order but not their widths: runs of blanks become one.
    static std::string Squeezed(const std::string& text)
    {
        std::string out;
        // A blank is dropped only behind another blank, so an indented line keeps one: "\n   12
        // Wien" becomes "\n 12 Wien". The expected texts therefore begin with a blank.
        for (char c : text)
            if (c != ' ' || out.empty() || out.back() != ' ')
                out.push_back(c);
        return out;
    }
    // pdftotext ends each page with a form feed, the last one too, so their count is the number of
    // pages.
    static int Pages(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\f')); }

    sim::DeviceModel* model = nullptr;
    std::string pdf;
    PainterPrintTarget* layout = nullptr;
};

TEST_F(FrameSimPrint, PrintsSlotsSpeedDialDeviceAndPcPhoneBooks)
{
    // This entry's configuration is "musik.cfg" and is printed as that file name, since it belongs
    // to no known slot file.
    velin::testing::WritePhoneBook(app.programDirectory + "/velin.nrs",
                                   {{"Aachen", "0241", {"777", "", "", "", "", ""}, "musik.cfg"}});
    Print();
    ASSERT_EQ(ui.printDocuments, std::vector<std::string>{"VELIN Rozadediz"});
    const std::string text = Squeezed(Text());
    const std::string page1 = text.substr(0, text.find('\f'));
    EXPECT_NE(page1.find("Gespeicherte Konfigurationen"), std::string::npos);
    // The line break before the digit ties the match to the start of a line, so a digit inside a
    // name cannot pass for a slot.
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_NE(page1.find("\n" + std::to_string(slot) + " :"), std::string::npos) << slot;
    EXPECT_NE(page1.find("\n0 : VELIN\n"), std::string::npos);
    EXPECT_NE(page1.find("\n3 :\n"), std::string::npos); // an empty slot: number and colon
    EXPECT_NE(page1.find("\n9 : Ende\n"), std::string::npos);

    EXPECT_NE(text.find("Kurzwahlnummernliste"), std::string::npos);
    EXPECT_NE(text.find("Nummer Name Konfiguration"), std::string::npos);
    EXPECT_NE(text.find(" 1 Bern VELIN 0041 31123\n 12 Wien 0043 1123"), std::string::npos) << text;
    EXPECT_NE(text.find("VELIN Telefonbuch\n\nName Konfiguration\n\n Hamburg 040 555"), std::string::npos);
    EXPECT_NE(text.find("VELIN Telefonbuch"), std::string::npos);
    EXPECT_NE(text.find(" Studio Berlin Musik 030 4711\n\f"), std::string::npos) << text;
    EXPECT_NE(text.find("Hamburg"), std::string::npos);
    // The reserved names are in neither device section.
    for (const char* reserved : {"M0", "_ttl1", "key1", "_inc", "b call"})
        EXPECT_EQ(text.find(reserved), std::string::npos) << reserved;
    // The form feed in front shows that the PC phone book begins on a page of its own, after the
    // last device entry.
    EXPECT_NE(text.find("\fTelefonbuch\n\nName Konfiguration\n\n Aachen musik.cfg 0241 777"), std::string::npos) << text;
    EXPECT_EQ(Pages(text), 4);
    // The command holds polling back and locks the window while it works; both must be undone at
    // its end.
    EXPECT_FALSE(frame->poll().HeldBack());
    EXPECT_TRUE(window.windowEnabled);
}

TEST_F(FrameSimPrint, ALongListContinuesOnTheNextPageWithTheSameMargins)
{
    std::vector<velin::testing::PhoneBookRecord> many;
    // Names from Partner1000 to Partner1149 have the same length, so sorting keeps their order:
    // the first starts the list and Partner1149 proves that the end was reached.
    for (int i = 0; i < 150; ++i)
        many.push_back({"Partner" + std::to_string(1000 + i), "0", {std::to_string(i), "", "", "", "", ""}, ""});
    velin::testing::WritePhoneBook(app.programDirectory + "/velin.nrs", many);
    Print();
    const std::string text = Text();
    // A short list gives four pages, so a fifth shows that the PC list went over a page's end.
    EXPECT_GE(Pages(text), 5);
    EXPECT_NE(text.find("Partner1149"), std::string::npos);

    const std::vector<Word> words = Words();
    // The first word of each page: page 1 (the heading) and a page the PC list runs onto.
    const auto first = [&words](int page) {
        for (const Word& w : words)
            if (w.page == page)
                return w;
        return Word{};
    };
    const Word top1 = first(1);
    // The last page can only be a continuation, so it must start with an entry, not with a
    // heading.
    const Word continued = first(Pages(text));
    ASSERT_EQ(top1.text, "Gespeicherte");
    ASSERT_EQ(continued.text.rfind("Partner", 0), 0u) << continued.text;
    EXPECT_NEAR(continued.y, top1.y, 2.0);
    const auto firstPartner = std::find_if(words.begin(), words.end(), [](const Word& w) { return w.text == "Partner1000"; });
    ASSERT_NE(firstPartner, words.end());
    EXPECT_LT(firstPartner->page, continued.page);
    // Compared with the list's own first entry, because entries are indented against the heading.
    EXPECT_NEAR(continued.x, firstPartner->x, 0.5);
    // Left edge a seventh of the width, top a fiftieth of the height (A4: 595 x 842 points).
    EXPECT_NEAR(top1.x, 595.0 / 7, 3.0);
    // With A4 that is 85 points from the left and about 17 from the top; the tolerance covers the
    // space between the edge of a line and its letters.
    EXPECT_NEAR(top1.y, 842.0 / 50, 3.0);
}

TEST_F(FrameSimPrint, WithoutTheDevicePhoneBookOnlyPageOneIsPrinted)
{
    sim::Faults f = sim->faults();
    // The simulator takes telegrams but gives no answer, so the fetch ends at the time limit set
    // in SetUp. After that the PC phone book is left out too, although its file exists.
    f.silent = true;
    sim->SetFaults(f);
    velin::testing::WritePhoneBook(app.programDirectory + "/velin.nrs", {{"Aachen", "0241", {"777", "", "", "", "", ""}, ""}});
    Print();
    const std::string text = Text();
    EXPECT_EQ(Pages(text), 1);
    EXPECT_NE(text.find("Gespeicherte Konfigurationen"), std::string::npos);
    EXPECT_EQ(text.find("Aachen"), std::string::npos);
    EXPECT_FALSE(frame->poll().HeldBack());
    EXPECT_FALSE(ui.waitShown);
}

TEST_F(FrameSimPrint, CancelledDialogPrintsNothing)
{
    // Without this hook no print target comes back, as after a cancelled dialog. The document
    // title is still recorded, since the dialog was asked for.
    ui.onStartPrint = nullptr;
    Print();
    EXPECT_EQ(ui.printDocuments.size(), 1u);
    EXPECT_TRUE(Flush().empty()); // not even the list request
}

TEST(PrintFormats, ColumnsOfTheLines)
{
    // The number is aligned to the right and the texts to the left, each filled with blanks to a
    // fixed width. The trailing blanks count: they bring the phone numbers behind them to the same
    // column in each line.
    EXPECT_EQ(FormatSpeedDialLine(5, "Bern", "VELIN"), "   5     Bern                 VELIN               ");
    EXPECT_EQ(FormatPhoneBookLine("Hamburg", "Musik"), "  Hamburg                   Musik               ");
}

} // namespace
