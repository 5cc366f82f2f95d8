// The race cameras: intro fly-through, race and spectator views. Moves no
// camera yet; the race manager drives it through these operations.
#pragma once

class zrCameraManager {
public:
    virtual ~zrCameraManager() = default;

    virtual void Create() {}
    virtual void Update() {}
    virtual void Fixed_Update() {}
    virtual void Init_Viewer() {}
    // Start the camera sequence; bSkip leaves out the intro.
    virtual void Start_Viewer(bool bSkip) { _bSkip = bSkip, _bStarted = true; }
    virtual void Start_Race(bool bSkip) { _bSkip = bSkip, _bStarted = true; }
    bool Get_Started() const { return _bStarted; }
    bool Get_Skip() const { return _bSkip; }

private:
    bool _bStarted = false;
    bool _bSkip = false;
};
