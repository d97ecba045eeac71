// The ini reader and the settings read from it, with the text that would be
// written back.
#include "CConfig.h"
#include "FuzzCommon.h"
#include "KIniReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::put("config.ini", data, size);
    CConfig config;
    fuzz::Allowance allowance(2 * size + fuzz::kSlack);
    config.loadConfig(nullptr);
    if (config.getVolSound() < 0 || config.getVolSound() > 100)
        abort();
    config.useOldValues();
    std::string text = config.fileText();
    config.dirty = false; // the data folder is the input's

    // Queries the game never makes: other sections, buffer sizes and keys.
    KIniReader ini;
    if (ini.setIni(KMiscTools::makeFilePath("config.ini"))) {
        char buffer[8];
        ini.getString("OPTIONS", "", buffer, sizeof(buffer));
        ini.getString("", "Language", buffer, 1);
        ini.getString("[", "=", buffer, sizeof(buffer));
        ini.getValue("Options", "VolumeSound", -1);
    }
    return 0;
}
