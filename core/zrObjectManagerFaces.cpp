// The faces' composition root: each face of core/zrFaces.h answered by the
// roster manager that implements it.
#include "core/zrFaces.h"
#include "core/zrReach.h"
// The faces and the managers behind them.
#include "groups/zrGroupManager.h"
#include "social/zrSocialGroup.h"

namespace {
template <class F>
struct zrFaceOf;
#define ZR_FACE_OF(F, Slot)                         \
    template <>                                     \
    struct zrFaceOf<F> {                            \
        static F* Get() { return zrReach::Slot(); } \
    };
ZR_FACE_LIST(ZR_FACE_OF)
#undef ZR_FACE_OF
}  // namespace

template <class F>
F* zrReach::Face() {
    return zrFaceOf<F>::Get();
}
#define ZR_FACE_MAKE(F, Slot) template F* zrReach::Face<F>();
ZR_FACE_LIST(ZR_FACE_MAKE)
#undef ZR_FACE_MAKE
