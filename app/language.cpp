/*
 * Chooses the program's language and switches both its own texts and Qt's. ChosenLanguage prefers
 * the profile's setting and falls back to the system locale; UseLanguage loads what is needed and
 * records the language in effect in the one Translators object, from which CurrentLanguage reads
 * it. German is the fallback when no listed locale fits or the English texts fail to load.
 */
#include "app/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/profile.h"
#include "app/settings.h"
#include "res/text.h"

// Q_INIT_RESOURCE must be used outside any namespace; the translations live in a static library.
static void InitTranslationResources() { Q_INIT_RESOURCE(velin_translations); }

namespace velin {
namespace {

struct Translators {
    QTranslator texts;
    QTranslator qt;
    bool qtInstalled = false;
    Language current = Language::German;
};

Translators& Loaded()
{
    static auto* t = new Translators; // never destroyed: texts may be used during exit
    return *t;
}

} // namespace

Language LanguageOfLocale(const QLocale& locale)
{
    // The list is in order of preference and the first supported entry wins: French, English,
    // German gives English.
    for (const QString& name : locale.uiLanguages()) {
        const QLocale::Language l = QLocale(name).language();
        if (l == QLocale::English)
            return Language::English;
        if (l == QLocale::German)
            return Language::German;
    }
    return Language::German;
}

std::optional<Language> ParseLanguage(const std::string& value)
{
    const QString v = QString::fromLatin1(value).trimmed().toLower();
    if (v == QLatin1String("de"))
        return Language::German;
    if (v == QLatin1String("en"))
        return Language::English;
    // Anything else, also an empty value, lets ChosenLanguage go on to the system locale.
    return std::nullopt;
}

Language ChosenLanguage(const Profile* profile)
{
    if (profile)
        if (const std::optional<Language> l = ParseLanguage(settings::LanguageSetting(*profile)))
            return *l;
    return LanguageOfLocale(QLocale::system());
}

const char* LanguageCode(Language language) { return language == Language::English ? "en" : "de"; }

bool UseLanguage(Language language)
{
    InitTranslationResources();
    Translators& t = Loaded();
    bool ok = true;
    if (language == Language::English) {
        ok = t.texts.load(QStringLiteral(":/translations/rozadediz_en.qm"));
        // After a failed load no translator may stay in use, to match the German recorded below.
        str::UseTranslator(ok ? &t.texts : nullptr);
    } else {
        str::UseTranslator(nullptr);
    }
    t.current = ok ? language : Language::German;
    // Qt's own texts are English; German ones come from Qt's translations when installed.
    if (QCoreApplication::instance()) {
        // Taken out before the reload, so a change to English drops Qt's German texts and a
        // repeated call does not install them twice.
        if (t.qtInstalled)
            QCoreApplication::removeTranslator(&t.qt);
        // Evaluated left to right: nothing is loaded for English, and only a loaded translator is
        // installed.
        t.qtInstalled = t.current == Language::German &&
                        t.qt.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                        QCoreApplication::installTranslator(&t.qt);
    }
    // False only when the English texts could not be loaded; missing Qt translations do not count.
    return ok;
}

Language CurrentLanguage() { return Loaded().current; }

} // namespace velin
