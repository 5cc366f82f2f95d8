// zrEmoji.bytes: any stored file loaded as the emoji list, then the name check.
#include "tests/fuzz/FuzzDocs.h"
#include "ui/zrEmojiManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Docs docs("emoji");
    docs.Put("zrEmoji.bytes", data, size);
    zrEmojiManager em;
    em.Set_FileManager(&docs.files);
    em.Load_Emoji();
    for (const char* name : {"Rider", "\xF0\x9F\x90\x8E", "a b", ""}) (void)em.Check_Name(name);
    return 0;
}
