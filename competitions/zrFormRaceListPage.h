// The race list pages (bet list, regular list, crown and honor lists): one row
// per race, keyed by race number, kept current by the race notices of the
// races the page holds (sign-up count, field formed, start, finish); a notice
// of a race the page does not hold passes on to the next list form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/zrObject.h"
#include "race/zrRaceInfo.h"
#include "ui/zrIFormBase.h"

class zrFormRaceListPage : public zrIFormBase {
public:
    using zrIFormBase::zrIFormBase;

    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    const std::vector<zrObject>& Get_List() const { return _List; }
    // The row of a race, or null.
    plat::Node* Get_Row(int32_t iRaceNo) const;
    // Whether usType is one of the four race notices.
    static bool Race_Notice(uint16_t usType);
    // The race card, when it shows race iRaceNo, is drawn again.
    static void Refresh_Card(int32_t iRaceNo);

protected:
    // Whether the page holds race iRaceNo (takes its notices).
    virtual bool _Holds(int32_t iRaceNo) const {
        (void)iRaceNo;
        return true;
    }
    // Draws the row of a race a notice changed: its count alone (bCount, a
    // sign-up count notice) or the whole row; the card follows a whole redraw.
    virtual void _Draw_Notice(int32_t iRaceNo, zrRaceInfo& r, bool bCount) = 0;

    // Index of row in the list, -1 when it is none of the rows.
    int32_t _Index_Of(const plat::Node* row) const;
    // Destroys every row.
    void _Del_List();

    std::vector<zrObject> _List;
};
