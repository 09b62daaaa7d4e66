/*
 * Reads a parsed JSON tree field by field and stops at the first value that does not fit, by
 * throwing a ContentError with that value's line. The keyed readers all go through Get, so a
 * missing field and a parent that is no object are reported the same way, and then check kind and
 * range before converting. Callers pass the path of the enclosing object; the readers append the
 * key and, inside lists, the index. References returned by Get and Array point into the value
 * passed in and must not outlive it.
 */
#include "core/ContentDom.hpp"

#include <algorithm>
#include <exception>
#include <string>

using eng::JsonValue;
using Kind = eng::JsonValue::Kind;

ContentDom::ContentDom(std::string file, std::string_view text) : file_(std::move(file)) {
    auto doc = eng::ParseJson(text);
    if (!doc) throw ContentError(file_, 0, "", doc.error());
    root_ = std::move(doc).value();
}

void ContentDom::Fail(const JsonValue& at, const std::string& path, const std::string& problem) const {
    throw ContentError(file_, at.line, path, problem);
}

// Only surplus names are refused here. A required field that is absent is noticed later, when Get
// asks for it.
void ContentDom::Object(const JsonValue& v, const std::string& path,
                        std::initializer_list<std::string_view> fields) const {
    if (v.kind != Kind::Object) Fail(v, path, std::string("expected an object, not ") + v.KindName());
    for (const eng::JsonMember& m : v.members)
        if (std::find(fields.begin(), fields.end(), m.name) == fields.end())
            Fail(m.value, path + "/" + m.name, "unknown field");
}

const JsonValue& ContentDom::Get(const JsonValue& obj, const std::string& path, const char* key) const {
    if (obj.kind != Kind::Object) Fail(obj, path, "expected an object");
    const JsonValue* v = obj.Find(key);
    // An absent field has no line of its own, so the error carries the object's line together with
    // the field's path.
    if (!v) Fail(obj, path + "/" + key, "missing");
    return *v;
}

int ContentDom::IntValue(const JsonValue& v, const std::string& path, int lo, int hi) const {
    const std::string& t = v.text;
    // Works on the number's source text, so 1.0 and 1e3 are refused even though they are whole.
    // Eleven characters are enough for -2147483648, and they keep std::stoll from overflowing
    // before the range check.
    const bool whole = v.kind == Kind::Number && !t.empty() &&
                       t.find_first_not_of("-0123456789") == std::string::npos && t.size() <= 11;
    if (!whole) Fail(v, path, "expected a whole number");
    const long long n = std::stoll(t);
    if (n < lo || n > hi)
        Fail(v, path, std::to_string(n) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return static_cast<int>(n);
}

int ContentDom::Int(const JsonValue& obj, const std::string& path, const char* key, int lo, int hi) const {
    return IntValue(Get(obj, path, key), path + "/" + key, lo, hi);
}

std::string ContentDom::String(const JsonValue& obj, const std::string& path, const char* key) const {
    const JsonValue& v = Get(obj, path, key);
    if (v.kind != Kind::String) Fail(v, path + "/" + key, "expected a text");
    return v.text;
}

std::string ContentDom::Amount(const JsonValue& obj, const std::string& path, const char* key) const {
    const JsonValue& v = Get(obj, path, key);
    const std::string p = path + "/" + key;
    if (v.kind != Kind::String) Fail(v, p, "expected a whole amount as decimal text");
    // No sign is accepted, which keeps amounts non-negative; the text is returned as written,
    // leading zeros included.
    if (v.text.empty() || v.text.size() > 200 || v.text.find_first_not_of("0123456789") != std::string::npos)
        Fail(v, p, "not a whole amount: " + eng::JsonExcerpt(v.text));
    return v.text;
}

bool ContentDom::Bool(const JsonValue& obj, const std::string& path, const char* key) const {
    const JsonValue& v = Get(obj, path, key);
    if (v.kind != Kind::Bool) Fail(v, path + "/" + key, "expected true or false");
    return v.boolean;
}

const JsonValue& ContentDom::Array(const JsonValue& obj, const std::string& path, const char* key,
                                   std::size_t minSize, std::size_t maxSize) const {
    const JsonValue& v = Get(obj, path, key);
    const std::string p = path + "/" + key;
    if (v.kind != Kind::Array) Fail(v, p, "expected a list");
    if (v.items.size() < minSize || v.items.size() > maxSize)
        Fail(v, p,
             "expected " + std::to_string(minSize) + " to " + std::to_string(maxSize) + " entries, not " +
                 std::to_string(v.items.size()));
    return v;
}

Localized ContentDom::Texts(const JsonValue& obj, const std::string& path, const char* key) const {
    const JsonValue& list = Array(obj, path, key, kLanguageCount, kLanguageCount);
    Localized out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const JsonValue& v = list.items[i];
        const std::string p = path + "/" + key + "/" + std::to_string(i);
        if (v.kind != Kind::String || v.text.empty()) Fail(v, p, "expected a non-empty text");
        out[i] = v.text;
    }
    return out;
}

eng::Color ContentDom::Color(const JsonValue& obj, const std::string& path, const char* key) const {
    const JsonValue& list = Array(obj, path, key, 4, 4);
    float rgba[4];
    for (std::size_t k = 0; k < 4; ++k) {
        const JsonValue& v = list.items[k];
        // Stays at -1, outside the accepted range, when the value is no number or std::stod throws
        // (1e999, for example), so one check below reports every case.
        double x = -1.0;
        if (v.kind == Kind::Number) {
            try {
                x = std::stod(v.text);
            } catch (const std::exception&) {
                x = -1.0;
            }
        }
        // Written as a negated "inside" test so that a NaN, which fails every comparison, would be
        // refused too.
        if (!(x >= 0.0 && x <= 1.0))
            Fail(v, path + "/" + key + "/" + std::to_string(k), "expected a number from 0 to 1");
        rgba[k] = static_cast<float>(x);
    }
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}
