// The training result (form 14700): the items used, the result grade, the new
// weight and seven bars (fatigue and the six training values) with their changes.
// It fills itself while hidden from the training reply (refresh code 35), writing
// the new values into the selected race horse and the player's cash; closing it
// puts the training stage back into the standing pose.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormTrainResult : public zrIFormBase {
public:
    static constexpr int MAX_TRAIN = 5;
    static constexpr uint32_t COLOUR_UP = 0xff9900ff;    // (1, 0.6, 0)
    static constexpr uint32_t COLOUR_DOWN = 0xff0000ff;  // (1, 0, 0)

    zrFormTrainResult() : zrIFormBase(Common::ZR_FORM_TRAIN_RESULT) {}

    // The request's five slots, packed to the front; null is ignored.
    void Set_TrainID(const int32_t* TrainID);
    const int32_t* Get_TrainID() const { return _TrainID; }

    void ReLoad() override;
    void On_Visible() override {}
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_Escape() override;

private:
    void _Fill(const std::string& str);
    // A training bar from the new value v (percent) and its change d.
    void _Set_Bar(int32_t n, float v, float d);
    void _Set_Fatigue(int64_t hf, float f);
    void _Arrow(int32_t n, const char* name);
    void _Back_To_Stage();

    int32_t _TrainID[MAX_TRAIN] = {};
};
