// Archive extraction into the documents folder. Entries that would land
// outside the output folder (absolute names, parent-folder parts) and links
// are skipped.
#pragma once

#include <string>

class zrZipFile {
public:
    explicit zrZipFile(std::string stPath = {}) : _stPath(std::move(stPath)) {}

    // Unpacks every file entry of stZipFile below outFolder; false (and an
    // error log line) on a damaged archive or a failed write. Files written
    // before a failure stay.
    bool Extract_File(const std::string& stZipFile, const std::string& outFolder);
    std::string Get_DocumentPath(const std::string& FileName) const { return _stPath + "/" + FileName; }
    // One log line per file entry.
    void List_File(const std::string& stZipFile);

private:
    std::string _stPath;
};
