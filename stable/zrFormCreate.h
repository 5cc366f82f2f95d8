// The creation forms of the creation manager: name (400), sex (1000), the
// three silks forms cap (500), shirt (600) and sleeve (700), confirmation
// (800) and first horse (900). Their panels are in Creation.scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/CommonForms.h"
#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"
#include "ui/zrTextureData.h"

namespace plat {
class UiTweenPosition;
}
class zrCreateManager;
class zrHorseModel;

namespace zrCreateSteps {
// Checks a typed name in the order of the name screens: empty or equal to the
// prompt text (iEmpty), UTF-16 length outside 2..limit (iLength), then the
// shared name check. 0 when the name may be sent.
int32_t Check_Entry(const std::string& text, int32_t iEmpty, int32_t iLength);
// The number after "BU_" in a name; 0 when there is none or it is no number.
int32_t Button_No(const std::string& name);
// Plays the tweens of the object of that name (enabled first, children not
// included); nothing when it is missing.
void Play_Object(const std::string& name, bool bForward);
// The player's silks, or null.
zrTextureData* Silks();
}  // namespace zrCreateSteps

class zrFormCreateName : public zrIFormBase {
public:
    zrFormCreateName() : zrIFormBase(Common::ZR_FORM_CREATE_NAME) {}
    void ReLoad() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void Display(bool bForward) { Play(bForward, false, true); }
    void Set_Name(const std::string& name);
};

class zrFormCreateSex : public zrIFormBase {
public:
    explicit zrFormCreateSex(zrCreateManager* owner)
        : zrIFormBase(Common::ZR_FORM_CREATE_SEX), _Owner(owner) {}
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void Display(bool bForward) { Play(bForward, true, true); }

private:
    zrCreateManager* _Owner;
};

// Cap, shirt and sleeve: a pattern and two colours each, differing only in
// their numbers.
class zrFormCreateSilks : public zrIFormBase {
public:
    struct Kind {
        int32_t iFormID;
        int32_t iPatMax;              // initial pattern uniform in 1..iPatMax
        int32_t iPat, iPatEnd;        // pattern buttons (pattern = id - iPat)
        int32_t iCo1, iCo1End;        // colour-1 buttons
        int32_t iCo2, iCo2End;        // colour-2 buttons
        int32_t iNext;                // next button
        const char* stBack;           // the back key plays the tweens under it
        const char* stGrid[4];        // pattern pages 1 and 2, colour 1, colour 2
        int32_t iArrow[4][2];         // left and right arrow markers of each grid
        int32_t iBound[4][2];         // left arrow when >=, right arrow when <
        int32_t zrTextureData::*pBg;  // colour-1 member
        int32_t zrTextureData::*pCo;  // colour-2 member
        int32_t zrTextureData::*pPa;  // pattern member
    };
    static const Kind CAP, SHIRT, SLEEVE;

    zrFormCreateSilks(const Kind& kind, zrCreateManager* owner);
    void Refresh() override { Set_TexData(); }
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    // Copies the three selections into the player's silks.
    void Set_TexData();
    // Shows or hides grid g's arrows for a centred child of that name.
    void On_Center(int g, const std::string& stChild);
    // Binds the centring callbacks of the four grids (a missing grid is skipped).
    void Bind_Grids();
    int32_t Get_Co1() const { return _iCo1Sel; }
    int32_t Get_Co2() const { return _iCo2Sel; }
    int32_t Get_Pattern() const { return _iPaSel; }

protected:
    void _Paint();
    const Kind& _Kind;
    zrCreateManager* _Owner;
    int32_t _iCo1Sel = 0, _iCo2Sel = 0, _iPaSel = 0;
};

class zrFormCreateCap : public zrFormCreateSilks {
public:
    explicit zrFormCreateCap(zrCreateManager* owner) : zrFormCreateSilks(CAP, owner) {}
    // Binds the grids, plays the panel and the creation jockey; opening paints the silks.
    void Display(bool bForward);
};

class zrFormCreateShirt : public zrFormCreateSilks {
public:
    explicit zrFormCreateShirt(zrCreateManager* owner) : zrFormCreateSilks(SHIRT, owner) {}
    void ReLoad() override;
};

class zrFormCreateSleeve : public zrFormCreateSilks {
public:
    explicit zrFormCreateSleeve(zrCreateManager* owner) : zrFormCreateSilks(SLEEVE, owner) {}
    void ReLoad() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
};

class zrFormCreateConfirm : public zrIFormBase {
public:
    zrFormCreateConfirm() : zrIFormBase(Common::ZR_FORM_CREATE_CONFIRM) {}
    void Refresh() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void Display(bool bForward);
    // The silks message (payload of 104), keys in their fixed order.
    static std::string Get_Silks(const zrTextureData& t);
};

class zrFormCreateHorse : public zrIFormBase {
public:
    static constexpr float SWIPE = 50;        // a release further than this swipes
    static constexpr float SLIDE_SEC = 0.3f;  // each half of a slide

    explicit zrFormCreateHorse(zrCreateManager* owner);
    ~zrFormCreateHorse() override;
    void ReLoad() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void On_MouseUp(float fx, float fy) override;
    bool On_MouseDown(float fx, float fy) override;
    void Display(bool bForward);

    int32_t Get_Index() const { return _index; }
    bool Get_Sliding() const;

private:
    void _Show_Horse();
    void _Slide();
    void _Arrows();

    zrCreateManager* _Owner;
    int32_t _index = 0;
    float _fx = 0;
    bool _bLeft = false;
    bool _bDown = false;
    bool _bSliding = false;
    plat::Handle<plat::UiTweenPosition> _UITweenPos;
    std::unique_ptr<zrHorseModel> _HorseModel;
};
