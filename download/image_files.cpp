/*
 * Maps a board and the device flags to file names, dialog filters and bar labels, from fixed
 * values and without state. BaseNameFromPath cuts a path down to the base to which the file name
 * functions append their endings.
 */
#include "download/image_files.h"

namespace velin {

std::uint8_t FileGroup(int k)
{
    // Twelve entries cover files 0 to 10 and the controller file 11. Files 4, 9, 10 and 11 hold
    // the decoder value, the others the encoder value.
    static constexpr std::uint8_t kGroups[12] = {0x80, 0x80, 0x80, 0x80, 0x00, 0x80,
                                                 0x80, 0x80, 0x80, 0x00, 0x00, 0x00};
    // An index outside the table counts as decoder group and so passes the Decoder filter; callers
    // must bound k themselves.
    return k >= 0 && k < 12 ? kGroups[k] : kDecoderGroup;
}

bool FilterKeeps(GroupFilter filter, int k)
{
    switch (filter) {
    case GroupFilter::Encoder:
        return FileGroup(k) == kEncoderGroup;
    case GroupFilter::Decoder:
        return FileGroup(k) == kDecoderGroup;
    default:
        return true;
    }
}

GroupFilter FilterOf(Board board)
{
    switch (board) {
    case Board::Encoder:
        return GroupFilter::Encoder;
    case Board::Decoder:
        return GroupFilter::Decoder;
    default:
        return GroupFilter::All;
    }
}

std::string CodecFileName(const std::string& base, int k) { return base + "." + std::to_string(k); }
std::string S0HeaderFile(const std::string& base) { return base + ".ch"; }
std::string S0Image1tr6File(const std::string& base) { return base + ".1tr"; }
std::string S0ImageEdss1File(const std::string& base) { return base + ".eds"; }

std::string DefaultBaseName(Board board, const DownloadDevice& d)
{
    switch (board) {
    case Board::Ife:
        // flag10 is tested first, so it wins when both flags are set.
        return d.flag10 ? "ife_i2" : d.flag02 ? "ife_dc" : "ife_m";
    case Board::Codec:
        return "la_v";
    case Board::Encoder:
        // Either flag gives the encoder board the same base name as the decoder board.
        return d.flag02 || d.flag10 ? "dc_v" : "le_v";
    case Board::Decoder:
        return "dc_v";
    case Board::S0:
        return "s0";
    }
    return {};
}

bool HasS0Interface(const DownloadDevice& d) { return d.flag28; }

BrowseFilter BrowseFilterOf(Board board)
{
    switch (board) {
    case Board::Ife:
        return {"IFE Files|*.pb;*.?pb|All Files|*.*||", "pb"};
    case Board::Codec:
        return {"Codec Files|*.0|All Files (*.*)|*.*||", "0"};
    case Board::Encoder:
        return {"Encoder Files|*.0|All Files (*.*)|*.*||", "0"};
    case Board::Decoder:
        return {"Decoder Files|*.4|All Files (*.*)|*.*||", "4"};
    case Board::S0:
        return {"S0 Files|*.1tr|All Files|*.*||", "pb"};
    }
    return {};
}

std::string BaseNameFromPath(const std::string& path)
{
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // "la_v.0" gives "la_v"; in "/a.b/la_v" the last dot (2) lies before the last slash (4), so
    // the path comes back whole.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path;
    return path.substr(0, dot);
}

std::array<std::string, 3> BarLabels(Board board)
{
    switch (board) {
    case Board::Ife:
        return {"Program", "Data", "EPROM"};
    case Board::S0:
        return {"1TR6", "DSS1", ""};
    default:
        return {"Decoder", "Encoder.", "Controler"};
    }
}

} // namespace velin
