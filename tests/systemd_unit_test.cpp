// The codec server's unit file and its low-port drop-in pass systemd-analyze verify: known keys
// only, valid values, an ExecStart that can be run. The unit is checked as an instance beside a
// stand-in for the packaged server, so the check needs no installed program.

#include "support/host_tools.h"
#include "support/sim_fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using velin::test::RunProgram;

const fs::path kUnits = fs::path(VELIN_SOURCE_DIR_DEFAULT) / "res" / "systemd";

std::string Read(const fs::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SystemdUnitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        analyze_ = velin::test::FindOnPath("systemd-analyze");
        if (analyze_.empty())
            GTEST_SKIP() << "systemd-analyze not found (Debian package systemd): the unit is not verified";
        ASSERT_TRUE(dir_.isValid());
        unit_ = Read(kUnits / "rozadediz-server@.service");
        ASSERT_NE(unit_.find("ExecStart=/usr/bin/rozadediz-server "), std::string::npos) << unit_;
    }

    // Writes the unit as instance "studio" with ExecStart on a stand-in, plus the drop-ins given.
    fs::path Instance(const std::vector<fs::path>& dropIns = {})
    {
        const fs::path root = dir_.path().toStdString();
        const fs::path server = root / "rozadediz-server";
        std::ofstream(server) << "#!/bin/sh\nexit 0\n";
        fs::permissions(server, fs::perms::owner_all);
        std::string unit = unit_;
        unit.replace(unit.find("/usr/bin/rozadediz-server"), 25, server.string());
        const fs::path file = root / "rozadediz-server@studio.service";
        std::ofstream(file) << unit;
        for (const auto& dropIn : dropIns) {
            fs::create_directories(root / "rozadediz-server@studio.service.d");
            fs::copy_file(dropIn, root / "rozadediz-server@studio.service.d" / dropIn.filename());
        }
        return file;
    }

    // systemd-analyze warns about unknown keys without failing: any output is a finding.
    void ExpectVerified(const fs::path& unit)
    {
        const auto r = RunProgram({analyze_, "verify", unit.string()}, {}, 60000);
        if (r.code != 0 && r.err.find("Failed to ") != std::string::npos && r.err.find("bus") != std::string::npos)
            GTEST_SKIP() << "systemd-analyze cannot run here: " << r.err;
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out + r.err, "");
    }

    std::string analyze_, unit_;
    QTemporaryDir dir_;
};

TEST_F(SystemdUnitTest, UnitVerifies)
{
    ExpectVerified(Instance());
}

TEST_F(SystemdUnitTest, LowPortDropInVerifies)
{
    ExpectVerified(Instance({kUnits / "low-port.conf"}));
}

// The sysusers file makes the unit's User= a system user in dialout, tried on copies of this
// host's passwd and group in a scratch root.
TEST(SystemdUsersTest, SysusersCreatesTheServiceUserInDialout)
{
    const std::string sysusers = velin::test::FindOnPath("systemd-sysusers");
    if (sysusers.empty())
        GTEST_SKIP() << "systemd-sysusers not found (Debian package systemd): the user file is not tried";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root = dir.path().toStdString();
    fs::create_directories(root / "etc");
    std::ofstream(root / "etc/passwd") << Read("/etc/passwd");
    std::string group = Read("/etc/group");
    if (group.find("\ndialout:") == std::string::npos && !group.starts_with("dialout:"))
        group += "dialout:x:20:\n";
    std::ofstream(root / "etc/group") << group;

    const auto r = RunProgram({sysusers, "--root=" + root.string(), (kUnits / "rozadediz.sysusers").string()});
    if (r.code != 0 && r.err.find("Operation not permitted") != std::string::npos)
        GTEST_SKIP() << "systemd-sysusers needs root here: " << r.err;
    ASSERT_EQ(r.code, 0) << r.err;

    EXPECT_NE(Read(kUnits / "rozadediz-server@.service").find("\nUser=rozadediz\n"), std::string::npos)
        << "the unit runs as another user than the one the sysusers file creates";
    const std::string passwd = Read(root / "etc/passwd");
    EXPECT_NE(passwd.find("\nrozadediz:x:"), std::string::npos) << passwd;
    EXPECT_NE(passwd.find(":/var/lib/rozadediz:/usr/sbin/nologin"), std::string::npos);
    std::istringstream groups(Read(root / "etc/group"));
    std::string dialout;
    for (std::string line; std::getline(groups, line);)
        if (line.starts_with("dialout:"))
            dialout = line;
    EXPECT_NE(dialout.find("rozadediz"), std::string::npos) << dialout;
}

} // namespace
