#pragma once
// The program's language: German (the texts' own) or English. The locale chooses it, the
// setting Language=de|en in [Extended] overrides it; chosen once at start-up.

#include <optional>
#include <string>

class QLocale;

namespace velin {

class Profile;

enum class Language { German, English };

// English for a locale whose first German or English UI language is English; German otherwise
// (also for C and for every language without a translation).
Language LanguageOfLocale(const QLocale& locale);
// "de" / "en" (any case, blanks around ignored); nothing for anything else.
std::optional<Language> ParseLanguage(const std::string& value);
// The setting's language, else the system locale's.
Language ChosenLanguage(const Profile* profile);
const char* LanguageCode(Language language);

// Turns every text into language from now on, and Qt's own dialogs when a QCoreApplication
// exists (their translation from Qt's folder, when installed). False when the translation
// could not be loaded: the texts stay German.
bool UseLanguage(Language language);
Language CurrentLanguage();

} // namespace velin
