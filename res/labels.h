/*
 * Constant caption texts, each made by a Tr call from a context and a German source string. The
 * context tells which window or dialog a text belongs to, so one word can stand under two of them:
 * "Normal" is in ConfigDialog and in StatusPanel, "Erweitert" in ProgramConfig and in StatusPanel.
 * The constants are inline, so the source files that include the header share one object of each.
 * Blanks, colons and "&" are part of the strings, and a text with a placeholder needs its value
 * before it is shown.
 */
#pragma once
// The texts of the windows' layouts: captions, group titles, buttons and the names assistive
// technology reads. German sources marked with Tr like every text of the program; the "%d" are
// filled with str::Fill. Names of controls, telegram texts and the simulator's texts are not here.

#include "res/text.h"

namespace velin::label {

using str::Text;
using str::Tr;

// Buttons every dialog has.
inline const Text Ok = Tr("Dialog", "OK");
inline const Text Cancel = Tr("Dialog", "Abbrechen");

// "Konfiguration": the codec's and the port's settings.
inline const Text ComGroup = Tr("ConfigDialog", "COM Schnittstelle");
inline const Text Port = Tr("ConfigDialog", "Port");
inline const Text Rate = Tr("ConfigDialog", "Baudrate");
inline const Text Parity = Tr("ConfigDialog", "Parity");
inline const Text Instance = Tr("ConfigDialog", "Instanz");
inline const Text Normal = Tr("ConfigDialog", "Normal");
inline const Text Keypad = Tr("ConfigDialog", "Keypad");
inline const Text CmdGroup = Tr("ConfigDialog", "Cmd Channel");
inline const Text LevelIn = Tr("ConfigDialog", "Level In");
// The blank at the end makes this a different source string from LevelIn in the same context;
// trimming it would make the two the same.
inline const Text MainLevelIn = Tr("ConfigDialog", "Level In ");
inline const Text LevelOut = Tr("ConfigDialog", "Level Out");
inline const Text MainGroup = Tr("ConfigDialog", "Main");
// The range is only wording: changing it here doesn't change which values the field accepts.
inline const Text MonitorUnit = Tr("ConfigDialog", "s (5-255)");
inline const Text Monitor = Tr("ConfigDialog", "Pegelüberwachung");
inline const Text ChargesGroup = Tr("ConfigDialog", "Gebühren Einstellungen");
inline const Text Currency = Tr("ConfigDialog", "Währung");
inline const Text Factor = Tr("ConfigDialog", "Gebührenfaktor");
inline const Text TcpGroup = Tr("ConfigDialog", "TCP/IP");
inline const Text Network = Tr("ConfigDialog", "Netzwerk");
inline const Text Server = Tr("ConfigDialog", "Server");
inline const Text Address = Tr("ConfigDialog", "IP Adresse:");
inline const Text NumberGroup = Tr("ConfigDialog", "Rufnummer");
inline const Text Prefix = Tr("ConfigDialog", "Amtsholung");
// Filled with 2 it reads "EAZ / MSN 2".
inline const Text Msn = Tr("ConfigDialog", "EAZ / MSN %d");
inline const Text ProtocolGroup = Tr("ConfigDialog", "ISDN Protokoll");
// The leading blank, here and in Tr6, belongs to the source string.
inline const Text Dss1 = Tr("ConfigDialog", " DSS1");
inline const Text Tr6 = Tr("ConfigDialog", " 1TR6");

// "Rozadediz Konfiguration".
inline const Text ConfigsGroup = Tr("ProgramConfig", "Konfigurationen");
inline const Text StandardSlot = Tr("ProgramConfig", "Std. Cfg");
// The numbered form of StandardSlot: 3 gives "Std. Cfg 3".
inline const Text StandardSlotN = Tr("ProgramConfig", "Std. Cfg %d");
// One string heads two columns, and the run of blanks sets the distance between the words. A
// change to either word or to the font moves "Datei" against its column.
inline const Text NameFileHeader = Tr("ProgramConfig", "Name                    Datei");
inline const Text NameN = Tr("ProgramConfig", "Name %d");
inline const Text FileN = Tr("ProgramConfig", "Datei %d");
inline const Text AlignNow = Tr("ProgramConfig", "Konfigurationen im System bei jeder Änderung aktualisieren");
inline const Text SignalGroup = Tr("ProgramConfig", "Fernsteuerungssignalnamen");
inline const Text SignalN = Tr("ProgramConfig", "Signal %d");
inline const Text PhoneBookGroup = Tr("ProgramConfig", "Telefonbuch Datei");
inline const Text FileName = Tr("ProgramConfig", "Dateiname:");
inline const Text AutoExit = Tr("ProgramConfig", "Rozadediz automatisch beenden");
inline const Text IdleTime = Tr("ProgramConfig", "Wartezeit zwischen Verbindungen:");
inline const Text Seconds = Tr("ProgramConfig", "s");
inline const Text ExtendedGroup = Tr("ProgramConfig", "Erweitert");
inline const Text TitleText = Tr("ProgramConfig", "Text in Titelleiste:");
inline const Text Language = Tr("ProgramConfig", "Sprache:");

// The main window's status panel.
inline const Text Panel = Tr("StatusPanel", "Statusanzeige");
inline const Text PartnerCaption = Tr("StatusPanel", "Partner:");
// The same word as PartnerCaption without the colon; a new wording has to be made in both.
inline const Text Partner = Tr("StatusPanel", "Partner");
// The "&" marks the next letter as the keyboard shortcut, V here and T in HangUp, so the two must
// stay different within the panel.
inline const Text Connect = Tr("StatusPanel", "&Verbinden");
inline const Text HangUp = Tr("StatusPanel", "&Trennen");
inline const Text LineStatus = Tr("StatusPanel", "Leitungsstatus");
inline const Text Charges = Tr("StatusPanel", "Gebühren:");
inline const Text AnswerAs = Tr("StatusPanel", "Ruf annehmen als ...");
inline const Text Expand = Tr("StatusPanel", "Erweitert");
inline const Text Send = Tr("StatusPanel", "Senden");
inline const Text Receive = Tr("StatusPanel", "Empfangen");
inline const Text DataRate = Tr("StatusPanel", "Datenrate:");
inline const Text SampleRate = Tr("StatusPanel", "Sampl.Freq.");
inline const Text Mode = Tr("StatusPanel", "Modus");
inline const Text Sync = Tr("StatusPanel", "Sync.");
inline const Text Lsd = Tr("StatusPanel", "LSD :");
inline const Text Cmd = Tr("StatusPanel", "CMD :");
inline const Text Audio = Tr("StatusPanel", "Audio :");
inline const Text Options = Tr("StatusPanel", "Optionen");
inline const Text MpegSource = Tr("StatusPanel", "MPEG-Quelle");
inline const Text CmdSource = Tr("StatusPanel", "CMD-Quelle");
inline const Text SourceNormal = Tr("StatusPanel", "Normal");
inline const Text SourceAnalog = Tr("StatusPanel", "Analog");
inline const Text SourceHandset = Tr("StatusPanel", "Handset");
inline const Text Remote = Tr("StatusPanel", "Fernsteuerung");
// Takes a number first and a string second; a translation has to keep both placeholders.
inline const Text ChannelLed = Tr("StatusPanel", "Kanal %d: %s");
// Begins with a comma because it continues a text before it: 12 gives ", Beenden in 12 s".
inline const Text Closing = Tr("StatusPanel", ", Beenden in %d s");

// The access list's address fields.
inline const Text Octet = Tr("Parameters", "Oktett %d");

} // namespace velin::label
