#include "sim/demo_files.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <memory>

#include "app/profile.h"
#include "app/settings.h"
#include "phonebook/phone_book.h"
#include "sim/device_model.h"

namespace velin::sim {
namespace {

struct Partner {
    const char* name;
    const char* prefix;
    const char* number1;
    const char* number2;
    const char* configuration;
};

// Latin-1 bytes, as the phone book stores them. The first is the caller of
// examples/incoming_call.sim, so that scenario shows a known partner.
constexpr Partner kPartners[] = {
    {"Studio Halle", "0345", "678901", "678902", "velin.cfg"},
    {"Au\xDF" "enstudio Leipzig", "0341", "9988770", "9988771", "Velincmd.cfg"},
    {"MusicTaxi K\xF6ln", "0221", "4455660", "4455661", "musictax.cfg"},
    {"Reporter Handy", "", "01701234567", "", "pki_7tel.cfg"},
    {"Telos Z\xFCrich", "0041", "445556677", "445556678", "telos.cfg"},
};

bool Write(const std::string& path, const QByteArray& bytes, std::string* error)
{
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = path + ": " + file.errorString().toStdString();
    return false;
}

} // namespace

bool WriteDemoFiles(const std::string& dir, std::string* error)
{
    // The default list: the profile has no file, so every name and file is its default.
    const settings::ConfigTables configs = settings::LoadConfigTables(Profile());
    const DeviceState codec;
    for (int i = 0; i < settings::kConfigCount; ++i) {
        const ModelImage& image = codec.configSlots[static_cast<std::size_t>(i)].image;
        // The unmarked format: a first byte other than 0xCF, then parameters 1 ... 101.
        QByteArray bytes(1, '\0');
        bytes.append(reinterpret_cast<const char*>(image.data() + 1), kModelParameters);
        if (!Write(dir + "/" + configs.files[static_cast<std::size_t>(i)], bytes, error))
            return false;
    }

    PhoneBookList book;
    for (const Partner& p : kPartners) {
        auto entry = std::make_unique<PhoneBookEntry>();
        entry->name = p.name;
        entry->prefix = p.prefix;
        entry->numbers[0] = p.number1;
        entry->numbers[1] = p.number2;
        entry->configuration = p.configuration;
        book.InsertSorted(std::move(entry));
    }
    const std::string path = dir + "/velin.nrs";
    if (book.Save(path))
        return true;
    if (error)
        *error = path + ": the phone book could not be written";
    return false;
}

} // namespace velin::sim
