#pragma once
// The system's own texts (Latin-1 in the core; the UI converts with QString::fromLatin1).
// Kept as UTF-8 source literals converted once, so the source stays readable.

#include <concepts>
#include <initializer_list>
#include <string>
#include <utility>

namespace velin::str {

// UTF-8 literal -> Latin-1 bytes (every text here is within Latin-1).
std::string L1(const char* utf8);

// A value for a placeholder of a text: a text for "%s", a whole number for "%d" or "%ld".
struct FillValue {
    FillValue(std::string s) : text(std::move(s)) {}
    FillValue(const char* s) : text(s) {}
    template <std::integral T>
    FillValue(T n) : text(std::to_string(n)), number(true) {}
    std::string text;
    bool number = false;
};

// The texts' one placeholder style: each value replaces the next "%s" (a text) or "%d" / "%ld"
// (a number) of pattern, in the order of the placeholders; one filled in is not searched again.
std::string Fill(const std::string& pattern, std::initializer_list<FillValue> values);
inline std::string Fill(const std::string& pattern, const FillValue& value) { return Fill(pattern, {value}); }

inline const std::string PcConnected = "PC verbunden";
inline const std::string PcNotConnected = "PC nicht verbunden";
inline const std::string PortBusy = L1("Der ausgewählte COM Port ist bereits belegt. Bitte wählen sie einen anderen!");
inline const std::string PortPermission = L1("Zugriff verweigert. Der Benutzer muss Mitglied der Gruppe \"dialout\" sein.");
inline const std::string PortMissing = L1("Dieses Gerät gibt es nicht.");
inline const std::string ServerInstallFailed = L1("Es war nicht möglich den Server zu installieren.\nVieleicht verwendet bereits ein anderer diesen Port.");
inline const std::string ServerUnreachable = L1("Es ist nicht möglich den Server unter dieser Adresse zu erreichen!\n Vieleicht ist die Adresse falsch.");
inline const std::string ConnectingToServer = L1("Versuche\nVerbindung mit dem Server\naufzubauen");
inline const std::string SocketFailed = L1("Socket konnte nicht erzeugt werden.\nMöglicherweise ist das Netzwerkprotokoll TCP/IP\nnicht richtig installiert!");
inline const std::string WaitDefault = "Bitte Warten";
inline const std::string DefaultTitle = "VELIN Rozadediz";
// Printed instead of starting when no display can be reached.
inline const std::string NoGraphicalSession = L1("rozadediz: Das Programm braucht eine grafische Sitzung (X11 oder Wayland). "
    "Ohne grafische Sitzung steht velinctl zur Verfügung.");

// Text the operator typed with characters outside Latin-1: refused, never written as '?'.
inline const std::string TextNotLatin1 = L1("Der Text enthält Zeichen, die das Gerät nicht darstellen kann.");
inline const std::string PortNameNotLatin1 = L1("Der Portname enthält Zeichen, die nicht gespeichert werden können.");

// Settings file and start-up. %s is the file (or folder), then the reason.
inline const std::string SettingsWriteFailed = L1("Die Einstellungen konnten nicht in der Datei\n%s\ngespeichert werden:\n%s");
inline const std::string SettingsReadOnly = L1("Die Einstellungsdatei\n%s\nist schreibgeschützt. Geänderte Einstellungen werden nicht gespeichert.");
inline const std::string SettingsUnusable = L1("Die Einstellungsdatei\n%s\nkann nicht gelesen werden: %s.\nEs gelten die Standardeinstellungen; geänderte Einstellungen werden nicht gespeichert.");
inline const std::string SettingsFolderMissing = L1("Den Ordner\n%s\nfür die Einstellungsdatei gibt es nicht.");
inline const std::string SettingsReasonReadOnly = L1("schreibgeschützt");
inline const std::string SettingsReasonNotRegular = L1("keine gewöhnliche Datei");
inline const std::string SettingsReasonTooLarge = L1("größer als 4 MiB");
// Why a file from outside was not read.
inline const std::string FileReasonNotRegular = SettingsReasonNotRegular;
inline const std::string FileReasonTooLarge = L1("zu groß");

// Serial port failures (each after the device's name and ": ").
inline const std::string PortBadNumber = L1("Diese Portnummer gibt es nicht (COM1 bis COM256).");
inline const std::string PortBadRate = L1("Die Baudrate %d wird von dieser Schnittstelle nicht unterstützt.");
inline const std::string PortSettingsRefused = L1("Die Schnittstelle hat die Einstellungen nicht übernommen: ");
inline const std::string PortOpenFailed = L1("Die Schnittstelle kann nicht geöffnet werden: ");

// PC phone book and the phone book dialog.
inline const std::string PartnerUnknown = "Partner unbekannt";
inline const std::string PhoneBookTitle = "Telefonbuch";
inline const std::string DevicePhoneBookTitle = "VELIN-Telefonbuch";
inline const std::string SpeedDialPhoneBookTitle = "Kurzwahlnummern-Telefonbuch";
inline const std::string ChoosePartner = L1("Bitte Partner auswählen:");
inline const std::string EditEntry = "Bearbeiten";
inline const std::string DeleteEntry = L1("Löschen");
inline const std::string NewEntry = "Neuer Eintrag";
inline const std::string ManualDial = "Manuelle Wahl";
inline const std::string CallButtonsGroup = "Call Buttons";
inline const std::string StoreButton = "Speichern";
inline const std::string ViewButton = "Betrachten";
inline const std::string SpeedDialGroup = "Kurzwahlnr.";
inline const std::string DeleteEntryTitle = L1("Eintrag löschen?");
inline const std::string DeleteEntryQuestion = L1("Wollen Sie diesen Eintrag wirklich löschen");
inline const std::string NoFreeSpeedDial = "Es sind keine Kurzwahlnummern mehr frei.\nVorgang abgebrochen!";
inline const std::string EntryEditorTitle = "Verbindungsdaten";
inline const std::string MakelnLabel = "Makeln, Rufweiterleitungsnr.";
inline const std::string TelephoneItem = "Telefon";
inline const std::string NoConfigurationItem = "<none>";
inline const std::string NameLabel = "Name";
inline const std::string ConfigurationLabel = "Konfiguration";
inline const std::string PrefixLabel = "Vorwahl";
inline const std::string NumberLabel = "Nummer ";
inline const std::string OkButton = "OK";
inline const std::string CancelButton = "Abbrechen";
inline const std::string Yes = "Ja";
inline const std::string No = "Nein";
// %d is the longest length.
inline const std::string TooManyCharacters = "Geben Sie bitte nicht mehr als %d Zeichen ein.";

// The codec's phone book, speed dial, call buttons and printing. %s / %d as the formats say.
inline const std::string DeviceListWait = L1("Bitte warten.\nDie Telefonbucheinträge\nwerden eingelesen.");
inline const std::string DeviceWriteWait = "\nBitte warten\nDaten werden geschrieben";
inline const std::string ConfigurationNotInIni =
    "Das Konfigurationsfile %s ist nicht im INI File unter [CONFIG] eingetragen.\nSiehe auch Software Beschreibung Abschnitt INI-Datei";
inline const std::string SlotInstruction = L1("Wählen Sie den Platz, in dem die Konfiguration im System gespeichert werden soll.\n\n"
    "Soll zu der Nummer keine Konfiguration gespeichert werden, wählen Sie <keine speichern>");
inline const std::string SpeedDialSubmenu = "Nr %d - %d";
inline const std::string SpeedDialItem = "%d :%s";
inline const std::string CallButtonName = "Call Button %d";
inline const std::string CallButtonTitle = "Call Button Einstellungen";
inline const std::string ConfigurationChoiceTitle = "Konfigurationsauswahl";
inline const std::string SpeedDialChoiceTitle = "Kurzwahlnummer Konfigurationsauswahl";
inline const std::string MakelnChoiceTitle = "Makelnummer Konfigurationsauswahl";
inline const std::string CallButtonNameLabel = "Name :";
inline const std::string CallButtonConfigLabel = "Konfiguration :";
inline const std::string CallButtonNumbers = "Nummern";
inline const std::string StoredConfigurationsGroup = "Gesp. Systemkonfigurationen";
inline const std::string NoSlotItem = " keine speichern";
inline const std::string SlotItem = " %d : %s";
inline const std::string QuestionTitle = "Frage";
inline const std::string DiscardConfigurationQuestion = "Wollen Sie die Konfiguration wirklich verwerfen?";
inline const std::string SlotOccupiedQuestion = L1("Der gewählte Speicherplatz ist bereits belegt.\n"
    "Soll er überschrieben oder der Vorgang abgebrochen werden?");
inline const std::string OverwriteButton = L1("Überschreiben");
inline const std::string PrintStoredConfigurations = "Gespeicherte Konfigurationen";   // 5012
inline const std::string PrintSpeedDialHeading = "Kurzwahlnummernliste";             // 5005
inline const std::string PrintSpeedDialColumns = "Nummer  Name                 Konfiguration"; // 5007
inline const std::string PrintSpeedDialLine = "  %2d     %-20s %-20s";             // 5006
inline const std::string PrintDeviceHeading = "VELIN Telefonbuch";                 // 5009
inline const std::string PrintPcHeading = "Telefonbuch";                           // 5001
inline const std::string PrintBookColumns = "Name                      Konfiguration"; // 5008
inline const std::string PrintBookLine = "  %-25s %-20s";                         // 5010
inline const std::string PrintDocumentName = "VELIN Rozadediz";                    // 57344

// Calls: line-state texts, the hang-up wait, the incoming-call dialog.
inline const std::string CallConnectHint = L1("Drücken Sie 'Verbinden' um diesen Partner anzuwählen");
inline const std::string CallSettingUp = "Verbindung wird aufgebaut";
inline const std::string CallHangingUp = "Trenne Verbindung";
inline const std::string CallIsdnNotReady = "ISDN nicht bereit";
inline const std::string CallNotConnected = "Nicht verbunden";
inline const std::string CallIncoming = "Einkommender Ruf";
inline const std::string CallConnected = "Verbunden";
inline const std::string CallFrom = "Anruf von: ";
// A B channel's state, as the status panel's LEDs name it.
inline const std::string ChannelFree = "frei";
inline const std::string ChannelSettingUp = "Verbindungsaufbau";
inline const std::string ChannelConnected = "verbunden";
inline const std::string ChannelAbsent = "nicht vorhanden";
inline const std::string IncomingTitle = "Ankommender Ruf";
inline const std::string IncomingText = "Ankommender Ruf von %s."; // string resource 5013
inline const std::string IncomingAccept = "Annehmen";
inline const std::string IncomingIgnore = "Ignorieren";
inline const std::string IncomingReject = "Ablehnen";
// Why a call failed, by the codec's cause.
inline const std::string CauseBusy = "Belegt";
inline const std::string CauseInvalidDialling = L1("Ungültiges wählen");
inline const std::string CauseNumberError = "Fehler in Nummer";
inline const std::string CauseNoAccess = "Kein Zugriff";
inline const std::string CauseNumberChanged = L1("Nummer geändert");
inline const std::string CauseUnreachable = "Partner nicht erreichbar";
inline const std::string CauseNotReady = "Partner nicht bereit";
inline const std::string CauseControlledNotReady = "Controlled not ready";
inline const std::string CauseOutOfOrder = L1("Gestört");
inline const std::string CauseIllegalFeature = "Illegal feature";
inline const std::string CauseConnectionFault = L1("Verbindung gestört");
inline const std::string CauseCallOperator = "Call operator";
inline const std::string CauseWrongUserClass = "Wrong user class";

// Sharing one codec over TCP. %s is a name or an address text.
inline const std::string ConnectedWith = "Verbunden mit %s";
inline const std::string NoDialInPermission = "Sie haben keine Einwahlerlaubnis !";
inline const std::string ServerBusy = "Server ist von %s belegt";
inline const std::string ServerFree = "Server frei";
inline const std::string ClientNotConnected = "Client ist nicht mit dem Server verbunden!";
// After ServerInstallFailed when a port below 1024 may not be opened; %d is the port.
inline const std::string PrivilegedPort = L1("\n\nPorts unter 1024 darf unter Linux nur ein berechtigtes Programm öffnen (Port %d). "
    "Abhilfe: dem Programm die Fähigkeit cap_net_bind_service geben "
    "(sudo setcap cap_net_bind_service=+ep <Programmdatei>), "
    "net.ipv4.ip_unprivileged_port_start herabsetzen (sudo sysctl net.ipv4.ip_unprivileged_port_start=700) "
    "oder auf allen Rechnern in der Einstellungsdatei unter [Network] BasePort einen Port ab 1024 wählen.");
inline const std::string AccessListLoadFailed = "Die IP Adressen konnten aufgrund\ndes folgenden Fehlers  nicht geladen werden:\n";
inline const std::string AccessListSaveFailed = "Die IP Adressen konnten aufgrund\ndes folgenden Fehlers  nicht gespeichert werden:\n";
inline const std::string AccessListDamaged = L1("Die Datei ist beschädigt oder unvollständig.");
inline const std::string AccessListTooLarge = L1("Die Datei ist zu groß für eine Adressliste.");
inline const std::string AccessListTitle = "TCP/IP Zugriffsschutz";
inline const std::string AccessListNote = L1("Personen, die sich mit dem Server verbinden dürfen,\nmit einem Haken markieren.");
inline const std::string AccessListAdd = L1("Hinzufügen");
inline const std::string AccessListRemove = "Entfernen";
inline const std::string AccessListAddressGroup = "IP Adresse";
inline const std::string AccessListNameGroup = "Name";

// Device parameters: access protection and TTL numbers ("Zugriffsschutz"), backup parameters.
inline const std::string AccessFetchWait = "Bitte warten\nZugriffsnummern werden abgefragt";
inline const std::string TtlFetchWait = "Bitte warten\nTelefonnummern werden abgefragt";
inline const std::string BackupFetchWait = "Bitte warten\nParameter werden abgefragt";
inline const std::string ParamsWriting = "\nBitte warten\nDaten werden geschrieben";
inline const std::string AccessTitle = "Zugriffsschutz";
inline const std::string TtlTitle = "TTL Rufnummern";
inline const std::string AccessChannelItem = "B-Kanal %d";
inline const std::string AccessServiceItem = "Service Zugriffsnummer";
inline const std::string TtlItem = "Nummer %d (User-I/O Pin %2d)";
inline const std::string HintTitle = "Hinweis";
inline const std::string TtlConfigNotStored = L1("Die Konfiguration der ausgewählten Nummer ist nicht im System gespeichert.");
inline const std::string TtlSlotInstruction = L1("Wählen Sie den Platz, in dem die Konfiguration im System gespeichert werden soll.\n\n"
    "Soll zu der Nummer keine Konfiguration gespeichert werden, wählen Sie <keine speichern>");
inline const std::string ChooseButton = L1("Wählen");
inline const std::string PhoneBookButton = "Telefonbuch";
inline const std::string BackupTitle = "Backup Parameter";
inline const std::string BackupResetQuestion = L1("Die geänderten Werte werden erst nach einem Reset aktiv!\nSoll ein Reset durchgeführt werden ?");
inline const std::string BackupModeCheck = "Backup Modus";
inline const std::string BackupTtlMode = "TTL Backup Modus (Pin 2)";
inline const std::string Backup2MbitMode = "2MBit/s Backup Modus";
inline const std::string BackupX21Mode = "X.21 Backup Modus";
inline const std::string BackupMaxTime = "Maximale Backup Zeit";
inline const std::string BackupAlarmInterval = L1("Alarm Prüfintervall");
inline const std::string BackupSetUpDelay = L1("Verzögerungszeit ISDN Verbindungsaufbau");
inline const std::string BackupLockTime = L1("Sperrzeit für erneuten Backup");
inline const std::string BackupMaxAttempts = "Max. Anzahl Backupversuche";
inline const std::string BackupLevelAlarm = L1("Pegel Alarm löst Backup aus");
inline const std::string BackupNumberGroup = "Backup Rufnummer (nur VELIN Systeme)";
inline const std::string HoursUnit = "Stunden";
inline const std::string SecondsUnit = "Sekunden";
inline const std::string MinutesUnit = "Minuten";
// The standard range message; the %d are the bounds.
inline const std::string IntegerBetween = "Geben Sie bitte eine ganze Zahl zwischen %d und %d ein.";
// Firmware download: the IFE board's boot loader and flash programmer. %s is a path or a name,
// %d a count, %x a byte in hexadecimal.
inline const std::string DownloadFileNotFound = "File %s nicht gefunden!";
inline const std::string IfeResetToBoot = "F\xFChre Reset aus um das System zu booten";
inline const std::string IfeSwitchOn = "Schalte Sie das VELIN ein";
inline const std::string IfeNoBootCharacter = "Kein Boot Zeichen empfangen!";
inline const std::string IfeBooting = "System bootet: %s";
inline const std::string IfeLoadingDsp = "Lade DSP";
inline const std::string IfeCrcErrorCount = "%d CRC-Errors aufgetreten";
inline const std::string IfeBootAborted = "Booten abgebrochen!";
inline const std::string IfeCannotTransfer = "Kann Telegramm nicht korrekt \xFC" "bertragen";
inline const std::string IfeTryAgain = "Bitte versuchen Sie die \xDC" "berragung nochmal";
inline const std::string IfeUnknownAnswer = "Unbekannte Nachricht : %x";
inline const std::string IfeNoAnswer = "System antwortet nicht";
inline const std::string IfeUnknownFlashByte = "Unbekannte Nachricht: %xh";
inline const std::string IfeFlashProgramming = "Programmiere FLASH-EPROM!";
inline const std::string IfeEprom2ByteError = "EPROM 2: Byte-programming error!";
inline const std::string IfeEprom2EraseError = "EPROM 2: Error beim l\xF6schen des FLASH-EPROM!";
inline const std::string IfeEprom1VppError = "EPROM 1: VPP-Error!";
inline const std::string IfeEprom1ByteError = "EPROM 1: Byte programming error!";
inline const std::string IfeEprom1EraseError = "EPROM 1: Error beim l\xF6schen des FLASH-EPROM!";
inline const std::string IfeFlashComplete = "Programmierung des FLASH-EPROM komplett!";
inline const std::string IfeFlashCrcError = "CRC-ERROR bei der Daten\xFC" "bertragung!";
inline const std::string IfeFlashCrcOk = "CRC-check ok!";
// Boot modes.
inline const std::string BootModeTitle = "Boot Mode Auswahl";

// Backup test: the dialog "RPK Backup Test", its messages, and the texts of the device state
// (status 117) and the last result (status 113).
inline const std::string BackupTestTitle = "RPK Backup Test";
inline const std::string BackupTestTimeLabel = "Backup Zeit :";
inline const std::string BackupTestEveryLabel = "Backup jeden ";
inline const std::string BackupTestDayLabel = ". Tag";
inline const std::string BackupTestTriesLabel = "Backup Test Fehler nach";
inline const std::string BackupTestTriesUnit = "Versuchen";
inline const std::string BackupTestMinutesLabel = "Zeit zwischen Backup Test Versuchen:";
inline const std::string BackupTestMinutesUnit = "Minuten";
inline const std::string BackupTestSend = "Senden";
inline const std::string BackupTestStateGroup = L1("Gerätezustand");
inline const std::string BackupTestRequestState = "Anfordern";
inline const std::string BackupTestDeviceTime = "Uhrzeit";
inline const std::string BackupTestStatusGroup = "Backup Test Status";
inline const std::string BackupTestRequestResult = "Letztes Ergebnis Anfordern";
inline const std::string BackupTestRun = L1("Backup Test Durchführen");
inline const std::string BackupTestRunning = L1("Backup Test wird durchgeführt.\n\nBitte warten.");
inline const std::string SystemTimeTitle = "Systemzeit";
inline const std::string SystemTimeText = L1("Die aktuelle Systemzeit beträgt %s");
inline const std::string UnknownValue = "???";
inline const std::string DeviceStateTexts[9] = {
    "\nKein Alarm",
    L1("Alarm aufgetreten,\nFestverbindung prüfen..."),
    "\nBackup",
    "\nBackup Verbindungsaufbau...",
    L1("\nUnbackup prüfen..."),
    "\nBackup Fehler",
    L1("\nBackup Test wählt..."),
    "Backup Test wartet auf\nDecodersynchronisation...",
    "Backup Test wartet auf Verbindungsabbau...",
};
inline const std::string BackupResultTexts[5] = {
    L1("\nKein Ergebnis verfügbar"),
    "\nErfolgreich",
    L1("\nISDN Verbindung nicht möglich"),
    "\nKeine Decoder Synchronisation",
    L1("\nAlarm während Backup Test\n-> Backup Test abgebrochen"),
};
// Settings dialogs "Konfiguration" and "Rozadediz Konfiguration".
inline const std::string ConfigTitle = "Konfiguration";
inline const std::string ProgramConfigTitle = "Rozadediz Konfiguration";
// The standard validation messages (IntegerBetween above; the %s are the limits as texts).
inline const std::string EnterNumber = "Geben Sie bitte eine Zahl ein.";
inline const std::string NumberBetween = "Geben Sie bitte eine Zahl zwischen %s und %s ein.";
inline const std::string ModeSwitchWait = "Bitte warten.\nDie Parameter der RS232 Schnittstelle\nwerden umgestellt.";
inline const std::string WritingData = "\nBitte warten\nDaten werden geschrieben";
inline const std::string PhoneBookNetworkHint = L1("Beachten Sie, daß die Telefonbuchdatei über das Netzwerk\nerreichbar sein muß. Das wird durch freigabe des jeweiligen Ordners erreicht.");
inline const std::string ConfigFileFilter = "Config Dateien (*.cfg);;Alle Dateien (*)";
inline const std::string PhoneBookFileFilter = "Telefonbuch Dateien (*.nrs);;Alle Dateien (*)";

// Board downloads and the download dialog.
// File checks; %s is the full name that was tried.
inline const std::string FileNotFound = "File %s nicht gefunden!";
inline const std::string FileEntryShort = "File %s ist im Verzeichniseintrag zu kurz!";
inline const std::string FileTooSmall = "File %s ist zu klein!";
inline const std::string FileDataShort = "File %s ist in den Daten zu kurz! ";

// Codec, Encoder and Decoder boards.
inline const std::string ErasingEproms = L1("Lösche EPROMS --- Bitte warten Sie");
inline const std::string NoBootCharacter = "Kein Boot Zeichen empfangen!";
inline const std::string DownloadOk = "OK";
inline const std::string FileLine = "File %s";
inline const std::string CodecTimeout = "Timeout: Codec antwortet nicht";
inline const std::string TelegramsSent = "TGs gesendet: %d";
inline const std::string AnswersReceived = "Antwort empfangen: %d";
inline const std::string NoAnswerAfterEntry = "Keine Antwort nach Verzeichniseintrag!";
inline const std::string ResetQuestionTitle = "Frage";
inline const std::string ResetQuestion = L1("Software wird erst nach einem Reset aktiviert! Reset durchführen?");
inline const std::string BootingCodecs = "Booting Codecs ....";

// S0 board.
inline const std::string S0MemoryError = "Memory Error entdeckt!";
inline const std::string S0EraseError = L1("Error beim löschen des flash eprom!");
inline const std::string S0UnknownStat = "unknown_stat";
inline const std::string S0Programming = "Programmierung des FLASH EPROM";
inline const std::string S0NoProgramAnswer = "Keine Antwort nach start der FLASH Programmierung!";
inline const std::string S0IllegalProgramAnswer = "Illegale Antwort nach Start der Programmierung";
inline const std::string S0ChecksumError = "Checksummen Error!";
inline const std::string S0ProgramError = "Error beim Programmierne des FLASH EPROMs!";
inline const std::string S0ProgramErrorEdss1 = "Error beim Programmieren des FLASH EPROMs (EDSS1)!";
inline const std::string S0UnknownError = "unbekannter Error";
inline const std::string S0IllegalAnswer = "Illegale Antwort Nr.: %d";
inline const std::string S0RamError1 = "ram prog err 1";
inline const std::string S0RamError2 = "ram prog err 2";
inline const std::string S0RamUnknown = "ram prog: unwkown msg";
inline const std::string S0Transfer = L1("Übertrage File %s :");
inline const std::string S0TransferBytes = " %ld bytes";
inline const std::string S0EpromError = "Error beim Programmieren des EPROM!";
inline const std::string S0NoDataAnswer = L1("Keine Antwort während Datenübertragung!");

// The dialog.
inline const std::string DownloadTitle = "Software Download";
inline const std::string NoComPort = L1("Keine gültige COM Schnittstelle ausgewählt!");
inline const std::string NoS0Hardware = "In dieser Hardware Version nicht vorhanden!";
inline const std::string DownloadFileGroup = "Datei Name";
inline const std::string BrowseButton = "Durchsuchen";
inline const std::string DownloadStartButton = "Start Download";
inline const std::string DownloadAbortButton = "Abbruch Download";
inline const std::string DownloadMessagesName = "Meldungen";

// Desktop notifications.
inline const std::string AlertCallEndedTitle = "Verbindung beendet";
// %d is the cause, %s ": " and its text or nothing.
inline const std::string AlertCallEnded = "Das Netz hat die Verbindung beendet (Ursache %d%s).";
inline const std::string AlertCodecLostTitle = "Codec-Verbindung verloren";
inline const std::string AlertCodecLost = "Der Codec antwortet nicht mehr (PC nicht verbunden).";
inline const std::string AlertCodecBackTitle = "Codec-Verbindung wieder da";
inline const std::string AlertCodecBack = "Der Codec antwortet wieder (PC verbunden).";
inline const std::string AlertSyncLostTitle = "Synchronisation verloren";
inline const std::string AlertSyncLost = L1("Die Synchronisation ist während der Verbindung verloren gegangen.");

// The call log; %s is the file, then the reason.
inline const std::string CallLogNotOpened = L1("Das Anrufprotokoll %s kann nicht geöffnet werden: %s");
inline const std::string CallLogNotWritten = "Das Anrufprotokoll %s kann nicht geschrieben werden: %s";
inline const std::string CallLogNotSynced = "Das Anrufprotokoll %s kann nicht gesichert werden: %s";

// The metrics endpoint; %s is ADDR:PORT, then the reason, or the setting's value.
inline const std::string MetricsListenFailed = L1("Der Metrik-Endpunkt %s kann nicht geöffnet werden: %s");
inline const std::string MetricsPortInUse = "Der Port ist bereits belegt.";
inline const std::string MetricsNoSuchAddress = "Diese Adresse hat der Rechner nicht.";
inline const std::string MetricsNotStarted = "Der HTTP-Server startet nicht.";
inline const std::string MetricsPortPrivileged = "Ports unter 1024 darf nur ein berechtigtes Programm belegen.";
inline const std::string MetricsBadSetting = L1("Metrics=%s im Abschnitt [Extended] ist keine gültige Angabe "
    "[ADRESSE:]PORT (zum Beispiel 9100 oder 0.0.0.0:9100). Der Metrik-Endpunkt bleibt aus.");

// Switching the codec's configuration; %s is the configuration's name.
inline const std::string ConfigSwitchNoCodec = L1("Konfigurationsänderung nicht möglich. Keine Verbindung zum Codec");
inline const std::string ConfigSwitchDuringCall = L1("Konfigurationsänderung während einer Verbindung nicht möglich");
inline const std::string ConfigFileNotFound = "Konfigurationsdatei: %s nicht gefunden!";
inline const std::string ConfigReloading = L1("Bitte Warten!\nCodec wird umgeladen.\n\nKonfiguration: %s");
inline const std::string ConfigSlotsNotStored = L1("Die im Rozadediz selektierten Konfigurationen\nsind nicht im VELIN "
    "gespeichert!\n\nSollen sie jetzt gespeichert werden?");

// The extended switches of "Rozadediz Konfiguration".
inline const std::string SwitchCloseConnOnExit = "Bei Programmende ISDN Verbindung beenden";
inline const std::string SwitchUseCfgsOnVelin = L1("Konfigurationen des VELIN übernehmen");
inline const std::string SwitchCallLog = "Anrufprotokoll schreiben (calls.csv)";
inline const std::string SwitchNotify = L1("Desktop-Benachrichtigungen und Symbol im Infobereich");

// The tray icon's tooltip, the about box and the help window; %s is the help file.
inline const std::string TrayCall = "VELIN Rozadediz: Verbindung";
inline const std::string TrayLink = "VELIN Rozadediz: PC verbunden";
inline const std::string TrayNoLink = "VELIN Rozadediz: PC nicht verbunden";
inline const std::string AboutTitle = L1("Über Velin Rozadediz");
inline const std::string AboutMaker = "VELIN Audiotechnik";
inline const std::string AboutPurpose = L1("Steuerprogramm für VELIN Audiocodecs");
inline const std::string AboutService = L1("Fragen zum Gerät beantwortet Ihr VELIN-Servicepartner.");
inline const std::string HelpTitle = "VELIN Rozadediz Hilfe";
// The caption bar's buttons and itself, as accessibility names them.
inline const std::string CaptionMinimise = "Minimieren";
inline const std::string CaptionMaximise = "Maximieren";
inline const std::string CaptionClose = L1("Schließen");
inline const std::string CaptionBarName = "Titelleiste";
inline const std::string HelpFileMissing = "Die Hilfedatei %s wurde nicht gefunden.";

} // namespace velin::str
