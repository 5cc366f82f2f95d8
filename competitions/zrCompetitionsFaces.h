// What the competitions folder needs of managers above it: the running battle
// and the crown and honor series (standings), the shirt icons (social).
// Reached through zrReach::Face<F>() (core/zrFaces.h).
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "race/zrRaceData.h"

namespace plat {
class UiTexture;
}

class zrCompetitionsBattle {
public:
    // The running battle, or null.
    virtual const nlohmann::json* Get_Battle() const = 0;

protected:
    ~zrCompetitionsBattle() = default;
};

// A race series' lookup by race number (null when it does not list the race).
class zrCompetitionsCrown {
public:
    using RaceList = std::vector<std::shared_ptr<zrRaceData>>;
    virtual const zrRaceData* Get_RaceData(int32_t iRaceNo) const = 0;
    virtual const RaceList& Get_CrownList() const = 0;

protected:
    ~zrCompetitionsCrown() = default;
};

class zrCompetitionsHonor {
public:
    virtual const zrRaceData* Get_RaceData(int32_t iRaceNo) const = 0;

protected:
    ~zrCompetitionsHonor() = default;
};

class zrCompetitionsFriend {
public:
    // The shirt icon of pattern iPaShirt into Tex (iDefIcon when there is none).
    virtual void Set_FriendIcon(int32_t iPaShirt, plat::UiTexture* Tex, int32_t iDefIcon) = 0;

protected:
    ~zrCompetitionsFriend() = default;
};
