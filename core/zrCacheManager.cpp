/*
 * Holds three lists of shared textures and decides when coats are dropped. Create derives the coat
 * limits from the graphics memory, or turns coat caching off below 64 MB. Add_Texture and a hit in
 * Get_Cache stamp an entry with the object manager's clock. Adding never evicts, so the coat list
 * can pass its limit until Realse_Texture is called and trims it by those stamps.
 */
#include "core/zrCacheManager.h"

#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "platform/engine/Engine.h"

zrCacheManager* zrCacheManager::_Instance = nullptr;

namespace {
// The running object manager's clock, debug display and asset unloading.
int64_t now() {
    return zrObjectManager::Get_Second();
}
void unloadAssets() {
    if (zrObjectManager* om = zrReach::OM()) om->Unload_Assets();
}
}  // namespace

zrCacheManager::zrCacheManager() {
    _Instance = this;
}

zrCacheManager::~zrCacheManager() {
    // Destroying an older instance must not clear the pointer to a newer one.
    if (_Instance == this) _Instance = nullptr;
}

zrCacheManager* zrCacheManager::Get() {
    // The manager reached through zrReach takes precedence; the last one constructed is the
    // fallback.
    if (zrCacheManager* cm = zrReach::Cache()) return cm;
    return _Instance;
}

void zrCacheManager::Create() {
    const plat::Engine* e = plat::Engine::current();
    Create(e ? e->device().graphicsMemoryMB : 512);
}

void zrCacheManager::Create(int M) {
    struct Row {
        int mb, minTex, maxTex;
    };
    // Rows must stay in rising order of memory, because the loop below does not stop at the first
    // match and the last row that fits wins. 200 MB ends on the 192 row with limits 10 and 15; 512
    // MB ends on the last row with 21 and 28.
    static constexpr Row kRows[] = {{64, 3, 5},    {96, 4, 7},    {112, 5, 8},   {128, 7, 10}, {160, 8, 12},
                                    {192, 10, 15}, {228, 14, 20}, {256, 17, 24}, {321, 21, 28}};
    _bSkip = true;
    _iMinTex = 0;
    _iMaxTex = 0;
    for (const Row& r : kRows) {
        if (M >= r.mb) {
            _bSkip = false;
            _iMinTex = r.minTex;
            _iMaxTex = r.maxTex;
        }
    }
}

void zrCacheManager::Add_Texture(const zrHorseData* h, const zrHorseEQ* q, plat::TexturePtr t, bool bBelt,
                                 int32_t iNumber, bool bScaled) {
    if (!h || !q || _bSkip || !t) return;
    zrCache c;
    c.iSex = h->iSex;
    c.iSkin = h->iSkin;
    c.iHair = h->iHair;
    c.iTail = h->iTail;
    c.iHead = h->iHead;
    c.iLeg = h->iLeg;
    c.EQ = *q;
    c.bBelt = bBelt;
    c.iNumber = iNumber;
    c.bScaled = bScaled;
    c.Texture = std::move(t);
    c.iSecond = now();
    _List.push_back(std::move(c));
}

zrCache* zrCacheManager::Get_Cache(const zrHorseData* h, const zrHorseEQ* q, bool bBelt, int32_t iNumber,
                                   bool bScaled) {
    if (_bSkip || !h || !q) return nullptr;
    for (zrCache& c : _List) {
        if (c.EQ.iCloth == q->iCloth && c.EQ.iHoof == q->iHoof && c.EQ.iMask == q->iMask &&
            c.EQ.iNose == q->iNose && c.EQ.iSeat == q->iSeat && c.EQ.iSock == q->iSock && c.iSex == h->iSex &&
            c.iSkin == h->iSkin && c.iHair == h->iHair && c.iTail == h->iTail && c.iHead == h->iHead &&
            c.iLeg == h->iLeg && c.bBelt == bBelt && c.iNumber == iNumber && c.bScaled == bScaled) {
            if (zrReach::Debug()) zrObjectManager::Log("Find cache size=" + std::to_string(_List.size()));
            // A hit renews the time, which protects a coat in use from the next trim.
            c.iSecond = now();
            return &c;
        }
    }
    return nullptr;
}

void zrCacheManager::Realse_Texture(bool bAll) {
    if (_bSkip) return;
    if (bAll) {
        _List.clear();
        _ShirtList.clear();
        unloadAssets();
        return;
    }
    // With limits 17 and 24, a list of 23 coats is left alone and one of 24 is cut to 17.
    if (static_cast<int>(_List.size()) < _iMaxTex) return;
    if (zrReach::Debug())
        zrObjectManager::Url_Log("CacheManager relase count=" + std::to_string(_List.size()));
    // Stable: entries used in the same second keep their order.
    _List.sort([](const zrCache& a, const zrCache& b) { return b.iSecond < a.iSecond; });
    // The sort put the newest first, so shrinking the list removes the least recently used coats.
    _List.resize(static_cast<size_t>(_iMinTex));
    // Unloading comes after the entries are gone, so the cache's own references no longer hold
    // those textures.
    unloadAssets();
}

plat::TexturePtr zrCacheManager::Get_FBCache(const std::string& stFB) const {
    if (stFB.empty()) return nullptr;
    for (const auto& c : _FBList)
        if (c.stFB == stFB) return c.Texture;
    return nullptr;
}

void zrCacheManager::Add_FBCache(const std::string& stFB, plat::TexturePtr Tex) {
    // The first picture stored under a key stays; later ones for the same key are ignored.
    if (stFB.empty() || !Tex || Get_FBCache(stFB)) return;
    _FBList.push_back({stFB, std::move(Tex)});
}

plat::TexturePtr zrCacheManager::Get_ShirtCache(int32_t iPaShirt) const {
    if (iPaShirt < 0) return nullptr;
    for (const auto& c : _ShirtList)
        if (c.iPaShirt == iPaShirt) return c.Texture;
    return nullptr;
}

void zrCacheManager::Add_ShirtCache(int32_t iPaShirt, plat::TexturePtr Tex) {
    if (iPaShirt < 0 || !Tex || Get_ShirtCache(iPaShirt)) return;
    _ShirtList.emplace_back(iPaShirt, std::move(Tex));
}
