/*
 * Writes the parsed reply into two columns of grade labels, 8501 to 8506 and 8508 to 8513, and
 * closes the page through the inherited cancel on button 8501.
 */
#include "stable/zrFormHorseSpay.h"

#include "core/zrConvert.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"

void zrFormHorseSpay::Set_StrJson(const std::string* StrJson) {
    if (!StrJson) return;
    auto j = zrPayload::Parse(*StrJson);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Set_StrJson Spay error json=" + StrJson->substr(0, 200));
        return;
    }
    static const char* const kKeys[] = {"gr", "mu", "sp", "po", "en", "te"};
    auto level = [&](const std::string& key) {
        return zrPayload::Int<int32_t>(*j, key.c_str(), zrPayload::NUMBER).value_or(0);
    };
    // Each stem is read under three keys: gr1 and gr2 give the two grades, and plain gr shows the
    // mark only when it is exactly 1.
    for (int32_t i = 0; i < 6; ++i) {
        const std::string k = kKeys[i];
        Set_Field(8501 + i, zrConvert::Get_LevelName(level(k + "1")));
        Set_Field(8508 + i, zrConvert::Get_LevelName(level(k + "2")));
        Set_Active("sprite", 8501 + i, level(k) == 1);
    }
}

bool zrFormHorseSpay::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID != 8501) return false;
    _Cancel(bSound);
    return true;
}
