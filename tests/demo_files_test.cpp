// The files `velin-sim --demo-files DIR` writes for a demo's program directory: a configuration
// file for each entry of the default list, holding the parameters of the simulated codec's slot
// of that name, and a phone book of sample partners. With them, a program on a fresh directory
// dials a sample partner at once.

#include <gtest/gtest.h>

#include <set>

#include "calls/calls.h"
#include "app/settings.h"
#include "control/parameter_image.h"
#include "phonebook/phone_book.h"
#include "res/ids.h"
#include "sim/device_model.h"
#include "support/frame_fixture.h"
#include "support/sim_fixture.h"

using namespace velin;

namespace {

class DemoFilesTest : public velin::testing::FrameFixture {
protected:
    void WriteFiles()
    {
        const auto r = velin::test::RunProgram({velin::test::BuildPath("velin-sim"), "--demo-files", app.programDirectory});
        ASSERT_EQ(r.code, 0) << r.err;
    }
    std::string Path(const std::string& name) const { return app.programDirectory + "/" + name; }
};

TEST_F(DemoFilesTest, ConfigurationFilesHoldTheSimulatedSlotsAndPartnersUseThem)
{
    WriteFiles();
    const settings::ConfigTables configs = settings::LoadConfigTables(app.profile);
    const sim::DeviceState codec;
    std::set<std::string> files;
    for (int i = 0; i < settings::kConfigCount; ++i) {
        const std::string& file = configs.files[static_cast<std::size_t>(i)];
        files.insert(file);
        ParameterImage image;
        ASSERT_TRUE(ReadConfigurationFile(Path(file), image)) << file;
        ASSERT_EQ(codec.configSlots[static_cast<std::size_t>(i)].name, configs.names[static_cast<std::size_t>(i)]);
        for (int k = 1; k <= ParameterImage::kParameters; ++k)
            EXPECT_EQ(image.Get(k), codec.configSlots[static_cast<std::size_t>(i)].image[static_cast<std::size_t>(k)])
                << file << " parameter " << k;
    }

    PhoneBookList book;
    book.Load(Path("velin.nrs"));
    ASSERT_GE(book.size(), 3u);
    for (std::size_t i = 0; i < book.size(); ++i) {
        EXPECT_TRUE(book.Shows(i, PhoneBookView::Partners)) << book.at(i).name;
        EXPECT_FALSE(book.at(i).numbers[0].empty()) << book.at(i).name;
        EXPECT_EQ(files.count(book.at(i).configuration), 1u) << book.at(i).configuration;
    }
    // The caller of the incoming-call scenario is a known partner.
    const PartnerLookup caller = FindNameByNumber(Path("velin.nrs"), "0345678901", false);
    EXPECT_TRUE(caller.found);
    EXPECT_EQ(caller.name, "Studio Halle");
}

TEST_F(DemoFilesTest, AFreshProgramDirectoryDialsASamplePartner)
{
    WriteFiles();
    StartSim();
    sim->InstallDeviceModel();
    CreateFrame();
    ASSERT_TRUE(TickUntil([&] {
        return frame->connection().PcConnected() == 1 && frame->connection().ConfigurationCheckDue() == 0;
    }));
    EXPECT_TRUE(ui.questions.empty()); // the codec's slots carry the list's names

    frame->OnCommand(ids::PartnerListDropDown);
    int item = -1;
    for (int i = 0; i < surface.ItemCount(ids::PartnerList); ++i)
        if (surface.ItemText(ids::PartnerList, i) == "Studio Halle [VELIN]")
            item = i;
    ASSERT_GE(item, 0);
    surface.SetCurrentIndex(ids::PartnerList, item);
    frame->OnCommand(ids::PartnerList);
    EXPECT_EQ(frame->calls().State().numberSlots[0], "0345678901");
    ASSERT_TRUE(frame->OnUpdateCommand(ids::CmdConnect));
    frame->OnCommand(ids::CmdConnect);
    EXPECT_TRUE(TickUntil([&] { return frame->calls().ChannelState(0) == 2; }));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
}

TEST_F(DemoFilesTest, AFolderThatCannotTakeThemIsNamed)
{
    const std::string missing = Path("no-such-folder");
    const auto r = velin::test::RunProgram({velin::test::BuildPath("velin-sim"), "--demo-files", missing});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(missing), std::string::npos) << r.err;
}

} // namespace
