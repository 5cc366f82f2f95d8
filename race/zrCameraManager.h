// The race cameras. A rider sees an intro fly-through whose last path is
// shifted by the gate slot, then the chase camera behind the own runner, and
// the runner's own fly-through at the finish. A spectator sees an intro, then
// a camera easing to one of four viewpoints riding on the dummy that runs
// along the course's view path, and to the finish viewpoint for the last
// 170 m.
//
// A missing intro path or animator is logged and the intro's finished handler
// runs at once, so the chase camera and the race forms still come.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "race/zrPathMove.h"
#include "race/zrRaceDummy.h"

class zrAiBoid;
class zrPathInfo;

class zrFollowCamera {
public:
    static constexpr float SMOOTH_MAX = 5.5f;

    // Starts the chase from wherever "MainCamera" stands.
    void Set_Camera(bool bNegative);
    // y: the runner's direction in radians.
    void Set_AngleY(float y) { _fy = y / 0.0174532f + _fOrgY; }
    void Add_AngleY(float y) { _fy += y, _fOrgY += y; }
    void Set_Froce(bool bForce) { _bForce = bForce; }
    void Set_Target(plat::Handle<plat::Node> Target) { _Target = std::move(Target); }
    void Set_CamDist(float fValue) { _fDistance = fValue; }
    // The race has started (the chase moves only from then on); the manager
    // sets it from the controller every step.
    void Set_Started(bool bStarted) { _bStarted = bStarted; }
    void Cal_Position();
    void Fixed_Update();

    plat::Vec3 _OldCamPos, _OldTarPos, _NewCamPos, _NewTarPos;
    float _fSmooth = 1;
    float _fDistance = 30;
    bool _bForce = false;
    float _fy = 0;
    float _fOrgY = 0;
    float _fAngleX = 10;
    plat::Handle<plat::Node> _Target;
    plat::Handle<plat::Node> _Camera;

private:
    bool _bStarted = false;
};

class zrViewerCamera {
public:
    // Looks up "Camera_Finish", "Camera_Viewer", "Camera_Viewer1".."4"; stops
    // at the first missing one (logged).
    zrViewerCamera();
    void Init(int32_t iTotalDistance) { _iTotalDistance = iTotalDistance; }
    void Set_Index(int index) { _index = index; }
    // One step towards the goal; nothing without a leader.
    void Fixed_Update(const zrAiBoid* Leader);
    // Heading in radians of a velocity, as the runners' direction.
    static float _Get_Dir(float x, float y);

    int _index = 1;
    int32_t _iTotalDistance = 0;
    plat::Handle<plat::Node> _Viewer, _Viewer1, _Viewer2, _Viewer3, _Viewer4, _Finish;
};

class zrCameraManager {
public:
    zrCameraManager() : _Self(std::make_shared<zrCameraManager*>(this)) {}
    virtual ~zrCameraManager() = default;
    zrCameraManager(const zrCameraManager&) = delete;
    zrCameraManager& operator=(const zrCameraManager&) = delete;

    virtual void Create();
    virtual void Update() {}
    virtual void Fixed_Update();
    // Spectator races: the viewer's race length.
    virtual void Init_Viewer();
    // Start the camera sequence; bSkip plays only the last intro path.
    virtual void Start_Viewer(bool bSkip);
    virtual void Start_Race(bool bSkip);
    // The intros' finished handlers.
    void _CB_Finish();
    void _CB_C3Finish();
    // The player's runner's finish fly-through ("Camera Path6").
    void Play_End();

    zrFollowCamera* Get_Camera() { return &_Camera; }
    zrViewerCamera* Get_Viewer() { return _Viewer.get(); }
    bool Get_Started() const { return _bStarted; }
    bool Get_Skip() const { return _bSkip; }
    // The finish fly-through has been started.
    bool Get_End() const { return _bEnd; }
    // The race's course layout (gate rotation, race length), set by the race manager.
    void Set_Layout(std::shared_ptr<const zrPathInfo> Layout) { _Layout = std::move(Layout); }
    const zrPathInfo* Get_Layout() const { return _Layout.get(); }

private:
    float _Gate_Rotation() const;
    std::shared_ptr<const zrPathInfo> _Layout;
    // Finished handlers that fire later reach the manager only while it lives.
    std::shared_ptr<zrCameraManager*> _Self;
    plat::Handle<plat::Node> _Dummy;
    zrFollowCamera _Camera;
    std::unique_ptr<zrViewerCamera> _Viewer;
    bool _bStarted = false;
    bool _bSkip = false;
    bool _bEnd = false;
};
