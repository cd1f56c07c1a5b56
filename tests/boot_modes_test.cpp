// Boot modes: the options and their exclusions, the help file "BootModes.ftr", and OK on the
// codec's parameters.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/rtf_text.h"
#include "params/boot_modes.h"

using namespace velin;

namespace {

// Positions in the vector from MakeBootModeOptions, so the order here must match the order there.
// The enum is unscoped because its values are used directly as indexes and as arguments to Select
// and SetChecked.
enum Option { NoDecoderSync, IsdnBackup, TtlPins, Access, Keypad, NoS0Reset, X21 };

BootModeSelection Open(BootModeBytes bytes)
{
    return BootModeSelection(bytes, MakeBootModeOptions());
}

std::vector<bool> Checks(const BootModeSelection& s)
{
    std::vector<bool> out;
    for (const auto& o : s.options())
        out.push_back(o.checked);
    return out;
}

} // namespace

TEST(BootModes, OptionsFollowTheirBits)
{
    // 0x80 in the first byte is NoDecoderSync and 0x02 in the third is X21. The three bits of the
    // second byte check Access, Keypad and NoS0Reset.
    const auto s = Open({0x80, 0x02 | 0x20 | 0x80, 0x02});
    EXPECT_EQ(Checks(s), (std::vector<bool>{true, false, false, true, true, true, true}));
    EXPECT_EQ(s.selected(), -1);
    // Labels are Latin-1. The literal is split after \xFC because a hex escape runs on over hex
    // digits and would swallow the "be" of "ber".
    EXPECT_EQ(s.options()[IsdnBackup].label, " ISDN Backup \xFC" "ber Fehlersignal");
}

TEST(BootModes, TtlPinsAndIsdnBackupExcludeEachOther)
{
    // Checking one and then selecting it clears the other; selecting an unchecked one clears nothing.
    for (auto [check, other] : {std::pair{TtlPins, IsdnBackup}, std::pair{IsdnBackup, TtlPins}}) {
        auto s = Open({0, 0, 0});
        s.SetChecked(other, true);
        // Moves the selection to an option outside the pair, so the next check mark falls on an
        // unselected option and excludes nothing yet.
        s.Select(other == TtlPins ? Keypad : Access);
        s.SetChecked(check, true);
        EXPECT_TRUE(s.options()[other].checked); // not before the selection changes
        s.Select(check);
        EXPECT_TRUE(s.options()[check].checked);
        EXPECT_FALSE(s.options()[other].checked) << check;
        // Now the option that is not selected gets checked. Selecting NoS0Reset afterwards leaves
        // both marks in place, because the exclusion is applied for the newly selected option and
        // not for the one being left.
        s.SetChecked(other, true);
        s.Select(NoS0Reset);
        EXPECT_TRUE(s.options()[other].checked);
        EXPECT_TRUE(s.options()[check].checked);
    }
}

TEST(BootModes, OpeningEnforcesExclusionsInListOrder)
{
    // Both set: the first of the two in the list wins; its mask also clears the bits it covers
    // that no option shows (byte 1 bits 3 and 6, byte 2 bits 0 and 2).
    auto s = Open({0x44, 0x01 | 0x04 | 0x08 | 0x40 | 0x10, 0x02 | 0x05 | 0x80});
    EXPECT_TRUE(s.options()[IsdnBackup].checked);
    EXPECT_FALSE(s.options()[TtlPins].checked);
    // The second byte goes from 0x5D to 0x11 and the third from 0x87 to 0x82. 0x44, 0x10 and 0x80
    // lie outside the mask and survive, as does X21's 0x02.
    EXPECT_EQ(s.Accept(), (BootModeBytes{0x44, 0x01 | 0x10, 0x02 | 0x80}));
}

TEST(BootModes, OkKeepsBitsNoOptionCovers)
{
    auto s = Open({0x44 | 0x01, 0x08 | 0x40 | 0x10, 0x05 | 0x80});
    s.SetChecked(NoDecoderSync, true);
    s.SetChecked(Keypad, true);
    s.SetChecked(X21, true);
    // 0x45 becomes 0xC5, 0x58 becomes 0x78 and 0x85 becomes 0x87. Neither ISDN backup nor TTL pins
    // is checked, so the mask that would clear 0x08, 0x40 and 0x05 is not applied.
    EXPECT_EQ(s.Accept(), (BootModeBytes{0x80 | 0x44 | 0x01, 0x20 | 0x08 | 0x40 | 0x10, 0x02 | 0x05 | 0x80}));
}

TEST(BootModes, HelpFileBlocksGoToTheirOptions)
{
    auto options = MakeBootModeOptions();
    // The sample mixes CRLF and LF, ',' and ';' between byte and bit, text before and after a
    // marker, and a marker for a bit without an option (3,5), whose block is dropped.
    ReadBootModeHelp("{\\rtf1\\ansi\r\n"
                     "{\\fonttbl{\\f0 Arial;}}\r\n"
                     "\\f0 BootMode:2,0 (ignored)\r\n"
                     "ISDN\\par\r\n"
                     "zweite Zeile\r\n"
                     "BootMode:3,5\r\n"
                     "verworfen\r\n"
                     "x BootMode:2;2\n"
                     "TTL\n"
                     "BootMode:3,1\n"
                     "X21\\par}\n",
                     options);
    // All text before the first marker, joined without its line breaks and including the start of
    // the marker's own line. It is put before each block so that each description is an RTF
    // document of its own, closed by "\par}".
    const std::string header = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
    EXPECT_EQ(options[IsdnBackup].description, header + "ISDN\\par\nzweite Zeile\n\\par}");
    EXPECT_EQ(options[TtlPins].description, header + "TTL\n\\par}");
    EXPECT_EQ(options[X21].description, header + "X21\\par}\n"); // the last block ends itself
    for (Option o : {NoDecoderSync, Access, Keypad, NoS0Reset})
        EXPECT_EQ(options[o].description, "") << o;
    // Line breaks in the RTF source do not count as text; the two \par each give one.
    EXPECT_EQ(RtfToPlainText(options[IsdnBackup].description), "ISDN\nzweite Zeile\n");
    EXPECT_EQ(BootModeSelection({}, options).Select(X21), options[X21].description);
}

TEST(BootModes, MarkersThatNameNoOptionDropTheirBlock)
{
    // The byte and bit are read after the line's first ':'.
    for (const char* marker : {"BootMode:3,5", "BootMode:4,1", "BootMode:0,1", "BootMode:2,", "a:b BootMode:2,0",
                               "BootMode:2,x"}) {
        // Fresh options for each marker, so a text stored by one case cannot show up in the next.
        auto options = MakeBootModeOptions();
        ReadBootModeHelp(std::string("{\\rtf1 \n") + marker + "\nText\n", options);
        for (const auto& o : options)
            EXPECT_EQ(o.description, "") << marker;
    }
}

TEST(BootModes, WithoutTheFileTheTextsStayEmpty)
{
    QTemporaryDir dir;
    auto options = MakeBootModeOptions();
    EXPECT_FALSE(LoadBootModeHelp(dir.filePath("BootModes.ftr").toStdString(), options));
    QFile big(dir.filePath("big.ftr"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write("BootMode:2,0\n");
    // Together with the 13 bytes of the marker line the file exceeds the limit. The marker itself
    // is valid, so an empty ISDN description below shows that a refused file is not read in part.
    big.write(QByteArray(kBootModesFileMaxBytes, 'x'));
    big.close();
    EXPECT_FALSE(LoadBootModeHelp(big.fileName().toStdString(), options));
    for (const auto& o : options)
        EXPECT_EQ(o.description, "");
}

TEST(BootModes, ShippedHelpFileExplainsEveryOption)
{
    auto options = MakeBootModeOptions();
    ASSERT_TRUE(LoadBootModeHelp(std::string(VELIN_SOURCE_DIR_DEFAULT) + "/res/share/BootModes.ftr", options));
    for (const auto& o : options) {
        const std::string text = RtfToPlainText(o.description);
        // Labels begin with a blank that the help text lacks. For " Zugriffsschutz" the first 14
        // characters are compared, and the next check wants more than 35 in all.
        EXPECT_EQ(text.substr(0, o.label.size() - 1), o.label.substr(1)) << o.label;
        EXPECT_GT(text.size(), o.label.size() + 20) << o.label;
    }
}
