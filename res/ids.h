#pragma once
// Numeric ids of controls, commands, timers and notifications. Widgets carry their id as
// objectName so logic and tests address them by id.

namespace velin::ids {

// Notifications posted to the main frame.
constexpr int NotifyTelegrams = 32800;
constexpr int NotifyServerMessages = 32801;
// The queue marker's beep, posted from the link's send thread so it sounds on the GUI thread.
constexpr int NotifyBeep = 32820;

// Commands (menus and buttons).
constexpr int CmdConnect = 32772;           // "&Verbinden"
constexpr int CmdPcPhoneBook = 32773;       // "PC"
constexpr int CmdHangUp = 32774;            // "&Trennen"
constexpr int CmdConfiguration = 32776;     // "&Konfiguration"
constexpr int CmdSoftwareDownload = 32784;
constexpr int CmdSystemPanel = 32786;       // "System &Panel"
constexpr int CmdAccessNumbers = 32787;     // "&Zugriffsnummern"
constexpr int CmdBackupParameters = 32788;  // "&Backup Parameter"
constexpr int CmdTtlDialling = 32797;       // "&TTL Nummernwahl"
constexpr int CmdRozadedizConfig = 32798;   // "&Rozadediz Konfig."
constexpr int CmdTcpIpAddresses = 32802;    // "TCP/IP Adressen"
constexpr int CmdDevicePhoneBook = 32803;   // "VELIN"
constexpr int CmdSpeedDial = 32804;         // "Kurzwahl"
constexpr int CmdPrint = 32806;             // "Drucken"
constexpr int CmdMakeln = 32808;            // "Makeln, Rufweiterleitungsnr."
constexpr int CmdBootModes = 32809;         // "Boot Modes"
constexpr int CmdBackupTest = 32810;        // "Backup Test Parameter"
constexpr int CmdHelp = 57667;              // "Hilfe"
constexpr int CmdAbout = 57664;             // "&Über Velin Rozadediz"

// Timers of the main frame.
constexpr int TimerPoll = 1;
constexpr int TimerShutdown = 3;
constexpr int TimerCountdown = 4;
constexpr int TimerCaptionAlert = 5;

// Status bar panes.
constexpr int PaneNetwork = 59142;
constexpr int PaneLineState = 59143;
constexpr int PanePcLink = 59144;

// Status panel (template 102).
constexpr int PartnerList = 1050;
constexpr int SignalFirst = 1020;           // 1020 ... 1027 remote-control signals
constexpr int SignalLast = 1027;
constexpr int OptionCmd = 1029;
constexpr int OptionSecond = 1030;
constexpr int OptionThird = 1031;
constexpr int Charges = 1033;
constexpr int ChargesLabel = 1292;
constexpr int SendDataRate = 1060;
constexpr int SendSampleRate = 1061;
constexpr int SendMode = 1062;
constexpr int SendSync = 1063;
constexpr int ReceiveDataRate = 1064;
constexpr int ReceiveSampleRate = 1065;
constexpr int ReceiveMode = 1066;
constexpr int ReceiveSync = 1067;
constexpr int SendLsd = 1075;
constexpr int SendCmd = 1081;
constexpr int SendAudio = 1082;
constexpr int ReceiveLsd = 1091;
constexpr int ReceiveCmd = 1092;
constexpr int ReceiveAudio = 1093;
constexpr int MpegSourceA = 1077;
constexpr int MpegSourceAnalog = 1078;
constexpr int CmdSourceA = 1079;
constexpr int CmdSourceNormal = 1080;
constexpr int CmdSourceB = 1083;
constexpr int CmdSourceGroup = 1084;
constexpr int OptionsGroup = 1085;
constexpr int RemoteGroup = 1086;
constexpr int ExpandCheck = 1087;
constexpr int LedFirst = 1130;              // 1130 ... 1135 channel LEDs
constexpr int LedLast = 1135;
constexpr int PanelFrame = 1161;
constexpr int MpegSourceGroup = 1293;
// Clearer names for the option and source controls.
constexpr int OptionLsd = OptionSecond;          // "LSD"
constexpr int OptionAddData = OptionThird;       // "Add.Data"
constexpr int MpegSourceHandset = MpegSourceA;   // "Handset"
constexpr int CmdSourceHandset = CmdSourceA;     // "Handset"
constexpr int CmdSourceAnalog = CmdSourceB;      // "Analog"
constexpr int ConfigurationCombo = 1294;
// "Ruf annehmen als ..." radio buttons, configurations 1 ... 10 (the last two stay hidden).
constexpr int AnswerAsButtons[10] = {1068, 1073, 1097, 1072, 1070, 1071, 1074, 1076, 1088, 1089};

// Captions of the status panel's rate rows that the panel layout shows and hides with their values.
constexpr int SendRateLabel = 1194;         // "Datenrate:"
constexpr int SendSampleRateLabel = 1195;   // "Sampl.Freq."
constexpr int SendModeLabel = 1196;         // "Modus"
constexpr int SendAudioLabel = 1198;        // "Audio :"
constexpr int SendCmdLabel = 1199;          // "CMD :"
constexpr int ReceiveCmdLabel = 1200;       // "CMD :"
constexpr int ReceiveRateLabel = 1201;      // "Datenrate:"
constexpr int ReceiveSampleRateLabel = 1202;
constexpr int ReceiveModeLabel = 1203;
constexpr int ReceiveSyncLabel = 1204;      // "Sync."
constexpr int ReceiveAudioLabel = 1206;     // "Audio :"

// The partner list's drop-down notification: the combo box notification code (7) in the high
// word of the window command, the list's id in the low word. Its selection is command 1050.
constexpr int PartnerListDropDown = (7 << 16) | PartnerList;

// System Panel (template 132).
constexpr int SystemPanelDialog = 132;
constexpr int SystemPanelInput = 1175;
constexpr int SystemPanelOutput = 1176;
constexpr int SystemPanelLoop = 1303;

// Phone book dialog "Telefonbuch" and its buttons.
constexpr int DialogOk = 1;
constexpr int DialogCancel = 2;
constexpr int PhoneBookEdit = 135;          // "Bearbeiten"
constexpr int PhoneBookDelete = 136;        // "Löschen"
constexpr int PhoneBookNew = 137;           // "Neuer Eintrag"
constexpr int PhoneBookEntries = 138;         // the entries, sorted, always open
constexpr int PhoneBookManualDial = 139;    // "Manuelle Wahl"
constexpr int CallButtonStore = 1103;       // "Speichern"
constexpr int CallButtonView = 1104;        // "Betrachten"
constexpr int CallButtonRadios[3] = {1105, 1106, 1107};
constexpr int CallButtonGroup = 1108;       // "Call Buttons"
constexpr int SpeedDialGroup = 1109;        // "Kurzwahlnr."
constexpr int SpeedDialStore = 1291;        // "Speichern"

// Entry editor "Verbindungsdaten".
constexpr int EditorName = 211;
constexpr int EditorConfiguration = 1074;   // drop-down list, unsorted
constexpr int EditorPrefix = 142;           // "Vorwahl"
constexpr int EditorNumbers[6] = {140, 141, 143, 144, 145, 146};

// Dialog "TCP/IP Zugriffsschutz" (template 149).
constexpr int AccessListDialog = 149;
constexpr int AccessList = 1275;
constexpr int AccessAdd = 1276;
constexpr int AccessOctet1 = 1277; // 1278, 1279, 1280 follow
constexpr int AccessName = 1281;
constexpr int AccessRemove = 1282;

// Dialog "Software Download" (template 129).
constexpr int DownloadDialog = 129;
constexpr int DownloadFileName = 1130;
constexpr int DownloadBrowse = 1131;        // "Durchsuchen"
constexpr int DownloadStart = 1132;         // "Start Download"
constexpr int DownloadAbort = 1133;         // "Abbruch Download"
constexpr int DownloadBoards[5] = {1135, 1136, 1207, 1137, 1159}; // IFE, Codec, Encoder, Decoder, S0
constexpr int DownloadBarLabels[3] = {1142, 1143, 1144};
constexpr int DownloadBars[3] = {1250, 1251, 1252};
constexpr int DownloadCrc = 1138;           // "CRC Errors"
constexpr int DownloadMessages = 1145;

} // namespace velin::ids
