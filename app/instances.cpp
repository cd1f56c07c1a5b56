/*
 * Starts further processes of the program from prepared argument lists, with the actual launch
 * left to a replaceable Launcher.
 */
#include "app/instances.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

namespace velin {

bool LaunchDetached(const std::string& program, const std::vector<std::string>& args,
                    const std::string& workingDirectory)
{
    QStringList arguments;
    for (const std::string& a : args)
        arguments << QString::fromLocal8Bit(a.c_str());
    // Program and directory go through Qt's file-name decoding, while the arguments above are
    // decoded as local 8-bit text.
    return QProcess::startDetached(QFile::decodeName(QByteArray::fromStdString(program)), arguments,
                                   QFile::decodeName(QByteArray::fromStdString(workingDirectory)));
}

int StartInstances(const std::string& program, const std::vector<std::vector<std::string>>& argLists,
                   const std::string& workingDirectory, const Launcher& launch)
{
    int started = 0;
    for (const std::vector<std::string>& args : argLists) {
        // Calling an empty std::function would throw, so without a launcher nothing starts and the
        // count stays 0.
        if (launch && launch(program, args, workingDirectory))
            ++started;
    }
    return started;
}

} // namespace velin
