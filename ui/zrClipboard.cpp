#include "ui/zrClipboard.h"

#include "platform/io/Services.h"

// Both calls go straight to the platform's system service; no copy is kept.
std::string zrClipboard::Get_clipBoard() {
    return plat::Services::get().system.clipboard();
}

void zrClipboard::Set_clipBoard(const std::string& str) {
    plat::Services::get().system.setClipboard(str);
}
