// The cap on a list that becomes rows: the first entries, in the order the
// server sent them, get rows up to the list's cap; the rest are refused with
// one log line per list received.
#pragma once

#include <cstddef>
#include <string>

namespace zrRowCap {

// How many of a list's iCount entries get rows: iCount, or iCap when more came,
// in which case the line "{stWhat} count = {iCount} > {iCap}" is written once.
size_t Rows(size_t iCount, size_t iCap, const std::string& stWhat);

// Keeps the first iCap entries of a list that is about to become rows (as Rows).
template <class List>
void Keep(List& list, size_t iCap, const std::string& stWhat) {
    const size_t n = Rows(list.size(), iCap, stWhat);
    list.erase(list.begin() + std::ptrdiff_t(n), list.end());
}

}  // namespace zrRowCap
