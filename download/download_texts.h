/*
 * Holds the operator's texts as constants and declares the two Fill functions that put a value
 * into them. The mark in a text decides which Fill fits: "%s" takes a string, "%d" and "%ld" take
 * a number. Literals with an umlaut pass through L1, while the others are plain ASCII and have the
 * same bytes in Latin-1. Being inline, each constant is one object for the whole program.
 */
#pragma once
// The texts of the board downloads and the download dialog (Latin-1, converted once).

#include <string>

#include "res/strings.h"

namespace velin::str {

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
// Needs the numeric Fill: with 5 it gives "TGs gesendet: 5", while the string version looks for
// "%s" alone and would leave "%d" standing.
inline const std::string TelegramsSent = "TGs gesendet: %d";
inline const std::string AnswersReceived = "Antwort empfangen: %d";
inline const std::string NoAnswerAfterEntry = "Keine Antwort nach Verzeichniseintrag!";
// The dialog puts this title above whatever question a worker asks through Ask, not just the one
// about the reset.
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
// Takes the byte count through the numeric Fill, which tries "%ld" before "%d".
inline const std::string S0TransferBytes = " %ld bytes";
inline const std::string S0EpromError = "Error beim Programmieren des EPROM!";
inline const std::string S0NoDataAnswer = L1("Keine Antwort während Datenübertragung!");

// The dialog.
inline const std::string DownloadTitle = "Software Download";
// Shown in place of the dialog when the frame has no link.
inline const std::string NoComPort = L1("Keine gültige COM Schnittstelle ausgewählt!");
// Shown when the S0 board is chosen on a device without that interface; the selection then goes
// back to the IFE board.
inline const std::string NoS0Hardware = "In dieser Hardware Version nicht vorhanden!";

// "%s" or "%d" / "%ld" replaced by the value.
std::string Fill(const std::string& pattern, const std::string& value);
std::string Fill(const std::string& pattern, long long value);

} // namespace velin::str
