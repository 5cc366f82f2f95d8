// Training: the training table (zrTrainInfo.bytes, rows in file order, looked up by
// item number) and the 3D training stage under the object tagged "Model3D": the
// standing horse of the stable screens and the training scenes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "breeding/zrTrainData.h"
#include "core/zrIManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/io/Json.h"
#include "platform/ui/UiTween.h"
#include "stable/zrStableTrain.h"
#include "ui/zrTextureJockey.h"

class zrTrainManager : public zrIManager, public zrStableTrain {
public:
    // Interface mode: finds the stage horses under the object tagged "Model3D".
    void ReLoad() override;
    // Appends the rows of zrTrainInfo.bytes; failures only log.
    void Load_Train() override;
    // The load itself: 1 when rows were added, else 0. The file's bytes (stream header
    // restored) are unpacked; a stream that breaks off keeps the rows of its whole
    // elements (the error is logged), an empty text or array adds nothing without a word.
    int32_t _Load_TrainInfo();
    // The first row of that item number in file order; null for 0 or none.
    const zrTrainData* Get_TrainData(int32_t iTrainNo) const;
    // The food rows (8400..8799), in table order.
    std::vector<const zrTrainData*> Get_FoodList() const;
    const std::vector<std::unique_ptr<zrTrainData>>& Get_TrainList() const { return _TrainList; }
    // The request form's grid cells of items 8001, 8003 and 8401, for the tutorial.
    plat::Handle<plat::Node> TuTrain1, TuTrain2, TuTrain3;
    // Clears the stage, then shows a state: 0 the standing horse at the origin turned
    // -110 degrees, on the ground "stage_02" for a breeding horse (bRetire), else
    // "stage_01"; 1..7 a training scene with its sound; other values nothing.
    void Set_Train(int32_t iTrain, bool bRetire) override;
    // Hides the stage horses with the shadow and the stage, the scenery sets and the
    // camera rigs, and drops the position tweens.
    void Clear_Model() override;
    // What the stage shows: the ground texture's name and the horse's pose ("" when cleared).
    const std::string& Get_Ground() const { return _stGround; }
    const std::string& Get_Pose() const { return _stPose; }

    // ---- the training stage (zrTrainStage.cpp) ----
    static constexpr int NUM_TRAIN = 8;   // scenery sets "Train_01".."Train_08"
    static constexpr int NUM_CAMERA = 7;  // camera rigs "TR_50001".."TR_50007"
    static constexpr float RUN_SEC = 5;   // horse 1's runs and walk
    static constexpr int32_t GATE_MS = 1800;
    // The scene's node tagged "Model3D" that holds the stage, or null ("Find Model3D error" logged).
    static plat::Node* Find_Stage();
    // Dresses the jockey on horse 1 ("jockey_male_tex") in the player's silks.
    void Create_Jockey();
    // The stage state an item plays: 1..6 for x001..x006 of groups 80..83, else 7.
    static int32_t Get_Scene(int32_t iItemNo);
    plat::Node* Get_Horse1() const { return _Horse1.get(); }
    plat::Node* Get_Horse2() const { return _Horse2.get(); }
    plat::Node* Get_Train(int k) const { return k >= 0 && k < NUM_TRAIN ? _Train[k].get() : nullptr; }
    plat::Node* Get_Camera(int k) const { return k >= 0 && k < NUM_CAMERA ? _TrCamera[k].get() : nullptr; }
    // The running position tweens of horse 1 and horse 2, or null.
    plat::UiTweenPosition* Get_TweenPos1() const { return _UITweenPos1.get(); }
    plat::UiTweenPosition* Get_TweenPos2() const { return _UITweenPos2.get(); }

private:
    plat::Node* _Set_Horse(int32_t iHorID, int32_t iType);
    void _Set_Standard(bool bRetire);
    void _Set_Scene(int32_t iTrain);
    void _Drop_Tweens();
    plat::Handle<plat::Node> _Train[NUM_TRAIN], _TrCamera[NUM_CAMERA];
    plat::Handle<plat::UiTweenPosition> _UITweenPos1, _UITweenPos2;
    std::unique_ptr<zrJockeyModel> _JModel1;

private:
    plat::Handle<plat::Node> _Horse1, _Horse2;
    std::vector<std::unique_ptr<zrTrainData>> _TrainList;
    std::string _stGround, _stPose;
};
