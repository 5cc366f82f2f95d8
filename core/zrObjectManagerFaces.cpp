// The faces' composition root: each face of core/zrFaces.h answered by the
// roster manager that implements it.
#include "core/zrFaces.h"
#include "core/zrReach.h"
// The faces and the managers behind them.
#include "breeding/zrBreedingMail.h"
#include "breeding/zrMatManager.h"
#include "breeding/zrTrainManager.h"
#include "competitions/zrCMatchManager.h"
#include "competitions/zrCompetitionsFaces.h"
#include "competitions/zrCupManager.h"
#include "competitions/zrSMatchManager.h"
#include "events/zrEventManager.h"
#include "events/zrTutorialManager.h"
#include "groups/zrGroupManager.h"
#include "groups/zrTeamManager.h"
#include "race/zrRaceManager.h"
#include "race/zrRaceMatch.h"
#include "race/zrRaceTutorial.h"
#include "social/zrFriendManager.h"
#include "social/zrMailManager.h"
#include "social/zrSocialGroup.h"
#include "stable/zrChItemManager.h"
#include "stable/zrCharManager.h"
#include "stable/zrCreateManager.h"
#include "stable/zrStableFriend.h"
#include "stable/zrStableGroup.h"
#include "stable/zrStableMat.h"
#include "stable/zrStableRace.h"
#include "stable/zrStableTrain.h"
#include "stable/zrStableTutorial.h"
#include "stable/zrTitleManager.h"
#include "standings/zrBattleManager.h"
#include "standings/zrCrownManager.h"
#include "standings/zrHonorManager.h"
#include "startup/zrLoginManager.h"
#include "startup/zrStartChar.h"
#include "startup/zrStartCreate.h"
#include "startup/zrStartManager.h"
#include "startup/zrStartRace.h"

namespace {
// The primary template has no body, so a face missing from ZR_FACE_LIST stops the build where it
// is asked for.
template <class F>
struct zrFaceOf;
// The return converts to F* implicitly, so Slot has to return F* itself or a pointer to a complete
// class derived from F; a forward declaration would not show the inheritance.
#define ZR_FACE_OF(F, Slot)                         \
    template <>                                     \
    struct zrFaceOf<F> {                            \
        static F* Get() { return zrReach::Slot(); } \
    };
ZR_FACE_LIST(ZR_FACE_OF)
#undef ZR_FACE_OF
}  // namespace

// The body is visible in this source alone, so callers elsewhere link against the instantiations
// below.
template <class F>
F* zrReach::Face() {
    return zrFaceOf<F>::Get();
}
// These follow the specializations because a specialization declared after its first use is
// ill-formed. Both passes read the same list, so one new entry gives a face its lookup and its
// symbol.
#define ZR_FACE_MAKE(F, Slot) template F* zrReach::Face<F>();
ZR_FACE_LIST(ZR_FACE_MAKE)
#undef ZR_FACE_MAKE
