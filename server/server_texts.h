#pragma once
// The server's own lines on standard error and its status for the service manager (Latin-1).
// "%s" and "%d" are filled with str::Fill.

#include <string>

namespace velin::server_text {

inline const std::string LinkUp = "Codec verbunden";
inline const std::string LinkBack = "Codec-Verbindung wieder da";
inline const std::string LinkLost = "Codec-Verbindung verloren";
inline const std::string ClientAdmitted = "Client zugelassen: %s (%s)";
inline const std::string ClientLeft = "Client getrennt: %s (%s)";
inline const std::string ClientRefused = "Client abgewiesen: %s (%s)";
inline const std::string CallStartedIn = "Anruf begonnen, kommend";
inline const std::string CallStartedOut = "Anruf begonnen, abgehend";
inline const std::string CallEndedIn = "Anruf beendet, kommend";
inline const std::string CallEndedOut = "Anruf beendet, abgehend";
inline const std::string CallDetails = "%d Kanal/Kan\xE4le, Dauer %d s, %d Einheiten";
inline const std::string Listening = "Server bereit auf TCP-Port %d";
inline const std::string PortAwaited = "Codec-Port %s fehlt; er wird ge\xF6" "ffnet, sobald er da ist";
inline const std::string Stopping = "Server wird beendet";
inline const std::string Stopped = "Server beendet";
inline const std::string AnsweredNo = " (ohne Bediener: Nein)";
inline const std::string AnsweredWith = " (ohne Bediener: %s)";

inline const std::string StatusLinkUp = "Codec verbunden";
inline const std::string StatusLinkDown = "Codec nicht erreichbar";
inline const std::string StatusClient = "Client: %s";
inline const std::string StatusNoClient = "kein Client";

} // namespace velin::server_text
