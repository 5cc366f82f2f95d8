/*
 * Requests the mating log of the selected horse and draws its entries as copies of a template row.
 * On_Visible drops the old rows and sends the request; the reply comes later through On_RecvMsg to
 * _Recv_Log, which stores the raw entries in _Array and the drawn rows in _List. The two can
 * differ in length, since entries may be skipped or cut off by the row limit. With no horse
 * selected nothing is sent and the list stays empty.
 */
#include "breeding/zrFormMatLog.h"

#include <cstdio>

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "stable/zrBHorseManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrRowCap.h"

namespace {

namespace C = Common;
using plat::Node;

// Reads 1 to `max` digits at s[i]; false when there are none.
bool Digits(const std::string& s, size_t& i, size_t max, int& out) {
    // Leaves i on the first character not taken, where the next parsing step goes on. With max 4,
    // "20245" gives 2024 and stops at the 5, so the separator test that follows fails.
    size_t n = 0;
    out = 0;
    while (i < s.size() && n < max && s[i] >= '0' && s[i] <= '9') out = out * 10 + (s[i++] - '0'), ++n;
    return n > 0;
}
bool Sep(const std::string& s, size_t& i, const char* any) {
    if (i >= s.size()) return false;
    for (const char* p = any; *p; ++p)
        if (s[i] == *p) return ++i, true;
    return false;
}

}  // namespace

std::string zrFormMatLog::Date_Text(const std::string& date) {
    size_t i = 0;
    // Only the seconds are optional and need a starting value; the others are read only when the
    // whole chain below succeeded and so has set them.
    int y, mo, d, h, mi, sec = 0;
    // The year must have exactly four digits, the other parts one or two: "2024-3-5T9:07" becomes
    // "2024/03/05". A date without a time, such as "2024-03-05", fails at the separator and is
    // returned unchanged.
    const bool ok = Digits(date, i, 4, y) && i == 4 && Sep(date, i, "-/") && Digits(date, i, 2, mo) &&
                    Sep(date, i, "-/") && Digits(date, i, 2, d) && Sep(date, i, " T") &&
                    Digits(date, i, 2, h) && Sep(date, i, ":") && Digits(date, i, 2, mi) &&
                    (i == date.size() || (Sep(date, i, ":") && Digits(date, i, 2, sec))) && i == date.size();
    if (!ok || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 59) return date;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", y, mo, d);
    return buf;
}

void zrFormMatLog::ReLoad() {
    zrIFormBase::ReLoad();
    _List.clear();
    _Array = plat::Json::array();
    Node* form = Get_FormNode();
    _WI9501P = form ? zrObjectManager::FindEx("WI_09501P", plat::Handle<Node>(form)) : plat::Handle<Node>();
}

void zrFormMatLog::On_Visible() {
    zrIFormBase::On_Visible();
    if (Node* t = _WI9501P.get()) t->setActive(false);
    // Dropped before the request, so rows of another horse do not stand there while the reply is
    // awaited.
    Drop_Rows(_List);
    auto* bm = zrReach::BHorse();
    if (zrHorse* h = bm ? bm->Get_Horse() : nullptr) zrFormSteps::Send(C::ZRC_MAT_LOG, h->Get_ID(), 0);
    if (auto* sv = _Find_ScrollView("SV_09501")) {
        // Position and clip offset are both reset, so each showing starts at the same place
        // however far the list was scrolled before.
        sv->node()->setLocalPosition({0, -18, 0});
        if (auto* p = sv->node()->getComponent<plat::UiPanel>()) p->vClipOffset = {0, 0};
    }
}

bool zrFormMatLog::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    if (usType != C::ZRS_MAT_LOG) return false;
    _Recv_Log(StrJson);
    return true;
}

void zrFormMatLog::_Recv_Log(const std::string* StrJson) {
    if (zrFormSteps::Mode() != 2 || !StrJson) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        // A log that does not read keeps the rows shown.
        zrObjectManager::Error_Log("Recv mat log error: " + (j ? std::string("not an object") : why));
        return;
    }
    // An object without a "log" array counts as an empty log and clears the rows, unlike a text
    // that cannot be read.
    const plat::Json* ar = zrPayload::Array(*j, "log");
    _Array = ar ? *ar : plat::Json::array();
    Drop_Rows(_List);
    if (_Array.empty()) return;
    Node* tpl = _WI9501P.get();
    if (!tpl) {
        zrObjectManager::Error_Log("Refresh_List p == null");
        return;
    }
    const size_t n = zrRowCap::Rows(_Array.size(), MAX_ROWS, "Recv_MatLog");
    for (size_t i = 0; i < n; ++i) {
        const plat::Json& e = _Array[i];
        if (!e.is_object()) continue;
        // Placed by the number of rows drawn, not by i, so a skipped entry leaves no gap: the rows
        // sit at -4, -100, -196 and so on.
        Node* row = Duplicate(tpl, 0, float(-4 - ROW_STEP * int32_t(_List.size())));
        if (!row) continue;
        row->setName("WI_09501");
        row->setActive(true);
        _List.emplace_back(zrPayload::IntOr(e, "child_id"), row);
        _Set_Row(row, e);
    }
}

void zrFormMatLog::_Set_Row(Node* row, const plat::Json& e) {
    using zrPayload::IntOr;
    using zrPayload::TextOr;
    Set_Field(9501, Date_Text(TextOr(e, "date")), row);
    Set_Field(9502, IntOr(e, "price"), row);
    Set_Field(9503, TextOr(e, "name"), row);
    Set_Field(9504, TextOr(e, "host"), row);
    Set_Field(9505, TextOr(e, "spouse"), row);
    Set_Sprite(9501, "icon_" + std::to_string(IntOr(e, "skin")), row);
    // The default of -1 sends a missing sex to CO_0023 instead of letting it pass for 0.
    const int32_t sex = IntOr(e, "sex", -1);
    Set_Sprite(9502, sex == 0 ? "CO_0024" : sex == 2 ? "CO_0025" : "CO_0023", row);
}

bool zrFormMatLog::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID != 9500) return false;
    bSound = true;
    Back();
    return true;
}
