/*
 * Turns document names into paths, reads and writes whole files there, and makes JSON out of
 * stored tables. A table goes through Load_Table, Load_BZip2, Read_All and Restore_Header before
 * it is unpacked and parsed; a built-in resource goes through Load_Resources and Read_Resource to
 * the same header step. The methods share a platform and two folder paths settled by the
 * constructor, so no call has to come before another. Failure comes back as false, nullopt or a
 * null texture, usually with an error line.
 */
#include "core/zrFileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/io/BZip2.h"
#include "platform/io/Files.h"

namespace fs = std::filesystem;

namespace {

// A variable that is set but empty counts as unset: with ZR_ROOT="" the resource folder becomes
// "./assets/resources", not "/assets/resources".
std::string Env_Or(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::string(v) : fallback;
}

// A regular file's bytes: one read of its size, then to its end (a file that grows
// meanwhile is read whole); none for anything else or on a read error. Plain system
// calls: a layer file costs an open, a stat, two reads and a close.
std::optional<std::vector<uint8_t>> Read_All(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a FIFO does not block
    if (fd < 0) return std::nullopt;
    struct Close {
        int fd;
        ~Close() { ::close(fd); }
    } closer{fd};
    struct stat st;
    // The check is made on the open descriptor, not on the path, so the file tested is the one
    // read even if the name is replaced in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // The spare byte leaves room for the read that reports the end: a 100-byte file gets a buffer
    // of 101, the first read fills 100, the second asks for 1 and gets 0, and nothing is resized.
    // It also keeps the buffer of an empty file above size 0, which doubling could not enlarge.
    std::vector<uint8_t> data(static_cast<size_t>(st.st_size > 0 ? st.st_size : 0) + 1);
    size_t got = 0;
    for (;;) {
        if (got == data.size()) data.resize(data.size() * 2);
        const ssize_t k = ::read(fd, data.data() + got, data.size() - got);
        // A signal interrupted the call before any byte arrived, so the same read is simply
        // repeated.
        if (k < 0 && errno == EINTR) continue;
        if (k < 0) return std::nullopt;
        if (k == 0) break;
        got += static_cast<size_t>(k);
    }
    data.resize(got);
    return data;
}

// The error_code form does not throw: a missing path, a folder or a failed lookup all give false.
bool Is_File(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

// The data path stays empty because the Android rule does not use it. Without ZR_PERSISTENT_PATH
// the documents folder is "userdata" under the working directory, since that rule drops the last
// part, "files".
zrFileManager::zrFileManager()
    : zrFileManager(Platform::ANDROID,
                    Env_Or("ZR_PERSISTENT_PATH", (fs::current_path() / "userdata/files").string()), "",
                    Env_Or("ZR_ROOT", ".") + "/assets/resources") {}

zrFileManager::zrFileManager(Platform platform, const std::string& stPersistentPath,
                             const std::string& stDataPath, const std::string& stResourcePath)
    : _platform(platform),
      _stPath(Document_Folder(platform, stPersistentPath, stDataPath)),
      _stResourcePath(stResourcePath.empty() ? Env_Or("ZR_ROOT", ".") + "/assets/resources"
                                             : stResourcePath) {}

// A slash at position 0 leaves an empty string: "/files" gives "", and Get_DocumentPath then
// builds "/name" from it.
std::string zrFileManager::Parent_Folder(const std::string& path) {
    size_t p = path.rfind('/');
    return p == std::string::npos ? path : path.substr(0, p);
}

std::string zrFileManager::Document_Folder(Platform platform, const std::string& stPersistentPath,
                                           const std::string& stDataPath) {
    // Trailing slashes must go before Parent_Folder runs: "/data/app/files/" would otherwise lose
    // just its slash and give "/data/app/files" instead of "/data/app". The size test keeps a lone
    // "/" from becoming empty.
    auto trimmed = [](std::string s) {
        while (s.size() > 1 && s.back() == '/') s.pop_back();
        return s;
    };
    switch (platform) {
        case Platform::IOS:
            return trimmed(stPersistentPath);
        case Platform::ANDROID:
            return Parent_Folder(trimmed(stPersistentPath));
        case Platform::OTHER:
        default:
            return Parent_Folder(trimmed(stDataPath));
    }
}

std::string zrFileManager::Get_DocumentPath(const std::string& FileName) const {
    // The path operator lets an absolute FileName replace the folder, while the plain joining
    // below keeps the folder in front: "/x" gives "/x" here and "<folder>//x" there.
    if (_platform == Platform::IOS) return (fs::path(_stPath) / FileName).string();
    return _stPath + "/" + FileName;
}

// Counterpart of Read_File, which returns one line: "a\nb" is stored whole but read back as "a",
// and an empty str is read back as an empty string, not nullopt. With bSkipPath, FileName is used
// as the path itself.
bool zrFileManager::Write_File(const std::string& str, const std::string& FileName, bool bSkipPath) {
    if (FileName.empty()) return false;
    std::string path = bSkipPath ? FileName : Get_DocumentPath(FileName);
    std::string text = str + "\n";
    std::string err;
    if (!plat::Files::writeAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                                  &err, false)) {
        zrObjectManager::Error_Log("Write_File " + err);
        return false;
    }
    return true;
}

bool zrFileManager::Write_File(const std::vector<uint8_t>& bytes, int iLength, const std::string& FileName) {
    if (FileName.empty()) return false;
    // A negative iLength also means the whole buffer, and one beyond the end is cut to it: for 10
    // bytes, 4 writes 4 and 50 writes 10.
    size_t n = (iLength <= 0) ? bytes.size() : std::min(bytes.size(), static_cast<size_t>(iLength));
    std::string err;
    if (!plat::Files::writeAtomic(Get_DocumentPath(FileName), std::span(bytes.data(), n), &err, true)) {
        zrObjectManager::Error_Log("Write_File " + err);
        return false;
    }
    return true;
}

std::optional<std::string> zrFileManager::Read_File(const std::string& FileName) const {
    std::string path = Get_DocumentPath(FileName);
    if (!Is_File(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    // The file is opened in binary mode, so a line ended by CR LF still carries its CR here. The
    // UTF-8 byte order mark is removed next, so that callers can compare the text directly.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    return line;
}

// An existing file of 0 bytes is a success and gives an empty vector.
std::optional<std::vector<uint8_t>> zrFileManager::Load_ByteFile(const std::string& FileName) const {
    std::string path = Get_DocumentPath(FileName);
    auto data = Is_File(path) ? Read_All(path) : std::nullopt;
    if (!data) zrObjectManager::Error_Log("Load " + path + " error");
    return data;
}

plat::TexturePtr zrFileManager::Load_Texture2D(const std::string& FileName, int iWidth, int iHeight,
                                               plat::TextureFormat format) const {
    return Read_Texture2D(Get_DocumentPath(FileName), iWidth, iHeight, format);
}

// A null result means that the file could not be read. Bytes that do not decode still give a
// texture, so a caller cannot recognise a bad picture by the pointer. A width or height of 0 or
// less counts as 1.
plat::TexturePtr zrFileManager::Read_Texture2D(const std::string& path, int iWidth, int iHeight,
                                               plat::TextureFormat format) {
    auto data = Read_All(path);  // a regular file only
    if (!data) {
        zrObjectManager::Error_Log("Load " + path + " error");
        return nullptr;
    }
    // Decoded into a 1 x 1 texture (the picture sets the size), so the asked size is
    // only cleared when the picture does not decode.
    auto tex = std::make_shared<plat::Texture>(1, 1, format, false);
    if (!tex->LoadImage(*data))
        tex = std::make_shared<plat::Texture>(iWidth > 0 ? iWidth : 1, iHeight > 0 ? iHeight : 1, format,
                                              false);
    return tex;
}

bool zrFileManager::Check_File(const std::string& FileName) const {
    return Is_File(Get_DocumentPath(FileName));
}

// A failure is neither returned nor logged, and a file that is already gone is no error.
void zrFileManager::Delete_File(const std::string& FileName) const {
    std::error_code ec;
    fs::remove(Get_DocumentPath(FileName), ec);
}

bool zrFileManager::Move_File(const std::string& From, const std::string& To) const {
    std::error_code ec;
    fs::rename(Get_DocumentPath(From), Get_DocumentPath(To), ec);
    if (ec) {
        zrObjectManager::Error_Log("Move_File " + To + ": " + ec.message());
        return false;
    }
    return true;
}

bool zrFileManager::Restore_Header(std::vector<uint8_t>& data) {
    // Tested before any write, because the second copy reaches up to byte 9. Byte 3 is left alone
    // since the bzip2 decoder takes the block size from it.
    if (data.size() < HEADER_SIZE) return false;
    static const uint8_t kSig[3] = {0x42, 0x5A, 0x68};
    static const uint8_t kBlock[6] = {0x31, 0x41, 0x59, 0x26, 0x53, 0x59};
    std::memcpy(data.data(), kSig, 3);
    std::memcpy(data.data() + 4, kBlock, 6);
    return true;
}

// The result is still compressed; Load_Table does the unpacking.
std::optional<std::vector<uint8_t>> zrFileManager::Load_BZip2(const std::string& FileName) const {
    std::string path = Get_DocumentPath(FileName);
    auto data = Is_File(path) ? Read_All(path) : std::nullopt;
    if (!data) {
        zrObjectManager::Error_Log("Load " + path + " error");
        return std::nullopt;
    }
    if (!Restore_Header(*data)) {
        zrObjectManager::Error_Log("Load " + path + " error: " + std::to_string(data->size()) +
                                   " bytes, too short for a table");
        return std::nullopt;
    }
    return data;
}

std::optional<std::vector<uint8_t>> zrFileManager::Load_Resources(const std::string& FileName) const {
    auto data = Read_Resource(FileName);
    // Read_Resource has already logged the failure, so no second line is written.
    if (!data) return std::nullopt;
    if (!Restore_Header(*data)) {
        zrObjectManager::Error_Log("Load " + FileName + " error: " + std::to_string(data->size()) +
                                   " bytes, too short for a table");
        return std::nullopt;
    }
    return data;
}

std::optional<std::vector<uint8_t>> zrFileManager::Read_Resource(const std::string& FileName) const {
    std::optional<std::vector<uint8_t>> data;
    // Two dots anywhere in the name, even in "a..b", stop the lookup; the call then ends with the
    // same error line as a missing resource.
    if (!FileName.empty() && FileName.find("..") == std::string::npos) {
        plat::Engine* engine = plat::Engine::current();
        if (_stResourcePath.empty() && engine) {
            if (plat::TextAsset* t = engine->resources().loadText(FileName))
                data.emplace(t->bytes.begin(), t->bytes.end());
        } else {
            std::string root =
                _stResourcePath.empty() ? Env_Or("ZR_ROOT", ".") + "/assets/resources" : _stResourcePath;
            // The order matters when both files exist: ".bytes" wins, and ".txt" is tried if the
            // first is absent or cannot be read.
            for (const char* ext : {".bytes", ".txt"}) {
                std::string path = root + "/" + FileName + ext;
                if (Is_File(path) && (data = Read_All(path))) break;
            }
        }
    }
    if (!data) {
        zrObjectManager::Error_Log("Load " + FileName + " error");
        return std::nullopt;
    }
    return data;
}

std::optional<plat::Json> zrFileManager::Load_Table(const std::string& FileName, bool bKeepRows) const {
    auto raw = Load_BZip2(FileName);
    if (!raw) return std::nullopt;
    auto out = plat::BZip2::decompress(*raw, MAX_TABLE);
    // Copied before the result is checked, because bKeepRows needs the bytes unpacked before the
    // fault.
    std::string text(out.bytes.begin(), out.bytes.end());
    if (!out.ok()) {
        zrObjectManager::Error_Log("Load " + FileName + " error: " + out.error);
        if (!bKeepRows) return std::nullopt;
        // Cutting after the last brace and closing the array drops the half-read row:
        // [{"a":1},{"a":2},{"a" becomes [{"a":1},{"a":2}]. A nested object would put that brace
        // inside a row, hence the limit to flat rows. With no brace the text is empty and is
        // refused below, which adds a second error line.
        const size_t end = text.rfind('}');
        text = end == std::string::npos ? std::string() : text.substr(0, end + 1) + "]";
    }
    std::string why;
    auto j = zrPayload::Parse(text, &why);
    if (!j || !j->is_array()) {
        zrObjectManager::Error_Log("Load " + FileName + " error: " + (j ? std::string("no array") : why));
        return std::nullopt;
    }
    return j;
}
