/*
 * Turns a packed resource section into a list of animation frames. Load_File empties the old list
 * and hands this object to the reader; Load_Data appends the parsed frames and totals their ticks.
 */
#include "core/common/ybLoadAni.h"

bool ybLoadAni::Load_File(ybFile* f, const std::string& stName) {
    _DataList.clear();
    iTotalTick = 0;
    stFileName = stName;
    if (!f) return false;
    f->Clear_LoadObject();
    f->Add_LoadObject(this);
    return f->Load_SubFile(stName);
}

bool ybLoadAni::Load_Data(uint32_t iType, uint32_t iSize, ybStream& s) {
    (void)iSize;
    if (iType != FileID::FILE_ID_NAME) return false;
    int32_t count = 0;
    s.fread(count);
    for (int32_t i = 0; i < count && !s.Failed(); ++i) {
        ybAniData d;
        int32_t n = 0;
        s.fread(d.ix);
        s.fread(d.iy);
        s.fread(d.iTick);
        s.fread(n);
        s.fread(d.stFileName, n);
        if (s.Failed()) break;
        _DataList.push_back(std::move(d));
    }
    int32_t sum = 0;
    // Ticks of 3, 5 and 2 give running sums of 3, 8 and 10, and a total of 10.
    for (auto& d : _DataList) d.iSumTick = (sum += d.iTick);
    iTotalTick = sum;
    return true;
}
