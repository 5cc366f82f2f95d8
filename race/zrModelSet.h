// One runner's model set: the runner object with its horse mesh, jockey mesh
// and animator and its animated shadow. Picks the meshes by detail and sex,
// has the coat and silks composed, plays the jockey's gaits and whips and
// eases the object's heading. Engine draws only: nothing here changes the race.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/media/AnimatedTexture.h"
#include "ui/zrHorseModel.h"
#include "ui/zrTextureJockey.h"

class zrHorseData;
class zrTextureData;

// The set's view of an engine animator; every call does nothing without one.
class zrAnimator {
public:
    // The first loaded animator of that name.
    bool Create(const std::string& stName);  // empty: no name
    // The animator of the first active object named stModelName at or under Parent.
    bool Create(plat::Node* Parent, const std::string& stModelName);

    void Set_Integer(const std::string& stName, int iValue);
    void Set_Float(const std::string& stName, float fValue);
    void Set_Bool(const std::string& stName, bool bValue);
    void Set_Trigger(const std::string& stName);
    float Get_Float(const std::string& stName) const;
    plat::Animator* Get_Animator() const { return _Animator.get(); }
    plat::Node* Get_Model() const { return _Model.get(); }

private:
    plat::Handle<plat::Node> _Model;
    plat::Handle<plat::Animator> _Animator;
};

class zrModelSet {
public:
    // Full-path hashes of the four whip states of the jockey's layer 0.
    static const int32_t _iWipe1, _iWipe2, _iWipe3, _iWipe4;
    static constexpr int64_t PUSH_MS = 2000;  // a push gait lasts this long
    static constexpr float TURN_STEP = 0.6f;  // degrees per fixed step

    explicit zrModelSet(plat::Handle<plat::Node> Owner);

    // iNumber: the gate slot plus 1. A seat item of 0 becomes 5980 + iNumber in
    // the race data itself. False (logged) without a horse record or colour set.
    // Neither record is kept: the race manager's race data is replaced per race.
    bool Create(bool bLow, int32_t iNumber, zrHorseData* HData, const zrTextureData* TexData);
    void Start();
    void Push();
    void Set_LastDist();
    // A whip; false while a whip still plays or without an animator.
    bool Wipe();
    void Set_Position(const plat::Vec3& pos);
    // Target heading from a direction in radians; bInit turns the object at once.
    void Set_Rotate(float r, bool bInit);
    void Fixed_Update();

    plat::Handle<plat::Node> Get_Owner() const { return _Owner; }
    bool Get_LastDist() const { return _bLast; }
    void Set_Float(const std::string& stName, float fValue);
    float Get_Float(const std::string& stName) const;
    float Get_TarRotate() const { return _fTarRotate; }
    zrAnimator* Get_JAni() const { return _JAni.get(); }

    bool Get_Low() const { return _bLow; }
    int32_t Get_Number() const { return _iNumber; }
    bool Get_Start() const { return _bStart; }
    // Whips started and pushes taken so far.
    int32_t Get_WipeCount() const { return _iWipes; }
    int32_t Get_PushCount() const { return _iPushes; }

private:
    static bool _Check_Float(float a, float b) { return std::abs(a - b) < TURN_STEP; }
    void _Refresh_Rotate();
    // "j_run" 3 or 4 with its type.
    void _Fast_Gait();
    int64_t _Elapsed() const { return _Watch ? _Watch->elapsedMs() : 0; }

    int64_t _iPush = 0;
    int32_t _iWipes = 0;
    int32_t _iPushes = 0;
    bool _bLast = false;
    std::optional<plat::Stopwatch> _Watch;
    float _fTarRotate = 0;
    bool _bTarget = false;  // a heading was given
    int32_t _iHitSec = 0;
    int32_t _iHitCount = 0;
    int32_t _iPrevCount = 0;
    plat::Handle<plat::Node> _Owner;
    std::unique_ptr<zrAnimator> _JAni;
    std::unique_ptr<zrHorseModel> _HModel;
    std::unique_ptr<zrJockeyModel> _JModel;
    plat::Handle<plat::AnimatedTextureObject> _Shadow;
    bool _bLow = false;
    int32_t _iNumber = 0;
    bool _bStart = false;
};
