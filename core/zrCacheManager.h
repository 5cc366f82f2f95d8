// Keeps expensive textures while a scene lasts: composed horse coats (sized by the
// graphics memory), social face pictures (whole run) and shirt-pattern face icons.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "core/zrHorseData.h"
#include "core/zrIManager.h"
#include "platform/media/Texture.h"

// One cached coat. Besides the look and the equipment it records what else changes
// the painted picture (belt, race number, downscale) so a coat is only reused for a
// request that would paint the same pixels.
struct zrCache {
    int16_t iSex = 0, iSkin = 0, iHair = 0, iTail = 0, iHead = 0, iLeg = 0;
    int64_t iSecond = 0;  // last use, device seconds since 1970
    zrHorseEQ EQ;         // own copy; the whip is kept but never compared
    bool bBelt = false;
    int32_t iNumber = 0;
    bool bScaled = false;
    plat::TexturePtr Texture;
};

struct zrFBCache {
    std::string stFB;
    plat::TexturePtr Texture;
};

struct zrShirtCache {
    zrShirtCache(int32_t iPa, plat::TexturePtr t) : iPaShirt(iPa), Texture(std::move(t)) {}
    int32_t iPaShirt;
    plat::TexturePtr Texture;
};

class zrCacheManager : public zrIManager {
public:
    zrCacheManager();
    ~zrCacheManager() override;
    // The instance the object manager made (the latest one alive), or none.
    static zrCacheManager* Get();

    // Sizes from the graphics memory of the engine's device profile (512 MB
    // without an engine); once at start-up.
    void Create() override;
    // The same from a given memory size in MB.
    void Create(int iGraphicsMB);

    bool Get_Skip() const { return _bSkip; }
    int Get_MinTex() const { return _iMinTex; }
    int Get_MaxTex() const { return _iMaxTex; }
    size_t Get_Count() const { return _List.size(); }

    // Adds a coat made after a miss. Nothing when skipping or an argument is missing.
    void Add_Texture(const zrHorseData* h, const zrHorseEQ* q, plat::TexturePtr t, bool bBelt = false,
                     int32_t iNumber = 0, bool bScaled = false);
    // The first entry matching look, coat equipment (not the whip), belt, number and
    // downscale; refreshes its time. Valid until the next call that changes the cache.
    zrCache* Get_Cache(const zrHorseData* h, const zrHorseEQ* q, bool bBelt = false, int32_t iNumber = 0,
                       bool bScaled = false);
    // bAll: drop every coat and shirt icon (face pictures stay). Otherwise, from
    // _iMaxTex coats on, keep the _iMinTex most recently used.
    void Realse_Texture(bool bAll);

    plat::TexturePtr Get_FBCache(const std::string& stFB) const;
    void Add_FBCache(const std::string& stFB, plat::TexturePtr Tex);
    plat::TexturePtr Get_ShirtCache(int32_t iPaShirt) const;
    void Add_ShirtCache(int32_t iPaShirt, plat::TexturePtr Tex);

    // Times of use come from the object manager's clock (the engine's when one
    // runs); releases unload unused assets through the running object manager.

private:
    int _iMinTex = 0;
    int _iMaxTex = 0;
    bool _bSkip = false;
    std::list<zrCache> _List;
    std::list<zrFBCache> _FBList;
    std::list<zrShirtCache> _ShirtList;
    static zrCacheManager* _Instance;
};
