#pragma once
// Writes PC phone book files for tests: fixed 190-byte records, each field zero-terminated.

#include <array>
#include <fstream>
#include <string>
#include <vector>

namespace velin::testing {

struct PhoneBookRecord {
    std::string name;
    std::string prefix;
    std::array<std::string, 6> numbers;
    std::string configuration;
};

// One record as the file holds it: every field zero-terminated at its offset.
inline std::string Record(const std::string& name, const std::string& prefix = "", const std::string& number1 = "",
                          const std::string& configuration = "")
{
    std::string r(190, '\0');
    r.replace(0, prefix.size(), prefix);
    r.replace(21, number1.size(), number1);
    r.replace(147, name.size(), name);
    r.replace(173, configuration.size(), configuration);
    return r;
}

inline void WritePhoneBook(const std::string& path, const std::vector<PhoneBookRecord>& records)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const PhoneBookRecord& r : records) {
        std::string rec(190, '\0');
        auto put = [&rec](std::size_t at, std::size_t width, const std::string& text) {
            rec.replace(at, std::min(text.size(), width - 1), text.substr(0, width - 1));
        };
        put(0, 21, r.prefix);
        for (std::size_t k = 0; k < 6; ++k)
            put(21 + 21 * k, 21, r.numbers[k]);
        put(147, 26, r.name);
        put(173, 17, r.configuration);
        out.write(rec.data(), static_cast<std::streamsize>(rec.size()));
    }
}

} // namespace velin::testing
