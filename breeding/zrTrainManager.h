// Training: the training table and the stage horse of the stable screens. The
// training scenes come with the training screens; here the stage shows the standing
// horse or is cleared.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/io/Json.h"

class zrTrainManager : public zrIManager {
public:
    // Interface mode: finds the stage horses under the object tagged "Model3D".
    void ReLoad() override;
    // Appends the rows of zrTrainInfo.bytes (objects; other elements skipped);
    // failures only log.
    void Load_Train();
    const std::vector<plat::Json>& Get_TrainList() const { return _TrainList; }
    // State 0: the standing horse at the origin turned -110 degrees, on the ground
    // "stage_02" for a breeding horse (bRetire), else "stage_01". Other states show
    // nothing yet.
    void Set_Train(int32_t iTrain, bool bRetire);
    // Hides the stage horses with the shadow and the stage.
    void Clear_Model();
    // What the stage shows: the ground texture's name and the horse's pose ("" when cleared).
    const std::string& Get_Ground() const { return _stGround; }
    const std::string& Get_Pose() const { return _stPose; }

private:
    plat::Handle<plat::Node> _Horse1, _Horse2;
    std::vector<plat::Json> _TrainList;
    std::string _stGround, _stPose;
};
