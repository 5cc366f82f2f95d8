/*
 * Writes text lines to a file through one stdio handle, which doubles as the open flag. Both
 * Print_Msg forms return early when it is null and otherwise end in Write_Line, which relies on
 * that check and makes none itself.
 */
#include "core/common/ybLogFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>

ybLogFile::ybLogFile(const std::string& Filename) {
    _fileWriter = std::fopen(Filename.c_str(), "wb");
    // errno has to be read right after fopen, before another library call can overwrite it.
    if (!_fileWriter) _stError = std::strerror(errno);
}

ybLogFile::~ybLogFile() {
    Close();
}

std::string ybLogFile::Now_Text() {
    std::time_t t = std::time(nullptr);
    std::tm tmLocal{};
    localtime_r(&t, &tmLocal);
    char buf[64];
    size_t n = std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tmLocal);
    return std::string(buf, n);
}

void ybLogFile::Print_Msg(const std::string& type, const std::string& data) {
    if (!_fileWriter) return;
    std::string line;
    line.reserve(type.size() + data.size() + 32);
    line += '[';
    line += type;
    line += "] ";
    line += data;
    line += "  [";
    line += Now_Text();
    line += ']';
    Write_Line(line);
}

void ybLogFile::Print_Msg(const std::string& data) {
    if (!_fileWriter) return;
    Write_Line(data);
}

void ybLogFile::Write_Line(const std::string& line) {
    std::string out = line + "\r\n";
    std::fwrite(out.data(), 1, out.size(), _fileWriter);
    std::fflush(_fileWriter);
}

void ybLogFile::Close() {
    if (_fileWriter) {
        std::fclose(_fileWriter);
        // Clearing the handle makes a second Close, such as the destructor's after an explicit
        // one, do nothing.
        _fileWriter = nullptr;
    }
}
