/*
 * Makes the background form once and forwards reloads and display requests to it, doing nothing
 * while no form exists.
 */
#include "ui/zrBGManager.h"

#include "ui/zrFormBG.h"

zrBGManager::zrBGManager() = default;
zrBGManager::~zrBGManager() = default;

void zrBGManager::Create() {
    if (!_FormBG) _FormBG = zrIFormBase::Make<zrFormBG>();
}

void zrBGManager::ReLoad() {
    if (_FormBG) _FormBG->ReLoad();
}

void zrBGManager::Display(int32_t iBG) {
    if (!_FormBG) return;
    _FormBG->Display(iBG);
    _FormBG->Play(true, false, true);
}
