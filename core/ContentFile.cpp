#include "core/ContentFile.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

ContentError::ContentError(std::string file, std::string field, const std::string& problem)
    : std::runtime_error(file + ": " + (field.empty() ? std::string("/") : field) + ": " + problem),
      file_(std::move(file)), field_(std::move(field)) {}

std::string ReadContentFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string(), "", "cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) throw ContentError(file.string(), "", "cannot be read");
    return std::move(s).str();
}

nlohmann::json ParseContentJson(const std::string& file, const std::string& text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        std::string msg = e.what();
        // Keep the library's "line L, column C: ..." and drop its exception prefix.
        const auto pos = msg.find("at line");
        throw ContentError(file, "byte " + std::to_string(e.byte),
                           "not valid JSON: " + (pos == std::string::npos ? msg : msg.substr(pos + 3)));
    }
}

bool IsLowerIdentifier(const std::string& s) {
    if (s.empty() || !(s[0] >= 'a' && s[0] <= 'z')) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}
