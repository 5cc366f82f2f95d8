/*
 * Times a pressed button and reports it as held once the limit passes. On_ButtonPress records
 * button, position and tick; Fixed_Update fires the hold, while a release in Update or a move out
 * of range cancels it. A nonzero _iTickCount is what marks a hold as pending.
 */
#include "ui/zrMouseManager.h"

#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "ui/zrGUIManager.h"

int64_t zrMouseManager::_Now() const {
    auto* om = zrObjectManager::Get_Current();
    return om ? om->Get_TickCount() : 0;
}

void zrMouseManager::On_ButtonPress(plat::Node* Btn) {
    _iTickCount = 0;
    if (!Btn) {
        zrObjectManager::Error_Log("On_ButtonPress Btn == null");
        return;
    }
    _PressBtn = plat::Handle<plat::Node>(Btn);
    if (auto* e = plat::Engine::current()) {
        auto p = e->input().pointerPosition();  // y already from the top
        _fMoveX = p.x;
        _fMoveY = p.y;
    }
    // Without an object manager _Now gives 0, which reads as no hold pending.
    _iTickCount = _Now();
}

void zrMouseManager::Update() {
    auto* e = plat::Engine::current();
    if (!e) return;
    auto& in = e->input();
    if (in.pointerUp()) {
        _PressBtn.reset();
        _iTickCount = 0;
        return;
    }
    if (in.keyDown(plat::Key::Back) && EscapeHandler) EscapeHandler();
    if (in.key(plat::Key::R)) {
        auto* om = zrObjectManager::Get_Current();
        if (auto* s = om ? om->Get_SocketManager() : nullptr) s->Send(Common::ZRC_CHAR_LOGOUT, 0, 0);
    }
}

void zrMouseManager::Fixed_Update() {
    if (_iTickCount == 0 || !_PressBtn) return;
    // The limit must be passed, not just reached: a press at tick 1000 fires from 1501 on. The
    // tick is cleared first, so one press gives one hold.
    if (_Now() > _iTickCount + HOLD_MS) {
        _iTickCount = 0;
        _On_ButtunHold();
    }
}

int32_t zrMouseManager::Get_HoldID(const std::string& name) {
    for (const char* key : {"BU_", "WI_"}) {
        auto p = name.find(key);
        if (p == std::string::npos) continue;
        // The piece after the first split point, up to the next one.
        std::string piece = name.substr(p + 3);
        auto q = piece.find(key);
        if (q != std::string::npos) piece = piece.substr(0, q);
        return zrPayload::Decimal<int32_t>(piece).value_or(0);
    }
    return 0;
}

void zrMouseManager::_On_ButtunHold() {
    auto* btn = _PressBtn.get();
    if (!btn) return;
    const std::string& name = btn->name();
    auto* om = zrObjectManager::Get_Current();
    if (om && om->Get_Debug()) zrObjectManager::Log("On button Hold " + name);
    int32_t id = Get_HoldID(name);
    // Mode 2 is set when the interface scene has arrived, so holds do nothing during a load (99)
    // or on a course (3).
    if (id <= 0 || !om || om->Get_Mode() != 2) return;
    if (HoldHandler) {
        HoldHandler(btn, id);
    } else if (auto* gui = om->Get_GUIManager()) {
        gui->On_ButtonHold(btn->getComponent<plat::UiButton>(), id);
    }
}

bool zrMouseManager::On_MouseMove(float fx, float fy) {
    if (_iTickCount == 0) return false;
    // The range is a square around the press point, edges included: after a press at (100, 100),
    // (125, 75) keeps the hold and (126, 100) drops it. The move that drops it is still reported
    // as taken.
    if (fx >= _fMoveX - HOLD_SLOP && fx <= _fMoveX + HOLD_SLOP && fy >= _fMoveY - HOLD_SLOP &&
        fy <= _fMoveY + HOLD_SLOP)
        return true;
    _fMoveX = 0;
    _fMoveY = 0;
    _iTickCount = 0;
    _PressBtn.reset();
    return true;
}
