#pragma once
// The files a demo's program directory needs so that a first-time user can call at once: one
// configuration file for each entry of the default configuration list, holding the parameters
// of the simulated codec's slot of that name, and a PC phone book of sample partners.

#include <string>

namespace velin::sim {

// Writes the files into dir (which must exist); false with error set when one cannot be written.
bool WriteDemoFiles(const std::string& dir, std::string* error);

} // namespace velin::sim
