// Reader of the packed resource container: a 56-byte header, then typed
// sections ("//", u32 type, u32 size, data; "EF" ends a run), optionally
// bzip2-compressed, or a file list naming sub-files that are read on demand.
// Registered loaders take the sections they know.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/common/ybStream.h"

// Section type numbers.
struct FileID {
    static constexpr uint32_t FILE_ID_NULL = 0;
    static constexpr uint32_t FILE_ID_LIST = 1;
    static constexpr uint32_t FILE_ID_NAME = 16;
    static constexpr uint32_t FILE_ID_WEBP = 17;
    static constexpr uint32_t FILE_ID_ANI_DATA = 255;
    static constexpr uint32_t FILE_ID_GRID_MARK = 256;
    static constexpr uint32_t FILE_ID_ERROR = 65535;
};

// One entry of a file list; only iLoc, iCrcNo and stFileName come from the file.
struct ybFileList {
    uint32_t iLoc = 0;
    uint32_t iSize = 0;
    uint32_t iType = 0;
    uint32_t iCrcNo = 0;
    std::string stFileName;
};

// Base of section loaders: the base accepts nothing.
class ybLoadYB3 {
public:
    virtual ~ybLoadYB3() = default;
    // Offered one section; true when taken. An uncompressed section's data is
    // read from s, which stands at its first byte; iSize bytes belong to it.
    virtual bool Load_Data(uint32_t iType, uint32_t iSize, ybStream& s) {
        (void)iType, (void)iSize, (void)s;
        return false;
    }
};

class ybFile {
public:
    static constexpr int HEADER_SIZE = 56;

    bool Load_File(const std::string& stFileName);
    bool Load_File(std::vector<uint8_t> data);
    bool Load_File(ybStream s);

    bool Load_SubFile(uint32_t iCrcNo);
    bool Load_SubFile(const std::string& stFileName);

    // Loaders are not owned; they must outlive the loads they take part in.
    void Add_LoadObject(ybLoadYB3* Object) {
        if (Object) _LoadObject.push_back(Object);
    }
    void Clear_LoadObject() { _LoadObject.clear(); }
    bool Get_Zip2() const { return _bZip2; }
    const std::vector<ybFileList>& Get_FileList() const { return _FileList; }
    bool Is_Open() const { return _inFile.has_value(); }
    void Close();

private:
    bool Read_List(ybStream& s);
    bool Read_Sections(ybStream& s);
    bool Load_At(const ybFileList& e);

    bool _bZip2 = false;
    std::optional<ybStream> _inFile;
    std::vector<ybFileList> _FileList;
    std::vector<ybLoadYB3*> _LoadObject;
};
