/*
 * Reads, writes and deletes files below a root folder. Names pass through path(), which gives an
 * empty path for a refused name, and its callers turn that into an error or false. Writes run
 * through AtomicFile in the order open, append, commit; an open descriptor in fd_ means a
 * temporary exists that still has to be committed or removed. Failures come back as a false or
 * empty result, mostly with the reason in an optional error string.
 */
#include "platform/io/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace plat {

namespace fs = std::filesystem;

namespace {

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Reads errno, so it must be called before anything else that could change it.
std::string errnoText(const char* what, const fs::path& p) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

}  // namespace

Files::Files(fs::path root) : root_(std::move(root)) {}

bool Files::isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // drive letter
    size_t start = 0;
    // Compares whole parts between slashes: a/../b gives a, then .., and is refused, while a..b is
    // a single part and passes.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part == "..") return false;
        start = end + 1;
    }
    return true;
}

fs::path Files::path(std::string_view name) const {
    if (!isSafeName(name)) return {};
    return root_ / fs::path(std::string(name));
}

bool Files::exists(std::string_view name) const {
    fs::path p = path(name);
    std::error_code ec;
    // A folder or a failed lookup counts as not existing, without an exception.
    return !p.empty() && fs::is_regular_file(p, ec);
}

std::optional<std::vector<uint8_t>> Files::readAll(const fs::path& full, std::string* error) {
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        setError(error, errnoText("cannot open", full));
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        setError(error, errnoText("cannot read", full));
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<uint8_t>> Files::readBytes(std::string_view name, std::string* error) const {
    fs::path p = path(name);
    if (p.empty()) {
        setError(error, "unsafe file name: " + std::string(name));
        return std::nullopt;
    }
    return readAll(p, error);
}

std::optional<std::string> Files::readText(std::string_view name, std::string* error) const {
    auto bytes = readBytes(name, error);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Files::writeAtomic(const fs::path& full, std::span<const uint8_t> bytes, std::string* error,
                        bool makeFolders) {
    AtomicFile f;
    // Stops at the first step that fails; the destructor then removes a temporary that is still
    // open.
    return f.open(full, error, makeFolders) && f.append(bytes, error) && f.commit(error);
}

bool AtomicFile::open(const fs::path& full, std::string* error, bool makeFolders) {
    static std::atomic<unsigned> counter{0};
    discard();
    std::error_code ec;
    if (makeFolders && full.has_parent_path()) {
        fs::create_directories(full.parent_path(), ec);
        if (ec) {
            setError(error, "cannot create folder " + full.parent_path().string() + ": " + ec.message());
            return false;
        }
    }
    fs::path tmp = full;
    // Process id and counter keep simultaneous writers apart: the third open in process 1234 could
    // make a.txt.tmp1234_2. The temporary sits beside the target because rename cannot cross file
    // systems.
    tmp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    fd_ = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        setError(error, errnoText("cannot create", tmp));
        return false;
    }
    target_ = full;
    tmp_ = std::move(tmp);
    size_ = 0;
    return true;
}

bool AtomicFile::append(std::span<const uint8_t> bytes, std::string* error) {
    if (fd_ < 0) {
        setError(error, "cannot write " + target_.string() + ": not open");
        return false;
    }
    size_t done = 0;
    // write may take only part of the bytes: if 6 of 10 are taken, the next round sends the other
    // 4. A call interrupted by a signal is repeated.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The text is built before discard, whose close and unlink could change errno.
            setError(error, errnoText("cannot write", tmp_));
            discard();
            return false;
        }
        done += static_cast<size_t>(n);
    }
    size_ += bytes.size();
    return true;
}

bool AtomicFile::commit(std::string* error) {
    if (fd_ < 0) {
        setError(error, "cannot write " + target_.string() + ": not open");
        return false;
    }
    const int fd = fd_;
    // From here on discard does nothing, so the failure paths below remove the temporary
    // themselves.
    fd_ = -1;
    // The data is flushed before the rename, so that after a crash the target name does not lead
    // to unwritten contents.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        setError(error, errnoText("cannot flush", tmp_));
        ::unlink(tmp_.c_str());
        return false;
    }
    if (::rename(tmp_.c_str(), target_.c_str()) != 0) {
        setError(error, errnoText("cannot rename to", target_));
        ::unlink(tmp_.c_str());
        return false;
    }
    return true;
}

void AtomicFile::discard() {
    // Repeated calls, and the destructor after a commit, have no effect.
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(tmp_.c_str());
}

bool Files::write(std::string_view name, std::span<const uint8_t> bytes, std::string* error) const {
    fs::path p = path(name);
    if (p.empty()) {
        setError(error, "unsafe file name: " + std::string(name));
        return false;
    }
    return writeAtomic(p, bytes, error, true);
}

bool Files::writeText(std::string_view name, std::string_view text, std::string* error) const {
    return write(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

bool Files::remove(std::string_view name, std::string* error) const {
    fs::path p = path(name);
    if (p.empty()) {
        setError(error, "unsafe file name: " + std::string(name));
        return false;
    }
    std::error_code ec;
    // A missing file sets no error code. An empty folder of that name is removed as well.
    fs::remove(p, ec);
    if (ec) {
        setError(error, "cannot delete " + p.string() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace plat
