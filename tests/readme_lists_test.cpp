// The README's lists of libFuzzer targets and benchmarks follow their folders: every
// fuzz/<name>_fuzz.cpp is named as fuzz_<name> and every bench/<name>_bench.cpp as
// bench_<name>, and every such name the README gives has its file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = VELIN_SOURCE_DIR_DEFAULT;

std::string Readme()
{
    std::ifstream in(kSource / "README.md");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "bench" + "_bench.cpp" in bench/ -> {"bench_crc", ...}
std::set<std::string> Targets(const std::string& folder)
{
    std::set<std::string> names;
    const std::string suffix = "_" + folder + ".cpp";
    for (const auto& entry : fs::directory_iterator(kSource / folder)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > suffix.size() && file.ends_with(suffix))
            names.insert(folder + "_" + file.substr(0, file.size() - suffix.size()));
    }
    return names;
}

std::set<std::string> NamedIn(const std::string& text, const std::string& prefix)
{
    std::set<std::string> names;
    const std::regex word("\\b" + prefix + "_[a-z0-9_]+");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
        names.insert(it->str());
    return names;
}

TEST(ReadmeListsTest, FuzzTargetsAndBenchmarksMatchTheirFolders)
{
    const std::string readme = Readme();
    ASSERT_FALSE(readme.empty());
    for (const std::string folder : {"fuzz", "bench"}) {
        const std::set<std::string> files = Targets(folder);
        ASSERT_FALSE(files.empty()) << folder;
        EXPECT_EQ(NamedIn(readme, folder), files) << "README against " << folder << "/";
    }
}

} // namespace
