#pragma once
// Shared helpers of the save-codec tests: reading the reference streams next to the sources.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/serial/Base64.hpp"

inline std::string ReadVectorFile(const std::string& name) {
    const std::string path = std::string(TAPFORGE_SHARED_DIR) + "/nrbf/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Layout JSON carries the string-sharing flag the stream was written with.
inline bool LayoutSharesStrings(const std::string& layoutJson) {
    return layoutJson.find("\"shareStrings\":true") != std::string::npos;
}

// Equal stored texts; on a difference, where the streams part (a byte offset that matches the
// reference dump) instead of two pages of base64.
inline ::testing::AssertionResult SameStoredText(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    auto a = eng::Base64Decode(actual), e = eng::Base64Decode(expected);
    if (!a.ok() || !e.ok()) return ::testing::AssertionFailure() << "not base64: " << a.error() << e.error();
    std::size_t i = 0;
    while (i < a->size() && i < e->size() && (*a)[i] == (*e)[i])
        ++i;
    char buf[160];
    std::snprintf(buf, sizeof buf, "streams differ at offset 0x%zx (actual %zu bytes, expected %zu)", i,
                  a->size(), e->size());
    ::testing::AssertionResult f = ::testing::AssertionFailure();
    f << buf << "; bytes there:";
    for (std::size_t k = i; k < i + 8 && k < a->size(); ++k)
        f << ' ' << int((*a)[k]);
    f << " vs";
    for (std::size_t k = i; k < i + 8 && k < e->size(); ++k)
        f << ' ' << int((*e)[k]);
    return f;
}
