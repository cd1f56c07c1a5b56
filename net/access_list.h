#pragma once
// The TCP/IP access list: which client addresses a sharing server admits, and the names it
// shows for them. Stored in IP.ADR in the archive encoding: a count, then per entry the
// address text as key, four octets, the name and the permitted flag.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/io_result.h"

namespace velin {

class CIPAdresse {
public:
    static CIPAdresse Make(int o1, int o2, int o3, int o4, const std::string& name, int permitted)
    {
        CIPAdresse e;
        e.SetOctets(o1, o2, o3, o4);
        e.SetName(name);
        e.permitted = permitted;
        return e;
    }
    void SetOctets(int o1, int o2, int o3, int o4) { octets = {o1, o2, o3, o4}; }
    // The four bytes of an IPv4 address in network order (first byte = octet 1).
    void SetFromIpv4(std::uint32_t hostOrderAddress);
    void SetName(const std::string& n) { name = n; }
    std::string AddressText() const;   // "%d.%d.%d.%d"
    std::string ListText() const;      // " %03d.%03d.%03d.%03d   -   %s"

    std::array<std::int32_t, 4> octets{0, 0, 0, 0};
    std::string name; // Latin-1
    std::int32_t permitted = 0;

    bool operator==(const CIPAdresse&) const = default;
};

// The map from address text to entry. Ordered by key, so a saved file is the same for the same
// list; readers take any order.
class CAccessList {
public:
    using Map = std::map<std::string, CIPAdresse>;

    const CIPAdresse* Find(const std::string& addressText) const;
    // False when an entry with that address text is there already (it stays as it is).
    bool Insert(const CIPAdresse& entry);
    void Remove(const std::string& addressText);
    void Clear() { entries_.clear(); }
    const Map& entries() const { return entries_; }
    Map& entries() { return entries_; }
    std::size_t size() const { return entries_.size(); }

    std::vector<std::uint8_t> Encode() const;
    // Replaces the list by a decoded image; a damaged or truncated image leaves it unchanged.
    bool Decode(std::span<const std::uint8_t> image);

    // IP.ADR in the current directory; only a regular file up to kMaxAccessListFile is read. A
    // failure says why (the system's description, or why the file was refused).
    IoResult Load(const std::string& path);
    // Written to a temporary file and renamed over the old one, so a failed save leaves the
    // old file whole.
    IoResult Save(const std::string& path) const;

private:
    Map entries_;
};

inline constexpr char kAccessListFile[] = "IP.ADR";
// IP.ADR larger than this is no list of ours (each entry takes at least 22 bytes).
inline constexpr std::size_t kMaxAccessListFile = 4 * 1024 * 1024;

} // namespace velin
