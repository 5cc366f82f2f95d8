/*
 * Finds jockeys in the table and brings the server's offers to the interface. A request whose race
 * and horse are in the buffer is answered at once; otherwise it is sent, and the reply arrives
 * later through On_RecvMsg. A good reply is kept as raw text and raised with the same refresh
 * code, so cached and fresh offers reach the interface in the same way.
 */
#include "stable/zrJockeyManager.h"

#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrSocketManager.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

void Raise(const std::string& text) {
    auto* om = zrObjectManager::Get_Current();
    // With no object manager or no GUI manager, the text is dropped without an error.
    if (auto* gui = om ? om->Get_GUIManager() : nullptr)
        gui->On_Action(Common::ZRA_RF_MATCH_JOCKEY, 0, &text);
}

}  // namespace

int zrJockeyManager::Load_Jockey() {
    return zrTableRows::Load("zrJockey.bytes", _JockeyList);
}

std::shared_ptr<const zrJockeyData> zrJockeyManager::Get_JockeyData(int32_t iJockeyNo) const {
    if (iJockeyNo == 0) return nullptr;
    for (const auto& r : _JockeyList)
        if (r->iJockeyNo == iJockeyNo) return r;
    return nullptr;
}

void zrJockeyManager::Load_Jockey(int32_t iRaceNo, int32_t iHorID) {
    for (const auto& b : _JBuffer)
        if (b.iRaceNo == iRaceNo && b.iHorID == iHorID) {
            Raise(b.StrJson);
            return;
        }
    auto* om = zrObjectManager::Get_Current();
    if (auto* sock = om ? om->Get_SocketManager() : nullptr)
        sock->Send(Common::ZRC_MATCH_JOCKEY, iRaceNo, 0, std::to_string(iHorID));
}

bool zrJockeyManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)usData;
    if (usType != Common::ZRS_MATCH_JOCKEY) return false;
    // dwDa1 is the result code: 0 comes with an offer, any other value is an error.
    _Recv_Jockey(dwDa1, StrJson);
    return true;
}

void zrJockeyManager::_Recv_Jockey(int32_t iCode, const std::string* StrJson) {
    if (!StrJson) return;
    auto* om = zrObjectManager::Get_Current();
    // A refusal is not cached, so the next call for the same race and horse asks the server again.
    if (iCode != 0) {
        if (auto* msg = om ? om->Get_MessageManager() : nullptr) msg->Show_MessageEx(0, iCode);
        return;
    }
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        // Not cached: a damaged offer would answer for race 0 and horse 0.
        zrObjectManager::Error_Log("Recv jockey error: " + (j ? std::string("no object") : why));
        return;
    }
    auto horse = zrPayload::Int<int32_t>(*j, "h_id");
    auto race = zrPayload::Int<int32_t>(*j, "r_no");
    // The cache is searched by both numbers, so a reply lacking either is neither stored nor
    // raised.
    if (!horse || !race) {
        zrObjectManager::Error_Log("Recv jockey error: no h_id or r_no");
        return;
    }
    zrJockeyBuffer b;
    b.iHorID = *horse;
    b.iRaceNo = *race;
    b.StrJson = *StrJson;
    // Stored before it is raised, so a request made while the interface handles the offer already
    // finds it in the buffer.
    _JBuffer.push_back(std::move(b));
    Raise(*StrJson);
}
