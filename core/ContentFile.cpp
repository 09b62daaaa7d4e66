#include "core/ContentFile.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

ContentError::ContentError(std::string file, std::string field, const std::string& problem)
    : std::runtime_error(file + ": " + (field.empty() ? std::string("/") : field) + ": " + problem),
      file_(std::move(file)), field_(std::move(field)) {}

ContentError::ContentError(std::string file, std::size_t line, std::string field, const std::string& problem)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " +
                         (field.empty() ? std::string("/") : field) + ": " + problem),
      file_(std::move(file)), field_(std::move(field)), line_(line) {}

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

void ContentReader::Fail(const std::string& path, const std::string& problem) const {
    throw ContentError(file_, path, problem);
}

nlohmann::json ContentReader::Parse(const std::string& text) const {
    return ParseContentJson(file_, text);
}

bool ContentReader::Has(const nlohmann::json& obj, const char* key) const {
    return obj.is_object() && obj.contains(key);
}

const nlohmann::json& ContentReader::Get(const nlohmann::json& obj, const std::string& path,
                                         const char* key) const {
    if (!obj.is_object()) Fail(path, "expected an object");
    auto it = obj.find(key);
    if (it == obj.end()) Fail(path + "/" + key, "missing");
    return *it;
}

int ContentReader::Int(const nlohmann::json& obj, const std::string& path, const char* key, int lo,
                       int hi) const {
    const nlohmann::json& v = Get(obj, path, key);
    const std::string p = path + "/" + key;
    if (!v.is_number_integer()) Fail(p, "expected a whole number");
    const auto n = v.get<long long>();
    if (n < lo || n > hi)
        Fail(p, std::to_string(n) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return static_cast<int>(n);
}

bool ContentReader::Bool(const nlohmann::json& obj, const std::string& path, const char* key) const {
    const nlohmann::json& v = Get(obj, path, key);
    if (!v.is_boolean()) Fail(path + "/" + key, "expected true or false");
    return v.get<bool>();
}
