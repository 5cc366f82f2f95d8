// The mail letter page (form 7200): 99 rows made once per interface load from
// the hidden template WI_07201P, filled from the mail manager's letter list on
// code 7. A letter opens by its type (reading popup 20700, profile popup for
// an application, group card 16500, team card 22600); replies go to the
// private message form; deletions shift the rows below up. The selected
// letter is kept by id as well as by row: codes 10 and 65 and the answers
// 163, 319 and 324 act on the letter with that id wherever it now sits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "platform/io/Json.h"
#include "social/zrLetterObject.h"
#include "ui/zrIFormBase.h"

class zrFormMailLetter : public zrIFormBase {
public:
    static constexpr int32_t kMaxObj = 99;

    zrFormMailLetter() : zrIFormBase(Common::ZR_FORM_MAIL_LETTER) {}

    void ReLoad() override;
    void On_Visible() override;
    void Refresh() override { _Refresh_Date(); }
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool Check_Texture(plat::UiTexture* Tex) override;

    const std::vector<zrLetterObject>& Get_LetterList() const { return _LetterList; }
    int32_t Get_Select() const { return _iSelect; }
    int32_t Get_SelectID() const { return _iSelectID; }

    // ---- public for tests ----
    void _On_Detail(plat::Node* Row);
    void _On_Reply(plat::UiButton* Button);
    void _On_Delete(plat::UiButton* Button);

private:
    void _CB_DeleteAll();
    void _Recv_MailList();
    void _Recv_MailDel();
    void _Recv_Apply();
    void _Recv_InviteReply(int32_t iCode, const char* stFunc);
    // Row of the selected letter by its id; -1 (logged as stFunc) when gone.
    int32_t _Selected_Row(const char* stFunc) const;
    // Shifts the rows below a up over row a, sends 458 and drops the record.
    void _Del_Row(int32_t a);
    void _Del_LetterList();
    void _Reset_Scroll();
    void _Refresh_Date();

    int32_t _iSelect = -1;
    int32_t _iSelectID = 0;
    std::vector<zrLetterObject> _LetterList;
    plat::Handle<plat::Node> _WI7201P;
};
