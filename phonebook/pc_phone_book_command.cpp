#include "phonebook/pc_phone_book_command.h"

#include "control/config_slots.h"
#include "control/configuration_switch.h"
#include "frame/main_frame.h"
#include "phonebook/call_buttons.h"
#include "phonebook/device_phone_book.h"
#include "phonebook/partner_choice.h"
#include "phonebook/phone_book.h"
#include "phonebook/phone_book_dialog.h"
#include "phonebook/phone_book_dialogs.h"

namespace velin {

namespace {
constexpr int kCallButtonFlag = 0x10; // device type flag: the codec offers call buttons
}

void OpenPcPhoneBook(CMainFrame& frame, PartnerChoice* calls)
{
    frame.StartShutdownTimer(frame.timers.shutdownTime);

    PhoneBookDialogSetup setup;
    setup.view = PhoneBookView::Partners;
    setup.callButtons = (frame.status.deviceFlags & kCallButtonFlag) != 0;
    if (frame.configSlots)
        setup.slotNames = frame.configSlots->names;
    setup.configs = frame.configState.configTables;
    setup.path = PhoneBookPath(frame.app().profile, frame.app().programDirectory);
    if (calls)
        setup.pcBook = &calls->PhoneBook(); // the list the partner drop-down already holds
    const settings::ConfigTables configs = setup.configs;
    if (frame.callButtons) {
        setup.storeCallButton = [&frame, configs](int button, const PhoneBookEntry* selected) {
            frame.callButtons->OnStore(button, selected, configs);
        };
        setup.viewCallButton = [&frame](int button) { frame.callButtons->OnView(button); };
    }
    if (frame.devicePhoneBook)
        setup.storeSpeedDial = [&frame, configs](const PhoneBookEntry* selected) {
            frame.devicePhoneBook->StoreAsSpeedDial(selected, configs);
        };

    PhoneBookDialogResult result;
    if (!frame.phoneBookDialogs().RunPhoneBookDialog(setup, result))
        return;

    if (frame.configurations)
        frame.configurations->loadingMode = LoadingMode::File;
    PhoneBookEntry partner = result.chosen;
    partner.name = result.text;
    if (calls) {
        calls->SelectPartner(partner);
        return;
    }
    for (int k = 0; k < 6; ++k)
        frame.call.numberSlots[k] = partner.numbers[k].empty() ? std::string() : partner.prefix + partner.numbers[k];
}

} // namespace velin
