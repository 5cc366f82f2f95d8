/*
 * Writes log lines straight to one file that is opened in the constructor. If the open fails,
 * _File stays null and later prints do nothing.
 */
#include "core/zrLogWriter.h"

#include <cstdlib>
#include <ctime>

// Binary mode keeps the CR LF endings exactly as written.
zrLogWriter::zrLogWriter(const std::string& path) {
    _File = std::fopen(path.c_str(), "wb");
}

void zrLogWriter::_Write(const std::string& line) {
    if (!_File) return;
    std::fwrite(line.data(), 1, line.size(), _File);
    // Flushing here hands the line to the system at once, so it outlasts a crash of the process.
    std::fflush(_File);
}

void zrLogWriter::Print_Msg(const std::string& type, const std::string& data) {
    std::time_t t = std::time(nullptr);
    std::tm tmv{};
    localtime_r(&t, &tmv);
    char when[32];
    std::strftime(when, sizeof when, "%Y/%m/%d %H:%M:%S", &tmv);
    _Write("[" + type + "] " + data + "  [" + when + "]\r\n");
}

void zrLogWriter::Print_Msg(const std::string& data) {
    _Write(data + "\r\n");
}

void zrLogWriter::Close() {
    if (_File) std::fclose(_File);
    // Cleared so that the destructor may call Close again after an explicit one.
    _File = nullptr;
}

std::string zrLogWriter::Default_Path() {
    const char* docs = std::getenv("ZR_DOCS");
    std::string dir = docs && *docs ? docs : ".";
    return dir + "/zrLog.txt";
}
