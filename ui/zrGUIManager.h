// The interface forms: one list whose order is the event priority, event
// routing, refresh codes, page navigation through a close list, the pop-up
// test, the shared action lock, the menu badge and the debug line.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "core/zrReach.h"
#include "ui/zrIFormBase.h"

namespace plat {
class UiButton;
class UiPlayTween;
}  // namespace plat

class zrFormFPS;
class zrFormMainTop;

class zrGUIManager : public zrIManager {
public:
    zrGUIManager();
    ~zrGUIManager() override;

    // ---- manager operations ----
    // Makes every catalogue form once (the frame counter too when the debug
    // display is on) and lists them in catalogue order.
    void Create() override;
    // Rebinds every form; interface mode (2) only.
    void ReLoad() override;
    void On_Invoke() override;
    void Update() override;
    void Fixed_Update() override;
    void On_ReLogin() override;
    void On_MouseUp(float fx, float fy) override;    // mode 2 only
    bool On_MouseMove(float fx, float fy) override;  // mode 2 only
    bool On_MouseDown(float fx, float fy) override;  // mode 2 only
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;  // binary messages never reach forms
    // Click on a button of the interface; iID is the number after BU_ or WI_.
    bool On_ButtonClick(plat::UiButton* Button, int32_t iID, bool& bSound) override;
    bool On_Escape() override;
    bool On_ButtonHold(plat::UiButton* Button, int32_t iID);
    // A tween trigger reported; iID is the number after its first underscore.
    bool On_TweenPlay(int32_t iID, plat::UiPlayTween* PlayTween);
    // Refresh-code broadcast: every form's On_Action, in list order, any mode.
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* StrJson);

    // ---- forms ----
    // First listed form with that id, or null.
    zrIFormBase* Get_Form(int32_t iFormID) const;
    // The catalogue's form of class T (ui/zrFormCatalogue.h), or null before
    // Create. Made for each catalogue class where the forms are composed; any
    // other T does not link.
    template <class T>
    T* Get_Form() const;
    // The listed form with that id when it is a T (a base several forms
    // share), or null.
    template <class T>
    T* Get_Form(int32_t iFormID) const {
        return dynamic_cast<T*>(Get_Form(iFormID));
    }
    // The first form of `list` that is a T, or null: the typed getter of the
    // managers that keep form lists of their own.
    template <class T, class List>
    static T* First_Form(const List& list) {
        for (const auto& p : list)
            if (auto* f = p ? dynamic_cast<T*>(&*p) : nullptr) return f;
        return nullptr;
    }
    const std::vector<zrIFormBase*>& Get_FormList() const { return _FormList; }
    // Appends a form the manager then owns (a running walk reaches it).
    zrIFormBase* Add_Form(std::unique_ptr<zrIFormBase> Form);
    // Plays the form of that id forward or backward (hook, then tweens).
    void Display(int32_t iFID, bool bForward);
    // Debug line of the top bar (label 304): the text before the first CR LF;
    // texts over 128 characters are ignored.
    void Display(const std::string& str);
    const std::string& Get_Display() const { return _stDisplay; }
    // First open form that is a page under the menu and top bar, or null.
    zrIFormBase* Get_MidForm() const;
    // True when a timed pop-up may open now.
    bool Check_PopForm() const;

    // ---- action lock (ms of the object manager's tick count) ----
    void Set_SkipTick(int64_t iTick);
    bool Check_SkipTick(int64_t iTick);
    // Ms until the action lock opens (0: open).
    int64_t Get_SkipLeftMs() const;

    // ---- page navigation ----
    void Add_CloseList(int32_t iFormID);
    void Clear_CloseList();
    const std::vector<zrIFormBase*>& Get_CloseList() const { return _CloseList; }

    // Recounts and shows the menu badge (sprite and label 201).
    void Ref_ConfCount();
    // Adds the frame-counter form at the end of the list, or takes it out.
    void Set_FPS(bool bFPS);
    // Frees the panels of the event form 14600 and the banner 1500.
    void Unload_Form();
    // Binds forms that have no panel yet: instances "Interface/IT_NNNNN" under
    // "GUICamera" at scale 1 (at height y when bPlace) and runs their ReLoad.
    // Nothing happens without the camera.
    void Load_Templates(const std::vector<int32_t>& ids, bool bPlace = false, float y = 0);

    // True for the codes that go through the race manager, never the forms.
    static bool Is_RaceCode(int32_t iTypeID);

private:
    template <class T>
    T* _Make(T*& field);
    template <class F>
    void _Each(const char* what, F&& f);
    template <class F>
    bool _First(const char* what, F&& f);
    static int32_t _Mode();
    static int64_t _Now();

    int64_t _iSkipTick = 0;
    std::string _stDisplay;
    bool _bDisplaying = false;

    // The catalogue's forms (ui/zrFormCatalogue.h) are held in _Owned and
    // listed in _FormList; only these two are kept by type.
    zrFormMainTop* _FormMainTop = nullptr;
    zrFormFPS* _FormFPS = nullptr;

    std::vector<std::unique_ptr<zrIFormBase>> _Owned;
    std::vector<zrIFormBase*> _FormList;
    std::vector<zrIFormBase*> _CloseList;
};

template <class T>
T* zrGUIManager::_Make(T*& field) {
    auto f = zrIFormBase::Make<T>();
    field = f.get();
    _Owned.push_back(std::move(f));
    return field;
}

namespace zrReach {
// The interface's catalogue form of class T, or null.
template <class T>
T* Form() {
    zrGUIManager* gui = GUI();
    return gui ? gui->Get_Form<T>() : nullptr;
}
}  // namespace zrReach
