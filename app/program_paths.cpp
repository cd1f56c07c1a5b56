/*
 * Decides which directory the program works in, where its installed data lies and which guide file
 * to open. ProgramDirectory gathers the candidates from the environment and Qt's standard paths,
 * and ChooseProgramDirectory picks one and may create and fill it. Seeding and the guide search
 * both draw on ShareDirectories, whose order decides which copy wins. Paths travel as byte strings
 * and become QString for Qt's calls.
 */
#include "app/program_paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace velin {

namespace {

constexpr char kAppDir[] = "rozadediz";
constexpr char kHelpFile[] = "help/KestroD.html";
constexpr char kEnglishHelpFile[] = "help/KestroE.html";

// Q and S go through Qt's file name encoding, so the bytes handed to access() name the same file
// that Qt's classes see.
QString Q(const std::string& s) { return QFile::decodeName(QByteArray::fromStdString(s)); }
std::string S(const QString& s) { return QFile::encodeName(s).toStdString(); }

bool Exists(const QString& path) { return QFileInfo::exists(path); }

// An installed program lives in <prefix>/bin with its files in <prefix>/share/rozadediz.
bool InstalledLayout(const std::string& executableDirectory)
{
    return QFileInfo(Q(executableDirectory) + "/../share/" + kAppDir).isDir();
}

// Creating a file in a directory takes search permission as well as write permission.
bool Writable(const std::string& dir) { return !dir.empty() && ::access(dir.c_str(), W_OK | X_OK) == 0; }

// A relative path is resolved against the current directory here, so a later change of directory
// does not move the result.
std::string Absolute(const std::string& dir) { return S(QDir::cleanPath(QDir(Q(dir)).absolutePath())); }

} // namespace

std::string ExecutablePath(const char* argv0)
{
    // The link names the running binary whatever argv0 says; argv0, read against the current
    // directory, is only the fallback.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return self.string();
    return argv0 ? S(QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath()) : std::string();
}

std::string ChooseProgramDirectory(const std::string& homeOverride, const std::string& executableDirectory,
                                   const std::string& userDirectory, const std::string& shareDirectory)
{
    // The override wins without any test of its permissions, and it is created but not seeded.
    if (!homeOverride.empty()) {
        const std::string dir = Absolute(homeOverride);
        QDir().mkpath(Q(dir));
        return dir;
    }
    // The layout test matters for root, who can write to /usr/bin too: without it the program's
    // data would land among the binaries.
    if (Writable(executableDirectory) && !InstalledLayout(executableDirectory))
        return Absolute(executableDirectory);

    const std::string dir = Absolute(userDirectory);
    QDir().mkpath(Q(dir));
    if (!shareDirectory.empty())
        SeedDirectory(shareDirectory, dir);
    return dir;
}

std::string ProgramDirectory(const std::string& executableDirectory)
{
    const char* home = std::getenv("ROZADEDIZ_HOME");
    const std::string user =
        S(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/" + kAppDir);
    std::string share;
    // Empty while the user's directory does not exist yet; then no candidate can be that directory
    // and the first one is taken. Canonical paths also match when one of them leads through a
    // symbolic link.
    const QString userCanonical = QFileInfo(Q(user)).canonicalFilePath();
    for (const std::string& dir : ShareDirectories(executableDirectory)) {
        // The user's own data directory is where the seed goes, not where it comes from.
        if (userCanonical.isEmpty() || QFileInfo(Q(dir)).canonicalFilePath() != userCanonical) {
            share = dir;
            break;
        }
    }
    return ChooseProgramDirectory(home ? home : "", executableDirectory, user, share);
}

std::vector<std::string> ShareDirectories(const std::string& executableDirectory)
{
    QStringList candidates;
    if (!executableDirectory.empty())
        candidates << QDir::cleanPath(Q(executableDirectory) + "/../share/" + kAppDir);
    for (const QString& base : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        candidates << QDir::cleanPath(base + "/" + kAppDir);
    // For a program in /usr/bin the first candidate cleans to /usr/share/rozadediz, which the
    // standard locations usually name again. The first mention keeps its place, so the files
    // beside the executable stay ahead.
    candidates.removeDuplicates();

    std::vector<std::string> found;
    for (const QString& dir : candidates) {
        if (QFileInfo(dir).isDir())
            found.push_back(S(dir));
    }
    return found;
}

// Copies what is missing in the target tree and returns the number of files copied. Existing files
// are skipped, so edits survive repeated starts, while a deleted file comes back at the next
// seeding.
int SeedDirectory(const std::string& from, const std::string& to)
{
    const QDir source(Q(from));
    if (!source.exists())
        return 0;
    int copied = 0;
    QDirIterator it(source.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = Q(to) + "/" + source.relativeFilePath(file);
        if (Exists(target))
            continue;
        // QFile::copy does not create directories, so a file such as help/KestroD.html needs its
        // parent made first.
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (QFile::copy(file, target)) {
            // Installed files may be read-only; the operator's copies must be editable.
            QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
            ++copied;
        }
    }
    return copied;
}

std::string DefaultProfilePath()
{
    return S(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" + kAppDir + "/" +
             "rozadediz.ini");
}

namespace {

// The guide's file in the first place that has it: the program directory, the source tree
// above a build tree, the installed copies.
std::optional<QString> FindGuide(const std::string& programDirectory, const std::string& executableDirectory,
                                 const char* file)
{
    const QString inProgramDirectory = Q(programDirectory) + "/" + file;
    if (Exists(inProgramDirectory))
        return inProgramDirectory;

    // Run from a build tree: the source tree's res/help a few levels up.
    if (!executableDirectory.empty()) {
        QDir dir(Q(executableDirectory));
        // Tries the executable's directory and up to three parents: from /src/build/app it looks
        // under /src/build/app, /src/build, /src and /.
        for (int level = 0; level < 4; ++level) {
            const QString candidate = dir.absoluteFilePath(QStringLiteral("res/") + file);
            if (Exists(candidate))
                return QDir::cleanPath(candidate);
            if (!dir.cdUp())
                break;
        }
    }

    for (const std::string& share : ShareDirectories(executableDirectory)) {
        const QString candidate = Q(share) + "/" + file;
        if (Exists(candidate))
            return candidate;
    }
    return std::nullopt;
}

} // namespace

// The English guide is sought in every place before the German one, so an installed English copy
// beats a German one in the program directory.
std::string FindHelpPath(const std::string& programDirectory, const std::string& executableDirectory,
                         Language language)
{
    // Without an English guide the German one is better than none.
    if (language == Language::English)
        if (const auto english = FindGuide(programDirectory, executableDirectory, kEnglishHelpFile))
            return S(*english);
    if (const auto german = FindGuide(programDirectory, executableDirectory, kHelpFile))
        return S(*german);
    // With no guide anywhere the result is still a path, to a file that was not found, so a caller
    // cannot take a non-empty result as proof that the guide exists.
    return S(Q(programDirectory) + "/" + kHelpFile);
}

} // namespace velin
