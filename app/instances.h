#pragma once
// Starting the further instances that /A<n> asks for.

#include <functional>
#include <string>
#include <vector>

namespace velin {

// Starts program with args in workingDirectory without waiting for it; true when started.
using Launcher = std::function<bool(const std::string& program, const std::vector<std::string>& args,
                                    const std::string& workingDirectory)>;

// The real one: QProcess::startDetached.
bool LaunchDetached(const std::string& program, const std::vector<std::string>& args,
                    const std::string& workingDirectory);

// Starts one process per argument list, one after another; a start that fails is not reported
// and does not stop the others. Returns how many were started.
int StartInstances(const std::string& program, const std::vector<std::vector<std::string>>& argLists,
                   const std::string& workingDirectory, const Launcher& launch = LaunchDetached);

} // namespace velin
