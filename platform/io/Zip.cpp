/*
 * Lists and unpacks zip archives through libzip, opened read-only. Extraction takes entries in
 * archive order, streams each through one reused buffer into an AtomicFile and commits it before
 * starting the next. A failure ends the run with ok still false, while entries committed earlier
 * remain in place and are named in written.
 */
#include "platform/io/Zip.h"

#include <sys/stat.h>
#include <zip.h>

#include <memory>
#include <span>

#include "platform/io/Files.h"

namespace plat {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

Archive openArchive(const std::filesystem::path& path, std::string* error) {
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!z) {
        zip_error_t e;
        // A failed open yields no archive to ask for its error, so the code is turned into text
        // through a temporary zip_error_t. The text is copied into the message before
        // zip_error_fini releases it.
        zip_error_init_with_code(&e, code);
        if (error) *error = "cannot open " + path.string() + ": " + zip_error_strerror(&e);
        zip_error_fini(&e);
    }
    return Archive(z);
}

bool isSymlink(zip_t* z, zip_uint64_t i) {
    zip_uint8_t os = 0;
    zip_uint32_t attr = 0;
    if (zip_file_get_external_attributes(z, i, 0, &os, &attr) != 0) return false;
    // Archives made on Unix keep the file mode in the upper 16 bits: 0xA1FF0000 shifts down to
    // 0xA1FF, a symbolic link with mode 0777. Other systems use these bits differently, hence the
    // check on os.
    return os == ZIP_OPSYS_UNIX && S_ISLNK((attr >> 16) & 0xFFFF);
}

}  // namespace

std::vector<std::string> listZip(const std::filesystem::path& archive, std::string* error) {
    std::vector<std::string> names;
    Archive z = openArchive(archive, error);
    if (!z) return names;
    zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (name) names.emplace_back(name);
    }
    return names;
}

ZipResult extractZip(const std::filesystem::path& archive, const std::filesystem::path& outFolder,
                     const ZipOptions& options) {
    ZipResult r;
    Archive z = openArchive(archive, &r.error);
    if (!z) return r;
    zip_int64_t n = zip_get_num_entries(z.get(), 0);
    std::vector<uint8_t> chunk(64 * 1024);
    for (zip_int64_t i = 0; i < n; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            r.error = std::string("cannot read entry ") + std::to_string(i) + ": " + zip_strerror(z.get());
            return r;
        }
        std::string name = st.name;
        // Skipped without being created or reported, so an empty folder in the archive leaves no
        // trace in the result.
        if (!name.empty() && name.back() == '/') continue;  // folder entry
        if (!Files::isSafeName(name) || isSymlink(z.get(), index)) {
            if (options.failOnUnsafe) {
                r.error = "unsafe entry name: " + name;
                return r;
            }
            r.skipped.push_back(name);
            continue;
        }
        zip_file_t* f = zip_fopen_index(z.get(), index, 0);
        if (!f) {
            r.error = "cannot open entry " + name + ": " + zip_strerror(z.get());
            return r;
        }
        // The listed size is not trusted: stream what actually comes out to the
        // entry's temporary file, counting as it comes, so the cap stops a bomb
        // before it is held anywhere.
        AtomicFile out;
        if (!out.open(outFolder / name, &r.error, true)) {
            zip_fclose(f);
            return r;
        }
        for (;;) {
            zip_int64_t got = zip_fread(f, chunk.data(), chunk.size());
            if (got < 0) {
                r.error = "cannot read entry " + name + ": " + zip_file_strerror(f);
                zip_fclose(f);
                return r;
            }
            if (got == 0) break;
            // Checked before the chunk is written, over finished entries, this entry so far and
            // the new chunk. With a cap of 100, 60 finished and 30 in this entry, a chunk of 10
            // still fits and one of 11 stops the run.
            if (r.bytes + out.size() + static_cast<uint64_t>(got) > options.maxTotalBytes) {
                r.error = "archive unpacks to more than " + std::to_string(options.maxTotalBytes) + " bytes";
                zip_fclose(f);
                return r;
            }
            if (!out.append(std::span(chunk.data(), static_cast<size_t>(got)), &r.error)) {
                zip_fclose(f);
                return r;
            }
        }
        zip_fclose(f);
        if (!out.commit(&r.error)) return r;
        // Added only after the commit; until then the entry counts through out.size(), so no byte
        // is counted twice against the cap.
        r.bytes += out.size();
        r.written.push_back(name);
    }
    r.ok = true;
    return r;
}

}  // namespace plat
