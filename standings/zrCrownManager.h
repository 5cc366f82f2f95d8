// Crown race series (type 6): the races of the last 862.
#pragma once

#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "standings/zrSeriesManager.h"

namespace zrSeriesKeys {
inline constexpr char CROWN_KEY[] = "crown_list";
inline constexpr char CROWN_FUNC[] = "Recv_CrownList";
}  // namespace zrSeriesKeys

class zrCrownManager : public zrSeriesManager<Common::ZRS_CROWN_LIST, zrSeriesKeys::CROWN_KEY,
                                              Common::ZRA_RF_CROWN_LIST, zrSeriesKeys::CROWN_FUNC> {
public:
    const RaceList& Get_CrownList() const { return _List; }
};
