#pragma once
// Every duration of the system in one table, in milliseconds. The shipped program uses the
// values as they stand; tests may scale the table down so long waits pass quickly.

namespace velin {

struct Timing {
    // Device link
    int ackWait = 1501;            // acknowledgement wait per attempt
    int headerDeadline = 2000;     // start byte to the fifth header byte
    int restDeadline = 2000;       // header to the last checksum byte
    int closeThreadWait = 2500;    // Close: per thread
    int closeSettle = 100;         // Close: after resuming the threads
    int closePortWait = 500;       // Close: after closing the port
    int writeSlack = 100;          // write time-out beyond the line time: driver and scheduling
    int portReopenInterval = 2000; // a vanished port is tried again this often

    // Main frame polling
    int pollFast = 200;
    int pollSlow = 1200;
    int pollNoAnswer = 5000;
    int statusRequestInterval = 20000;
    int countdownStep = 1000;      // shut-down countdown tick; the shut-down timer runs this much longer
    int alertPeriod = 500;         // caption alert blink
    int configLoadWait = 5000;     // after sending a configuration's parameters
    int slotLoadPause = 2000;      // send pause after "load /n"
    int configRefusedLimit = 1500; // wait-dialog limit of a refused configuration change
    int configReloadLimit = 15000; // wait-dialog limit while the codec reloads
    int slotActivateWait = 10000;  // aligning slots: after loading a configuration
    int slotStoreWait = 4500;      // aligning slots: after storing it
    int closeHangUpWait = 4000;    // closing with an active call: after the hang-up

    // Calls
    int setUpWaitLimit = 2500;     // wait-dialog limit while a channel sets up
    int hangUpWaitLimit = 5000;    // wait-dialog limit of "&Trennen"
    int incomingAnswerPause = 50;  // send pause of the answer to an incoming call
    int simSetUpDelay = 300;       // simulator: from setting up to connected
    int simChargeInterval = 1000;  // simulator: one charge unit per connected channel this often

    // Main window
    int idleRefresh = 1000;        // panes and the panel's command enabling when nothing else refreshes them
    int pumpCheck = 10;            // how often a wait with the event loop running checks its condition

    // Network sharing
    int serverConnectWait = 15000; // a client's connect to the server, with the wait dialog
    int lingerClose = 2000;        // a closed connection waits this long for the peer to close too
    int messageLimit = 30000;      // a peer's message must be whole this long after its first byte
    // The longest send pause a client's telegram gets on the server's line: the longest the
    // program's own telegrams ask for (buttonStorePause).
    int relayedPauseLimit = 3500;

    // velinctl status
    int statusListen = 1500;       // after the answers: channel reports still on their way
    int clientWaitCheck = 250;     // through a server: how often a wait looks for a connect that failed unannounced

    // Device phone book
    int deviceEntryWait = 15000;   // the list or one entry's fields, with the wait dialog
    int deviceWriteBackWait = 120000; // the phone book dialog's changes: until the queue marker's echo
    int entryActivateWait = 1000;  // storing an entry: after activating its configuration
    int buttonActivateWait = 2000; // storing a call button: after activating its configuration
    int entryFetchPause = 500;     // send pause after 'i'
    int entryDeletePause = 2000;   // after 'm'
    int entryStorePause = 1500;    // after '='
    int entrySlotStorePause = 2000; // after storing an entry's configuration into its slot
    int buttonStorePause = 3500;   // a call button: after its '=' and after its slot store
    // PC phone book: a file changed less than this before it was read may change again without
    // a new file time (coarse times of network drives), so it is read again at its next use.
    int phoneBookRacyWindow = 2000;

    // Device parameters
    int accessFetchLimit = 15000;  // wait-dialog limit of the access numbers' fetch
    int ttlFetchLimit = 20000;     // ... of the TTL numbers' fetch
    int backupFetchLimit = 5000;   // ... of the backup number's fetch
    int paramsWriteLimit = 60000;  // wait-dialog limit while the written values reach the codec
    int numberSwitchPause = 1000;  // send pause after switching access protection or TTL dialling
    int backupSettingPause = 1200; // send pause after each backup setting
    int bootModeWritePause = 1200;      // send pause of each boot-mode byte ('j')
    int backupTestAnswerWait = 5000;    // a backup-test request until its answer
    int backupTestRunWait = 60000;      // the test run until its result
    int backupTestFirstRequest = 500;   // the dialog's first requests after it opened
    int backupTestParameterPause = 1500; // send pause of the backup-test parameters

    // Firmware download
    int bootWatch = 20000;         // IFE: the boot character must come within this
    int bootResetDiscard = 3000;   // IFE: bytes read and dropped before the restart command
    int bootRestartDiscard = 200;  // IFE: and after it
    int bootSettle = 500;          // IFE: bytes read and dropped after the boot character
    int dspAnswerWait = 1000;      // IFE: for 'y' or 'x' after each DSP piece
    int leaveBootPause = 500;      // IFE: between the two leave-boot telegrams
    int downloadAbortCheck = 100;  // a wait without a limit looks at the abort and time-out flags this often
    int simBootDelay = 300;        // simulator: from the restart command to the first boot character
    int simBootCharRepeat = 100;   // simulator: the boot character again until it is echoed
    int simFlashStep = 100;        // simulator: between the flash programmer's bytes
    // Codec, Encoder, Decoder and S0 boards
    int boardSwitchPump = 2000;    // after the download switch, and after operation 8
    int boardStartWait = 90000;    // operation 7 until the codec answers
    int boardStartPump = 20000;    // after the start answer
    int boardAnswerWait = 20000;   // each attempt of a download telegram
    int boardEntryWait = 1638000;  // a directory entry (the codec erases meanwhile)
    int boardEndPump = 1000;       // before the download switch goes off
    int boardResetPump = 250;      // after the reset telegram
    int boardRebootPump = 30000;   // after the reset the operator asked for
    int boardFailurePump = 5000;   // failure end, after "Booting Codecs ...."
    int s0StartWait = 20000;       // the S0 board's answer to its start telegram
    int s0SlotWait = 2000;         // the window slot to become free
    int s0SlotRetryWait = 6000;    // ... and this much longer before a repeat
    int s0DrainPump = 2000;        // after the last piece of an image
    int s0DrainRetryPump = 1000;   // after each repeat while draining
    int s0ProgramWait = 200000;    // the programming result

    // Settings dialogs
    int modeSwitchLimit = 20000;   // wait-dialog limit of the Normal/Keypad switch
    int modeSwitchWait = 2000;     // each of its three waits, the window thread blocked
    int settingSendPause = 500;    // send pause of the prefix, protocol, level and standard-slot telegrams
    int chargesSendPause = 800;    // send pause of the charge telegram
    int numbersSendPause = 2000;   // send pause of the EAZ/MSN numbers
    int slotStoreSendPause = 800;  // send pause of storing into the standard slot
    int writingDataLimit = 120000; // wait-dialog limit until the queue marker's echo
    int standardSlotPause = 1000;  // send pause of the standard slot chosen in the program's settings
};

// The table in force; read-only for the program.
const Timing& Times();
// A copy of base with every value scaled by factor (at least 1 ms each).
Timing Scaled(const Timing& base, double factor);
// Puts a table in force (tests, and the time-scale switch of the simulator and velinctl).
// Not synchronised: set it before any link or window is created.
void UseTimes(const Timing& table);
inline void ScaleTimes(double factor) { UseTimes(Scaled(Timing(), factor)); }
inline void ResetTimes() { UseTimes(Timing()); }

} // namespace velin
