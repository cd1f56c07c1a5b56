// Every file read from outside refuses, at once, what is not a regular file of a size that fits
// its format: a FIFO nobody writes, a folder, a link to /dev/zero and an oversized file each
// give the file's own failure instead of hanging the program or filling its memory. Each case
// runs in a child process under an alarm, so a hang fails the case instead of the whole suite.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

#include "app/profile.h"
#include "calls/call_log.h"
#include "control/parameter_image.h"
#include "download/dsp_image.h"
#include "download/image_file_reader.h"
#include "net/access_list.h"
#include "params/boot_modes.h"
#include "phonebook/phone_book.h"
#include "sim/codec_sim.h"
#include "sim/scenario.h"

namespace velin {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

enum class Outcome { Refused, Accepted, Hung, Crashed };

const char* Name(Outcome o)
{
    switch (o) {
    case Outcome::Refused: return "refused";
    case Outcome::Accepted: return "accepted";
    case Outcome::Hung: return "hung (killed by the alarm)";
    case Outcome::Crashed: return "crashed (memory ran out?)";
    }
    return "?";
}

// Runs refused() in a child: Refused when it returns true within the alarm.
Outcome RunGuarded(const std::function<bool()>& refused)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(3);
        if (!kSanitized) {
            // A reader that swallows /dev/zero ends here rather than in the machine's swap.
            const rlimit memory{rlim_t(2) << 30, rlim_t(2) << 30};
            ::setrlimit(RLIMIT_AS, &memory);
        }
        ::_exit(refused() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0 ? Outcome::Refused : Outcome::Accepted;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM ? Outcome::Hung : Outcome::Crashed;
}

struct Reader {
    const char* name;
    std::int64_t bound;  // 0: a larger file is not refused (only its start is read)
    // Reads path; true when the reader reported the file as unusable.
    std::function<bool(const std::string& path)> refuses;
};

// A sample of each format a test can read without the rest of the program.
std::vector<Reader> Readers()
{
    return {
        {"phone book", kMaxPhoneBookFile,
         [](const std::string& path) {
             PhoneBookList list;
             list.Load(path);
             return list.empty();
         }},
        {"phone book lookup", kMaxPhoneBookFile,
         [](const std::string& path) { return !FindNameByNumber(path, "0345", true).found; }},
        {"IP.ADR", static_cast<std::int64_t>(kMaxAccessListFile),
         [](const std::string& path) {
             CAccessList list;
             const IoResult loaded = list.Load(path);
             return !loaded && !loaded.reason().empty();
         }},
        {"BootModes.ftr", kBootModesFileMaxBytes,
         [](const std::string& path) {
             auto options = MakeBootModeOptions();
             return !LoadBootModeHelp(path, options);
         }},
        {"configuration file", 0,
         [](const std::string& path) {
             ParameterImage image;
             return !ReadConfigurationFile(path, image);
         }},
        {"board image", kMaxImageFile,
         [](const std::string& path) {
             ImageFileReader r;
             return !r.Open(path) && !ReadableFileSize(path);
         }},
        {"DSP image", kMaxImageFile,
         [](const std::string& path) {
             DspImageFile f;
             return !f.Open(path);
         }},
        {"simulator scenario", sim::kMaxScenarioFile,
         [](const std::string& path) {
             sim::CodecSimulator codec;
             std::string error;
             return !sim::LoadScenario(path, codec, &error) && !error.empty();
         }},
        {"settings", Profile::kMaxFileSize,
         [](const std::string& path) {
             Profile p(path);
             const auto state = p.State();
             return (state == Profile::FileState::NotRegular || state == Profile::FileState::TooLarge) &&
                    !p.readError().empty();
         }},
    };
}

struct Place {
    const char* name;
    // Makes what stands at path in place of the file; false when it cannot be made here.
    std::function<bool(const std::string& path, std::int64_t bound)> make;
};

std::vector<Place> Places()
{
    return {
        {"FIFO without a writer", [](const std::string& p, std::int64_t) { return ::mkfifo(p.c_str(), 0644) == 0; }},
        {"folder", [](const std::string& p, std::int64_t) { return ::mkdir(p.c_str(), 0755) == 0; }},
        {"link to /dev/zero", [](const std::string& p, std::int64_t) { return ::symlink("/dev/zero", p.c_str()) == 0; }},
        {"file one byte over the bound",
         [](const std::string& p, std::int64_t bound) {
             const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
             const bool made = fd >= 0 && ::ftruncate(fd, bound + 1) == 0;  // sparse: costs no space
             if (fd >= 0)
                 ::close(fd);
             return made;
         }},
    };
}

TEST(OutsideFile, EveryReaderRefusesWhatIsNoFittingRegularFile)
{
    for (const Reader& reader : Readers()) {
        for (const Place& place : Places()) {
            const bool oversize = std::string(place.name).find("bound") != std::string::npos;
            if (oversize && reader.bound == 0)
                continue;
            SCOPED_TRACE(std::string(reader.name) + " as " + place.name);
            QTemporaryDir dir;
            const std::string path = dir.filePath("file").toStdString();
            ASSERT_TRUE(place.make(path, reader.bound));
            const Outcome outcome = RunGuarded([&] { return reader.refuses(path); });
            EXPECT_EQ(outcome, Outcome::Refused) << Name(outcome);
        }
    }
}

TEST(OutsideFile, AFileAtTheBoundIsStillRead)
{
    // 100,000 phone book entries are well inside the bound.
    QTemporaryDir dir;
    const std::string path = dir.filePath("velin.nrs").toStdString();
    std::string record(kPhoneBookRecordSize, '\0');
    record.replace(147, 7, "Partner");
    std::string bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += record;
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
    }
    PhoneBookList list;
    list.Load(path);
    EXPECT_EQ(list.size(), 100000u);

    // An image exactly at its bound reads whole.
    const std::string image = dir.filePath("image.0").toStdString();
    const int fd = ::open(image.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, kMaxImageFile), 0);
    ::close(fd);
    EXPECT_EQ(ReadableFileSize(image), static_cast<std::uint64_t>(kMaxImageFile));
}

} // namespace
} // namespace velin
