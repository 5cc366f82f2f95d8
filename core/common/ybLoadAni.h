// Loader of frame-animation lists (sections of type FILE_ID_NAME) from a
// sub-file of a packed resource container.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/common/ybFile.h"

struct ybAniData {
    int32_t ix = 0;
    int32_t iy = 0;
    int32_t iTick = 0;
    int32_t iSumTick = 0;  // running sum of the ticks up to this frame
    std::string stFileName;
};

class ybLoadAni : public ybLoadYB3 {
public:
    std::string stFileName;
    int32_t iTime = 0;
    int32_t iTotalTick = 0;

    // Makes itself the reader's only loader and loads the sub-file of that name.
    bool Load_File(ybFile* f, const std::string& stName);
    bool Load_Data(uint32_t iType, uint32_t iSize, ybStream& s) override;
    const std::vector<ybAniData>& Get_AniData() const { return _DataList; }

private:
    std::vector<ybAniData> _DataList;
};
