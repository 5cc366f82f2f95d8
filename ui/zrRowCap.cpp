/*
 * Clamps a list's length to a cap and logs once when entries exceed it.
 */
#include "ui/zrRowCap.h"

#include "core/zrObjectManager.h"

size_t zrRowCap::Rows(size_t iCount, size_t iCap, const std::string& stWhat) {
    if (iCount <= iCap) return iCount;
    zrObjectManager::Error_Log(stWhat + " count = " + std::to_string(iCount) + " > " + std::to_string(iCap));
    return iCap;
}
