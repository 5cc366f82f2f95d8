/*
 * Reads a packed container from disk or memory and offers its sections to the registered loaders.
 * After the header check a container goes one of two ways: a plain one is read through at once and
 * its stream dropped, while one with a file list keeps its stream open so that Load_SubFile can
 * later jump to an entry and read the sections there. Loaders must therefore be registered before
 * the load that should reach them.
 */
#include "core/common/ybFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "core/common/ybConsole.h"
#include "platform/io/BZip2.h"

namespace {

// Cap of one decompressed section: far above any packed picture or list.
constexpr size_t kMaxSection = 64u << 20;

}  // namespace

bool ybFile::Load_File(const std::string& stFileName) {
    std::ifstream in(stFileName, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    return Load_File(std::move(data));
}

bool ybFile::Load_File(std::vector<uint8_t> data) {
    return Load_File(ybStream(std::move(data)));
}

bool ybFile::Load_File(ybStream s) {
    Close();
    // Drops the previous container first, so a failed load leaves nothing open.
    char sig[24] = {};
    uint8_t kind[8] = {}, zip[4] = {};
    s.fread(sig, 24);
    s.fread(kind, 8);
    s.fread(zip, 4);
    // Skips the rest of the header: 24 + 8 + 4 + 20 = 56 bytes, which is HEADER_SIZE.
    s.fs_add(20);
    // The comparison ends at the zero byte after "Ruvask", so that byte must be present and what
    // follows it in the field is ignored.
    if (s.Failed() || s.Get_Loc() > s.Get_Size() || std::strncmp(sig, "Ruvask", 24) != 0) {
        ybConsole::Error("Load file error");
        return false;
    }
    _bZip2 = zip[0] == 1;
    // The kind is the character '2', while the compression flag above is the number 1.
    if (kind[0] == '2') {
        if (!Read_List(s)) return false;
        _inFile = std::move(s);
        return true;
    }
    return Read_Sections(s);
}

bool ybFile::Read_List(ybStream& s) {
    uint8_t mark[2] = {};
    s.fread(mark, 2);
    if (s.Failed() || mark[0] != '/' || mark[1] != '/') {
        ybConsole::Error("SectionHeader error !");
        return false;
    }
    uint32_t type = 0, size = 0;
    s.fread(type);
    if (type != FileID::FILE_ID_LIST) return false;
    s.fread(size);
    int32_t count = 0;
    s.fread(count);
    if (s.Failed()) return false;
    for (int32_t i = 0; i < count; ++i) {
        ybFileList e;
        int32_t n = 0;
        s.fread(e.iLoc);
        s.fread(e.iCrcNo);
        s.fread(n);
        s.fread(e.stFileName, n);
        // One truncated entry discards the whole list, so no partial list is ever kept.
        if (s.Failed()) {
            _FileList.clear();
            return false;
        }
        _FileList.push_back(std::move(e));
    }
    return true;
}

bool ybFile::Read_Sections(ybStream& s) {
    for (;;) {
        uint8_t mark[2] = {};
        s.fread(mark, 2);
        if (!s.Failed() && mark[0] == 'E' && mark[1] == 'F') return true;
        if (s.Failed() || mark[0] != '/' || mark[1] != '/') {
            ybConsole::Error("SectionHeader error !");
            return false;
        }
        uint32_t type = 0, size = 0;
        s.fread(type);
        s.fread(size);
        // A section that claims more bytes than are left is refused before its data is touched.
        if (s.Failed() || size > static_cast<uint32_t>(s.Get_Size() - s.Get_Loc())) return false;
        const int dataStart = s.Get_Loc();
        if (_bZip2) {
            // Here the loaders get the decompressed bytes and their length, not the size stored in
            // the section.
            plat::BZip2Result r = plat::BZip2::decompress(s.Read_Bytes(static_cast<int>(size)), kMaxSection);
            if (!r.ok()) {
                ybConsole::Error("Load file error: " + r.error);
                return false;
            }
            uint32_t n = static_cast<uint32_t>(r.bytes.size());
            ybStream sub(std::move(r.bytes));
            for (ybLoadYB3* l : _LoadObject)
                if (l->Load_Data(type, n, sub)) break;
        } else {
            for (ybLoadYB3* l : _LoadObject) {
                // Goes back to the section's start before each offer, so a loader that read some
                // bytes and then declined does not shift the next one.
                s.fs_set(dataStart);
                if (l->Load_Data(type, size, s)) break;
            }
        }
        // The next mark is found from the stored size, not from what a loader consumed, so
        // sections nobody takes are skipped. The first section's data starts at 56 + 10 = 66; with
        // size 100 the next mark is at 166.
        s.fs_set(dataStart + static_cast<int>(size));
    }
}

bool ybFile::Load_At(const ybFileList& e) {
    _inFile->fs_set(static_cast<int>(e.iLoc));
    if (Read_Sections(*_inFile)) return true;
    // A bad sub-file closes the whole container, and later Load_SubFile calls return false. The
    // entry e lives in _FileList, so it must not be read after this call.
    Close();
    return false;
}

bool ybFile::Load_SubFile(uint32_t iCrcNo) {
    // Number 0 is refused, so an entry stored with 0 can be reached only by name.
    if (!_inFile || iCrcNo == 0) return false;
    for (const auto& e : _FileList)
        if (e.iCrcNo == iCrcNo) return Load_At(e);
    return false;
}

bool ybFile::Load_SubFile(const std::string& stFileName) {
    if (!_inFile) return false;
    for (const auto& e : _FileList)
        if (e.stFileName == stFileName) return Load_At(e);
    return false;
}

// Registered loaders and the compression flag stay as they are, so the same loaders serve the next
// load.
void ybFile::Close() {
    _inFile.reset();
    _FileList.clear();
}
