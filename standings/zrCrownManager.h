// Crown race series (type 6): the races of the last 862.
#pragma once

#include "competitions/zrCompetitionsFaces.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "standings/zrSeriesManager.h"

namespace zrSeriesKeys {
// Named arrays because a string literal can't be a template argument, while an array with linkage
// can.
inline constexpr char CROWN_KEY[] = "crown_list";
inline constexpr char CROWN_FUNC[] = "Recv_CrownList";
}  // namespace zrSeriesKeys

class zrCrownManager : public zrSeriesManager<Common::ZRS_CROWN_LIST, zrSeriesKeys::CROWN_KEY,
                                              Common::ZRA_RF_CROWN_LIST, zrSeriesKeys::CROWN_FUNC>,
                       public zrCompetitionsCrown {
public:
    using RaceList = zrSeriesManagerBase::RaceList;
    const RaceList& Get_CrownList() const override { return _List; }
    const zrRaceData* Get_RaceData(int32_t iRaceNo) const override {
        // The qualified name is required: a plain Get_RaceData call would pick this override again
        // and recurse without end.
        return zrSeriesManagerBase::Get_RaceData(iRaceNo);
    }
};
