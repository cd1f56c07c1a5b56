#pragma once
// The system's own texts (Latin-1 in the core; the UI converts with QString::fromLatin1).
// Kept as UTF-8 source literals converted once, so the source stays readable.

#include <string>

namespace velin::str {

// UTF-8 literal -> Latin-1 bytes (every text here is within Latin-1).
std::string L1(const char* utf8);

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

// Serial port failures (each after the device's name and ": ").
inline const std::string PortBadNumber = L1("Diese Portnummer gibt es nicht (COM1 bis COM256).");
inline const std::string PortBadRate = L1("Die Baudrate %d wird von dieser Schnittstelle nicht unterstützt.");
inline const std::string PortSettingsRefused = L1("Die Schnittstelle hat die Einstellungen nicht übernommen: ");
inline const std::string PortOpenFailed = L1("Die Schnittstelle kann nicht geöffnet werden: ");

} // namespace velin::str
