/*
 * Loads content files and checks them while they are read, turning each problem into a
 * ContentError that names file, field path and, where it can be found, the line. ContentReader
 * works on nlohmann values, which are passed around without line numbers, so it keeps a copy of
 * the text from Parse, and Fail looks the line up from the path through ContentLine. Parse must
 * therefore run before the readers for their errors to carry a line. The readers build on Get and
 * on the ...At functions, which check a single value; the ...Or variants supply a fallback only
 * for an absent field.
 */
#include "core/ContentFile.hpp"

#include "platform/serial/JsonDom.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

// The base class is initialised before the members, so the message is built from file and field
// while they are still intact; only then are they moved. An empty field, meaning the whole
// document, is shown as "/".
ContentError::ContentError(std::string file, std::string field, const std::string& problem)
    : std::runtime_error(file + ": " + (field.empty() ? std::string("/") : field) + ": " + problem),
      file_(std::move(file)), field_(std::move(field)) {}

ContentError::ContentError(std::string file, std::size_t line, std::string field, const std::string& problem)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " +
                         (field.empty() ? std::string("/") : field) + ": " + problem),
      file_(std::move(file)), field_(std::move(field)), line_(line) {}

// Binary mode keeps the bytes as stored, so byte positions and line counts match the file on every
// platform.
std::string ReadContentFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string(), "", "cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    // Checks for a read that broke off midway, which would otherwise pass as a shorter file.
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
        // The byte the parser stopped at (from 1) lies on the line the message names.
        const std::size_t upTo = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        // Counts the line feeds before the offending byte. For an "x" at byte 4 of "{", line feed,
        // blank, "x", upTo is 3, one line feed precedes it and the line is 2.
        const auto line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + upTo, '\n'));
        // Skipping three characters drops "at " and leaves the text starting with "line". If the
        // marker is not found, the whole library message is used.
        throw ContentError(file, line, "byte " + std::to_string(e.byte),
                           "not valid JSON: " + (pos == std::string::npos ? msg : msg.substr(pos + 3)));
    }
}

// Follows a JSON pointer such as "/caves/2/name" step by step through the second parse and returns
// the line of the value it reaches.
std::size_t ContentLine(const std::string& text, const std::string& pointer) {
    // Only on the way to an error message, so a second, line-keeping parse costs nothing at load.
    const eng::Result<eng::JsonValue> doc = eng::ParseJson(text);
    // 0 stands for "line unknown"; Fail then leaves the line out of its message.
    if (!doc.ok()) return 0;
    const eng::JsonValue* at = &doc.value();
    // An empty pointer, or one without a leading slash, skips the walk and yields the line of the
    // root value.
    std::size_t from = pointer.empty() || pointer[0] != '/' ? std::string::npos : 1;
    while (from != std::string::npos && from <= pointer.size()) {
        const std::size_t end = pointer.find('/', from);
        std::string step = pointer.substr(from, end == std::string::npos ? std::string::npos : end - from);
        // Undoes pointer escapes: "~1" becomes "/" and "~0" becomes "~". The index moves past each
        // replacement, so "a~01" ends as "a~1" and is not decoded a second time.
        for (std::size_t i = 0; (i = step.find('~', i)) != std::string::npos; ++i)
            step.replace(i, 2, i + 1 < step.size() && step[i + 1] == '1' ? "/" : "~");
        const eng::JsonValue* next = nullptr;
        if (at->kind == eng::JsonValue::Kind::Object) {
            next = at->Find(step);
        } else if (at->kind == eng::JsonValue::Kind::Array && !step.empty() &&
                   std::all_of(step.begin(), step.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                   step.size() < 10) {
            // The digit test and the limit of nine digits above ensure that std::stoul can neither
            // throw nor overflow.
            const std::size_t index = std::stoul(step);
            if (index < at->items.size()) next = &at->items[index];
        }
        // A step that leads nowhere ends the walk at the deepest value found, so a missing field
        // is reported on the line of the object that lacks it.
        if (!next) break;
        at = next;
        from = end == std::string::npos ? std::string::npos : end + 1;
    }
    return at->line;
}

// The first character must be a letter: "cave_2" passes, while "2cave", "_cave" and "Cave" do not.
bool IsLowerIdentifier(const std::string& s) {
    if (s.empty() || !(s[0] >= 'a' && s[0] <= 'z')) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// A hyphen may stand only between other characters: "arrow-left" passes, "-left" and "left-" do
// not. A leading digit is allowed, an underscore is not.
bool IsIconName(const std::string& s) {
    if (s.empty() || s.front() == '-' || s.back() == '-') return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

// Before a successful Parse there is no text to search, so the error goes out without a line.
void ContentReader::Fail(const std::string& path, const std::string& problem) const {
    if (const std::size_t line = text_ ? ContentLine(*text_, path) : 0)
        throw ContentError(file_, line, path, problem);
    throw ContentError(file_, path, problem);
}

nlohmann::json ContentReader::Parse(const std::string& text) {
    nlohmann::json doc = ParseContentJson(file_, text);
    // Stored only after parsing succeeded; a syntax error has already thrown with its own line.
    // The text is copied, so the caller's string may go away.
    text_ = std::make_shared<const std::string>(text);
    return doc;
}

// True for a field that is present but null, so the ...Or readers pass such a value on to the type
// check, which refuses it, instead of using the default.
bool ContentReader::Has(const nlohmann::json& obj, const char* key) const {
    return obj.is_object() && obj.contains(key);
}

// The result refers into obj, so the parsed document must stay alive while it is used.
const nlohmann::json& ContentReader::Get(const nlohmann::json& obj, const std::string& path,
                                         const char* key) const {
    if (!obj.is_object()) Fail(path, "expected an object");
    auto it = obj.find(key);
    if (it == obj.end()) Fail(path + "/" + key, "missing");
    return *it;
}

const nlohmann::json& ContentReader::Array(const nlohmann::json& obj, const std::string& path,
                                           const char* key) const {
    const nlohmann::json& v = Get(obj, path, key);
    if (!v.is_array()) Fail(path + "/" + key, "expected an array");
    return v;
}

const nlohmann::json& ContentReader::Array(const nlohmann::json& obj, const std::string& path,
                                           const char* key, std::size_t minSize, std::size_t maxSize) const {
    const nlohmann::json& v = Array(obj, path, key);
    if (v.size() < minSize || v.size() > maxSize)
        Fail(path + "/" + key, "expected " + std::to_string(minSize) + " to " + std::to_string(maxSize) +
                                   " entries, not " + std::to_string(v.size()));
    return v;
}

// Refuses only names outside the list; it does not require the listed ones to be present.
void ContentReader::Fields(const nlohmann::json& obj, const std::string& path,
                           std::initializer_list<std::string_view> fields) const {
    if (!obj.is_object()) Fail(path, std::string("expected an object, not ") + obj.type_name());
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (std::find(fields.begin(), fields.end(), it.key()) == fields.end())
            Fail(path + "/" + it.key(), "unknown field");
}

int ContentReader::IntAt(const nlohmann::json& v, const std::string& p, int lo, int hi) const {
    // A number written with a fraction or exponent, such as 5.0, is stored as floating point and
    // refused here.
    if (!v.is_number_integer()) Fail(p, "expected a whole number");
    // Unsigned values are compared before the conversion to long long, because one above its
    // maximum would turn negative: 18446744073709551615 would become -1 and could pass a range
    // that includes -1.
    if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(hi))
        Fail(p, v.dump() + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    const auto n = v.get<long long>();
    if (n < lo || n > hi)
        Fail(p, std::to_string(n) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return static_cast<int>(n);
}

int ContentReader::Int(const nlohmann::json& obj, const std::string& path, const char* key, int lo,
                       int hi) const {
    return IntAt(Get(obj, path, key), path + "/" + key, lo, hi);
}

std::string ContentReader::Amount(const nlohmann::json& obj, const std::string& path, const char* key) const {
    const nlohmann::json& v = Get(obj, path, key);
    const std::string p = path + "/" + key;
    if (!v.is_string()) Fail(p, "expected a whole amount as decimal text");
    const auto& s = v.get_ref<const std::string&>();
    // Digits only, so signs, blanks and separators are refused. The error quotes at most 40
    // characters, which keeps a long faulty text from flooding the message.
    if (s.empty() || s.size() > 200 || s.find_first_not_of("0123456789") != std::string::npos)
        Fail(p, "not a whole amount: \"" + s.substr(0, 40) + "\"");
    return s;
}

bool ContentReader::Bool(const nlohmann::json& obj, const std::string& path, const char* key) const {
    const nlohmann::json& v = Get(obj, path, key);
    if (!v.is_boolean()) Fail(path + "/" + key, "expected true or false");
    return v.get<bool>();
}

bool ContentReader::BoolOr(const nlohmann::json& obj, const std::string& path, const char* key,
                           bool def) const {
    if (!Has(obj, key)) return def;
    return Bool(obj, path, key);
}

float ContentReader::Float(const nlohmann::json& obj, const std::string& path, const char* key, float lo,
                           float hi) const {
    return FloatAt(Get(obj, path, key), path + "/" + key, lo, hi);
}

// The default is returned as given, without being checked against lo and hi.
float ContentReader::FloatOr(const nlohmann::json& obj, const std::string& path, const char* key, float def,
                             float lo, float hi) const {
    if (!Has(obj, key)) return def;
    return Float(obj, path, key, lo, hi);
}

float ContentReader::FloatAt(const nlohmann::json& v, const std::string& p, float lo, float hi) const {
    if (!v.is_number()) Fail(p, "expected a number");
    const double d = v.get<double>();
    // Bounds often come from other float fields; allow their rounding.
    constexpr double kSlack = 1e-5;
    // With hi = 1, a value of 1.000005 is accepted and returned without clamping, so callers may
    // see a result slightly outside the bounds. The negated form also refuses a NaN.
    if (!(d >= lo - kSlack && d <= hi + kSlack)) {
        std::ostringstream s;
        s << d << " is outside " << lo << ".." << hi;
        Fail(p, s.str());
    }
    return static_cast<float>(d);
}

std::string ContentReader::Str(const nlohmann::json& obj, const std::string& path, const char* key) const {
    return StrAt(Get(obj, path, key), path + "/" + key);
}

std::string ContentReader::StrAt(const nlohmann::json& v, const std::string& p) const {
    if (!v.is_string()) Fail(p, "expected a text");
    auto s = v.get<std::string>();
    // Empty text counts as an error for every reader that ends here, including the entries of
    // Texts and Names.
    if (s.empty()) Fail(p, "is empty");
    return s;
}

// An empty result means the field is absent; a field that is present but empty still fails in
// StrAt.
std::string ContentReader::StrOr(const nlohmann::json& obj, const std::string& path, const char* key) const {
    if (!Has(obj, key)) return {};
    return Str(obj, path, key);
}

Localized ContentReader::Texts(const nlohmann::json& obj, const std::string& path, const char* key) const {
    const nlohmann::json& v = Get(obj, path, key);
    const std::string p = path + "/" + key;
    // The length must match exactly, because an entry's position is its language index and a short
    // list would leave a language without text.
    if (!v.is_array() || v.size() != kLanguageCount)
        Fail(p, "expected " + std::to_string(kLanguageCount) + " texts (Russian, English, Ukrainian, Hindi)");
    Localized out;
    for (int i = 0; i < kLanguageCount; ++i)
        out[i] = StrAt(v[i], p + "/" + std::to_string(i));
    return out;
}

// Accepts two notations. "#ff8000" gives 1, 128/255 (about 0.502) and 0, with alpha 1 because no
// fourth pair is given; an array must spell out all four channels.
ContentColor ContentReader::Color(const nlohmann::json& obj, const std::string& path, const char* key) const {
    const std::string p = path + "/" + key;
    const nlohmann::json& v = Get(obj, path, key);
    if (v.is_array()) {
        if (v.size() != 4) Fail(p, "expected [r, g, b, a]");
        float rgba[4];
        for (std::size_t k = 0; k < 4; ++k)
            rgba[k] = FloatAt(v[k], p + "/" + std::to_string(k), 0.0f, 1.0f);
        return ContentColor{rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    const std::string s = StrAt(v, p);
    auto bad = [&] { Fail(p, "\"" + s + "\" is not a colour #rrggbb, #rrggbbaa or [r, g, b, a]"); };
    // Seven characters are the hash and three pairs, nine add the alpha pair. Fixing the length
    // here keeps the pair reads below inside the string.
    if (s[0] != '#' || (s.size() != 7 && s.size() != 9)) bad();
    // Reads the two digits starting at the given position, in either case, and scales 0..255 to
    // 0..1.
    auto hex = [&](std::size_t at) {
        int v = 0;
        for (std::size_t i = at; i < at + 2; ++i) {
            const char c = s[i];
            const int d = (c >= '0' && c <= '9')   ? c - '0'
                          : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                   : -1;
            if (d < 0) bad();
            v = v * 16 + d;
        }
        return static_cast<float>(v) / 255.0f;
    };
    return ContentColor{hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
}

// Keeps the file's order and any duplicates; an empty array gives an empty list, while an empty
// name is an error that points at its index.
std::vector<std::string> ContentReader::Names(const nlohmann::json& obj, const std::string& path,
                                              const char* key) const {
    const nlohmann::json& a = Array(obj, path, key);
    std::vector<std::string> out;
    const std::string p = path + "/" + key;
    for (std::size_t i = 0; i < a.size(); ++i)
        out.push_back(StrAt(a[i], p + "/" + std::to_string(i)));
    return out;
}
