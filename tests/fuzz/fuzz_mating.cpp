// The mating replies through the booted managers and forms (without panels):
// the first byte picks the stud offer list (775, 777, 779) or the mating reply
// (781), the second its 32-bit argument (0 for 0, else 380 plus it: a result code for 781), the rest is
// the JSON text. A mating reply finds two hormones slotted, as the mating form
// would have them; the records carry over from input to input.
#include <cstdint>
#include <string>

#include "breeding/zrFormMat.h"
#include "breeding/zrMatManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "ui/zrGUIManager.h"

namespace {

constexpr uint16_t kTypes[] = {Common::ZRS_MAT_SEED_GROUP, Common::ZRS_MAT_SEED_FRIEND,
                               Common::ZRS_MAT_SEED_PUBLIC, Common::ZRS_MAT_DATA};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static zrObjectManager* om = fuzz::Manager_With_Forms("mating");
    if (size < 2) return 0;
    const uint16_t type = fuzz::At(kTypes, data[0]);
    const int32_t da1 = data[1] == 0 ? 0 : 380 + data[1];
    const fuzz::Tail tail(data, size, 2);
    if (type == Common::ZRS_MAT_DATA)
        if (auto* f = dynamic_cast<zrFormMat*>(om->Get_GUIManager()->Get_Form(Common::ZR_FORM_MAT)))
            *f->Get_HoItem() = {11001, 11002, 0};
    om->On_RecvMsg(type, da1, 0, tail.str());
    // Every list element is a horse record the forms may read.
    if (auto* mat = om->Get_MatManager())
        for (int32_t mode = 0; mode <= 4; ++mode)
            if (auto list = mat->Get_HorseList(mode))
                for (zrHorse* h : *list) (void)mat->Get_Horse(h->Get_ID());
    return 0;
}
