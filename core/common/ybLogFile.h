// Append-only text log: truncated when opened, one line per call, each line
// written in one write and flushed at once. Takes no lock of its own: callers
// that log from several threads serialise the calls.
#pragma once

#include <cstdio>
#include <string>

class ybLogFile {
public:
    // Creates the file or truncates it. Is_Open() tells whether that worked;
    // Error() then holds the platform's reason.
    explicit ybLogFile(const std::string& Filename);
    ~ybLogFile();
    ybLogFile(const ybLogFile&) = delete;
    ybLogFile& operator=(const ybLogFile&) = delete;

    bool Is_Open() const { return _fileWriter != nullptr; }
    const std::string& Error() const { return _stError; }

    // "[type] data  [local date and time]" + CR LF.
    void Print_Msg(const std::string& type, const std::string& data);
    // data + CR LF.
    void Print_Msg(const std::string& data);
    // Closes the file; later calls write nothing.
    void Close();

    // The local date and time as written in the log lines.
    static std::string Now_Text();

private:
    void Write_Line(const std::string& line);

    std::FILE* _fileWriter = nullptr;
    std::string _stError;
};
