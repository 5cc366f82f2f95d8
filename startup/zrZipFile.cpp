/*
 * Wraps the platform's zip reader and turns its results, skipped names and errors into log lines.
 */
#include "startup/zrZipFile.h"

#include "core/zrObjectManager.h"
#include "platform/io/Zip.h"

bool zrZipFile::Extract_File(const std::string& stZipFile, const std::string& outFolder) {
    plat::ZipResult r;
    // An exception becomes a failed result, so the caller gets false and one error line either
    // way. Names skipped before the throw are not logged, since r was never assigned.
    try {
        r = plat::extractZip(stZipFile, outFolder);
    } catch (const std::exception& e) {
        r.ok = false;
        r.error = e.what();
    }
    for (auto& name : r.skipped) zrObjectManager::Error_Log("ExtractZipFile skipped unsafe entry " + name);
    if (!r.ok) {
        zrObjectManager::Error_Log("ExtractZipFile filename=" + stZipFile + " error=" + r.error);
        return false;
    }
    return true;
}

void zrZipFile::List_File(const std::string& stZipFile) {
    std::string err;
    for (auto& name : plat::listZip(stZipFile, &err)) zrObjectManager::Log(name);
    if (!err.empty()) zrObjectManager::Error_Log("List_File " + stZipFile + " " + err);
}
