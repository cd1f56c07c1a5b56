/*
 * Defines the texts as inline constants, so that however many sources include them there is one
 * object, and one cached translation, for each. The German source is both the wording and, with
 * the context, what the translation is made from, so changing it here affects the other languages
 * too. Nothing is translated at construction, only at first use, when the language has been
 * chosen.
 */
#pragma once
// The server's own lines on standard error and its status for the service manager (Latin-1 in
// the chosen language).
// "%s" and "%d" are filled with str::Fill.

#include "res/text.h"

namespace velin::server_text {

inline const str::Text LinkUp = str::Tr("Server", "Codec verbunden");
inline const str::Text LinkBack = str::Tr("Server", "Codec-Verbindung wieder da");
inline const str::Text LinkLost = str::Tr("Server", "Codec-Verbindung verloren");
inline const str::Text ClientAdmitted = str::Tr("Server", "Client zugelassen: %s (%s)");
inline const str::Text ClientLeft = str::Tr("Server", "Client getrennt: %s (%s)");
inline const str::Text ClientRefused = str::Tr("Server", "Client abgewiesen: %s (%s)");
inline const str::Text CallStartedIn = str::Tr("Server", "Anruf begonnen, kommend");
inline const str::Text CallStartedOut = str::Tr("Server", "Anruf begonnen, abgehend");
inline const str::Text CallEndedIn = str::Tr("Server", "Anruf beendet, kommend");
inline const str::Text CallEndedOut = str::Tr("Server", "Anruf beendet, abgehend");
// The source is UTF-8, but get() gives Latin-1, where "ä" is one byte instead of two.
inline const str::Text CallDetails = str::Tr("Server", "%d Kanal/Kanäle, Dauer %d s, %d Einheiten");
inline const str::Text Listening = str::Tr("Server", "Server bereit auf TCP-Port %d");
// Logged by CodecServer::Start as a warning, with the serial link's device path for "%s".
inline const str::Text PortAwaited = str::Tr("Server", "Codec-Port %s fehlt; er wird geöffnet, sobald er da ist");
inline const str::Text Stopping = str::Tr("Server", "Server wird beendet");
inline const str::Text Stopped = str::Tr("Server", "Server beendet");
// The leading space is part of the text and keeps it apart from what it is appended to.
inline const str::Text AnsweredNo = str::Tr("Server", " (ohne Bediener: Nein)");
inline const str::Text AnsweredWith = str::Tr("Server", " (ohne Bediener: %s)");

// Same context and source as LinkUp, so both read alike in every language, though each object
// keeps its own cache.
inline const str::Text StatusLinkUp = str::Tr("Server", "Codec verbunden");
inline const str::Text StatusLinkDown = str::Tr("Server", "Codec nicht erreichbar");
inline const str::Text StatusClient = str::Tr("Server", "Client: %s");
inline const str::Text StatusNoClient = str::Tr("Server", "kein Client");

} // namespace velin::server_text
