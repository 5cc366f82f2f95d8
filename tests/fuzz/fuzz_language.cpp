// zrLanguage.bytes: any stored file read as the message manager reads the
// downloaded table; a table that is refused keeps the loaded one.
#include "tests/fuzz/FuzzDocs.h"
#include "ui/zrMessageManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static zrMessageManager* mm = [] {
        auto* m = new zrMessageManager();
        m->Set_Language("en");
        return m;
    }();
    fuzz::Docs docs("language");
    docs.Put("zrLanguage.bytes", data, size);
    auto bytes = docs.files.Load_BZip2("zrLanguage.bytes");
    const bool had = mm->Get_Loaded();
    if (bytes && !mm->Load_Bytes(*bytes) && had != mm->Get_Loaded())
        fuzz::Fail("refused table dropped the old one");
    for (int32_t no : {0, 1, 2, 100, -1}) (void)mm->Get_Message(no);
    return 0;
}
