<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Alerts</name>
    <message>
        <source>Verbindung beendet</source>
        <translation>Call ended</translation>
    </message>
    <message>
        <source>Das Netz hat die Verbindung beendet (Ursache %d%s).</source>
        <translation>The network cleared the call (cause %d%s).</translation>
    </message>
    <message>
        <source>Codec-Verbindung verloren</source>
        <translation>Codec link lost</translation>
    </message>
    <message>
        <source>Der Codec antwortet nicht mehr (PC nicht verbunden).</source>
        <translation>The codec no longer answers (PC not connected).</translation>
    </message>
    <message>
        <source>Codec-Verbindung wieder da</source>
        <translation>Codec link restored</translation>
    </message>
    <message>
        <source>Der Codec antwortet wieder (PC verbunden).</source>
        <translation>The codec answers again (PC connected).</translation>
    </message>
    <message>
        <source>Synchronisation verloren</source>
        <translation>Sync lost</translation>
    </message>
    <message>
        <source>Die Synchronisation ist während der Verbindung verloren gegangen.</source>
        <translation>Synchronisation was lost during the call.</translation>
    </message>
</context>
<context>
    <name>BackupTest</name>
    <message>
        <source>RPK Backup Test</source>
        <translation>RPK Backup Test</translation>
    </message>
    <message>
        <source>Backup Zeit :</source>
        <translation>Backup time :</translation>
    </message>
    <message>
        <source>Backup jeden </source>
        <translation>Backup every </translation>
    </message>
    <message>
        <source>. Tag</source>
        <translation>. day</translation>
    </message>
    <message>
        <source>Backup Test Fehler nach</source>
        <translation>Backup test fails after</translation>
    </message>
    <message>
        <source>Versuchen</source>
        <translation>attempts</translation>
    </message>
    <message>
        <source>Zeit zwischen Backup Test Versuchen:</source>
        <translation>Time between backup test attempts:</translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Senden</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Gerätezustand</source>
        <translation>Device state</translation>
    </message>
    <message>
        <source>Anfordern</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Uhrzeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Backup Test Status</source>
        <translation>Backup Test Status</translation>
    </message>
    <message>
        <source>Letztes Ergebnis Anfordern</source>
        <translation>Request last result</translation>
    </message>
    <message>
        <source>Backup Test Durchführen</source>
        <translation>Run backup test</translation>
    </message>
    <message>
        <source>Backup Test wird durchgeführt.

Bitte warten.</source>
        <translation>Backup test running.

Please wait.</translation>
    </message>
    <message>
        <source>Systemzeit</source>
        <translation>System time</translation>
    </message>
    <message>
        <source>Die aktuelle Systemzeit beträgt %s</source>
        <translation>The current system time is %s</translation>
    </message>
    <message>
        <source>???</source>
        <translation>???</translation>
    </message>
    <message>
        <source>
Kein Alarm</source>
        <translation>
No alarm</translation>
    </message>
    <message>
        <source>Alarm aufgetreten,
Festverbindung prüfen...</source>
        <translation>Alarm raised,
checking leased line...</translation>
    </message>
    <message>
        <source>
Backup</source>
        <translation>
Backup</translation>
    </message>
    <message>
        <source>
Backup Verbindungsaufbau...</source>
        <translation>
Backup setting up call...</translation>
    </message>
    <message>
        <source>
Unbackup prüfen...</source>
        <translation>
Checking unbackup...</translation>
    </message>
    <message>
        <source>
Backup Fehler</source>
        <translation>
Backup error</translation>
    </message>
    <message>
        <source>
Backup Test wählt...</source>
        <translation>
Backup test dialling...</translation>
    </message>
    <message>
        <source>Backup Test wartet auf
Decodersynchronisation...</source>
        <translation>Backup test waiting for
decoder sync...</translation>
    </message>
    <message>
        <source>Backup Test wartet auf Verbindungsabbau...</source>
        <translation>Backup test waiting for the call to clear...</translation>
    </message>
    <message>
        <source>
Kein Ergebnis verfügbar</source>
        <translation>
No result available</translation>
    </message>
    <message>
        <source>
Erfolgreich</source>
        <translation>
Successful</translation>
    </message>
    <message>
        <source>
ISDN Verbindung nicht möglich</source>
        <translation>
ISDN call not possible</translation>
    </message>
    <message>
        <source>
Keine Decoder Synchronisation</source>
        <translation>
No decoder sync</translation>
    </message>
    <message>
        <source>
Alarm während Backup Test
-&gt; Backup Test abgebrochen</source>
        <translation>
Alarm during backup test
-&gt; backup test aborted</translation>
    </message>
</context>
<context>
    <name>BootModes</name>
    <message>
        <source> Ausgeben eines TTL-Signals für &quot;No Decoder Sync&quot;</source>
        <translation> TTL output for &quot;No Decoder Sync&quot;</translation>
    </message>
    <message>
        <source> ISDN Backup über Fehlersignal</source>
        <translation> ISDN backup on the fault signal</translation>
    </message>
    <message>
        <source> Verbindungsaufbau über 8 TTL-Pins</source>
        <translation> Call set-up through the 8 TTL pins</translation>
    </message>
    <message>
        <source> Zugriffsschutz</source>
        <translation> Access protection</translation>
    </message>
    <message>
        <source> An RS232C befindet sich das Keypad</source>
        <translation> Keypad on the RS-232 port</translation>
    </message>
    <message>
        <source> Kein S0 Reset nach Verbindungsabbau</source>
        <translation> No S0 reset after the call ends</translation>
    </message>
    <message>
        <source> X.21 Leased Line mit ISDN-Backup</source>
        <translation> X.21 leased line with ISDN backup</translation>
    </message>
</context>
<context>
    <name>CallLog</name>
    <message>
        <source>Das Anrufprotokoll %s kann nicht geöffnet werden: %s</source>
        <translation>The call log %s cannot be opened: %s</translation>
    </message>
    <message>
        <source>Das Anrufprotokoll %s kann nicht geschrieben werden: %s</source>
        <translation>The call log %s cannot be written: %s</translation>
    </message>
    <message>
        <source>Das Anrufprotokoll %s kann nicht gesichert werden: %s</source>
        <translation>The call log %s cannot be saved to disk: %s</translation>
    </message>
</context>
<context>
    <name>Calls</name>
    <message>
        <source>Drücken Sie &apos;Verbinden&apos; um diesen Partner anzuwählen</source>
        <translation>Press &apos;Connect&apos; to dial this partner</translation>
    </message>
    <message>
        <source>Verbindung wird aufgebaut</source>
        <translation>Setting up call</translation>
    </message>
    <message>
        <source>Trenne Verbindung</source>
        <translation>Hanging up</translation>
    </message>
    <message>
        <source>ISDN nicht bereit</source>
        <translation>ISDN not ready</translation>
    </message>
    <message>
        <source>Nicht verbunden</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>Einkommender Ruf</source>
        <translation>Incoming call</translation>
    </message>
    <message>
        <source>Verbunden</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Anruf von: </source>
        <translation>Call from: </translation>
    </message>
    <message>
        <source>frei</source>
        <translation>idle</translation>
    </message>
    <message>
        <source>Verbindungsaufbau</source>
        <translation>setting up</translation>
    </message>
    <message>
        <source>verbunden</source>
        <translation>connected</translation>
    </message>
    <message>
        <source>nicht vorhanden</source>
        <translation>not present</translation>
    </message>
    <message>
        <source>Ankommender Ruf</source>
        <translation>Incoming call</translation>
    </message>
    <message>
        <source>Ankommender Ruf von %s.</source>
        <translation>Incoming call from %s.</translation>
    </message>
    <message>
        <source>Annehmen</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Ignorieren</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>Ablehnen</source>
        <translation>Reject</translation>
    </message>
    <message>
        <source>Belegt</source>
        <translation>Busy</translation>
    </message>
    <message>
        <source>Ungültiges wählen</source>
        <translation>Invalid dialling</translation>
    </message>
    <message>
        <source>Fehler in Nummer</source>
        <translation>Error in number</translation>
    </message>
    <message>
        <source>Kein Zugriff</source>
        <translation>No access</translation>
    </message>
    <message>
        <source>Nummer geändert</source>
        <translation>Number changed</translation>
    </message>
    <message>
        <source>Partner nicht erreichbar</source>
        <translation>Partner unreachable</translation>
    </message>
    <message>
        <source>Partner nicht bereit</source>
        <translation>Partner not ready</translation>
    </message>
    <message>
        <source>Controlled not ready</source>
        <translation>Controlled not ready</translation>
    </message>
    <message>
        <source>Gestört</source>
        <translation>Out of order</translation>
    </message>
    <message>
        <source>Illegal feature</source>
        <translation>Illegal feature</translation>
    </message>
    <message>
        <source>Verbindung gestört</source>
        <translation>Connection fault</translation>
    </message>
    <message>
        <source>Call operator</source>
        <translation>Call operator</translation>
    </message>
    <message>
        <source>Wrong user class</source>
        <translation>Wrong user class</translation>
    </message>
</context>
<context>
    <name>ConfigDialog</name>
    <message>
        <source>COM Schnittstelle</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Baudrate</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Instanz</source>
        <translation>Instance</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Keypad</source>
        <translation>Keypad</translation>
    </message>
    <message>
        <source>Cmd Channel</source>
        <translation>Cmd channel</translation>
    </message>
    <message>
        <source>Level In</source>
        <translation>Level in</translation>
    </message>
    <message>
        <source>Level In </source>
        <translation>Level in </translation>
    </message>
    <message>
        <source>Level Out</source>
        <translation>Level out</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Main</translation>
    </message>
    <message>
        <source>s (5-255)</source>
        <translation>s (5-255)</translation>
    </message>
    <message>
        <source>Pegelüberwachung</source>
        <translation>Level monitoring</translation>
    </message>
    <message>
        <source>Gebühren Einstellungen</source>
        <translation>Charges</translation>
    </message>
    <message>
        <source>Währung</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Gebührenfaktor</source>
        <translation>Charge factor</translation>
    </message>
    <message>
        <source>TCP/IP</source>
        <translation>TCP/IP</translation>
    </message>
    <message>
        <source>Netzwerk</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>IP Adresse:</source>
        <translation>IP address:</translation>
    </message>
    <message>
        <source>Rufnummer</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Amtsholung</source>
        <translation>Exchange-line prefix</translation>
    </message>
    <message>
        <source>EAZ / MSN %d</source>
        <translation>EAZ / MSN %d</translation>
    </message>
    <message>
        <source>ISDN Protokoll</source>
        <translation>ISDN protocol</translation>
    </message>
    <message>
        <source> DSS1</source>
        <translation> DSS1</translation>
    </message>
    <message>
        <source> 1TR6</source>
        <translation> 1TR6</translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <source>Konfigurationsänderung nicht möglich. Keine Verbindung zum Codec</source>
        <translation>Cannot change the configuration. No link to the codec</translation>
    </message>
    <message>
        <source>Konfigurationsänderung während einer Verbindung nicht möglich</source>
        <translation>Cannot change the configuration during a call</translation>
    </message>
    <message>
        <source>Konfigurationsdatei: %s nicht gefunden!</source>
        <translation>Configuration file: %s not found!</translation>
    </message>
    <message>
        <source>Bitte Warten!
Codec wird umgeladen.

Konfiguration: %s</source>
        <translation>Please wait!
Reloading the codec.

Configuration: %s</translation>
    </message>
    <message>
        <source>Die im Rozadediz selektierten Konfigurationen
sind nicht im VELIN gespeichert!

Sollen sie jetzt gespeichert werden?</source>
        <translation>The configurations selected in Rozadediz
are not stored in the VELIN!

Store them now?</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Download</name>
    <message>
        <source>File %s nicht gefunden!</source>
        <translation>File %s not found!</translation>
    </message>
    <message>
        <source>Führe Reset aus um das System zu booten</source>
        <translation>Resetting to boot the system</translation>
    </message>
    <message>
        <source>Schalte Sie das VELIN ein</source>
        <translation>Switch on the VELIN</translation>
    </message>
    <message>
        <source>Kein Boot Zeichen empfangen!</source>
        <translation>No boot character received!</translation>
    </message>
    <message>
        <source>System bootet: %s</source>
        <translation>System booting: %s</translation>
    </message>
    <message>
        <source>Lade DSP</source>
        <translation>Loading DSP</translation>
    </message>
    <message>
        <source>%d CRC-Errors aufgetreten</source>
        <translation>%d CRC errors occurred</translation>
    </message>
    <message>
        <source>Booten abgebrochen!</source>
        <translation>Boot aborted!</translation>
    </message>
    <message>
        <source>Kann Telegramm nicht korrekt übertragen</source>
        <translation>Cannot transfer the telegram correctly</translation>
    </message>
    <message>
        <source>Bitte versuchen Sie die Überragung nochmal</source>
        <translation>Please try the transfer again</translation>
    </message>
    <message>
        <source>Unbekannte Nachricht : %x</source>
        <translation>Unknown message : %x</translation>
    </message>
    <message>
        <source>System antwortet nicht</source>
        <translation>System does not answer</translation>
    </message>
    <message>
        <source>Unbekannte Nachricht: %xh</source>
        <translation>Unknown message: %xh</translation>
    </message>
    <message>
        <source>Programmiere FLASH-EPROM!</source>
        <translation>Programming FLASH EPROM!</translation>
    </message>
    <message>
        <source>EPROM 2: Byte-programming error!</source>
        <translation>EPROM 2: Byte-programming error!</translation>
    </message>
    <message>
        <source>EPROM 2: Error beim löschen des FLASH-EPROM!</source>
        <translation>EPROM 2: Error erasing the FLASH EPROM!</translation>
    </message>
    <message>
        <source>EPROM 1: VPP-Error!</source>
        <translation>EPROM 1: VPP error!</translation>
    </message>
    <message>
        <source>EPROM 1: Byte programming error!</source>
        <translation>EPROM 1: Byte programming error!</translation>
    </message>
    <message>
        <source>EPROM 1: Error beim löschen des FLASH-EPROM!</source>
        <translation>EPROM 1: Error erasing the FLASH EPROM!</translation>
    </message>
    <message>
        <source>Programmierung des FLASH-EPROM komplett!</source>
        <translation>FLASH EPROM programming complete!</translation>
    </message>
    <message>
        <source>CRC-ERROR bei der Datenübertragung!</source>
        <translation>CRC ERROR in the data transfer!</translation>
    </message>
    <message>
        <source>CRC-check ok!</source>
        <translation>CRC check ok!</translation>
    </message>
    <message>
        <source>Boot Mode Auswahl</source>
        <translation>Boot Mode Selection</translation>
    </message>
    <message>
        <source>File %s ist im Verzeichniseintrag zu kurz!</source>
        <translation>File %s is too short in its directory entry!</translation>
    </message>
    <message>
        <source>File %s ist zu klein!</source>
        <translation>File %s is too small!</translation>
    </message>
    <message>
        <source>File %s ist in den Daten zu kurz! </source>
        <translation>File %s is too short in its data! </translation>
    </message>
    <message>
        <source>Lösche EPROMS --- Bitte warten Sie</source>
        <translation>Erasing EPROMs --- please wait</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>File %s</source>
        <translation>File %s</translation>
    </message>
    <message>
        <source>Timeout: Codec antwortet nicht</source>
        <translation>Timeout: codec does not answer</translation>
    </message>
    <message>
        <source>TGs gesendet: %d</source>
        <translation>Telegrams sent: %d</translation>
    </message>
    <message>
        <source>Antwort empfangen: %d</source>
        <translation>Answers received: %d</translation>
    </message>
    <message>
        <source>Keine Antwort nach Verzeichniseintrag!</source>
        <translation>No answer after the directory entry!</translation>
    </message>
    <message>
        <source>Frage</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Software wird erst nach einem Reset aktiviert! Reset durchführen?</source>
        <translation>The software becomes active only after a reset! Reset now?</translation>
    </message>
    <message>
        <source>Booting Codecs ....</source>
        <translation>Booting codecs ....</translation>
    </message>
    <message>
        <source>Memory Error entdeckt!</source>
        <translation>Memory error detected!</translation>
    </message>
    <message>
        <source>Error beim löschen des flash eprom!</source>
        <translation>Error erasing the flash EPROM!</translation>
    </message>
    <message>
        <source>unknown_stat</source>
        <translation>unknown_stat</translation>
    </message>
    <message>
        <source>Programmierung des FLASH EPROM</source>
        <translation>Programming the FLASH EPROM</translation>
    </message>
    <message>
        <source>Keine Antwort nach start der FLASH Programmierung!</source>
        <translation>No answer after starting FLASH programming!</translation>
    </message>
    <message>
        <source>Illegale Antwort nach Start der Programmierung</source>
        <translation>Illegal answer after starting programming</translation>
    </message>
    <message>
        <source>Checksummen Error!</source>
        <translation>Checksum error!</translation>
    </message>
    <message>
        <source>Error beim Programmierne des FLASH EPROMs!</source>
        <translation>Error programming the FLASH EPROM!</translation>
    </message>
    <message>
        <source>Error beim Programmieren des FLASH EPROMs (EDSS1)!</source>
        <translation>Error programming the FLASH EPROM (EDSS1)!</translation>
    </message>
    <message>
        <source>unbekannter Error</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>Illegale Antwort Nr.: %d</source>
        <translation>Illegal answer no.: %d</translation>
    </message>
    <message>
        <source>ram prog err 1</source>
        <translation>ram prog err 1</translation>
    </message>
    <message>
        <source>ram prog err 2</source>
        <translation>ram prog err 2</translation>
    </message>
    <message>
        <source>ram prog: unwkown msg</source>
        <translation>ram prog: unknown msg</translation>
    </message>
    <message>
        <source>Übertrage File %s :</source>
        <translation>Transferring file %s :</translation>
    </message>
    <message>
        <source> %ld bytes</source>
        <translation> %ld bytes</translation>
    </message>
    <message>
        <source>Error beim Programmieren des EPROM!</source>
        <translation>Error programming the EPROM!</translation>
    </message>
    <message>
        <source>Keine Antwort während Datenübertragung!</source>
        <translation>No answer during the data transfer!</translation>
    </message>
    <message>
        <source>Software Download</source>
        <translation>Software Download</translation>
    </message>
    <message>
        <source>Keine gültige COM Schnittstelle ausgewählt!</source>
        <translation>No valid serial port selected!</translation>
    </message>
    <message>
        <source>In dieser Hardware Version nicht vorhanden!</source>
        <translation>Not present in this hardware version!</translation>
    </message>
    <message>
        <source>Datei Name</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Durchsuchen</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Start Download</source>
        <translation>Start download</translation>
    </message>
    <message>
        <source>Abbruch Download</source>
        <translation>Abort download</translation>
    </message>
    <message>
        <source>Meldungen</source>
        <translation>Messages</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>PC verbunden</source>
        <translation>PC connected</translation>
    </message>
    <message>
        <source>PC nicht verbunden</source>
        <translation>PC not connected</translation>
    </message>
    <message>
        <source>Der ausgewählte COM Port ist bereits belegt. Bitte wählen sie einen anderen!</source>
        <translation>The selected serial port is already in use. Please choose another one!</translation>
    </message>
    <message>
        <source>Zugriff verweigert. Der Benutzer muss Mitglied der Gruppe &quot;dialout&quot; sein.</source>
        <translation>Permission denied. The user must be a member of the group &quot;dialout&quot;.</translation>
    </message>
    <message>
        <source>Dieses Gerät gibt es nicht.</source>
        <translation>There is no such device.</translation>
    </message>
    <message>
        <source>Es war nicht möglich den Server zu installieren.
Vieleicht verwendet bereits ein anderer diesen Port.</source>
        <translation>The server could not be started.
Perhaps another program already uses this port.</translation>
    </message>
    <message>
        <source>Es ist nicht möglich den Server unter dieser Adresse zu erreichen!
 Vieleicht ist die Adresse falsch.</source>
        <translation>The server cannot be reached at this address!
 Perhaps the address is wrong.</translation>
    </message>
    <message>
        <source>Versuche
Verbindung mit dem Server
aufzubauen</source>
        <translation>Trying
to connect
to the server</translation>
    </message>
    <message>
        <source>Socket konnte nicht erzeugt werden.
Möglicherweise ist das Netzwerkprotokoll TCP/IP
nicht richtig installiert!</source>
        <translation>The socket could not be created.
Perhaps the TCP/IP network protocol
is not set up properly!</translation>
    </message>
    <message>
        <source>Bitte Warten</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>VELIN Rozadediz</source>
        <translation>VELIN Rozadediz</translation>
    </message>
    <message>
        <source>rozadediz: Das Programm braucht eine grafische Sitzung (X11 oder Wayland). Ohne grafische Sitzung steht velinctl zur Verfügung.</source>
        <translation>rozadediz: The program needs a graphical session (X11 or Wayland). Without one, use velinctl.</translation>
    </message>
    <message>
        <source>Der Text enthält Zeichen, die das Gerät nicht darstellen kann.</source>
        <translation>The text holds characters the device cannot show.</translation>
    </message>
    <message>
        <source>Der Portname enthält Zeichen, die nicht gespeichert werden können.</source>
        <translation>The port name holds characters that cannot be stored.</translation>
    </message>
    <message>
        <source>VELIN Rozadediz: Verbindung</source>
        <translation>VELIN Rozadediz: call</translation>
    </message>
    <message>
        <source>VELIN Rozadediz: PC verbunden</source>
        <translation>VELIN Rozadediz: PC connected</translation>
    </message>
    <message>
        <source>VELIN Rozadediz: PC nicht verbunden</source>
        <translation>VELIN Rozadediz: PC not connected</translation>
    </message>
    <message>
        <source>Über Velin Rozadediz</source>
        <translation>About Velin Rozadediz</translation>
    </message>
    <message>
        <source>VELIN Audiotechnik</source>
        <translation>VELIN Audiotechnik</translation>
    </message>
    <message>
        <source>Steuerprogramm für VELIN Audiocodecs</source>
        <translation>Control program for VELIN audio codecs</translation>
    </message>
    <message>
        <source>Fragen zum Gerät beantwortet Ihr VELIN-Servicepartner.</source>
        <translation>Your VELIN service partner answers questions about the device.</translation>
    </message>
    <message>
        <source>VELIN Rozadediz Hilfe</source>
        <translation>VELIN Rozadediz Help</translation>
    </message>
    <message>
        <source>Minimieren</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <source>Maximieren</source>
        <translation>Maximise</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Titelleiste</source>
        <translation>Title bar</translation>
    </message>
    <message>
        <source>Die Hilfedatei %s wurde nicht gefunden.</source>
        <translation>The help file %s was not found.</translation>
    </message>
    <message>
        <source>Software Version IFE: </source>
        <translation>IFE software version: </translation>
    </message>
    <message>
        <source>Software Version S0: </source>
        <translation>S0 software version: </translation>
    </message>
    <message>
        <source>Codec Software: </source>
        <translation>Codec software: </translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Telefon&amp;buch</source>
        <translation>Phone &amp;book</translation>
    </message>
    <message>
        <source>PC</source>
        <translation>PC</translation>
    </message>
    <message>
        <source>VELIN</source>
        <translation>VELIN</translation>
    </message>
    <message>
        <source>Kurzwahl</source>
        <translation>Speed dial</translation>
    </message>
    <message>
        <source>Makeln, Rufweiterleitungsnr.</source>
        <translation>Broker call, call forwarding no.</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>&amp;Über Velin Rozadediz</source>
        <translation>&amp;About Velin Rozadediz</translation>
    </message>
    <message>
        <source>&amp;System</source>
        <translation>&amp;System</translation>
    </message>
    <message>
        <source>&amp;Rozadediz Konfig.</source>
        <translation>&amp;Rozadediz Settings</translation>
    </message>
    <message>
        <source>&amp;Konfiguration</source>
        <translation>&amp;Configuration</translation>
    </message>
    <message>
        <source>&amp;Zugriffsnummern</source>
        <translation>&amp;Access numbers</translation>
    </message>
    <message>
        <source>&amp;Backup Parameter</source>
        <translation>&amp;Backup parameters</translation>
    </message>
    <message>
        <source>&amp;TTL Nummernwahl</source>
        <translation>&amp;TTL dialling</translation>
    </message>
    <message>
        <source>TCP/IP Adressen</source>
        <translation>TCP/IP addresses</translation>
    </message>
    <message>
        <source>Boot Modes</source>
        <translation>Boot modes</translation>
    </message>
    <message>
        <source>System &amp;Panel</source>
        <translation>System &amp;Panel</translation>
    </message>
    <message>
        <source>Software Download</source>
        <translation>Software Download</translation>
    </message>
    <message>
        <source>Backup Test Parameter</source>
        <translation>Backup test parameters</translation>
    </message>
</context>
<context>
    <name>Metrics</name>
    <message>
        <source>Der Metrik-Endpunkt %s kann nicht geöffnet werden: %s</source>
        <translation>The metrics endpoint %s cannot be opened: %s</translation>
    </message>
    <message>
        <source>Der Port ist bereits belegt.</source>
        <translation>The port is already in use.</translation>
    </message>
    <message>
        <source>Diese Adresse hat der Rechner nicht.</source>
        <translation>This computer does not have this address.</translation>
    </message>
    <message>
        <source>Der HTTP-Server startet nicht.</source>
        <translation>The HTTP server does not start.</translation>
    </message>
    <message>
        <source>Ports unter 1024 darf nur ein berechtigtes Programm belegen.</source>
        <translation>Only a privileged program may use ports below 1024.</translation>
    </message>
    <message>
        <source>Metrics=%s im Abschnitt [Extended] ist keine gültige Angabe [ADRESSE:]PORT (zum Beispiel 9100 oder 0.0.0.0:9100). Der Metrik-Endpunkt bleibt aus.</source>
        <translation>Metrics=%s in section [Extended] is not a valid [ADDRESS:]PORT (for example 9100 or 0.0.0.0:9100). The metrics endpoint stays off.</translation>
    </message>
</context>
<context>
    <name>Parameters</name>
    <message>
        <source>Bitte warten
Zugriffsnummern werden abgefragt</source>
        <translation>Please wait
Reading access numbers</translation>
    </message>
    <message>
        <source>Bitte warten
Telefonnummern werden abgefragt</source>
        <translation>Please wait
Reading phone numbers</translation>
    </message>
    <message>
        <source>Bitte warten
Parameter werden abgefragt</source>
        <translation>Please wait
Reading parameters</translation>
    </message>
    <message>
        <source>
Bitte warten
Daten werden geschrieben</source>
        <translation>
Please wait
Writing data</translation>
    </message>
    <message>
        <source>Zugriffsschutz</source>
        <translation>Access protection</translation>
    </message>
    <message>
        <source>TTL Rufnummern</source>
        <translation>TTL numbers</translation>
    </message>
    <message>
        <source>B-Kanal %d</source>
        <translation>B channel %d</translation>
    </message>
    <message>
        <source>Service Zugriffsnummer</source>
        <translation>Service access number</translation>
    </message>
    <message>
        <source>Nummer %d (User-I/O Pin %2d)</source>
        <translation>Number %d (user I/O pin %2d)</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Die Konfiguration der ausgewählten Nummer ist nicht im System gespeichert.</source>
        <translation>The configuration of the selected number is not stored in the system.</translation>
    </message>
    <message>
        <source>Wählen Sie den Platz, in dem die Konfiguration im System gespeichert werden soll.

Soll zu der Nummer keine Konfiguration gespeichert werden, wählen Sie &lt;keine speichern&gt;</source>
        <translation>Choose the slot in which the configuration is to be stored in the system.

To store no configuration with the number, choose &lt;store none&gt;</translation>
    </message>
    <message>
        <source>Wählen</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>Telefonbuch</source>
        <translation>Phone book</translation>
    </message>
    <message>
        <source>Backup Parameter</source>
        <translation>Backup Parameters</translation>
    </message>
    <message>
        <source>Die geänderten Werte werden erst nach einem Reset aktiv!
Soll ein Reset durchgeführt werden ?</source>
        <translation>The changed values take effect only after a reset!
Reset now?</translation>
    </message>
    <message>
        <source>Backup Modus</source>
        <translation>Backup mode</translation>
    </message>
    <message>
        <source>TTL Backup Modus (Pin 2)</source>
        <translation>TTL backup mode (pin 2)</translation>
    </message>
    <message>
        <source>2MBit/s Backup Modus</source>
        <translation>2 Mbit/s backup mode</translation>
    </message>
    <message>
        <source>X.21 Backup Modus</source>
        <translation>X.21 backup mode</translation>
    </message>
    <message>
        <source>Maximale Backup Zeit</source>
        <translation>Maximum backup time</translation>
    </message>
    <message>
        <source>Alarm Prüfintervall</source>
        <translation>Alarm check interval</translation>
    </message>
    <message>
        <source>Verzögerungszeit ISDN Verbindungsaufbau</source>
        <translation>ISDN call set-up delay</translation>
    </message>
    <message>
        <source>Sperrzeit für erneuten Backup</source>
        <translation>Lock time before another backup</translation>
    </message>
    <message>
        <source>Max. Anzahl Backupversuche</source>
        <translation>Max. number of backup attempts</translation>
    </message>
    <message>
        <source>Pegel Alarm löst Backup aus</source>
        <translation>Level alarm starts backup</translation>
    </message>
    <message>
        <source>Backup Rufnummer (nur VELIN Systeme)</source>
        <translation>Backup number (VELIN systems only)</translation>
    </message>
    <message>
        <source>Stunden</source>
        <translation>hours</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Geben Sie bitte eine ganze Zahl zwischen %d und %d ein.</source>
        <translation>Please enter a whole number between %d and %d.</translation>
    </message>
    <message>
        <source>Oktett %d</source>
        <translation>Octet %d</translation>
    </message>
</context>
<context>
    <name>PhoneBook</name>
    <message>
        <source>Partner unbekannt</source>
        <translation>Partner unknown</translation>
    </message>
    <message>
        <source>Telefonbuch</source>
        <translation>Phone book</translation>
    </message>
    <message>
        <source>VELIN-Telefonbuch</source>
        <translation>VELIN Phone Book</translation>
    </message>
    <message>
        <source>Kurzwahlnummern-Telefonbuch</source>
        <translation>Speed Dial Phone Book</translation>
    </message>
    <message>
        <source>Bitte Partner auswählen:</source>
        <translation>Please choose a partner:</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Neuer Eintrag</source>
        <translation>New entry</translation>
    </message>
    <message>
        <source>Manuelle Wahl</source>
        <translation>Manual dialling</translation>
    </message>
    <message>
        <source>Call Buttons</source>
        <translation>Call Buttons</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Store</translation>
    </message>
    <message>
        <source>Betrachten</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Kurzwahlnr.</source>
        <translation>Speed dial no.</translation>
    </message>
    <message>
        <source>Eintrag löschen?</source>
        <translation>Delete entry?</translation>
    </message>
    <message>
        <source>Wollen Sie diesen Eintrag wirklich löschen</source>
        <translation>Do you really want to delete this entry</translation>
    </message>
    <message>
        <source>Es sind keine Kurzwahlnummern mehr frei.
Vorgang abgebrochen!</source>
        <translation>No speed dial numbers are free.
Cancelled!</translation>
    </message>
    <message>
        <source>Verbindungsdaten</source>
        <translation>Connection Data</translation>
    </message>
    <message>
        <source>Makeln, Rufweiterleitungsnr.</source>
        <translation>Broker call, call forwarding no.</translation>
    </message>
    <message>
        <source>Telefon</source>
        <translation>Telephone</translation>
    </message>
    <message>
        <source>&lt;none&gt;</source>
        <translation>&lt;none&gt;</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Konfiguration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Vorwahl</source>
        <translation>Area code</translation>
    </message>
    <message>
        <source>Nummer </source>
        <translation>Number </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Geben Sie bitte nicht mehr als %d Zeichen ein.</source>
        <translation>Please enter no more than %d characters.</translation>
    </message>
    <message>
        <source>Bitte warten.
Die Telefonbucheinträge
werden eingelesen.</source>
        <translation>Please wait.
Reading the
phone book entries.</translation>
    </message>
    <message>
        <source>
Bitte warten
Daten werden geschrieben</source>
        <translation>
Please wait
Writing data</translation>
    </message>
    <message>
        <source>Das Konfigurationsfile %s ist nicht im INI File unter [CONFIG] eingetragen.
Siehe auch Software Beschreibung Abschnitt INI-Datei</source>
        <translation>The configuration file %s is not listed in the INI file under [CONFIG].
See also the software description, section INI file</translation>
    </message>
    <message>
        <source>Wählen Sie den Platz, in dem die Konfiguration im System gespeichert werden soll.

Soll zu der Nummer keine Konfiguration gespeichert werden, wählen Sie &lt;keine speichern&gt;</source>
        <translation>Choose the slot in which the configuration is to be stored in the system.

To store no configuration with the number, choose &lt;store none&gt;</translation>
    </message>
    <message>
        <source>Nr %d - %d</source>
        <translation>No. %d - %d</translation>
    </message>
    <message>
        <source>%d :%s</source>
        <translation>%d :%s</translation>
    </message>
    <message>
        <source>Call Button %d</source>
        <translation>Call Button %d</translation>
    </message>
    <message>
        <source>Call Button Einstellungen</source>
        <translation>Call Button Settings</translation>
    </message>
    <message>
        <source>Konfigurationsauswahl</source>
        <translation>Configuration Selection</translation>
    </message>
    <message>
        <source>Kurzwahlnummer Konfigurationsauswahl</source>
        <translation>Speed Dial Configuration Selection</translation>
    </message>
    <message>
        <source>Makelnummer Konfigurationsauswahl</source>
        <translation>Broker Call Configuration Selection</translation>
    </message>
    <message>
        <source>Name :</source>
        <translation>Name :</translation>
    </message>
    <message>
        <source>Konfiguration :</source>
        <translation>Configuration :</translation>
    </message>
    <message>
        <source>Nummern</source>
        <translation>Numbers</translation>
    </message>
    <message>
        <source>Gesp. Systemkonfigurationen</source>
        <translation>Stored system configurations</translation>
    </message>
    <message>
        <source> keine speichern</source>
        <translation> store none</translation>
    </message>
    <message>
        <source> %d : %s</source>
        <translation> %d : %s</translation>
    </message>
    <message>
        <source>Frage</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Wollen Sie die Konfiguration wirklich verwerfen?</source>
        <translation>Do you really want to discard the configuration?</translation>
    </message>
    <message>
        <source>Der gewählte Speicherplatz ist bereits belegt.
Soll er überschrieben oder der Vorgang abgebrochen werden?</source>
        <translation>The chosen slot is already in use.
Overwrite it or cancel?</translation>
    </message>
    <message>
        <source>Überschreiben</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>Gespeicherte Konfigurationen</source>
        <translation>Stored configurations</translation>
    </message>
    <message>
        <source>Kurzwahlnummernliste</source>
        <translation>Speed dial list</translation>
    </message>
    <message>
        <source>Nummer  Name                 Konfiguration</source>
        <translation>Number  Name                 Configuration</translation>
    </message>
    <message>
        <source>VELIN Telefonbuch</source>
        <translation>VELIN Phone Book</translation>
    </message>
    <message>
        <source>Name                      Konfiguration</source>
        <translation>Name                      Configuration</translation>
    </message>
    <message>
        <source>VELIN Rozadediz</source>
        <translation>VELIN Rozadediz</translation>
    </message>
</context>
<context>
    <name>Port</name>
    <message>
        <source>Diese Portnummer gibt es nicht (COM1 bis COM256).</source>
        <translation>There is no such port number (COM1 to COM256).</translation>
    </message>
    <message>
        <source>Die Baudrate %d wird von dieser Schnittstelle nicht unterstützt.</source>
        <translation>This port does not support the baud rate %d.</translation>
    </message>
    <message>
        <source>Die Schnittstelle hat die Einstellungen nicht übernommen: </source>
        <translation>The port did not take the settings: </translation>
    </message>
    <message>
        <source>Die Schnittstelle kann nicht geöffnet werden: </source>
        <translation>The port cannot be opened: </translation>
    </message>
</context>
<context>
    <name>ProgramConfig</name>
    <message>
        <source>Konfigurationen</source>
        <translation>Configurations</translation>
    </message>
    <message>
        <source>Std. Cfg</source>
        <translation>Std. cfg</translation>
    </message>
    <message>
        <source>Std. Cfg %d</source>
        <translation>Std. cfg %d</translation>
    </message>
    <message>
        <source>Name                    Datei</source>
        <translation>Name                    File</translation>
    </message>
    <message>
        <source>Name %d</source>
        <translation>Name %d</translation>
    </message>
    <message>
        <source>Datei %d</source>
        <translation>File %d</translation>
    </message>
    <message>
        <source>Konfigurationen im System bei jeder Änderung aktualisieren</source>
        <translation>Update the configurations in the codec on every change</translation>
    </message>
    <message>
        <source>Fernsteuerungssignalnamen</source>
        <translation>Remote control signal names</translation>
    </message>
    <message>
        <source>Signal %d</source>
        <translation>Signal %d</translation>
    </message>
    <message>
        <source>Telefonbuch Datei</source>
        <translation>Phone book file</translation>
    </message>
    <message>
        <source>Dateiname:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Rozadediz automatisch beenden</source>
        <translation>Quit Rozadediz automatically</translation>
    </message>
    <message>
        <source>Wartezeit zwischen Verbindungen:</source>
        <translation>Idle time between calls:</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Erweitert</source>
        <translation>Extended</translation>
    </message>
    <message>
        <source>Text in Titelleiste:</source>
        <translation>Title bar text:</translation>
    </message>
    <message>
        <source>Sprache:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>Automatisch</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Die Sprache wechselt beim nächsten Start.</source>
        <translation>The language changes at the next start.</translation>
    </message>
</context>
<context>
    <name>Server</name>
    <message>
        <source>Codec verbunden</source>
        <translation>Codec connected</translation>
    </message>
    <message>
        <source>Codec-Verbindung wieder da</source>
        <translation>Codec link restored</translation>
    </message>
    <message>
        <source>Codec-Verbindung verloren</source>
        <translation>Codec link lost</translation>
    </message>
    <message>
        <source>Client zugelassen: %s (%s)</source>
        <translation>Client admitted: %s (%s)</translation>
    </message>
    <message>
        <source>Client getrennt: %s (%s)</source>
        <translation>Client left: %s (%s)</translation>
    </message>
    <message>
        <source>Client abgewiesen: %s (%s)</source>
        <translation>Client refused: %s (%s)</translation>
    </message>
    <message>
        <source>Anruf begonnen, kommend</source>
        <translation>Call started, incoming</translation>
    </message>
    <message>
        <source>Anruf begonnen, abgehend</source>
        <translation>Call started, outgoing</translation>
    </message>
    <message>
        <source>Anruf beendet, kommend</source>
        <translation>Call ended, incoming</translation>
    </message>
    <message>
        <source>Anruf beendet, abgehend</source>
        <translation>Call ended, outgoing</translation>
    </message>
    <message>
        <source>%d Kanal/Kanäle, Dauer %d s, %d Einheiten</source>
        <translation>%d B channel(s), duration %d s, %d units</translation>
    </message>
    <message>
        <source>Server bereit auf TCP-Port %d</source>
        <translation>Server ready on TCP port %d</translation>
    </message>
    <message>
        <source>Codec-Port %s fehlt; er wird geöffnet, sobald er da ist</source>
        <translation>Codec port %s is missing; it is opened as soon as it appears</translation>
    </message>
    <message>
        <source>Server wird beendet</source>
        <translation>Server stopping</translation>
    </message>
    <message>
        <source>Server beendet</source>
        <translation>Server stopped</translation>
    </message>
    <message>
        <source> (ohne Bediener: Nein)</source>
        <translation> (unattended: No)</translation>
    </message>
    <message>
        <source> (ohne Bediener: %s)</source>
        <translation> (unattended: %s)</translation>
    </message>
    <message>
        <source>Codec nicht erreichbar</source>
        <translation>Codec unreachable</translation>
    </message>
    <message>
        <source>Client: %s</source>
        <translation>Client: %s</translation>
    </message>
    <message>
        <source>kein Client</source>
        <translation>no client</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Die Einstellungen konnten nicht in der Datei
%s
gespeichert werden:
%s</source>
        <translation>The settings could not be saved in the file
%s
because:
%s</translation>
    </message>
    <message>
        <source>Die Einstellungsdatei
%s
ist schreibgeschützt. Geänderte Einstellungen werden nicht gespeichert.</source>
        <translation>The settings file
%s
is read-only. Changed settings are not saved.</translation>
    </message>
    <message>
        <source>Die Einstellungsdatei
%s
kann nicht gelesen werden: %s.
Es gelten die Standardeinstellungen; geänderte Einstellungen werden nicht gespeichert.</source>
        <translation>The settings file
%s
cannot be read: %s.
The default settings apply; changed settings are not saved.</translation>
    </message>
    <message>
        <source>Den Ordner
%s
für die Einstellungsdatei gibt es nicht.</source>
        <translation>The folder
%s
for the settings file does not exist.</translation>
    </message>
    <message>
        <source>schreibgeschützt</source>
        <translation>read-only</translation>
    </message>
    <message>
        <source>keine gewöhnliche Datei</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>größer als 4 MiB</source>
        <translation>larger than 4 MiB</translation>
    </message>
    <message>
        <source>zu groß</source>
        <translation>too large</translation>
    </message>
    <message>
        <source>Konfiguration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Rozadediz Konfiguration</source>
        <translation>Rozadediz Settings</translation>
    </message>
    <message>
        <source>Geben Sie bitte eine Zahl ein.</source>
        <translation>Please enter a number.</translation>
    </message>
    <message>
        <source>Geben Sie bitte eine Zahl zwischen %s und %s ein.</source>
        <translation>Please enter a number between %s and %s.</translation>
    </message>
    <message>
        <source>Bitte warten.
Die Parameter der RS232 Schnittstelle
werden umgestellt.</source>
        <translation>Please wait.
Changing the settings
of the RS-232 port.</translation>
    </message>
    <message>
        <source>
Bitte warten
Daten werden geschrieben</source>
        <translation>
Please wait
Writing data</translation>
    </message>
    <message>
        <source>Beachten Sie, daß die Telefonbuchdatei über das Netzwerk
erreichbar sein muß. Das wird durch freigabe des jeweiligen Ordners erreicht.</source>
        <translation>Note that the phone book file must be reachable
over the network. Share its folder to achieve this.</translation>
    </message>
    <message>
        <source>Config Dateien (*.cfg);;Alle Dateien (*)</source>
        <translation>Config files (*.cfg);;All files (*)</translation>
    </message>
    <message>
        <source>Telefonbuch Dateien (*.nrs);;Alle Dateien (*)</source>
        <translation>Phone book files (*.nrs);;All files (*)</translation>
    </message>
    <message>
        <source>Bei Programmende ISDN Verbindung beenden</source>
        <translation>Hang up the ISDN call when the program ends</translation>
    </message>
    <message>
        <source>Konfigurationen des VELIN übernehmen</source>
        <translation>Take over the VELIN&apos;s configurations</translation>
    </message>
    <message>
        <source>Anrufprotokoll schreiben (calls.csv)</source>
        <translation>Write call log (calls.csv)</translation>
    </message>
    <message>
        <source>Desktop-Benachrichtigungen und Symbol im Infobereich</source>
        <translation>Desktop notifications and tray icon</translation>
    </message>
</context>
<context>
    <name>Sharing</name>
    <message>
        <source>Verbunden mit %s</source>
        <translation>Connected with %s</translation>
    </message>
    <message>
        <source>Sie haben keine Einwahlerlaubnis !</source>
        <translation>You have no permission to dial in !</translation>
    </message>
    <message>
        <source>Server ist von %s belegt</source>
        <translation>Server is in use by %s</translation>
    </message>
    <message>
        <source>Server frei</source>
        <translation>Server free</translation>
    </message>
    <message>
        <source>Client ist nicht mit dem Server verbunden!</source>
        <translation>Client is not connected to the server!</translation>
    </message>
    <message>
        <source>

Ports unter 1024 darf unter Linux nur ein berechtigtes Programm öffnen (Port %d). Abhilfe: dem Programm die Fähigkeit cap_net_bind_service geben (sudo setcap cap_net_bind_service=+ep &lt;Programmdatei&gt;), net.ipv4.ip_unprivileged_port_start herabsetzen (sudo sysctl net.ipv4.ip_unprivileged_port_start=700) oder auf allen Rechnern in der Einstellungsdatei unter [Network] BasePort einen Port ab 1024 wählen.</source>
        <translation>

On Linux only a privileged program may open ports below 1024 (port %d). Remedy: give the program the capability cap_net_bind_service (sudo setcap cap_net_bind_service=+ep &lt;program file&gt;), lower net.ipv4.ip_unprivileged_port_start (sudo sysctl net.ipv4.ip_unprivileged_port_start=700) or choose a port from 1024 up under [Network] BasePort in the settings file on every computer.</translation>
    </message>
    <message>
        <source>Die IP Adressen konnten aufgrund
des folgenden Fehlers  nicht geladen werden:
</source>
        <translation>The IP addresses could not be loaded
because of the following error:
</translation>
    </message>
    <message>
        <source>Die IP Adressen konnten aufgrund
des folgenden Fehlers  nicht gespeichert werden:
</source>
        <translation>The IP addresses could not be saved
because of the following error:
</translation>
    </message>
    <message>
        <source>Die Datei ist beschädigt oder unvollständig.</source>
        <translation>The file is damaged or incomplete.</translation>
    </message>
    <message>
        <source>Die Datei ist zu groß für eine Adressliste.</source>
        <translation>The file is too large for an address list.</translation>
    </message>
    <message>
        <source>TCP/IP Zugriffsschutz</source>
        <translation>TCP/IP Access Protection</translation>
    </message>
    <message>
        <source>Personen, die sich mit dem Server verbinden dürfen,
mit einem Haken markieren.</source>
        <translation>Tick the people who may connect
to the server.</translation>
    </message>
    <message>
        <source>Hinzufügen</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Entfernen</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>IP Adresse</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>Ursache %d</source>
        <translation>cause %d</translation>
    </message>
    <message>
        <source>keine Antwort vom Codec an %s</source>
        <translation>no answer from the codec on %s</translation>
    </message>
    <message>
        <source>der Codec quittiert, nimmt aber keine Anfrage an</source>
        <translation>the codec acknowledges but takes no request</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>Kanal %d</source>
        <translation>Channel %d</translation>
    </message>
    <message>
        <source>Kanal 1 nicht verbunden</source>
        <translation>channel 1 not connected</translation>
    </message>
    <message>
        <source>keine Kanalmeldung</source>
        <translation>no channel report</translation>
    </message>
    <message>
        <source>%d Einheiten</source>
        <translation>%d units</translation>
    </message>
    <message>
        <source>Gerät: %s, Adresse %d</source>
        <translation>Device: %s, address %d</translation>
    </message>
    <message>
        <source>Leitung: </source>
        <translation>Line: </translation>
    </message>
    <message>
        <source>Senden:    Datenrate: </source>
        <translation>Send:      Data rate: </translation>
    </message>
    <message>
        <source>Empfangen: Datenrate: </source>
        <translation>Receive:   Data rate: </translation>
    </message>
    <message>
        <source>  Sampl.Freq. </source>
        <translation>  Sample rate </translation>
    </message>
    <message>
        <source>  Modus </source>
        <translation>  Mode </translation>
    </message>
    <message>
        <source>Gebühren: </source>
        <translation>Charges: </translation>
    </message>
    <message>
        <source>Amtsholung: </source>
        <translation>Exchange-line prefix: </translation>
    </message>
</context>
<context>
    <name>StatusPanel</name>
    <message>
        <source>Statusanzeige</source>
        <translation>Status display</translation>
    </message>
    <message>
        <source>Partner:</source>
        <translation>Partner:</translation>
    </message>
    <message>
        <source>Partner</source>
        <translation>Partner</translation>
    </message>
    <message>
        <source>&amp;Verbinden</source>
        <translation>&amp;Connect</translation>
    </message>
    <message>
        <source>&amp;Trennen</source>
        <translation>&amp;Hang up</translation>
    </message>
    <message>
        <source>Leitungsstatus</source>
        <translation>Line status</translation>
    </message>
    <message>
        <source>Gebühren:</source>
        <translation>Charges:</translation>
    </message>
    <message>
        <source>Ruf annehmen als ...</source>
        <translation>Answer calls as ...</translation>
    </message>
    <message>
        <source>Erweitert</source>
        <translation>Extended</translation>
    </message>
    <message>
        <source>Senden</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Empfangen</source>
        <translation>Receive</translation>
    </message>
    <message>
        <source>Datenrate:</source>
        <translation>Data rate:</translation>
    </message>
    <message>
        <source>Sampl.Freq.</source>
        <translation>Sampl. freq.</translation>
    </message>
    <message>
        <source>Modus</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Sync.</source>
        <translation>Sync.</translation>
    </message>
    <message>
        <source>LSD :</source>
        <translation>LSD :</translation>
    </message>
    <message>
        <source>CMD :</source>
        <translation>CMD :</translation>
    </message>
    <message>
        <source>Audio :</source>
        <translation>Audio :</translation>
    </message>
    <message>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>MPEG-Quelle</source>
        <translation>MPEG source</translation>
    </message>
    <message>
        <source>CMD-Quelle</source>
        <translation>CMD source</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>Analogue</translation>
    </message>
    <message>
        <source>Handset</source>
        <translation>Handset</translation>
    </message>
    <message>
        <source>Fernsteuerung</source>
        <translation>Remote control</translation>
    </message>
    <message>
        <source>Kanal %d: %s</source>
        <translation>B channel %d: %s</translation>
    </message>
    <message>
        <source>, Beenden in %d s</source>
        <translation>, quitting in %d s</translation>
    </message>
</context>
</TS>
