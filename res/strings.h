/*
 * Holds the program's own messages as global Text objects and declares the helpers that convert
 * and fill them. Tr pairs a German source with a context, and that pair is what Translate later
 * hands to the translator, so changing a literal by even one blank cuts it off from its
 * translation and the German text appears instead. A text with placeholders goes to Fill together
 * with values wrapped as FillValue. Whether a value is a text or a number decides which
 * placeholder it can take.
 */
#pragma once
// The system's own texts (Latin-1 in the core; the UI converts with QString::fromLatin1).
// Each is a Text: its German source as a UTF-8 literal with the context it is translated in,
// marked with Tr for lupdate, and turned into Latin-1 in the chosen language at first use.

#include <concepts>
#include <initializer_list>
#include <string>
#include <utility>

#include "res/text.h"

namespace velin::str {

// UTF-8 literal -> Latin-1 bytes (every text here is within Latin-1).
std::string L1(const char* utf8);

// A value for a placeholder of a text: a text for "%s", a whole number for "%d" or "%ld".
struct FillValue {
    // Not explicit, like the constructors below, so that the members of a braced list such as
    // {name, 5} turn into FillValues by themselves.
    FillValue(std::string s) : text(std::move(s)) {}
    // s must not be null: building a std::string from a null pointer is undefined.
    FillValue(const char* s) : text(s) {}
    // Fetches the translation here and copies it, so the value keeps the language current at this
    // moment even if the translator is changed before Fill runs.
    FillValue(const Text& s) : text(s.get()) {}
    // Takes whole numbers in decimal form: 42 becomes "42" and goes to a "%d" or "%ld". char and
    // bool are integral as well, so 'A' would arrive as "65" and true as "1"; pass a character as
    // a string. Floating-point values do not match this constructor and have to be formatted to
    // text first.
    template <std::integral T>
    FillValue(T n) : text(std::to_string(n)), number(true) {}
    // Inserted by Fill as it stands, so a text must already be Latin-1 to match the pattern around
    // it.
    std::string text;
    // Picks the marks Fill looks for: true searches "%ld" and "%d", false searches "%s". There is
    // no crossing over, so the string "5" cannot fill a "%d".
    bool number = false;
};

// The texts' one placeholder style: each value replaces the next "%s" (a text) or "%d" / "%ld"
// (a number) of pattern, in the order of the placeholders; one filled in is not searched again.
std::string Fill(const std::string& pattern, std::initializer_list<FillValue> values);
// The braces make a one-element list, and overload resolution prefers the initializer_list version
// for it, so this does not call itself.
inline std::string Fill(const std::string& pattern, const FillValue& value) { return Fill(pattern, {value}); }

// inline makes this one object for the whole program, however many files include the header, so
// its cached translation is shared as well.
inline const Text PcConnected = Tr("Main", "PC verbunden");
inline const Text PcNotConnected = Tr("Main", "PC nicht verbunden");
inline const Text PortBusy = Tr("Main", "Der ausgewählte COM Port ist bereits belegt. Bitte wählen sie einen anderen!");
inline const Text PortPermission = Tr("Main", "Zugriff verweigert. Der Benutzer muss Mitglied der Gruppe \"dialout\" sein.");
inline const Text PortMissing = Tr("Main", "Dieses Gerät gibt es nicht.");
// PrivilegedPort can follow this text directly; it brings its own line breaks at the front, so
// none belong at the end here.
inline const Text ServerInstallFailed = Tr("Main", "Es war nicht möglich den Server zu installieren.\nVieleicht verwendet bereits ein anderer diesen Port.");
inline const Text ServerUnreachable = Tr("Main", "Es ist nicht möglich den Server unter dieser Adresse zu erreichen!\n Vieleicht ist die Adresse falsch.");
// The line breaks are part of the source and set the shape of the message; a translation has to
// bring its own.
inline const Text ConnectingToServer = Tr("Main", "Versuche\nVerbindung mit dem Server\naufzubauen");
inline const Text SocketFailed = Tr("Main", "Socket konnte nicht erzeugt werden.\nMöglicherweise ist das Netzwerkprotokoll TCP/IP\nnicht richtig installiert!");
inline const Text WaitDefault = Tr("Main", "Bitte Warten");
// The same words stand again as PrintDocumentName in the context "PhoneBook", so the two are
// looked up and translated separately.
inline const Text DefaultTitle = Tr("Main", "VELIN Rozadediz");
// Printed instead of starting when no display can be reached.
inline const Text NoGraphicalSession = Tr("Main", "rozadediz: Das Programm braucht eine grafische Sitzung (X11 oder Wayland). "
    "Ohne grafische Sitzung steht velinctl zur Verfügung.");

// Text the operator typed with characters outside Latin-1: refused, never written as '?'.
inline const Text TextNotLatin1 = Tr("Main", "Der Text enthält Zeichen, die das Gerät nicht darstellen kann.");
// A '?' put in for such a character would store a name that no longer matches the port, hence a
// refusal here too.
inline const Text PortNameNotLatin1 = Tr("Main", "Der Portname enthält Zeichen, die nicht gespeichert werden können.");

// Settings file and start-up. %s is the file (or folder), then the reason.
inline const Text SettingsWriteFailed = Tr("Settings", "Die Einstellungen konnten nicht in der Datei\n%s\ngespeichert werden:\n%s");
// Takes one value, the file. Unlike SettingsWriteFailed it has no place for a reason, and Fill
// would drop a second value.
inline const Text SettingsReadOnly = Tr("Settings", "Die Einstellungsdatei\n%s\nist schreibgeschützt. Geänderte Einstellungen werden nicht gespeichert.");
// Both placeholders are "%s", so order alone tells file and reason apart: swapped values would
// still fill the pattern, but with the reason standing where the file name belongs.
inline const Text SettingsUnusable = Tr("Settings", "Die Einstellungsdatei\n%s\nkann nicht gelesen werden: %s.\nEs gelten die Standardeinstellungen; geänderte Einstellungen werden nicht gespeichert.");
inline const Text SettingsFolderMissing = Tr("Settings", "Den Ordner\n%s\nfür die Einstellungsdatei gibt es nicht.");
// The reasons start in lower case and have no full stop because they stand inside a sentence:
// SettingsUnusable puts its second value after a colon and adds the stop itself, as in "kann nicht
// gelesen werden: größer als 4 MiB."
inline const Text SettingsReasonReadOnly = Tr("Settings", "schreibgeschützt");
inline const Text SettingsReasonNotRegular = Tr("Settings", "keine gewöhnliche Datei");
// States the limit in words, so it has to change together with the size check that reports it.
inline const Text SettingsReasonTooLarge = Tr("Settings", "größer als 4 MiB");
// Why a file from outside was not read.
inline const Text& FileReasonNotRegular = SettingsReasonNotRegular;
// A text of its own, unlike the reference above, because SettingsReasonTooLarge names the 4 MiB
// limit of the settings file.
inline const Text FileReasonTooLarge = Tr("Settings", "zu groß");

// Serial port failures (each after the device's name and ": ").
inline const Text PortBadNumber = Tr("Port", "Diese Portnummer gibt es nicht (COM1 bis COM256).");
// The rate must reach Fill as a number: 9600 replaces the "%d", while the string "9600" would look
// for a "%s", find none and leave the "%d" on show.
inline const Text PortBadRate = Tr("Port", "Die Baudrate %d wird von dieser Schnittstelle nicht unterstützt.");
// Ends in a colon and a blank because the reason is appended to it; there is no placeholder, so
// Fill would drop the reason.
inline const Text PortSettingsRefused = Tr("Port", "Die Schnittstelle hat die Einstellungen nicht übernommen: ");
// Completed by appending, like PortSettingsRefused, so the final blank must survive in a
// translation too.
inline const Text PortOpenFailed = Tr("Port", "Die Schnittstelle kann nicht geöffnet werden: ");

// PC phone book and the phone book dialog.
inline const Text PartnerUnknown = Tr("PhoneBook", "Partner unbekannt");
inline const Text PhoneBookTitle = Tr("PhoneBook", "Telefonbuch");
inline const Text DevicePhoneBookTitle = Tr("PhoneBook", "VELIN-Telefonbuch");
inline const Text SpeedDialPhoneBookTitle = Tr("PhoneBook", "Kurzwahlnummern-Telefonbuch");
inline const Text ChoosePartner = Tr("PhoneBook", "Bitte Partner auswählen:");
inline const Text EditEntry = Tr("PhoneBook", "Bearbeiten");
inline const Text DeleteEntry = Tr("PhoneBook", "Löschen");
inline const Text NewEntry = Tr("PhoneBook", "Neuer Eintrag");
inline const Text ManualDial = Tr("PhoneBook", "Manuelle Wahl");
inline const Text CallButtonsGroup = Tr("PhoneBook", "Call Buttons");
inline const Text StoreButton = Tr("PhoneBook", "Speichern");
inline const Text ViewButton = Tr("PhoneBook", "Betrachten");
inline const Text SpeedDialGroup = Tr("PhoneBook", "Kurzwahlnr.");
inline const Text DeleteEntryTitle = Tr("PhoneBook", "Eintrag löschen?");
inline const Text DeleteEntryQuestion = Tr("PhoneBook", "Wollen Sie diesen Eintrag wirklich löschen");
inline const Text NoFreeSpeedDial = Tr("PhoneBook", "Es sind keine Kurzwahlnummern mehr frei.\nVorgang abgebrochen!");
inline const Text EntryEditorTitle = Tr("PhoneBook", "Verbindungsdaten");
// The menu has the same words in the context "Menu", so label and menu entry need a translation
// each and should be kept alike.
inline const Text MakelnLabel = Tr("PhoneBook", "Makeln, Rufweiterleitungsnr.");
inline const Text TelephoneItem = Tr("PhoneBook", "Telefon");
inline const Text NoConfigurationItem = Tr("PhoneBook", "<none>");
inline const Text NameLabel = Tr("PhoneBook", "Name");
inline const Text ConfigurationLabel = Tr("PhoneBook", "Konfiguration");
inline const Text PrefixLabel = Tr("PhoneBook", "Vorwahl");
// The blank at the end belongs to the source; trimming it here without changing the translation
// file would turn the label back to German.
inline const Text NumberLabel = Tr("PhoneBook", "Nummer ");
inline const Text OkButton = Tr("PhoneBook", "OK");
inline const Text CancelButton = Tr("PhoneBook", "Abbrechen");
// Yes and No are looked up in the context "PhoneBook" wherever they are shown, so a question from
// another area gets this wording as well.
inline const Text Yes = Tr("PhoneBook", "Ja");
inline const Text No = Tr("PhoneBook", "Nein");
// %d is the longest length.
inline const Text TooManyCharacters = Tr("PhoneBook", "Geben Sie bitte nicht mehr als %d Zeichen ein.");

// The codec's phone book, speed dial, call buttons and printing. %s / %d as the formats say.
inline const Text DeviceListWait = Tr("PhoneBook", "Bitte warten.\nDie Telefonbucheinträge\nwerden eingelesen.");
// ParamsWriting and WritingData have exactly this source in the contexts "Parameters" and
// "Settings", so a change of wording has to be made three times, here and in the translations.
inline const Text DeviceWriteWait = Tr("PhoneBook", "\nBitte warten\nDaten werden geschrieben");
inline const Text ConfigurationNotInIni = Tr("PhoneBook", "Das Konfigurationsfile %s ist nicht im INI File unter [CONFIG] eingetragen.\nSiehe auch Software Beschreibung Abschnitt INI-Datei");
// The adjacent literals are joined into one source before Tr sees them, so the translation covers
// the whole text. It names the entry NoSlotItem by its words, and the two translations have to
// agree or the operator looks for an entry that is not there.
inline const Text SlotInstruction = Tr("PhoneBook", "Wählen Sie den Platz, in dem die Konfiguration im System gespeichert werden soll.\n\n"
    "Soll zu der Nummer keine Konfiguration gespeichert werden, wählen Sie <keine speichern>");
// The first and last number of a range, in that order: {1, 10} gives "Nr 1 - 10", since Fill
// continues its search behind the number just inserted.
inline const Text SpeedDialSubmenu = Tr("PhoneBook", "Nr %d - %d");
// With {5, "Studio"} this becomes "5 :Studio". A name that itself contains "%d" or "%s" comes
// through unchanged, because Fill does not search inserted text again.
inline const Text SpeedDialItem = Tr("PhoneBook", "%d :%s");
// The number is shown as passed, so a caller that counts its buttons from 0 has to add 1 if the
// first is to read "Call Button 1".
inline const Text CallButtonName = Tr("PhoneBook", "Call Button %d");
inline const Text CallButtonTitle = Tr("PhoneBook", "Call Button Einstellungen");
inline const Text ConfigurationChoiceTitle = Tr("PhoneBook", "Konfigurationsauswahl");
inline const Text SpeedDialChoiceTitle = Tr("PhoneBook", "Kurzwahlnummer Konfigurationsauswahl");
inline const Text MakelnChoiceTitle = Tr("PhoneBook", "Makelnummer Konfigurationsauswahl");
inline const Text CallButtonNameLabel = Tr("PhoneBook", "Name :");
// The blank and colon make this a different source from ConfigurationLabel, so it needs its own
// translation although the word is the same.
inline const Text CallButtonConfigLabel = Tr("PhoneBook", "Konfiguration :");
inline const Text CallButtonNumbers = Tr("PhoneBook", "Nummern");
inline const Text StoredConfigurationsGroup = Tr("PhoneBook", "Gesp. Systemkonfigurationen");
// Starts with a blank like SlotItem, so that both kinds of entry begin at the same place in a
// list.
inline const Text NoSlotItem = Tr("PhoneBook", " keine speichern");
// The slot number, then the configuration's name: {3, "Mono"} gives " 3 : Mono".
inline const Text SlotItem = Tr("PhoneBook", " %d : %s");
inline const Text QuestionTitle = Tr("PhoneBook", "Frage");
inline const Text DiscardConfigurationQuestion = Tr("PhoneBook", "Wollen Sie die Konfiguration wirklich verwerfen?");
// One source made of two literals; the line break between the sentences is the "\n" in the text,
// not the break in the code.
inline const Text SlotOccupiedQuestion = Tr("PhoneBook", "Der gewählte Speicherplatz ist bereits belegt.\n"
    "Soll er überschrieben oder der Vorgang abgebrochen werden?");
inline const Text OverwriteButton = Tr("PhoneBook", "Überschreiben");
inline const Text PrintStoredConfigurations = Tr("PhoneBook", "Gespeicherte Konfigurationen"); // 5012
inline const Text PrintSpeedDialHeading = Tr("PhoneBook", "Kurzwahlnummernliste"); // 5005
// The blanks place the headings above the columns of PrintSpeedDialLine. A translation has to pad
// its words to the same positions, and the print needs a fixed-width font for them to line up.
inline const Text PrintSpeedDialColumns = Tr("PhoneBook", "Nummer  Name                 Konfiguration"); // 5007
// A printf format rather than a Fill pattern: Fill looks for exactly "%s", "%d" and "%ld" and
// would pass over "%2d" and "%-20s". The name starts after 2 + 2 + 5 = 9 characters and the
// configuration after 9 + 20 + 1 = 30. The widths pad but do not cut, so a name of 25 characters
// pushes the configuration 5 places to the right. Being a plain std::string, it is the same in
// each language.
inline const std::string PrintSpeedDialLine = "  %2d     %-20s %-20s"; // 5006
inline const Text PrintDeviceHeading = Tr("PhoneBook", "VELIN Telefonbuch"); // 5009
// Has the context and source of PhoneBookTitle, so both share one translation; a different wording
// for the print would need another source or context.
inline const Text PrintPcHeading = Tr("PhoneBook", "Telefonbuch"); // 5001
// Spaced to go with PrintBookLine, so a change to the widths there calls for new blanks here and
// in the translation.
inline const Text PrintBookColumns = Tr("PhoneBook", "Name                      Konfiguration"); // 5008
// Also a printf format. The configuration starts after 2 + 25 + 1 = 28 characters, provided the
// name has at most 25; a longer one shifts it.
inline const std::string PrintBookLine = "  %-25s %-20s"; // 5010
inline const Text PrintDocumentName = Tr("PhoneBook", "VELIN Rozadediz"); // 57344

// Calls: line-state texts, the hang-up wait, the incoming-call dialog.
inline const Text CallConnectHint = Tr("Calls", "Drücken Sie 'Verbinden' um diesen Partner anzuwählen");
inline const Text CallSettingUp = Tr("Calls", "Verbindung wird aufgebaut");
inline const Text CallHangingUp = Tr("Calls", "Trenne Verbindung");
inline const Text CallIsdnNotReady = Tr("Calls", "ISDN nicht bereit");
inline const Text CallNotConnected = Tr("Calls", "Nicht verbunden");
inline const Text CallIncoming = Tr("Calls", "Einkommender Ruf");
inline const Text CallConnected = Tr("Calls", "Verbunden");
// The caller's name or number is appended after the blank; without a placeholder there is nothing
// for Fill to replace.
inline const Text CallFrom = Tr("Calls", "Anruf von: ");
// A B channel's state, as the status panel's LEDs name it.
inline const Text ChannelFree = Tr("Calls", "frei");
inline const Text ChannelSettingUp = Tr("Calls", "Verbindungsaufbau");
// Differs from CallConnected by its small first letter alone. The lookup is case-sensitive, so
// these are two entries with two translations.
inline const Text ChannelConnected = Tr("Calls", "verbunden");
inline const Text ChannelAbsent = Tr("Calls", "nicht vorhanden");
inline const Text IncomingTitle = Tr("Calls", "Ankommender Ruf");
// Filled with "Studio" it reads "Ankommender Ruf von Studio."; the full stop is in the pattern, so
// the value should not bring one.
inline const Text IncomingText = Tr("Calls", "Ankommender Ruf von %s."); // string resource 5013
inline const Text IncomingAccept = Tr("Calls", "Annehmen");
inline const Text IncomingIgnore = Tr("Calls", "Ignorieren");
inline const Text IncomingReject = Tr("Calls", "Ablehnen");
// Why a call failed, by the codec's cause.
inline const Text CauseBusy = Tr("Calls", "Belegt");
inline const Text CauseInvalidDialling = Tr("Calls", "Ungültiges wählen");
inline const Text CauseNumberError = Tr("Calls", "Fehler in Nummer");
inline const Text CauseNoAccess = Tr("Calls", "Kein Zugriff");
inline const Text CauseNumberChanged = Tr("Calls", "Nummer geändert");
inline const Text CauseUnreachable = Tr("Calls", "Partner nicht erreichbar");
inline const Text CauseNotReady = Tr("Calls", "Partner nicht bereit");
// This source and a few others below are English already. They go through the same lookup, and
// where no translation is found they appear in English among the German causes.
inline const Text CauseControlledNotReady = Tr("Calls", "Controlled not ready");
inline const Text CauseOutOfOrder = Tr("Calls", "Gestört");
inline const Text CauseIllegalFeature = Tr("Calls", "Illegal feature");
inline const Text CauseConnectionFault = Tr("Calls", "Verbindung gestört");
inline const Text CauseCallOperator = Tr("Calls", "Call operator");
inline const Text CauseWrongUserClass = Tr("Calls", "Wrong user class");

// Sharing one codec over TCP. %s is a name or an address text.
inline const Text ConnectedWith = Tr("Sharing", "Verbunden mit %s");
inline const Text NoDialInPermission = Tr("Sharing", "Sie haben keine Einwahlerlaubnis !");
inline const Text ServerBusy = Tr("Sharing", "Server ist von %s belegt");
inline const Text ServerFree = Tr("Sharing", "Server frei");
inline const Text ClientNotConnected = Tr("Sharing", "Client ist nicht mit dem Server verbunden!");
// After ServerInstallFailed when a port below 1024 may not be opened; %d is the port.
inline const Text PrivilegedPort = Tr("Sharing", "\n\nPorts unter 1024 darf unter Linux nur ein berechtigtes Programm öffnen (Port %d). "
    "Abhilfe: dem Programm die Fähigkeit cap_net_bind_service geben "
    "(sudo setcap cap_net_bind_service=+ep <Programmdatei>), "
    "net.ipv4.ip_unprivileged_port_start herabsetzen (sudo sysctl net.ipv4.ip_unprivileged_port_start=700) "
    "oder auf allen Rechnern in der Einstellungsdatei unter [Network] BasePort einen Port ab 1024 wählen.");
// Ends in a line break so that the appended reason starts on its own line. The text announces an
// error that follows, so it makes no sense alone.
inline const Text AccessListLoadFailed = Tr("Sharing", "Die IP Adressen konnten aufgrund\ndes folgenden Fehlers  nicht geladen werden:\n");
inline const Text AccessListSaveFailed = Tr("Sharing", "Die IP Adressen konnten aufgrund\ndes folgenden Fehlers  nicht gespeichert werden:\n");
// A whole sentence with its own full stop, unlike the reasons in the settings texts, because it
// stands on a line of its own after the two texts above.
inline const Text AccessListDamaged = Tr("Sharing", "Die Datei ist beschädigt oder unvollständig.");
inline const Text AccessListTooLarge = Tr("Sharing", "Die Datei ist zu groß für eine Adressliste.");
inline const Text AccessListTitle = Tr("Sharing", "TCP/IP Zugriffsschutz");
inline const Text AccessListNote = Tr("Sharing", "Personen, die sich mit dem Server verbinden dürfen,\nmit einem Haken markieren.");
inline const Text AccessListAdd = Tr("Sharing", "Hinzufügen");
inline const Text AccessListRemove = Tr("Sharing", "Entfernen");
inline const Text AccessListAddressGroup = Tr("Sharing", "IP Adresse");
// PhoneBook's NameLabel has the same source; the context keeps the two translations independent.
inline const Text AccessListNameGroup = Tr("Sharing", "Name");

// Device parameters: access protection and TTL numbers ("Zugriffsschutz"), backup parameters.
inline const Text AccessFetchWait = Tr("Parameters", "Bitte warten\nZugriffsnummern werden abgefragt");
inline const Text TtlFetchWait = Tr("Parameters", "Bitte warten\nTelefonnummern werden abgefragt");
inline const Text BackupFetchWait = Tr("Parameters", "Bitte warten\nParameter werden abgefragt");
inline const Text ParamsWriting = Tr("Parameters", "\nBitte warten\nDaten werden geschrieben");
inline const Text AccessTitle = Tr("Parameters", "Zugriffsschutz");
inline const Text TtlTitle = Tr("Parameters", "TTL Rufnummern");
// Takes the channel number as it is to be shown; Fill does no counting, so an index from 0 needs 1
// added to give "B-Kanal 1" for the first.
inline const Text AccessChannelItem = Tr("Parameters", "B-Kanal %d");
inline const Text AccessServiceItem = Tr("Parameters", "Service Zugriffsnummer");
// The second number is padded to two places with "%2d", which Fill does not recognise: it would
// replace the "%d" and leave the "%2d" standing. This text therefore needs printf-style formatting
// with two int values.
inline const Text TtlItem = Tr("Parameters", "Nummer %d (User-I/O Pin %2d)");
inline const Text HintTitle = Tr("Parameters", "Hinweis");
inline const Text TtlConfigNotStored = Tr("Parameters", "Die Konfiguration der ausgewählten Nummer ist nicht im System gespeichert.");
// Word for word the text of SlotInstruction, but in another context and so translated separately.
// It too quotes the entry NoSlotItem, whose translation is found under "PhoneBook"; the quoted
// words must be kept the same across both contexts.
inline const Text TtlSlotInstruction = Tr("Parameters", "Wählen Sie den Platz, in dem die Konfiguration im System gespeichert werden soll.\n\n"
    "Soll zu der Nummer keine Konfiguration gespeichert werden, wählen Sie <keine speichern>");
inline const Text ChooseButton = Tr("Parameters", "Wählen");
// The same word as PhoneBookTitle, here in the context "Parameters", so the button can be
// translated more briefly than the title.
inline const Text PhoneBookButton = Tr("Parameters", "Telefonbuch");
inline const Text BackupTitle = Tr("Parameters", "Backup Parameter");
inline const Text BackupResetQuestion = Tr("Parameters", "Die geänderten Werte werden erst nach einem Reset aktiv!\nSoll ein Reset durchgeführt werden ?");
inline const Text BackupModeCheck = Tr("Parameters", "Backup Modus");
inline const Text BackupTtlMode = Tr("Parameters", "TTL Backup Modus (Pin 2)");
inline const Text Backup2MbitMode = Tr("Parameters", "2MBit/s Backup Modus");
inline const Text BackupX21Mode = Tr("Parameters", "X.21 Backup Modus");
inline const Text BackupMaxTime = Tr("Parameters", "Maximale Backup Zeit");
inline const Text BackupAlarmInterval = Tr("Parameters", "Alarm Prüfintervall");
inline const Text BackupSetUpDelay = Tr("Parameters", "Verzögerungszeit ISDN Verbindungsaufbau");
inline const Text BackupLockTime = Tr("Parameters", "Sperrzeit für erneuten Backup");
inline const Text BackupMaxAttempts = Tr("Parameters", "Max. Anzahl Backupversuche");
inline const Text BackupLevelAlarm = Tr("Parameters", "Pegel Alarm löst Backup aus");
inline const Text BackupNumberGroup = Tr("Parameters", "Backup Rufnummer (nur VELIN Systeme)");
inline const Text HoursUnit = Tr("Parameters", "Stunden");
inline const Text SecondsUnit = Tr("Parameters", "Sekunden");
// BackupTestMinutesUnit repeats this word in the context "BackupTest"; a changed translation here
// does not carry over.
inline const Text MinutesUnit = Tr("Parameters", "Minuten");
// The standard range message; the %d are the bounds.
inline const Text IntegerBetween = Tr("Parameters", "Geben Sie bitte eine ganze Zahl zwischen %d und %d ein.");
// Firmware download: the IFE board's boot loader and flash programmer. %s is a path or a name,
// %d a count, %x a byte in hexadecimal.
inline const Text DownloadFileNotFound = Tr("Download", "File %s nicht gefunden!");
inline const Text IfeResetToBoot = Tr("Download", "Führe Reset aus um das System zu booten");
inline const Text IfeSwitchOn = Tr("Download", "Schalte Sie das VELIN ein");
inline const Text IfeNoBootCharacter = Tr("Download", "Kein Boot Zeichen empfangen!");
inline const Text IfeBooting = Tr("Download", "System bootet: %s");
inline const Text IfeLoadingDsp = Tr("Download", "Lade DSP");
// The plural is fixed in the pattern, so a count of 1 reads "1 CRC-Errors aufgetreten".
inline const Text IfeCrcErrorCount = Tr("Download", "%d CRC-Errors aufgetreten");
inline const Text IfeBootAborted = Tr("Download", "Booten abgebrochen!");
inline const Text IfeCannotTransfer = Tr("Download", "Kann Telegramm nicht korrekt übertragen");
inline const Text IfeTryAgain = Tr("Download", "Bitte versuchen Sie die Überragung nochmal");
// Fill does not know "%x" and its numbers are decimal, so this needs printf-style formatting: the
// byte 0x1F then shows as "1f".
inline const Text IfeUnknownAnswer = Tr("Download", "Unbekannte Nachricht : %x");
inline const Text IfeNoAnswer = Tr("Download", "System antwortet nicht");
// Like IfeUnknownAnswer but a separate source, with no blank before the colon and an "h" behind
// the digits; 0x1F shows as "1fh". The "h" is literal text and not part of the format.
inline const Text IfeUnknownFlashByte = Tr("Download", "Unbekannte Nachricht: %xh");
inline const Text IfeFlashProgramming = Tr("Download", "Programmiere FLASH-EPROM!");
inline const Text IfeEprom2ByteError = Tr("Download", "EPROM 2: Byte-programming error!");
inline const Text IfeEprom2EraseError = Tr("Download", "EPROM 2: Error beim löschen des FLASH-EPROM!");
inline const Text IfeEprom1VppError = Tr("Download", "EPROM 1: VPP-Error!");
inline const Text IfeEprom1ByteError = Tr("Download", "EPROM 1: Byte programming error!");
inline const Text IfeEprom1EraseError = Tr("Download", "EPROM 1: Error beim löschen des FLASH-EPROM!");
inline const Text IfeFlashComplete = Tr("Download", "Programmierung des FLASH-EPROM komplett!");
inline const Text IfeFlashCrcError = Tr("Download", "CRC-ERROR bei der Datenübertragung!");
// Shown as it stands: the sources may mix English and German, and the lookup treats them alike.
inline const Text IfeFlashCrcOk = Tr("Download", "CRC-check ok!");
// Boot modes.
inline const Text BootModeTitle = Tr("Download", "Boot Mode Auswahl");

// Backup test: the dialog "RPK Backup Test", its messages, and the texts of the device state
// (status 117) and the last result (status 113).
inline const Text BackupTestTitle = Tr("BackupTest", "RPK Backup Test");
inline const Text BackupTestTimeLabel = Tr("BackupTest", "Backup Zeit :");
// Reads together with BackupTestDayLabel around a number, as in "Backup jeden 3. Tag". The halves
// are translated separately, so a translator has to choose wordings that still form one sentence.
inline const Text BackupTestEveryLabel = Tr("BackupTest", "Backup jeden ");
inline const Text BackupTestDayLabel = Tr("BackupTest", ". Tag");
// The first half of another split sentence: with BackupTestTriesUnit and the number 3 it reads
// "Backup Test Fehler nach 3 Versuchen".
inline const Text BackupTestTriesLabel = Tr("BackupTest", "Backup Test Fehler nach");
inline const Text BackupTestTriesUnit = Tr("BackupTest", "Versuchen");
inline const Text BackupTestMinutesLabel = Tr("BackupTest", "Zeit zwischen Backup Test Versuchen:");
inline const Text BackupTestMinutesUnit = Tr("BackupTest", "Minuten");
inline const Text BackupTestSend = Tr("BackupTest", "Senden");
inline const Text BackupTestStateGroup = Tr("BackupTest", "Gerätezustand");
inline const Text BackupTestRequestState = Tr("BackupTest", "Anfordern");
inline const Text BackupTestDeviceTime = Tr("BackupTest", "Uhrzeit");
inline const Text BackupTestStatusGroup = Tr("BackupTest", "Backup Test Status");
inline const Text BackupTestRequestResult = Tr("BackupTest", "Letztes Ergebnis Anfordern");
inline const Text BackupTestRun = Tr("BackupTest", "Backup Test Durchführen");
inline const Text BackupTestRunning = Tr("BackupTest", "Backup Test wird durchgeführt.\n\nBitte warten.");
inline const Text SystemTimeTitle = Tr("BackupTest", "Systemzeit");
// Takes the time as finished text, because the placeholder is "%s"; a raw number would find no
// mark and be dropped.
inline const Text SystemTimeText = Tr("BackupTest", "Die aktuelle Systemzeit beträgt %s");
inline const Text UnknownValue = Tr("BackupTest", "???");
// The position is the meaning: index 0 is "Kein Alarm" and index 8 the wait for disconnection, so
// a new text in the middle would shift the later ones. The array does not check its index; a value
// from the device has to be tested for 0 to 8 first. Several short texts start with a line break,
// which puts their words on the second line, while entries 1 and 7 fill both lines.
inline const Text DeviceStateTexts[9] = {
    Tr("BackupTest", "\nKein Alarm"),
    Tr("BackupTest", "Alarm aufgetreten,\nFestverbindung prüfen..."),
    Tr("BackupTest", "\nBackup"),
    Tr("BackupTest", "\nBackup Verbindungsaufbau..."),
    Tr("BackupTest", "\nUnbackup prüfen..."),
    Tr("BackupTest", "\nBackup Fehler"),
    Tr("BackupTest", "\nBackup Test wählt..."),
    Tr("BackupTest", "Backup Test wartet auf\nDecodersynchronisation..."),
    Tr("BackupTest", "Backup Test wartet auf Verbindungsabbau..."),
};
// Indexed by position like the states above, here 0 to 4: 0 means no result, 1 success, and 2 to 4
// the kinds of failure. An index outside that range must be caught before the access. The last
// text runs over three lines counting its empty first one, so a display sized for two would not
// hold it.
inline const Text BackupResultTexts[5] = {
    Tr("BackupTest", "\nKein Ergebnis verfügbar"),
    Tr("BackupTest", "\nErfolgreich"),
    Tr("BackupTest", "\nISDN Verbindung nicht möglich"),
    Tr("BackupTest", "\nKeine Decoder Synchronisation"),
    Tr("BackupTest", "\nAlarm während Backup Test\n-> Backup Test abgebrochen"),
};
// Settings dialogs "Konfiguration" and "Rozadediz Konfiguration".
inline const Text ConfigTitle = Tr("Settings", "Konfiguration");
inline const Text ProgramConfigTitle = Tr("Settings", "Rozadediz Konfiguration");
// The standard validation messages (IntegerBetween above; the %s are the limits as texts).
inline const Text EnterNumber = Tr("Settings", "Geben Sie bitte eine Zahl ein.");
// The limits are texts because FillValue takes no floating-point numbers: format 0.5 first and
// pass the string. A whole number passed as such would look for "%d" and leave the "%s" unfilled.
inline const Text NumberBetween = Tr("Settings", "Geben Sie bitte eine Zahl zwischen %s und %s ein.");
inline const Text ModeSwitchWait = Tr("Settings", "Bitte warten.\nDie Parameter der RS232 Schnittstelle\nwerden umgestellt.");
inline const Text WritingData = Tr("Settings", "\nBitte warten\nDaten werden geschrieben");
inline const Text PhoneBookNetworkHint = Tr("Settings", "Beachten Sie, daß die Telefonbuchdatei über das Netzwerk\nerreichbar sein muß. Das wird durch freigabe des jeweiligen Ordners erreicht.");
// Qt's filter syntax: ";;" separates the filters and the brackets hold the file pattern. A
// translation may change the words but has to keep both, or the file dialog no longer filters by
// *.cfg.
inline const Text ConfigFileFilter = Tr("Settings", "Config Dateien (*.cfg);;Alle Dateien (*)");
// Same syntax as ConfigFileFilter; the first filter is the one a Qt file dialog starts with, so
// the order matters.
inline const Text PhoneBookFileFilter = Tr("Settings", "Telefonbuch Dateien (*.nrs);;Alle Dateien (*)");

// Board downloads and the download dialog.
// File checks; %s is the full name that was tried.
inline const Text FileNotFound = Tr("Download", "File %s nicht gefunden!");
inline const Text FileEntryShort = Tr("Download", "File %s ist im Verzeichniseintrag zu kurz!");
inline const Text FileTooSmall = Tr("Download", "File %s ist zu klein!");
// Unlike its neighbours this source ends in a blank, which is part of the key for the translation.
inline const Text FileDataShort = Tr("Download", "File %s ist in den Daten zu kurz! ");

// Codec, Encoder and Decoder boards.
inline const Text ErasingEproms = Tr("Download", "Lösche EPROMS --- Bitte warten Sie");
// Has the context and source of IfeNoBootCharacter, as FileNotFound has those of
// DownloadFileNotFound. Each pair shares one translation, though each Text caches its own copy;
// rewording one of a pair splits them.
inline const Text NoBootCharacter = Tr("Download", "Kein Boot Zeichen empfangen!");
// OkButton has the same letters in the context "PhoneBook"; this one can be translated as a result
// rather than a button.
inline const Text DownloadOk = Tr("Download", "OK");
inline const Text FileLine = Tr("Download", "File %s");
inline const Text CodecTimeout = Tr("Download", "Timeout: Codec antwortet nicht");
// The count is the number of telegrams sent so far when the text is filled; a running display has
// to fill the pattern again for each new value, since the result keeps no link to it.
inline const Text TelegramsSent = Tr("Download", "TGs gesendet: %d");
inline const Text AnswersReceived = Tr("Download", "Antwort empfangen: %d");
inline const Text NoAnswerAfterEntry = Tr("Download", "Keine Antwort nach Verzeichniseintrag!");
// The word of QuestionTitle in the context "Download", so the two dialog titles are translated
// separately.
inline const Text ResetQuestionTitle = Tr("Download", "Frage");
inline const Text ResetQuestion = Tr("Download", "Software wird erst nach einem Reset aktiviert! Reset durchführen?");
inline const Text BootingCodecs = Tr("Download", "Booting Codecs ....");

// S0 board.
inline const Text S0MemoryError = Tr("Download", "Memory Error entdeckt!");
inline const Text S0EraseError = Tr("Download", "Error beim löschen des flash eprom!");
inline const Text S0UnknownStat = Tr("Download", "unknown_stat");
inline const Text S0Programming = Tr("Download", "Programmierung des FLASH EPROM");
inline const Text S0NoProgramAnswer = Tr("Download", "Keine Antwort nach start der FLASH Programmierung!");
inline const Text S0IllegalProgramAnswer = Tr("Download", "Illegale Antwort nach Start der Programmierung");
inline const Text S0ChecksumError = Tr("Download", "Checksummen Error!");
inline const Text S0ProgramError = Tr("Download", "Error beim Programmierne des FLASH EPROMs!");
inline const Text S0ProgramErrorEdss1 = Tr("Download", "Error beim Programmieren des FLASH EPROMs (EDSS1)!");
inline const Text S0UnknownError = Tr("Download", "unbekannter Error");
inline const Text S0IllegalAnswer = Tr("Download", "Illegale Antwort Nr.: %d");
inline const Text S0RamError1 = Tr("Download", "ram prog err 1");
inline const Text S0RamError2 = Tr("Download", "ram prog err 2");
inline const Text S0RamUnknown = Tr("Download", "ram prog: unwkown msg");
// Meant to be continued on the same line by S0TransferBytes: together they give, for example,
// "Übertrage File a.bin : 1024 bytes".
inline const Text S0Transfer = Tr("Download", "Übertrage File %s :");
// The leading blank separates it from the colon before it. Fill accepts "%ld" for any whole number
// and replaces all three characters, so 65536 gives " 65536 bytes".
inline const Text S0TransferBytes = Tr("Download", " %ld bytes");
inline const Text S0EpromError = Tr("Download", "Error beim Programmieren des EPROM!");
inline const Text S0NoDataAnswer = Tr("Download", "Keine Antwort während Datenübertragung!");

// The dialog.
inline const Text DownloadTitle = Tr("Download", "Software Download");
inline const Text NoComPort = Tr("Download", "Keine gültige COM Schnittstelle ausgewählt!");
inline const Text NoS0Hardware = Tr("Download", "In dieser Hardware Version nicht vorhanden!");
inline const Text DownloadFileGroup = Tr("Download", "Datei Name");
inline const Text BrowseButton = Tr("Download", "Durchsuchen");
inline const Text DownloadStartButton = Tr("Download", "Start Download");
inline const Text DownloadAbortButton = Tr("Download", "Abbruch Download");
inline const Text DownloadMessagesName = Tr("Download", "Meldungen");

// Desktop notifications.
inline const Text AlertCallEndedTitle = Tr("Alerts", "Verbindung beendet");
// %d is the cause, %s ": " and its text or nothing.
inline const Text AlertCallEnded = Tr("Alerts", "Das Netz hat die Verbindung beendet (Ursache %d%s).");
inline const Text AlertCodecLostTitle = Tr("Alerts", "Codec-Verbindung verloren");
// The bracketed words are those of PcNotConnected, written out again inside this source; rewording
// one does not change the other.
inline const Text AlertCodecLost = Tr("Alerts", "Der Codec antwortet nicht mehr (PC nicht verbunden).");
inline const Text AlertCodecBackTitle = Tr("Alerts", "Codec-Verbindung wieder da");
// Repeats the words of PcConnected in the same way, so these texts have to be kept in step by
// hand.
inline const Text AlertCodecBack = Tr("Alerts", "Der Codec antwortet wieder (PC verbunden).");
inline const Text AlertSyncLostTitle = Tr("Alerts", "Synchronisation verloren");
inline const Text AlertSyncLost = Tr("Alerts", "Die Synchronisation ist während der Verbindung verloren gegangen.");

// The call log; %s is the file, then the reason.
inline const Text CallLogNotOpened = Tr("CallLog", "Das Anrufprotokoll %s kann nicht geöffnet werden: %s");
// The file goes first, the reason second. A file name that contains "%s" does no harm to the
// reason's place, because Fill goes on searching behind the name it has put in.
inline const Text CallLogNotWritten = Tr("CallLog", "Das Anrufprotokoll %s kann nicht geschrieben werden: %s");
inline const Text CallLogNotSynced = Tr("CallLog", "Das Anrufprotokoll %s kann nicht gesichert werden: %s");

// The metrics endpoint; %s is ADDR:PORT, then the reason, or the setting's value.
inline const Text MetricsListenFailed = Tr("Metrics", "Der Metrik-Endpunkt %s kann nicht geöffnet werden: %s");
// The reasons here are whole sentences with a full stop because MetricsListenFailed ends with its
// second "%s" and adds none.
inline const Text MetricsPortInUse = Tr("Metrics", "Der Port ist bereits belegt.");
inline const Text MetricsNoSuchAddress = Tr("Metrics", "Diese Adresse hat der Rechner nicht.");
inline const Text MetricsNotStarted = Tr("Metrics", "Der HTTP-Server startet nicht.");
// Shorter than PrivilegedPort, which also gives the port and the remedies; this one has no
// placeholder and fits as a reason at the end of a sentence.
inline const Text MetricsPortPrivileged = Tr("Metrics", "Ports unter 1024 darf nur ein berechtigtes Programm belegen.");
// The single "%s" is the value found in the settings. The square brackets are plain text: the
// first pair names the section, the second marks the address as optional. The port examples are
// part of the source and must stay valid values in a translation.
inline const Text MetricsBadSetting = Tr("Metrics", "Metrics=%s im Abschnitt [Extended] ist keine gültige Angabe "
    "[ADRESSE:]PORT (zum Beispiel 9100 oder 0.0.0.0:9100). Der Metrik-Endpunkt bleibt aus.");

// Switching the codec's configuration; %s is the configuration's name.
inline const Text ConfigSwitchNoCodec = Tr("Configuration", "Konfigurationsänderung nicht möglich. Keine Verbindung zum Codec");
inline const Text ConfigSwitchDuringCall = Tr("Configuration", "Konfigurationsänderung während einer Verbindung nicht möglich");
inline const Text ConfigFileNotFound = Tr("Configuration", "Konfigurationsdatei: %s nicht gefunden!");
// The configuration's name comes last, after an empty line, so a long name lengthens the final
// line and leaves the others alone.
inline const Text ConfigReloading = Tr("Configuration", "Bitte Warten!\nCodec wird umgeladen.\n\nKonfiguration: %s");
// The literals meet inside a sentence: the blank after "VELIN" at the end of the first keeps it
// apart from "gespeichert" in the second.
inline const Text ConfigSlotsNotStored = Tr("Configuration", "Die im Rozadediz selektierten Konfigurationen\nsind nicht im VELIN "
    "gespeichert!\n\nSollen sie jetzt gespeichert werden?");

// The extended switches of "Rozadediz Konfiguration".
inline const Text LanguageAutomatic = Tr("ProgramConfig", "Automatisch");
inline const Text LanguageGerman = Tr("ProgramConfig", "Deutsch");
// The source is already the language's own name, so somebody who reads no German can still find
// the entry.
inline const Text LanguageEnglish = Tr("ProgramConfig", "English");
// A text fetched with get after a change of translator is in the new language, but strings already
// handed to open windows are copies that stay as they were.
inline const Text LanguageNextStart = Tr("ProgramConfig", "Die Sprache wechselt beim nächsten Start.");
// From here the context is "Settings" and no longer "ProgramConfig"; making them uniform would
// need the same move in the translation files.
inline const Text SwitchCloseConnOnExit = Tr("Settings", "Bei Programmende ISDN Verbindung beenden");
inline const Text SwitchUseCfgsOnVelin = Tr("Settings", "Konfigurationen des VELIN übernehmen");
// Names the log file in the text itself, so the wording has to follow if the file is ever called
// something else.
inline const Text SwitchCallLog = Tr("Settings", "Anrufprotokoll schreiben (calls.csv)");
inline const Text SwitchNotify = Tr("Settings", "Desktop-Benachrichtigungen und Symbol im Infobereich");

// The tray icon's tooltip, the about box and the help window; %s is the help file.
inline const Text TrayCall = Tr("Main", "VELIN Rozadediz: Verbindung");
// The tooltips spell out the program's name instead of taking DefaultTitle, so a change of that
// name has to be repeated in them.
inline const Text TrayLink = Tr("Main", "VELIN Rozadediz: PC verbunden");
inline const Text TrayNoLink = Tr("Main", "VELIN Rozadediz: PC nicht verbunden");
// The menu entry has the same words with a leading '&' in the context "Menu"; a title needs no
// mnemonic, and the two are separate translations.
inline const Text AboutTitle = Tr("Main", "Über Velin Rozadediz");
inline const Text AboutMaker = Tr("Main", "VELIN Audiotechnik");
inline const Text AboutPurpose = Tr("Main", "Steuerprogramm für VELIN Audiocodecs");
inline const Text AboutService = Tr("Main", "Fragen zum Gerät beantwortet Ihr VELIN-Servicepartner.");
// The about box's version lines; the version follows the last blank.
inline const Text IfeVersionLabel = Tr("Main", "Software Version IFE: ");
// The labels end in a blank so that the version can be appended directly; a translation that loses
// it would run the two together.
inline const Text S0VersionLabel = Tr("Main", "Software Version S0: ");
inline const Text CodecSoftwareLabel = Tr("Main", "Codec Software: ");
inline const Text HelpTitle = Tr("Main", "VELIN Rozadediz Hilfe");
// The caption bar's buttons and itself, as accessibility names them.
inline const Text CaptionMinimise = Tr("Main", "Minimieren");
inline const Text CaptionMaximise = Tr("Main", "Maximieren");
inline const Text CaptionClose = Tr("Main", "Schließen");
inline const Text CaptionBarName = Tr("Main", "Titelleiste");
// The value stands in the middle of the sentence, so the full name of the file can be given
// without breaking the wording.
inline const Text HelpFileMissing = Tr("Main", "Die Hilfedatei %s wurde nicht gefunden.");

// velinctl status: the summary, the reasons and the detail lines; %s / %d as the patterns say.
inline const Text StatusCause = Tr("Status", "Ursache %d");
// The value names where the codec was expected, and the lower-case start lets the text stand as a
// reason within a longer line.
inline const Text StatusNoAnswer = Tr("Status", "keine Antwort vom Codec an %s");
inline const Text StatusNoReports = Tr("Status", "der Codec quittiert, nimmt aber keine Anfrage an");
inline const Text StatusSync = Tr("Status", "Sync");
// Fill with the channel number as shown to the user: 2 gives "Kanal 2".
inline const Text StatusChannel = Tr("Status", "Kanal %d");
// The 1 is written into the source, so this text cannot serve for another channel.
inline const Text StatusChannel1NotConnected = Tr("Status", "Kanal 1 nicht verbunden");
inline const Text StatusNoChannelReport = Tr("Status", "keine Kanalmeldung");
// The plural is fixed here as well: 1 gives "1 Einheiten".
inline const Text StatusChargeUnits = Tr("Status", "%d Einheiten");
// The order of the values matters even though their kinds differ. {"VELIN", 5} gives "Gerät:
// VELIN, Adresse 5", but {5, "VELIN"} gives "Gerät: %s, Adresse 5": the number takes the "%d", the
// search goes on behind it, and the name finds no "%s" there.
inline const Text StatusDevice = Tr("Status", "Gerät: %s, Adresse %d");
inline const Text StatusLine = Tr("Status", "Leitung: ");
// Padded so that the data rates line up: "Senden:" with four blanks and "Empfangen:" with one are
// both 11 characters. A translation has to pad its own two words to equal length.
inline const Text StatusSend = Tr("Status", "Senden:    Datenrate: ");
inline const Text StatusReceive = Tr("Status", "Empfangen: Datenrate: ");
// Starts with two blanks because it continues the send or receive line, where it sets the next
// detail apart from the rate before it; StatusMode does the same.
inline const Text StatusSampleRate = Tr("Status", "  Sampl.Freq. ");
inline const Text StatusMode = Tr("Status", "  Modus ");
// The amount is appended after the blank, for instance StatusChargeUnits filled with 12, giving
// "Gebühren: 12 Einheiten".
inline const Text StatusCharges = Tr("Status", "Gebühren: ");
inline const Text StatusExchangePrefix = Tr("Status", "Amtsholung: ");

} // namespace velin::str
