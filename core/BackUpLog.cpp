/*
 * Count, capacity and change counter must match before entries are compared, so logs holding the
 * same times can still be unequal.
 */
#include "core/BackUpLog.hpp"

bool operator==(const BackUpLog& a, const BackUpLog& b) {
    const auto& x = a.dateTimes;
    const auto& y = b.dateTimes;
    if (x.Count() != y.Count() || x.Capacity() != y.Capacity() || x.Version() != y.Version()) return false;
    auto bx = x.Backing(), by = y.Backing();
    for (std::size_t i = 0; i < bx.size(); ++i)
        if (bx[i].ToBinary() != by[i].ToBinary()) return false;
    return true;
}
