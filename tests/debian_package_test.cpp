// The Debian package built from this build tree (cpack in a temporary folder): its name, file
// list, control fields and maintainer scripts, and the programs unpacked into a scratch root run.

#include "support/host_tools.h"
#include "support/sim_fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using velin::test::RunProgram;

const fs::path kBuild = VELIN_BUILD_DIR_DEFAULT;

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char above 127 may have.
std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Names must be lower case, since the usage check compares them with lowered output.
std::vector<std::string> Programs()
{
    return {"rozadediz", "rozadediz-server", "velinctl", "velin-sim"};
}

// Builds the package once for the suite and shares it through static members. Set-up for the suite
// only records its outcome: why_ is filled when a tool is absent, deb_ when there is exactly one
// package. SetUp turns that into a skip or a failure for each test, so a test body can rely on
// deb_ being a real file.
class DebianPackageTest : public ::testing::Test {
protected:
    // cpack into a temporary folder, once per test process.
    static void SetUpTestSuite()
    {
        if (velin::test::FindOnPath("dpkg-deb").empty() || velin::test::FindOnPath("dpkg-shlibdeps").empty()) {
            why_ = "dpkg-deb or dpkg-shlibdeps not found (Debian packages dpkg, dpkg-dev): no package is built";
            return;
        }
        dir_ = std::make_unique<QTemporaryDir>();
        const fs::path out = dir_->path().toStdString();
        // The output goes to the temporary folder, so the build tree gains no package and an older
        // one there cannot be mistaken for the new one.
        const auto r = RunProgram({VELIN_CPACK_COMMAND, "-G", "DEB", "--config", (kBuild / "CPackConfig.cmake").string(),
                                   "-B", out.string()},
                                  {}, 240000);
        // Both streams are kept because SetUp shows them when the package is missing.
        log_ = r.out + r.err;
        for (const auto& entry : fs::directory_iterator(out))
            if (entry.path().extension() == ".deb")
                debs_.push_back(entry.path().filename().string());
        // None or several packages leave deb_ empty, and SetUp then reports the count with cpack's
        // log.
        if (debs_.size() == 1)
            deb_ = out / debs_.front();
    }
    // Destroying the QTemporaryDir deletes the folder with the package and everything the tests
    // unpacked into it.
    static void TearDownTestSuite() { dir_.reset(); }

    void SetUp() override
    {
        if (!why_.empty())
            GTEST_SKIP() << why_;
        ASSERT_FALSE(deb_.empty()) << "cpack made " << debs_.size() << " packages\n" << log_;
    }

    // Runs a tool given by its bare name, looked up on the PATH, and returns its standard output.
    // A failure is recorded but does not stop the test, so callers may get empty or partial text.
    // Pass at least one argument after the name, as the failure message reads args[1].
    static std::string Dpkg(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv{velin::test::FindOnPath(args[0])};
        argv.insert(argv.end(), args.begin() + 1, args.end());
        const auto r = RunProgram(argv, {}, 60000);
        EXPECT_EQ(r.code, 0) << args[0] << " " << args[1] << ": " << r.err;
        return r.out;
    }

    static inline std::unique_ptr<QTemporaryDir> dir_;
    static inline std::vector<std::string> debs_;
    static inline fs::path deb_;
    static inline std::string why_, log_;
};

// Each test builds the package anew (one process per test): the control part in one, the data in the other.
TEST_F(DebianPackageTest, NameControlFieldsAndMaintainerScripts)
{
    std::string arch = Dpkg({"dpkg", "--print-architecture"});
    // Cuts the closing newline, which would otherwise end up inside the file name: "amd64\n"
    // becomes "amd64". With empty output npos + 1 wraps to 0, and the erase does nothing.
    arch.erase(arch.find_last_not_of("\n") + 1);
    EXPECT_EQ(deb_.filename().string(), std::string("rozadediz_") + VELIN_PACKAGE_VERSION + "_" + arch + ".deb");
    EXPECT_EQ(Dpkg({"dpkg-deb", "-f", deb_.string(), "Package"}), "rozadediz\n");
    EXPECT_EQ(Dpkg({"dpkg-deb", "-f", deb_.string(), "Version"}), std::string(VELIN_PACKAGE_VERSION) + "\n");

    // Depends comes from dpkg-shlibdeps, plus adduser for the postinst's fallback.
    const std::string depends = Dpkg({"dpkg-deb", "-f", deb_.string(), "Depends"});
    // A plain substring search, so version limits such as "libc6 (>= 2.34)" and longer package
    // names with the same beginning also match.
    for (const std::string lib : {"libc6", "libstdc++6", "libqt6core6", "libqt6widgets6", "libqt6network6",
                                  "libqt6serialport6", "adduser"})
        EXPECT_NE(depends.find(lib), std::string::npos) << lib << " missing in Depends: " << depends;

    // The postinst creates the unit's user: a valid, executable script of the package.
    const fs::path control = dir_->path().toStdString() + "/control";
    // Extracts only the control files and does not run them.
    Dpkg({"dpkg-deb", "-e", deb_.string(), control.string()});
    for (const std::string script : {"postinst", "prerm"}) {
        const fs::path file = control / script;
        ASSERT_TRUE(fs::is_regular_file(file)) << script;
        // dpkg executes maintainer scripts directly, so a script without the execute bit would
        // make the installation fail.
        EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_exec, fs::perms::none) << script;
        // The option -n lets the shell parse the script without executing it; running it here
        // would change the host's users.
        const auto r = RunProgram({"/bin/sh", "-n", file.string()});
        EXPECT_EQ(r.code, 0) << script << ": " << r.err;
    }
    std::ifstream in(control / "postinst");
    std::ostringstream postinst;
    postinst << in.rdbuf();
    EXPECT_NE(postinst.str().find("systemd-sysusers"), std::string::npos);
}

TEST_F(DebianPackageTest, FileListAndUnpackedPrograms)
{
    // "-rwxr-xr-x root/root 123 2027-01-03 11:36 ./usr/bin/rozadediz" -> mode and path
    std::map<std::string, std::string> files;
    std::istringstream listing(Dpkg({"dpkg-deb", "-c", deb_.string()}));
    for (std::string line; std::getline(listing, line);) {
        const auto path = line.find(" ./");
        // Directories are left out by their leading d, so the map holds files only. Skipping 3
        // characters from the match drops " ./" and gives keys such as "usr/bin/velinctl".
        if (path != std::string::npos && line[0] != 'd')
            files[line.substr(path + 3)] = line.substr(0, 10);
    }
    std::vector<std::string> expected{
        "usr/share/applications/rozadediz.desktop",
        "usr/share/icons/hicolor/64x64/apps/rozadediz.png",
        "usr/share/rozadediz/help/KestroD.html",
        "usr/share/rozadediz/BootModes.ftr",
        "lib/systemd/system/rozadediz-server@.service",
        "usr/lib/sysusers.d/rozadediz.conf",
        "usr/share/doc/rozadediz/README.md",
        "usr/share/doc/rozadediz/examples/prometheus/prometheus.yml",
        "usr/share/doc/rozadediz/examples/prometheus/rozadediz-rules.yml",
        "usr/share/doc/rozadediz/examples/systemd/low-port.conf",
        "usr/share/doc/rozadediz/examples/systemd/rozadediz-server.env",
    };
    for (const auto& program : Programs()) {
        // Checked with contains first, because the operator[] below would insert an empty entry
        // for an absent program and so alter the list examined later.
        ASSERT_TRUE(files.contains("usr/bin/" + program)) << program;
        EXPECT_EQ(files["usr/bin/" + program], "-rwxr-xr-x") << program;
    }
    for (const auto& file : expected)
        EXPECT_TRUE(files.contains(file)) << file;
    // The reverse check: a file newly installed outside these four trees fails here, while an
    // extra file inside them passes.
    for (const auto& [file, mode] : files) {
        EXPECT_TRUE(file.starts_with("usr/bin/") || file.starts_with("usr/share/") || file.starts_with("usr/lib/sysusers.d/")
                    || file.starts_with("lib/systemd/system/"))
            << "stray file " << file;
    }

    // Unpacked into a scratch root (dpkg -x), the programs run and the unit starts the packaged server.
    const fs::path root = dir_->path().toStdString() + "/root";
    // Option -x only unpacks the data; no maintainer script runs and nothing is registered as
    // installed, so the host's package database stays untouched.
    Dpkg({"dpkg", "-x", deb_.string(), root.string()});
    for (const auto& program : Programs()) {
        // Starting each program also proves that its shared libraries resolve from the unpacked
        // place. Usage may appear on either stream and with a capital letter, hence the joined and
        // lowered text.
        const auto r = RunProgram({(root / "usr/bin" / program).string(), "--help"}, {}, 20000);
        EXPECT_EQ(r.code, 0) << program << ": " << r.err;
        EXPECT_NE(Lower(r.out + r.err).find("usage: " + program), std::string::npos) << program << ": " << r.out << r.err;
    }
    std::ifstream in(root / "lib/systemd/system/rozadediz-server@.service");
    std::ostringstream unit;
    unit << in.rdbuf();
    // The leading newline ties the match to the start of a line, so a commented-out entry does not
    // count, and the path is the installed one, not the scratch root's.
    EXPECT_NE(unit.str().find("\nExecStart=/usr/bin/rozadediz-server --settings "), std::string::npos) << unit.str();
}

} // namespace
