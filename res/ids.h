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
constexpr int CmdRequestAllRpkData = 32811; // REQ_ALL_RPK_DATA; also the backup-test dialog's one-shot timer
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

// Dialog "Call Button Einstellungen".
constexpr int ChoiceGroup = 1219;           // "Call Button Einstellungen", the form's title
constexpr int ChoiceName = 1109;            // after "Name :"
constexpr int ChoiceConfiguration = 1110;   // after "Konfiguration :"
constexpr int ChoiceNumbers = 1185;         // "Nummern"
constexpr int ChoiceInstruction = 1122;
constexpr int ChoiceNoSlot = 1123;          // " keine speichern"
constexpr int ChoiceSlots[10] = {1112, 1113, 1114, 1115, 1116, 1117, 1118, 1119, 1120, 1121};
// Speed-dial pop-up menu: item N carries this + N.
constexpr int SpeedDialMenuFirst = 35000;

// Dialog "TCP/IP Zugriffsschutz" (template 149).
constexpr int AccessListDialog = 149;
constexpr int AccessList = 1275;
constexpr int AccessAdd = 1276;
constexpr int AccessOctet1 = 1277; // 1278, 1279, 1280 follow
constexpr int AccessName = 1281;
constexpr int AccessRemove = 1282;

// Dialog "Zugriffsschutz" / "TTL Rufnummern" (template 142); prefix and numbers are the entry
// editor's ids 142, 140, 141, 143 ... 146.
constexpr int NumbersEnabled = 1187;        // check box "Zugriffsschutz" / "TTL Rufnummern"
constexpr int NumbersList = 1186;           // drop-down list of the entries
constexpr int NumbersConfigLabel = 1217;    // "Konfiguration"
constexpr int NumbersConfig = 1216;         // read-only
constexpr int NumbersChoose = 1215;         // "Wählen"
constexpr int NumbersPrefixLabel = 1208;    // "Vorwahl"
constexpr int NumbersPhoneBook = 1220;      // "Telefonbuch" (also in template 144)

// Dialog "Backup Parameter" (template 144).
constexpr int BackupMode = 1190;            // check box "Backup Modus"
constexpr int BackupTtlRadio = 1159;        // mode 0
constexpr int Backup2MbitRadio = 1259;      // mode 1
constexpr int BackupX21Radio = 1298;        // mode 2
constexpr int BackupMaxTime = 1191;
constexpr int BackupAlarmInterval = 1192;
constexpr int BackupSetUpDelay = 1188;
constexpr int BackupLockTime = 1189;
constexpr int BackupMaxAttempts = 1193;
constexpr int BackupLevelAlarm = 1317;
// Dialog "Boot Mode Auswahl".
constexpr int BootModeList = 1299;          // check list of the options
constexpr int BootModeDescription = 1300;   // read-only help text

// Dialog "RPK Backup Test".
constexpr int BackupTestTime = 1304;        // time picker with its check box
constexpr int BackupTestSend = 1305;        // "Senden"
constexpr int BackupTestResult = 1306;      // result text
constexpr int BackupTestRequestResult = 1307; // "Letztes Ergebnis Anfordern"
constexpr int BackupTestRun = 1308;         // runs a test now
constexpr int BackupTestState = 1309;       // device state text
constexpr int BackupTestDeviceTime = 1310;  // "Uhrzeit"
constexpr int BackupTestRequestState = 1311; // "Anfordern"
constexpr int BackupTestEveryNthDay = 1312;
constexpr int BackupTestMinutes = 1314;
constexpr int BackupTestTries = 1315;
// Dialog "Konfiguration" (template 108).
namespace config {
constexpr int Dialog = 108;
constexpr int ComGroup = 1271;
constexpr int Port = 1264, PortLabel = 1267;
constexpr int Rate = 1076, RateLabel = 1270;
constexpr int Parity = 1266, ParityLabel = 1269;
constexpr int Instance = 1265, InstanceLabel = 1287;
constexpr int Normal = 1285, Keypad = 1286;
constexpr int CmdGroup = 1171;
constexpr int CmdLevelIn = 1163, CmdLevelInLabel = 1172;
constexpr int CmdLevelOut = 1165, CmdLevelOutLabel = 1173;
constexpr int MainGroup = 1168;
constexpr int MainLevelIn = 1166, MainLevelInLabel = 1169;
constexpr int MainLevelOut = 1167, MainLevelOutLabel = 1170;
constexpr int Monitor = 1320, MonitorLabel = 1318, MonitorUnit = 1319;
constexpr int ChargesGroup = 1179;
constexpr int Currency = 1182, CurrencyLabel = 1180;
constexpr int Factor = 1183, FactorLabel = 1181;
constexpr int TcpGroup = 1288;
constexpr int Network = 1260, Server = 1261, Address = 1262;
constexpr int NumberGroup = 1151;
constexpr int Prefix = 1090, PrefixLabel = 1152;
constexpr int Numbers[6] = {1091, 1092, 1093, 1094, 1095, 1096};
constexpr int NumberLabels[6] = {1153, 1154, 1155, 1156, 1157, 1158};
constexpr int ProtocolGroup = 1174;
constexpr int Dss1 = 1159, Tr6 = 1160;
} // namespace config

// Dialog "Rozadediz Konfiguration" (template 148).
namespace progconfig {
constexpr int Dialog = 148;
constexpr int StandardSlots[10] = {1159, 1160, 1161, 1162, 1163, 1164, 1165, 1166, 1167, 1168};
constexpr int Names[10] = {1223, 1225, 1228, 1231, 1234, 1237, 1250, 1253, 1256, 1259};
constexpr int Files[10] = {1224, 1226, 1229, 1232, 1235, 1238, 1251, 1254, 1257, 1260};
constexpr int Browse[10] = {1222, 1227, 1230, 1233, 1236, 1239, 1252, 1255, 1258, 1261};
constexpr int AlignNow = 1295;
constexpr int SignalNames = 1240; // 1240 ... 1247
constexpr int PhoneBookFile = 1248, PhoneBookBrowse = 1249;
constexpr int AutoExit = 1283, IdleTime = 1284;
constexpr int CloseConnOnExit = 1296, UseCfgsOnVelin = 1297;
constexpr int CallLog = 1400, Notify = 1401; // the call log and the desktop alerts
constexpr int Language = 1402, LanguageNote = 1403; // Automatisch / Deutsch / English
constexpr int Title = 1313;
} // namespace progconfig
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
