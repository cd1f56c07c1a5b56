// The English translation: the .ts is complete and matches the texts in the code; the locale
// and the setting choose the language; texts, patterns and menus follow it.
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <filesystem>

#include "app/language.h"
#include "app/profile.h"
#include "app/settings.h"
#include "app/device_type.h"
#include "params/boot_modes.h"
#include "res/labels.h"
#include "res/menus.h"
#include "server/server_texts.h"
#include "res/strings.h"

namespace velin {
namespace {

const std::string kTs = std::string(VELIN_SOURCE_DIR_DEFAULT) + "/res/translations/rozadediz_en.ts";

// Every message that is not finished (unfinished, vanished, obsolete or empty), as "context: source".
std::vector<std::string> OpenMessages(const std::string& path)
{
    // Walks the XML once, keeping the latest context and source. This relies on both standing
    // before the translation element they belong to.
    QFile f(QString::fromStdString(path));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path;
    QXmlStreamReader xml(&f);
    std::vector<std::string> open;
    QString context, source;
    int messages = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
            ++messages;
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            // Any type attribute counts as open, even if a text is present. The text is read only
            // without one; plural forms as child elements would raise a reader error there, which
            // the check after the loop reports.
            if (!type.isEmpty() || xml.readElementText().isEmpty())
                open.push_back((context + QStringLiteral(": ") + source + QStringLiteral(" [") + type + QStringLiteral("]")).toStdString());
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // A file with few or no messages would give an empty list and pass for complete; the lower
    // bound prevents that.
    EXPECT_GT(messages, 300) << path;
    return open;
}

class Translations : public ::testing::Test {
protected:
    // The language is shared by the whole process, so a test that ends in English, even through a
    // failed assertion, would otherwise change the texts seen by later tests.
    void TearDown() override { UseLanguage(Language::German); }
};

TEST_F(Translations, EveryMessageIsTranslatedAndTheCodeHasNoTextTheFileLacks)
{
    // This half needs no tool, so it is checked before the possible skip.
    EXPECT_EQ(OpenMessages(kTs), std::vector<std::string>{});
    if (std::string(VELIN_LUPDATE).empty())
        GTEST_SKIP() << "lupdate is not installed (qt6-l10n-tools): the texts in the code were not compared";
    // lupdate rewrites the file it is given, so it works on a copy and the source tree stays as it
    // is.
    QTemporaryDir dir;
    const std::string scratch = (dir.path() + QStringLiteral("/rozadediz_en.ts")).toStdString();
    std::filesystem::copy_file(kTs, scratch);
    QProcess lupdate;
    lupdate.start(QStringLiteral(VELIN_CMAKE_COMMAND),
                  {QStringLiteral("-DLUPDATE=" VELIN_LUPDATE), QStringLiteral("-DSOURCE_DIR=" VELIN_SOURCE_DIR_DEFAULT),
                   QString::fromStdString("-DTS=" + scratch),
                   QStringLiteral("-P"), QStringLiteral(VELIN_SOURCE_DIR_DEFAULT "/res/translations/lupdate.cmake")});
    // False after 60 seconds without an end, and also when the process could not be started.
    ASSERT_TRUE(lupdate.waitForFinished(60000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    // New texts come in unfinished, texts gone from the code are marked vanished.
    EXPECT_EQ(OpenMessages(scratch), std::vector<std::string>{}) << "run: cmake --build build --target update_translations";
}

TEST_F(Translations, TheLocaleChoosesEnglishOnlyForEnglish)
{
    // Every language other than English falls back to German, including French, Japanese and the
    // neutral C locale.
    const std::pair<const char*, Language> cases[] = {
        {"en_US", Language::English}, {"en_GB", Language::English}, {"de_DE", Language::German},
        {"de_CH", Language::German},  {"C", Language::German},      {"fr_FR", Language::German},
        {"ja_JP", Language::German},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(LanguageOfLocale(QLocale(QString::fromLatin1(name))), expected) << name;
    EXPECT_EQ(LanguageOfLocale(QLocale(QLocale::C)), Language::German);
}

TEST_F(Translations, TheSettingOverridesTheLocale)
{
    EXPECT_EQ(ParseLanguage("en"), Language::English);
    // Case and surrounding blanks are ignored, but the code must match in full: neither "e" nor
    // "english" is accepted.
    EXPECT_EQ(ParseLanguage(" DE "), Language::German);
    for (const char* bad : {"", "english", "fr", "e"})
        EXPECT_EQ(ParseLanguage(bad), std::nullopt) << bad;
    QTemporaryDir dir;
    Profile profile((dir.path() + QStringLiteral("/p.ini")).toStdString());
    ASSERT_TRUE(settings::SetLanguageSetting(profile, "en"));
    EXPECT_EQ(ChosenLanguage(&profile), Language::English);
    ASSERT_TRUE(settings::SetLanguageSetting(profile, "de"));
    EXPECT_EQ(ChosenLanguage(&profile), Language::German);
}

TEST_F(Translations, TextsPatternsAndMenusFollowTheLanguageAndGermanStaysExact)
{
    // Taken before the first switch, while German is active, to show further down that going to
    // English and back gives the identical text.
    const std::string germanBetween = str::Fill(str::IntegerBetween, {1, 9});
    ASSERT_TRUE(UseLanguage(Language::English));
    EXPECT_EQ(CurrentLanguage(), Language::English);
    EXPECT_EQ(str::PcConnected.get(), "PC connected");
    EXPECT_EQ(str::CaptionClose.get(), "Close");
    EXPECT_EQ(str::Fill(str::IntegerBetween, {1, 9}), "Please enter a whole number between 1 and 9.");
    EXPECT_EQ(str::Fill(str::AccessChannelItem, 2), "B channel 2");
    // The menu is built in the language active at the call, so it has to be fetched again after a
    // switch.
    const menus::Menu english = menus::MenuResource(2);
    EXPECT_EQ(english.front().text, "Phone &book");
    EXPECT_EQ(english.back().text, "&Help");
    // Captions, the about box's lines, the boot modes and the server's log follow too.
    EXPECT_EQ(label::Connect.get(), "&Connect");
    // The inserted state is itself a translatable text, so it is looked up in the current language
    // rather than spelled out.
    EXPECT_EQ(str::Fill(label::ChannelLed, {3, str::ChannelConnected}), "B channel 3: " + str::ChannelConnected.get());
    // Both parts are printed as two hexadecimal digits: 0x03 and 0x1A become 03.1A.
    EXPECT_EQ(IfeVersionLine(0x03, 0x1A), "IFE software version: 03.1A");
    EXPECT_EQ(MakeBootModeOptions().at(1).label, " ISDN backup on the fault signal");
    EXPECT_EQ(server_text::LinkLost.get(), "Codec link lost");

    UseLanguage(Language::German);
    EXPECT_EQ(str::PcConnected.get(), "PC verbunden");
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the "e" of "en" would become part of the character code.
    EXPECT_EQ(str::CaptionClose.get(), "Schlie\xDF" "en"); // Latin-1, as the core keeps it
    EXPECT_EQ(str::Fill(str::IntegerBetween, {1, 9}), germanBetween);
    EXPECT_EQ(germanBetween, "Geben Sie bitte eine ganze Zahl zwischen 1 und 9 ein.");
    EXPECT_EQ(menus::MenuResource(2).front().text, "Telefon&buch");
    EXPECT_EQ(label::Connect.get(), "&Verbinden");
    EXPECT_EQ(IfeVersionLine(0x03, 0x1A), "Software Version IFE: 03.1A");
    // Split for the same reason, as "b" and "e" are hex digits too. The leading space belongs to
    // the label in both languages.
    EXPECT_EQ(MakeBootModeOptions().at(1).label, " ISDN Backup \xFC" "ber Fehlersignal");
    // No split is needed here, since "l" is not a hex digit. The %d places are still unfilled
    // because get() returns the bare pattern.
    EXPECT_EQ(server_text::CallDetails.get(), "%d Kanal/Kan\xE4le, Dauer %d s, %d Einheiten");
}

} // namespace
} // namespace velin
