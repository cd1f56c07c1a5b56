/*
 * Holds the one table of durations that the program reads through Times, and lets it be replaced
 * as a whole. Scaled works on a copy and changes nothing in force; UseTimes then copies such a
 * table over the shared one. The list of member pointers lets one loop reach the fields by name,
 * and the size check beside it stops the build when a field is added to Timing but not to the
 * list.
 */
#include "app/timing.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace velin {

namespace {

// Built with the default durations at its first use, so it is ready even when another file's
// static initialiser asks for a time. The writable reference stays within this file; callers
// outside get the const one from Times.
Timing& Table()
{
    static Timing table;
    return table;
}

// Every field of the table, so scaling reaches each one by name.
constexpr int Timing::* kFields[] = {
    &Timing::ackWait, &Timing::headerDeadline, &Timing::restDeadline, &Timing::closeThreadWait,
    &Timing::closeSettle, &Timing::closePortWait, &Timing::writeSlack, &Timing::portReopenInterval,
    &Timing::pollFast, &Timing::pollSlow,
    &Timing::pollNoAnswer, &Timing::statusRequestInterval, &Timing::countdownStep, &Timing::alertPeriod,
    &Timing::configLoadWait, &Timing::slotLoadPause, &Timing::configRefusedLimit, &Timing::configReloadLimit,
    &Timing::slotActivateWait, &Timing::slotStoreWait, &Timing::closeHangUpWait, &Timing::idleRefresh,
    &Timing::pumpCheck, &Timing::setUpWaitLimit, &Timing::hangUpWaitLimit, &Timing::incomingAnswerPause,
    &Timing::simSetUpDelay, &Timing::simChargeInterval,
    &Timing::serverConnectWait, &Timing::lingerClose,
    &Timing::messageLimit, &Timing::relayedPauseLimit,
    &Timing::statusListen, &Timing::clientWaitCheck, &Timing::deviceEntryWait,
    &Timing::accessFetchLimit, &Timing::ttlFetchLimit, &Timing::backupFetchLimit, &Timing::paramsWriteLimit,
    &Timing::numberSwitchPause, &Timing::backupSettingPause,
    &Timing::bootWatch, &Timing::bootResetDiscard, &Timing::bootRestartDiscard, &Timing::bootSettle,
    &Timing::dspAnswerWait, &Timing::leaveBootPause, &Timing::downloadAbortCheck,
    &Timing::simBootDelay, &Timing::simBootCharRepeat, &Timing::simFlashStep,
    &Timing::bootModeWritePause, &Timing::backupTestAnswerWait, &Timing::backupTestRunWait,
    &Timing::backupTestFirstRequest, &Timing::backupTestParameterPause,
    &Timing::modeSwitchLimit, &Timing::modeSwitchWait, &Timing::settingSendPause, &Timing::chargesSendPause,
    &Timing::numbersSendPause, &Timing::slotStoreSendPause, &Timing::writingDataLimit, &Timing::standardSlotPause,
    &Timing::deviceWriteBackWait, &Timing::entryActivateWait, &Timing::buttonActivateWait,
    &Timing::entryFetchPause, &Timing::entryDeletePause, &Timing::entryStorePause, &Timing::entrySlotStorePause,
    &Timing::buttonStorePause, &Timing::phoneBookRacyWindow,
    &Timing::boardSwitchPump, &Timing::boardStartWait, &Timing::boardStartPump, &Timing::boardAnswerWait,
    &Timing::boardEntryWait, &Timing::boardEndPump, &Timing::boardResetPump, &Timing::boardRebootPump,
    &Timing::boardFailurePump, &Timing::s0StartWait, &Timing::s0SlotWait, &Timing::s0SlotRetryWait,
    &Timing::s0DrainPump, &Timing::s0DrainRetryPump, &Timing::s0ProgramWait,
};
// A field added to Timing but not to the list above would escape scaling.
static_assert(sizeof(Timing) == std::size(kFields) * sizeof(int), "every Timing field belongs in kFields");

} // namespace

const Timing& Times() { return Table(); }

Timing Scaled(const Timing& base, double factor)
{
    Timing t = base;
    // Rounds to the nearest millisecond and then lifts the result to 1: with factor 0.01, ackWait
    // goes from 1501 to 15, and pumpCheck from 10 through 0 to 1. A zero or negative factor
    // therefore gives 1 throughout. The product must fit an int, which the largest entry,
    // boardEntryWait at 1638000, allows up to a factor of about 1311.
    for (int Timing::* field : kFields)
        t.*field = std::max(1, static_cast<int>(std::lround(t.*field * factor)));
    return t;
}

// Assigns into the existing object, so references obtained from Times stay valid and show the new
// values, while a duration already copied out keeps the old one.
void UseTimes(const Timing& table) { Table() = table; }

} // namespace velin
