// The race cameras: intro fly-through, race and spectator views. Moves no
// camera yet: the intro ends as it starts, opening the race start forms.
#pragma once

class zrCameraManager {
public:
    virtual ~zrCameraManager() = default;

    virtual void Create() {}
    virtual void Update() {}
    virtual void Fixed_Update() {}
    virtual void Init_Viewer() {}
    // Start the camera sequence; bSkip leaves out the intro.
    virtual void Start_Viewer(bool bSkip);
    virtual void Start_Race(bool bSkip);
    // The end camera after the player's finish.
    virtual void Play_End() { _bEnd = true; }
    bool Get_End() const { return _bEnd; }
    bool Get_Started() const { return _bStarted; }
    bool Get_Skip() const { return _bSkip; }

private:
    // The end of the intro: the race map manager opens the start forms.
    void _End_Intro();

    bool _bStarted = false;
    bool _bSkip = false;
    bool _bEnd = false;
};
