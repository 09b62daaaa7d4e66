/*
 * Parses JSON text into a tree of JsonValue and writes strings back out as JSON. The parser is a
 * recursive descent over one cursor: Value looks at the next character and hands over to Object,
 * Array, String or Number, and the containers call Value again for their contents. Any error
 * throws from the point where the cursor stands, and ParseJson turns that exception into a failed
 * Result. Error messages quote input through JsonExcerpt, which relies on AppendJsonString for the
 * escaping.
 */
#include "platform/serial/JsonDom.hpp"

#include <stdexcept>
#include <unordered_set>

#include "platform/serial/Utf8.hpp"

namespace eng {

// A linear scan that returns the first match. In a parsed object it is the sole match, because the
// parser refuses duplicate names. The pointer leads into members, so changing that vector can
// invalidate it.
const JsonValue* JsonValue::Find(std::string_view name) const {
    for (const auto& m : members)
        if (m.name == name) return &m.value;
    return nullptr;
}

const char* JsonValue::KindName() const {
    switch (kind) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return "boolean";
    case Kind::Number:
        return "number";
    case Kind::String:
        return "string";
    case Kind::Array:
        return "array";
    case Kind::Object:
        return "object";
    }
    return "?";
}

namespace {

// The outermost value has depth 0, so a value at depth 64 still passes and one at 65 is refused.
// This bounds the recursion between Value, Object and Array, and with it the stack use.
constexpr int kMaxDepth = 64;

// Carries an error out of the recursion to ParseJson, which catches this type and no other.
struct ParseFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Parser {
  public:
    explicit Parser(std::string_view s) : s_(s) {}

    JsonValue Document() {
        Ws();
        JsonValue v = Value(0);
        Ws();
        if (i_ != s_.size()) Fail("unexpected text after the JSON value");
        return v;
    }

  private:
    // Finds line and column by rescanning the text up to i_, so the cost is paid on failure alone.
    // The cursor must therefore stand on the offending byte before the call, which is why several
    // callers move it back first. UTF-8 continuation bytes (10xxxxxx) are not counted, so the
    // column is in characters: after a two-byte "é" it grows by one.
    [[noreturn]] void Fail(const std::string& msg) const {
        std::size_t line = 1, col = 1;
        for (std::size_t k = 0; k < i_ && k < s_.size(); ++k) {
            if (s_[k] == '\n')
                ++line, col = 1;
            else if ((static_cast<unsigned char>(s_[k]) & 0xC0) != 0x80)
                ++col;
        }
        throw ParseFailure("JSON: " + msg + " (line " + std::to_string(line) + ", column " +
                           std::to_string(col) + ")");
    }

    void Ws() {
        // Raw line breaks occur only between tokens, so counting them here numbers every value's line.
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) {
            if (s_[i_] == '\n') ++line_;
            ++i_;
        }
    }

    // Moves the cursor only on a match. It does not look at what follows the word: in "truex" the
    // literal matches, and the caller then fails on the 'x', where it wants a separator or the
    // end.
    bool Lit(std::string_view w) {
        if (s_.substr(i_, w.size()) == w) {
            i_ += w.size();
            return true;
        }
        return false;
    }

    // Expects the cursor on the first character of the value, with whitespace already skipped.
    // Containers and scalars count alike towards the value limit; member names do not count.
    JsonValue Value(int depth) {
        if (depth > kMaxDepth) Fail("nesting deeper than " + std::to_string(kMaxDepth));
        if (++values_ > kMaxJsonValues) Fail("more than " + std::to_string(kMaxJsonValues) + " values");
        if (i_ >= s_.size()) Fail("unexpected end of input");
        JsonValue v;
        v.line = line_;
        char c = s_[i_];
        if (c == '{') return Object(depth);
        if (c == '[') return Array(depth);
        if (c == '"') {
            v.kind = JsonValue::Kind::String;
            v.text = String();
            return v;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            v.kind = JsonValue::Kind::Number;
            v.text = Number();
            return v;
        }
        if (Lit("true")) {
            v.kind = JsonValue::Kind::Bool;
            v.boolean = true;
            return v;
        }
        if (Lit("false")) {
            v.kind = JsonValue::Kind::Bool;
            return v;
        }
        // A fresh JsonValue already has kind Null, so nothing needs to be set.
        if (Lit("null")) return v;
        Fail(std::string("unexpected character '") + c + "'");
    }

    JsonValue Object(int depth) {
        JsonValue o;
        o.line = line_;
        o.kind = JsonValue::Kind::Object;
        ++i_;
        Ws();
        if (i_ < s_.size() && s_[i_] == '}') {
            ++i_;
            return o;
        }
        // Names seen so far: a set, so that a map of many keys is checked in linear time.
        std::unordered_set<std::string> names;
        // After a comma the loop goes back to demanding a name, so a trailing comma as in {"a":1,}
        // is refused.
        while (true) {
            Ws();
            if (i_ >= s_.size() || s_[i_] != '"') Fail("expected a member name");
            // Kept so that a duplicate is reported at its opening quote instead of after the name.
            std::size_t at = i_;
            std::string name = String();
            if (!names.insert(name).second) {
                i_ = at;
                Fail("duplicate member name " + JsonExcerpt(name));
            }
            Ws();
            if (i_ >= s_.size() || s_[i_] != ':') Fail("expected ':'");
            ++i_;
            Ws();
            JsonValue v = Value(depth + 1);
            o.members.push_back(JsonMember{std::move(name), std::move(v)});
            Ws();
            if (i_ < s_.size() && s_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < s_.size() && s_[i_] == '}') {
                ++i_;
                return o;
            }
            Fail("expected ',' or '}'");
        }
    }

    JsonValue Array(int depth) {
        JsonValue a;
        a.line = line_;
        a.kind = JsonValue::Kind::Array;
        ++i_;
        Ws();
        if (i_ < s_.size() && s_[i_] == ']') {
            ++i_;
            return a;
        }
        while (true) {
            Ws();
            // After a comma a value is required: in [1,] Value meets the ']' and fails.
            a.items.push_back(Value(depth + 1));
            Ws();
            if (i_ < s_.size() && s_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < s_.size() && s_[i_] == ']') {
                ++i_;
                return a;
            }
            Fail("expected ',' or ']'");
        }
    }

    // Reads exactly four hex digits, most significant first: "00e9" gives 0xE9. The caller has
    // already consumed the backslash and the 'u'.
    unsigned Hex4() {
        if (i_ + 4 > s_.size()) Fail("truncated \\u escape");
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            char c = s_[i_++];
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= unsigned(c - 'A' + 10);
            else {
                // Steps back onto the bad digit so that the reported column points at it.
                --i_;
                Fail("invalid hex digit in \\u escape");
            }
        }
        return v;
    }

    // Encodes one code point in one to four bytes. U+20AC takes the three-byte branch: 0xE0 | 2,
    // 0x80 | 2 and 0x80 | 0x2C give E2 82 AC. Surrogates must be dealt with before the call, as
    // String does, since nothing here stops them.
    static void PutUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80)
            out += static_cast<char>(cp);
        else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 63));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 63));
            out += static_cast<char>(0x80 | (cp & 63));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 63));
            out += static_cast<char>(0x80 | ((cp >> 6) & 63));
            out += static_cast<char>(0x80 | (cp & 63));
        }
    }

    std::string String() {
        ++i_; // opening quote
        std::string out;
        while (true) {
            if (i_ >= s_.size()) Fail("unterminated string");
            // Copy a run of plain bytes at once.
            std::size_t run = i_;
            while (run < s_.size() && s_[run] != '"' && s_[run] != '\\' &&
                   static_cast<unsigned char>(s_[run]) >= 0x20)
                ++run;
            if (run > i_) {
                std::string_view chunk = s_.substr(i_, run - i_);
                // Runs can be checked one by one because they end at ASCII bytes or at the end of
                // the input, which cannot fall inside a well-formed multi-byte character.
                std::size_t bad = FindInvalidUtf8(chunk);
                if (bad != std::string_view::npos) {
                    i_ += bad;
                    Fail("invalid UTF-8 in string");
                }
                out.append(chunk);
                i_ = run;
                continue;
            }
            char c = s_[i_];
            if (c == '"') {
                ++i_;
                return out;
            }
            if (static_cast<unsigned char>(c) < 0x20) Fail("unescaped control character in string");
            ++i_; // backslash
            if (i_ >= s_.size()) Fail("unterminated escape");
            char e = s_[i_++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned u = Hex4();
                if (u >= 0xD800 && u <= 0xDBFF) {
                    if (i_ + 1 < s_.size() && s_[i_] == '\\' && s_[i_ + 1] == 'u') {
                        i_ += 2;
                        unsigned lo = Hex4();
                        if (lo < 0xDC00 || lo > 0xDFFF)
                            Fail("high surrogate escape not followed by a low surrogate");
                        u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
                    } else {
                        Fail("lone surrogate escape in string");
                    }
                } else if (u >= 0xDC00 && u <= 0xDFFF) {
                    Fail("lone surrogate escape in string");
                }
                PutUtf8(out, u);
                break;
            }
            default:
                // Back onto the character after the backslash, for the reported column.
                --i_;
                Fail(std::string("invalid escape '\\") + e + "'");
            }
        }
    }

    // Checks the JSON number grammar and returns the source text without converting it, so "1.10"
    // and "1e2" keep their spelling and no precision is lost here.
    std::string Number() {
        std::size_t start = i_;
        auto digit = [&] { return i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9'; };
        if (s_[i_] == '-') ++i_;
        if (!digit()) Fail("invalid number");
        if (s_[i_] == '0') {
            ++i_;
            // "0", "-0" and "0.5" pass, while "01" is refused as JSON requires.
            if (digit()) Fail("leading zero in number");
        } else {
            while (digit())
                ++i_;
        }
        if (i_ < s_.size() && s_[i_] == '.') {
            ++i_;
            if (!digit()) Fail("digit expected after '.'");
            while (digit())
                ++i_;
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            ++i_;
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
            if (!digit()) Fail("digit expected in exponent");
            while (digit())
                ++i_;
        }
        return std::string(s_.substr(start, i_ - start));
    }

    // The input is borrowed and must outlive the parser; the finished values hold their own
    // strings.
    std::string_view s_;
    // Offset of the next unread byte.
    std::size_t i_ = 0;
    // Separate from the count in Fail: this one is kept up to date while parsing and is stored in
    // the values.
    std::size_t line_ = 1;
    std::size_t values_ = 0;
};

} // namespace

// Exceptions other than ParseFailure, such as std::bad_alloc, pass through to the caller.
Result<JsonValue> ParseJson(std::string_view text) {
    try {
        return Parser(text).Document();
    } catch (const ParseFailure& e) {
        return Result<JsonValue>::Fail(e.what());
    }
}

// maxBytes counts bytes of s before escaping, so the result can be longer when characters need
// escapes.
std::string JsonExcerpt(std::string_view s, std::size_t maxBytes) {
    std::string out;
    if (s.size() <= maxBytes) {
        AppendJsonString(out, s);
        return out;
    }
    // s[cut] exists because s is longer than maxBytes. While it is a continuation byte the cut
    // would split a character, so it moves back to that character's first byte.
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
        --cut; // not inside a character
    AppendJsonString(out, s.substr(0, cut));
    // Goes in before the closing quote, so a cut text reads "abc..." with the dots inside the
    // quotes.
    out.insert(out.size() - 1, "...");
    return out;
}

// Bytes that need no escape are gathered into a run and appended together; run marks the first
// byte not yet written. The text is not checked for valid UTF-8.
void AppendJsonString(std::string& out, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    std::size_t run = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(s.substr(run, i - run));
        run = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    // Writes what follows the last escape, or the whole text if nothing was escaped.
    out.append(s.substr(run));
    out += '"';
}

} // namespace eng
