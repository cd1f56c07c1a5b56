// The texts' placeholders: "%s" takes a text, "%d" and "%ld" a number, in their order.

#include <gtest/gtest.h>

#include "res/strings.h"

namespace velin {
namespace {

using str::Fill;

TEST(Placeholder, EachValueFillsTheNextPlaceholderOfItsKind)
{
    EXPECT_EQ(Fill("File %s nicht gefunden!", "a.bin"), "File a.bin nicht gefunden!");
    EXPECT_EQ(Fill(" %ld bytes", 70000L), " 70000 bytes");
    EXPECT_EQ(Fill("zwischen %d und %d ein.", {-5, 12}), "zwischen -5 und 12 ein.");
    EXPECT_EQ(Fill("%d :%s", {7, "Studio"}), "7 :Studio");
    EXPECT_EQ(Fill("zwischen %s und %s ein.", {"0.5", "2"}), "zwischen 0.5 und 2 ein.");
    // A placeholder without a value stays; a value without a placeholder is dropped.
    EXPECT_EQ(Fill("in\n%s\nweil:\n%s", "x"), "in\nx\nweil:\n%s");
    EXPECT_EQ(Fill("kein Platzhalter", {1, "a"}), "kein Platzhalter");
    // A width is a format of its own, never a placeholder.
    EXPECT_EQ(Fill("Nummer %d (Pin %2d)", 3), "Nummer 3 (Pin %2d)");
}

TEST(Placeholder, AFilledInValueIsNotSearchedAgain)
{
    EXPECT_EQ(Fill("Datei %s: %s", {"/tmp/%s", "voll"}), "Datei /tmp/%s: voll");
    EXPECT_EQ(Fill("%d und %d", {"%d"}), "%d und %d") << "a text never fills a number's place";
}

TEST(Placeholder, TheSettingsMessagesNameTheFileAndTheReason)
{
    const std::string text = Fill(str::SettingsWriteFailed, {"/home/a/rozadediz.ini", "Kein Platz"});
    EXPECT_EQ(text, str::L1("Die Einstellungen konnten nicht in der Datei\n/home/a/rozadediz.ini\ngespeichert "
                            "werden:\nKein Platz"));
    EXPECT_EQ(Fill(str::IntegerBetween, {1, 255}), "Geben Sie bitte eine ganze Zahl zwischen 1 und 255 ein.");
}

} // namespace
} // namespace velin
