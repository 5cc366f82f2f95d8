// The training run (form 14800): one stage scene per training item, each step
// lasting as long as the frame sprite's "ani_turn" clip, with a progress bar that
// assumes 2050 ms; the skip button or the last step ends the run, which opens
// the training result 14700.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiSprite.h"
#include "ui/zrIFormBase.h"

class zrFormTrainExec : public zrIFormBase {
public:
    static constexpr int MAX_TRAIN = 5;
    static constexpr int64_t STEP_MS = 2050;  // what the progress bar assumes

    zrFormTrainExec() : zrIFormBase(Common::ZR_FORM_TRAIN_EXEC) {}

    // The frame of an item group (item number / 100): atlas, sprite and the
    // decoration widget shown; none (widget 0) outside 80..87.
    struct Frame {
        const char* atlas;
        const char* sprite;
        int32_t widget;
    };
    static Frame Get_Frame(int32_t iGroup);

    // The request's five slots, packed to the front; null is ignored.
    void Set_TrainID(const int32_t* TrainID);

    void ReLoad() override;
    void On_Visible() override;
    void Update() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    int32_t Get_NumTrain() const { return _NumTrain; }
    const int32_t* Get_TrainID() const { return _TrainID; }
    int32_t Get_Index() const { return _index; }
    bool Get_End() const { return _bEnd; }

private:
    void _Start_Step();
    void _End();

    int32_t _TrainID[MAX_TRAIN] = {};
    int32_t _NumTrain = 0;
    int32_t _index = 0;
    int64_t _iStart = 0;
    bool _bEnd = false;
    plat::Handle<plat::UiClipPlayer> _Ani;
    plat::Handle<plat::UiSprite> _PN14821;
    plat::Handle<plat::Node> _Panel;
    plat::Handle<plat::UiAtlas> _TrAtlas1, _TrAtlas2;
    plat::Handle<plat::Node> _Horse1;
};
