// A data table with its disguised stream header: any stored file read through
// the file manager (header restored), unpacked under the table cap and read as
// the JSON array of rows every table holds, each row read as every kind of row.
#include "platform/io/BZip2.h"
#include "platform/io/Json.h"
#include "stable/zrChItemManager.h"
#include "stable/zrItemData.h"
#include "stable/zrJockeyData.h"
#include "stable/zrLevelManager.h"
#include "tests/fuzz/FuzzDocs.h"

namespace {

template <class Row>
void Read(const plat::Json& j) {
    Row r;
    r.Set_Data(&j);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Docs docs("tables");
    docs.Put("zrTable.bytes", data, size);
    auto bytes = docs.files.Load_BZip2("zrTable.bytes");
    if (!bytes) {
        if (size >= zrFileManager::HEADER_SIZE) fuzz::Fail("a whole header was not read");
        return 0;
    }
    if (bytes->size() != size) fuzz::Fail("header restore changed the length");
    constexpr size_t kCap = 8u << 20;
    auto out = plat::BZip2::decompress(*bytes, kCap);
    if (out.bytes.size() > kCap) fuzz::Fail("unpacked past the cap");
    auto j = plat::parseJson(std::string(out.bytes.begin(), out.bytes.end()));
    if (j && j->is_array())
        for (auto& row : *j) {
            Read<zrItemData>(row);
            Read<zrItemSet>(row);
            Read<zrItemStar>(row);
            Read<zrJockeyData>(row);
            Read<zrLevelData>(row);
            Read<zrPItemData>(row);
        }
    return 0;
}
