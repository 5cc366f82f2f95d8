// Base of every screen: a form is logic bound by name to one toolkit panel
// ("IT_" plus its five-digit id) of a loaded scene. It finds the panel's
// widgets by kind prefix and five-digit id (or full name, optionally under a
// row), fills them, and opens or closes the panel by playing its tweens.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/zrObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/UiNames.h"

namespace plat {
class Component;
class Node;
class UiButton;
class UiGrid;
class UiInput;
class UiLabel;
class UiPanel;
class UiPlayAnimation;
class UiPlayTween;
class UiProgressBar;
class UiScrollView;
class UiSlider;
class UiSprite;
class UiTexture;
class UiToggle;
class UiWidget;
class UiCollider;
}  // namespace plat

class zrIFormBase {
public:
    explicit zrIFormBase(int32_t iFormID) : _iFormID(iFormID) {}
    virtual ~zrIFormBase() = default;
    zrIFormBase(const zrIFormBase&) = delete;
    zrIFormBase& operator=(const zrIFormBase&) = delete;

    // Makes a form and binds it at once (a constructor cannot reach the
    // concrete class's ReLoad, so binding is the step right after it).
    template <class T, class... A>
    static std::unique_ptr<T> Make(A&&... a) {
        auto f = std::make_unique<T>(std::forward<A>(a)...);
        f->ReLoad();
        return f;
    }

    int32_t Get_FormID() const { return _iFormID; }
    // The bound panel, or null (scene gone, deleted, not loaded yet).
    plat::UiPanel* Get_FormPanel() const;
    plat::Node* Get_FormNode() const;

    // ---- hooks, called by the owning manager in its list order ----
    virtual void Update() {}
    virtual void Fixed_Update() {}
    virtual void Clear() {}
    virtual void Refresh() {}
    virtual void Set_Data(const std::string& StrJson) { (void)StrJson; }
    virtual void On_Invoke() {}
    virtual void On_ReLogin() {}
    virtual void On_Invisible() {}
    virtual void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
        (void)iTypeID, (void)dwDa1, (void)str;
    }
    virtual bool On_Escape() { return false; }
    virtual bool On_TweenPlay(int32_t iFID, plat::UiPlayTween* PlayTween) {
        (void)iFID, (void)PlayTween;
        return false;
    }
    virtual bool On_ButtonHold(plat::UiButton* Button, int32_t iFID) {
        (void)Button, (void)iFID;
        return false;
    }
    virtual bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
        (void)Button, (void)iFID, (void)bSound;
        return false;
    }
    virtual void On_MouseUp(float fx, float fy) { (void)fx, (void)fy; }
    virtual bool On_MouseMove(float fx, float fy) { return (void)fx, (void)fy, false; }
    virtual bool On_MouseDown(float fx, float fy) { return (void)fx, (void)fy, false; }
    virtual bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
        (void)usType, (void)dwDa1, (void)usData, (void)StrJson;
        return false;
    }
    // Whether Tex is still this form's picture to fill; the social picture
    // loader asks before it sets a downloaded one.
    virtual bool Check_Texture(plat::UiTexture* Tex) { return (void)Tex, false; }
    // Entries waiting for the player's confirmation, counted on the menu badge.
    virtual int32_t Ref_ConfCont() { return 0; }
    // Binds the panel named IT_ plus the id (loaded, active or not); none when
    // there is none. Overrides call it first, then cache their widgets.
    virtual void ReLoad();
    // Opening hook of every forward Play: shows background 4.
    virtual void On_Visible();
    // Deactivates and destroys the bound panel.
    virtual void Delete();
    // Open: a panel is bound, its object is active itself, local scale x is
    // not 0, local x lies strictly between -500 and 500, and an alpha tween
    // on it (when there is one) is not at 0.
    virtual bool Get_Active();

    // ---- objects and rows ----
    // The node at Name (child or "a/b" path) under p, active or not; no log.
    static plat::Node* Find_Object(plat::Node* p, const std::string& Name);
    // Clone of obj with its children beside it, scale 1, at (x, y, 0).
    static plat::Node* Duplicate(plat::Node* obj, float x, float y);
    // Hides a node (a row made by Duplicate) and has its engine destroy it;
    // nothing for null.
    static void Destroy(plat::Node* n);
    // Has the engine destroy every row's node and empties the list.
    static void Destroy(std::vector<zrObject>& rows);
    // The back key's usual answer: not taken while the form is closed or a
    // tutorial runs; otherwise plays the back sound when bSound, runs `close`
    // (none: the form plays backward with its tweens) and takes the key.
    bool Escape_Close(bool bSound, const std::function<void()>& close = {});

    // ---- widget lookups: id variants build "prefix + five digits" ----
    plat::UiLabel* Find_Label(int32_t iFID, plat::Node* Parent = nullptr);
    plat::UiButton* Find_Button(int32_t iFID, plat::Node* Parent = nullptr);
    plat::UiToggle* Find_Toggle(int32_t iFID, plat::Node* Parent = nullptr);
    plat::UiInput* Find_Edit(int32_t iFID);
    plat::UiGrid* Find_Grid(int32_t iFID);
    plat::UiSlider* Find_Slider(int32_t iFID, plat::Node* Parent = nullptr, bool bDis = false);
    plat::UiTexture* Find_Texture(int32_t iFID, plat::Node* Parent = nullptr, bool bDis = false);
    plat::UiSprite* Find_Sprite(int32_t iFID, plat::Node* Parent = nullptr, const std::string& stFunc = {});
    plat::UiWidget* Find_Widget(int32_t iFID, plat::Node* Parent = nullptr);
    plat::Node* Find_Transform(int32_t iFID, plat::Node* Parent = nullptr);
    plat::UiPanel* Find_Panel(int32_t iFID, plat::Node* Parent = nullptr);
    plat::UiScrollView* Find_ScrollView(int32_t iFID, plat::Node* Parent = nullptr);
    plat::UiPlayAnimation* Find_Animation(int32_t iFID, plat::Node* Parent = nullptr);
    plat::UiProgressBar* Find_ProgressBar(int32_t iFID, plat::Node* Parent = nullptr);

    // ---- steps, public for tests: lookups by full name, which forms use too ----
    plat::UiLabel* _Find_Label(const std::string& Name, plat::Node* p = nullptr);
    plat::UiButton* _Find_Button(const std::string& Name, plat::Node* p = nullptr);
    plat::UiToggle* _Find_Toggle(const std::string& Name, plat::Node* p = nullptr);
    plat::UiInput* _Find_Edit(const std::string& Name);
    plat::UiGrid* _Find_Grid(const std::string& Name);
    plat::UiSlider* _Find_Slider(const std::string& Name, plat::Node* p = nullptr, bool bDis = false);
    plat::UiTexture* _Find_Texture(const std::string& Name, plat::Node* p = nullptr, bool bDis = false);
    plat::UiSprite* _Find_Sprite(const std::string& Name, plat::Node* p = nullptr,
                                 const std::string& stFunc = {});
    plat::UiWidget* _Find_Widget(const std::string& Name, plat::Node* p = nullptr);
    plat::Node* _Find_Transform(const std::string& Name, plat::Node* p = nullptr);
    plat::UiPanel* _Find_Panel(const std::string& Name, plat::Node* p = nullptr);
    plat::UiScrollView* _Find_ScrollView(const std::string& Name, plat::Node* p = nullptr);
    plat::UiPlayAnimation* _Find_Animation(const std::string& Name, plat::Node* p = nullptr);
    plat::UiProgressBar* _Find_ProgressBar(const std::string& Name, plat::Node* p = nullptr);
    plat::UiCollider* _Find_BoxCollider(const std::string& Name, plat::Node* p = nullptr);

    // ---- setters (a missing widget: nothing, the lookup logged it) ----
    plat::UiLabel* Set_Field(int32_t iFID, const std::string& str);
    plat::UiLabel* Set_Field(int32_t iFID, const char* str) {
        return Set_Field(iFID, std::string(str ? str : ""));
    }
    plat::UiLabel* Set_Field(int32_t iFID, int32_t iValue);  // text and iValue
    plat::UiLabel* Set_Field(int32_t iFID, int64_t iValue);  // text only
    plat::UiLabel* Set_Field(int32_t iFID, float fValue);    // up to seven significant digits
    plat::UiLabel* Set_Field(int32_t iFID, const std::string& str, plat::Node* Parent);
    plat::UiLabel* Set_Field(int32_t iFID, int32_t iValue, plat::Node* Parent);
    plat::UiLabel* Set_Field(int32_t iFID, float fValue, plat::Node* Parent);
    void Set_Label(int32_t iFID, bool bEnable);
    void Set_Button(int32_t iFID, bool bEnable);
    void Set_Enable(const std::string& Type, int32_t iFID, bool bEnable, plat::Node* Parent = nullptr);
    void Set_Sprite(int32_t iFID, const std::string& SpName, plat::Node* Parent = nullptr);
    void Set_Texture(int32_t iFID, plat::Object* Tex, plat::Node* Parent = nullptr);
    void Set_Slider(int32_t iFID, float fValue, plat::Node* Parent = nullptr);
    // Visibility by kind name: "form", "edit", "grid", "label", "panel",
    // "button", "sprite", "widget", "transform", "toggle", "texture",
    // "slider", "scroll"; any other text does nothing.
    void Set_Active(const std::string& Type, int32_t iFID, bool bActive, plat::Node* Parent = nullptr);

    // ---- opening and closing ----
    // This form: its hook, then its panel's tweens (bTween) or its active flag.
    void Play(bool bForward, bool bChild, bool bTween);
    // The form with that id in the list of the current mode.
    void Play(bool bForward, int32_t iFormID, bool bChild, bool bTween);
    // Another form, always by tween.
    void Play(bool bForward, zrIFormBase* Form, bool bChild);
    // Plays target's tweens (with its descendants' when bChild) through a
    // temporary trigger on this form's panel; inactive targets are enabled
    // first; bReset starts them over from their start.
    void Play_Object(plat::Node* target, bool bForward, bool bChild, bool bReset = false);
    // Plays forward every active play-tween trigger at or below the object
    // stName under the panel.
    void Play_Tween(const std::string& stName);
    // Plays target's tweens through a temporary trigger placed on host,
    // enabling an inactive target first.
    static void _Play_Panel(plat::Node* host, plat::Node* target, bool bForward, bool bChild,
                            bool bReset = false);

    // The form of that id that the id variant of Play reaches now, or null:
    // the running object manager's lists by its mode, the start manager's in
    // modes 0 and 1 (once it has made its forms), the race manager's map
    // forms in mode 3, and the GUI manager's list when the race map has no
    // such form and in every other mode.
    static zrIFormBase* Find_FormByMode(int32_t iFormID);

protected:
    int32_t _iFormID;
    plat::Handle<plat::UiPanel> _UIForm;

private:
    // The lookup proper: kind, full name, row; logs as the kind asks.
    plat::Node* _Lookup(plat::UiKind kind, const std::string& Name, plat::Node* p, bool bLog,
                        const std::string& stFunc, plat::Component** comp);
    template <class T>
    T* _Typed(plat::UiKind kind, const std::string& Name, plat::Node* p, bool bLog = true,
              const std::string& stFunc = {});
};
