// The writer behind zrLog.txt: truncates on open, one flushed line per call.
#pragma once

#include <cstdio>
#include <string>

class zrLogWriter {
public:
    explicit zrLogWriter(const std::string& path);
    ~zrLogWriter() { Close(); }
    zrLogWriter(const zrLogWriter&) = delete;
    zrLogWriter& operator=(const zrLogWriter&) = delete;

    // "[type] data  [local date and time]" CR LF.
    void Print_Msg(const std::string& type, const std::string& data);
    // data CR LF.
    void Print_Msg(const std::string& data);
    void Close();
    bool Is_Open() const { return _File != nullptr; }

    // zrLog.txt in the documents folder.
    static std::string Default_Path();

private:
    void _Write(const std::string& line);
    std::FILE* _File = nullptr;
};
