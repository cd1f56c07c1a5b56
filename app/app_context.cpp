/*
 * Runs the start-up steps that need no window and leaves their results in the context handed in.
 * InitApplication probes the socket layer, derives the program directory from the executable,
 * parses the arguments against it and turns the settings path into an absolute one before it
 * changes the working directory. That order matters: relative paths mean the directory the program
 * was launched from, and the profile must have its path before the language of the guide can be
 * looked up.
 */
#include "app/app_context.h"

#include <QDir>
#include <QFileInfo>

#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "app/command_line.h"
#include "app/language.h"
#include "app/program_paths.h"
#include "app/settings.h"
#include "res/strings.h"

namespace velin {

namespace {

bool SocketLayerAvailable()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

std::string Directory(const std::string& path)
{
    // Completes a relative path with the current directory, so calls have to come before
    // QDir::setCurrent; "/a/b.ini" gives "/a".
    return QFile::encodeName(QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).absolutePath())
        .toStdString();
}

} // namespace

AppContext& App()
{
    static AppContext context;
    return context;
}

StartupResult InitApplication(int argc, char** argv, AppContext& ctx, const Launcher& launch)
{
    if (!SocketLayerAvailable())
        return {false, str::SocketFailed, {}};

    const std::string executable = ExecutablePath(argc > 0 ? argv[0] : nullptr);
    const std::string executableDirectory = executable.empty() ? std::string() : Directory(executable);
    ctx.programDirectory = ProgramDirectory(executableDirectory);

    // With argc 0 or 1 both ends are argv and the list is empty; for argc 0, argv + 1 would lie
    // beyond the end.
    const std::vector<std::string> args(argc > 1 ? argv + 1 : argv, argc > 1 ? argv + argc : argv);
    const std::string defaultProfile = DefaultProfilePath();
    const StartOptions options = ParseCommandLine(args, ctx.programDirectory, defaultProfile);

    std::error_code ec;
    std::string launchDirectory = std::filesystem::current_path(ec).string();
    if (ec)
        launchDirectory = ctx.programDirectory;
    ctx.settingsPath = ResolveSettingsPath(options.settingsPath, launchDirectory, Directory(defaultProfile));
    const QString folder = QFileInfo(QFile::decodeName(QByteArray::fromStdString(ctx.settingsPath))).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        // Only the default profile's folder may be created; a missing folder elsewhere ends the
        // start.
        if (folder.toStdString() != Directory(defaultProfile))
            return {false, str::Fill(str::SettingsFolderMissing, folder.toLatin1().toStdString()), {}};
        QDir().mkpath(folder);  // a failure shows with the first write
    }
    ctx.profile.SetPath(ctx.settingsPath);
    // The guide in the language the program is going to speak (the setting may override the locale).
    ctx.helpPath = FindHelpPath(ctx.programDirectory, executableDirectory, ChosenLanguage(&ctx.profile));
    ctx.fullMenu = options.fullMenu;
    ctx.lvSwitch = options.lvSwitch;
    ctx.rpkSwitch = options.rpkSwitch;
    ctx.instanceNumber = options.instanceNumber;
    ctx.instanceCount = options.instanceCount;

    // Configuration files, IP.ADR and the other files opened by bare name lie here.
    QDir::setCurrent(QFile::decodeName(QByteArray::fromStdString(ctx.programDirectory)));

    StartInstances(executable, options.instancesToStart, ctx.programDirectory, launch);
    StartupResult result;
    result.notice = settings::StartUpNotice(ctx.profile).value_or("");
    return result;
}

} // namespace velin
