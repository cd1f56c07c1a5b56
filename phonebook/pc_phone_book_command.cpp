#include "phonebook/pc_phone_book_command.h"

#include "control/config_slots.h"
#include "control/configuration_switch.h"
#include "app/app_context.h"
#include "control/frame_state.h"
#include "control/shutdown_countdown.h"
#include "control/status_record.h"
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

void OpenPcPhoneBook(const PcPhoneBookParts& parts)
{
    parts.countdown.RestartShutdownCountdown();
    PartnerChoice& calls = parts.calls;

    PhoneBookDialogSetup setup;
    setup.view = PhoneBookView::Partners;
    setup.callButtons = (parts.status.deviceFlags & kCallButtonFlag) != 0;
    if (parts.configSlots)
        setup.slotNames = parts.configSlots->names;
    setup.configs = parts.configurations.Tables();
    setup.path = PhoneBookPath(parts.app.profile, parts.app.programDirectory);
    setup.pcBook = &calls.PhoneBook(); // the list the partner drop-down already holds
    const settings::ConfigTables configs = setup.configs;
    if (CallButtons* buttons = parts.callButtons) {
        setup.storeCallButton = [buttons, configs](int button, const PhoneBookEntry* selected) {
            buttons->OnStore(button, selected, configs);
        };
        setup.viewCallButton = [buttons](int button) { buttons->OnView(button); };
    }
    if (DevicePhoneBook* book = parts.devicePhoneBook)
        setup.storeSpeedDial = [book, configs](const PhoneBookEntry* selected) { book->StoreAsSpeedDial(selected, configs); };

    PhoneBookDialogResult result;
    if (!parts.dialogs.RunPhoneBookDialog(setup, result))
        return;

    parts.configurations.loadingMode = LoadingMode::File;
    PhoneBookEntry partner = result.chosen;
    partner.name = result.text;
    calls.SelectPartner(partner);
}

} // namespace velin
