// Honor race series (type 2): the races of the last 838.
#pragma once

#include "competitions/zrCompetitionsFaces.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "standings/zrSeriesManager.h"

namespace zrSeriesKeys {
// Binds the shared series manager to the honor list, which it also serves through
// zrCompetitionsHonor. A template argument cannot be a string literal, hence these named arrays.
inline constexpr char HONOR_KEY[] = "honor_list";
inline constexpr char HONOR_FUNC[] = "Recv_HonorList";
}  // namespace zrSeriesKeys

class zrHonorManager : public zrSeriesManager<Common::ZRS_HONOR_LIST, zrSeriesKeys::HONOR_KEY,
                                              Common::ZRA_RF_HONOR_LIST, zrSeriesKeys::HONOR_FUNC>,
                       public zrCompetitionsHonor {
public:
    // The qualified call matters: the plain name would call this override again without end.
    const zrRaceData* Get_RaceData(int32_t iRaceNo) const override {
        return zrSeriesManagerBase::Get_RaceData(iRaceNo);
    }
    const RaceList& Get_HonorList() const { return _List; }
};
