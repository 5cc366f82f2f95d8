#include "ui/zrTextureData.h"

#include <nlohmann/json.hpp>

namespace {
int32_t readInt(const nlohmann::json& j, const char* key) {
    if (!j.is_object()) return 0;
    auto it = j.find(key);
    if (it == j.end()) return 0;
    if (it->is_number()) return it->get<int32_t>();
    if (it->is_string()) {
        try {
            return static_cast<int32_t>(std::stol(it->get<std::string>()));
        } catch (...) {
            return 0;
        }
    }
    return 0;
}
}  // namespace

void zrTextureData::Set_Data(const nlohmann::json& j) {
    iSex = readInt(j, "sex");
    iBgCap = readInt(j, "bg_cap");
    iCoCap = readInt(j, "co_cap");
    iPaCap = readInt(j, "pa_cap");
    iBgShirt = readInt(j, "bg_shirt");
    iCoShirt = readInt(j, "co_shirt");
    iPaShirt = readInt(j, "pa_shirt");
    iBgSleeve = readInt(j, "bg_sleeve");
    iCoSleeve = readInt(j, "co_sleeve");
    iPaSleeve = readInt(j, "pa_sleeve");
}
