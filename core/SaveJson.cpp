/*
 * Writes save records and backup logs as JSON text and reads such text back. The writers append to
 * one growing string through small helpers, one per kind of value. The readers parse the text into
 * a tree, check the fixed member names, convert the values and then build each collection, either
 * from its contents alone or with its recorded layout. A path such as savedItems[3] is handed down
 * as `what`, so that an error deep in the tree can name its place. Errors travel up as exceptions
 * as far as Guard, which turns them into failed results.
 */
#include "core/SaveJson.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/SaveRecordCheck.hpp"
#include "platform/serial/FloatText.hpp"
#include "platform/serial/JsonDom.hpp"

using eng::JsonValue;

namespace {

// ==================================================================================== output

void Int(std::string& out, long long v) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars cannot run
    // out of room and its error code needs no check. It writes no terminator, hence the append by
    // range.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Needs nothing but iteration over ints, so it serves the list type and plain vectors alike. An
// empty collection gives [].
void IntArray(std::string& out, const auto& items) {
    out += '[';
    bool first = true;
    for (int v : items) {
        if (!first) out += ',';
        first = false;
        Int(out, v);
    }
    out += ']';
}

// JSON has no number form for NaN and the infinities, so these go out as quoted strings; AsFloat
// accepts the same three texts.
void Float(std::string& out, float f) {
    if (std::isnan(f) || std::isinf(f)) {
        out += '"';
        eng::AppendFloat(out, f);
        out += '"';
    } else {
        eng::AppendFloat(out, f);
    }
}

// The Val overloads let Map write any of the four value types with one call. A string without a
// value becomes a bare null, which stays distinct from the quoted text "null" and from an empty
// string.
void Val(std::string& out, const std::optional<std::string>& v) {
    if (v)
        eng::AppendJsonString(out, *v);
    else
        out += "null";
}
void Val(std::string& out, int v) {
    Int(out, v);
}
void Val(std::string& out, float v) {
    Float(out, v);
}
void Val(std::string& out, bool v) {
    out += v ? "true" : "false";
}

// Sorts pointers, not entries, so the dictionary itself keeps its order. The comparison goes byte
// by byte, which for UTF-8 text is the same as code point order. With streamOrder the entries stay
// as ForEach yields them, because BuildMap takes the document order as the table order when a
// layout is present.
template <class V> void Map(std::string& out, const eng::DotNetDictionary<V>& d, bool streamOrder) {
    std::vector<const typename eng::DotNetDictionary<V>::Entry*> entries;
    entries.reserve(static_cast<std::size_t>(d.Count()));
    d.ForEach([&](const auto& e) { entries.push_back(&e); });
    if (!streamOrder)
        std::sort(entries.begin(), entries.end(),
                  [](const auto* a, const auto* b) { return a->key < b->key; });
    out += '{';
    bool first = true;
    for (const auto* e : entries) {
        if (!first) out += ',';
        first = false;
        eng::AppendJsonString(out, e->key);
        out += ':';
        Val(out, e->value);
    }
    out += '}';
}

// Indexed by the numeric value of DateTimeKind. Date looks the name up by that value and AsDate
// turns the position back into the kind, so the order here must match the enum.
const char* const kKinds[] = {"Unspecified", "Utc", "Local", "LocalAmbiguousDst"};

// Fills fixed positions in the buffer: 19 characters of date and time, the dot, then 7 digits of
// fraction, 27 in all. AsDate relies on these exact positions.
void Date(std::string& out, const eng::DateTime& d) {
    char buf[40];
    auto two = [&](char* p, int v) {
        p[0] = char('0' + v / 10);
        p[1] = char('0' + v % 10);
    };
    int y = d.Year();
    buf[0] = char('0' + y / 1000);
    buf[1] = char('0' + y / 100 % 10);
    buf[2] = char('0' + y / 10 % 10);
    buf[3] = char('0' + y % 10);
    buf[4] = '-';
    two(buf + 5, d.Month());
    buf[7] = '-';
    two(buf + 8, d.Day());
    buf[10] = 'T';
    two(buf + 11, d.Hour());
    buf[13] = ':';
    two(buf + 14, d.Minute());
    buf[16] = ':';
    two(buf + 17, d.Second());
    buf[19] = '.';
    // The ticks within the second, written from the last digit backwards so that leading zeros
    // appear by themselves: 50 ticks give "0000050".
    long long frac = d.Ticks() % eng::DateTime::TicksPerSecond;
    for (int k = 26; k >= 20; --k, frac /= 10)
        buf[k] = char('0' + frac % 10);
    out += "{\"iso\":\"";
    out.append(buf, 27);
    out += "\",\"kind\":\"";
    out += kKinds[static_cast<int>(d.Kind())];
    out += "\"}";
}

// Left out when all unused slots are zero, since the readers fill slots without a value with zero
// anyway. Otherwise every slot is written, zeros included, because a value's position tells its
// slot. The leading comma fits because the callers have just written another member.
void Spare(std::string& out, const std::vector<int>& spare) {
    if (std::any_of(spare.begin(), spare.end(), [](int v) { return v != 0; })) {
        out += ",\"spare\":";
        IntArray(out, spare);
    }
}

// Slots from Count up to the capacity are unused but may still hold old values: with 3 entries and
// capacity 4, the spare part is the one slot at index 3. The block ends in a comma, so another
// member must follow it.
void ListLayout(std::string& out, const char* name, const eng::DotNetList<int>& l) {
    out += '"';
    out += name;
    out += "\":{\"capacity\":";
    Int(out, l.Capacity());
    out += ",\"version\":";
    Int(out, l.Version());
    auto b = l.Backing();
    Spare(out, std::vector<int>(b.begin() + l.Count(), b.end()));
    out += "},";
}

// Records no entry order, as the map itself is written in table order whenever a layout is. Like
// ListLayout, it ends in a comma.
template <class V> void MapLayout(std::string& out, const char* name, const eng::DotNetDictionary<V>& d) {
    out += '"';
    out += name;
    out += "\":{\"hashSize\":";
    Int(out, d.HashSize());
    out += ",\"version\":";
    Int(out, d.Version());
    out += "},";
}

} // namespace

// `layout` also decides the order of the map entries, so the two cannot disagree. `shareStrings`
// has an effect only together with `layout`. An absent queue is written as null and an empty one
// as [], and the reader keeps them apart.
std::string SaveToJson(const SaveData& s, bool layout, bool shareStrings) {
    std::string out;
    out.reserve(4096);
    out += "{\"savedItems\":";
    IntArray(out, s.savedItems);
    out += ",\"cachedItems\":";
    if (s.cachedItems)
        IntArray(out, s.cachedItems->ToVector());
    else
        out += "null";
    out += ",\"savedCount\":";
    IntArray(out, s.savedCount);
    out += ",\"keyString\":";
    Map(out, s.keyString, layout);
    out += ",\"keyInt\":";
    Map(out, s.keyInt, layout);
    out += ",\"keyFloat\":";
    Map(out, s.keyFloat, layout);
    out += ",\"keyBool\":";
    Map(out, s.keyBool, layout);
    if (layout) {
        out += ",\"$layout\":{";
        ListLayout(out, "savedItems", s.savedItems);
        if (const auto& q = s.cachedItems) {
            out += "\"cachedItems\":{\"capacity\":";
            Int(out, q->Capacity());
            out += ",\"head\":";
            Int(out, q->Head());
            out += ",\"version\":";
            Int(out, q->Version());
            const auto& arr = q->Array();
            std::vector<bool> live(arr.size());
            // The queue is a ring: with capacity 4, head 3 and 2 entries, slots 3 and 0 are live,
            // and 1 and 2 are spare. An empty queue never enters the loop, so a capacity of 0
            // causes no division by zero.
            for (int k = 0; k < q->Count(); ++k)
                live[static_cast<std::size_t>((q->Head() + k) % q->Capacity())] = true;
            std::vector<int> spare;
            // Spare values are listed by rising slot number, not in queue order; BuildQueue hands
            // them out in the same order.
            for (std::size_t k = 0; k < arr.size(); ++k)
                if (!live[k]) spare.push_back(arr[k]);
            Spare(out, spare);
            out += "},";
        }
        ListLayout(out, "savedCount", s.savedCount);
        MapLayout(out, "keyString", s.keyString);
        MapLayout(out, "keyInt", s.keyInt);
        MapLayout(out, "keyFloat", s.keyFloat);
        MapLayout(out, "keyBool", s.keyBool);
        // Must stay the last member of the layout: it has no trailing comma, while each block
        // before it ends in one.
        out += "\"shareStrings\":";
        out += shareStrings ? "true}" : "false}";
    }
    out += "}\n";
    return out;
}

// Dates are kept in list order. The layout holds only the one list, so here the braces are closed
// directly and no string-sharing flag is written.
std::string LogToJson(const BackUpLog& log, bool layout) {
    std::string out = "{\"dateTimes\":[";
    const auto& l = log.dateTimes;
    for (int k = 0; k < l.Count(); ++k) {
        if (k) out += ',';
        Date(out, l[k]);
    }
    out += ']';
    if (layout) {
        out += ",\"$layout\":{\"dateTimes\":{\"capacity\":";
        Int(out, l.Capacity());
        out += ",\"version\":";
        Int(out, l.Version());
        auto b = l.Backing();
        // As in Spare, the unused slots are written only if at least one has a non-zero binary
        // form, and then all of them, to keep their positions.
        if (std::any_of(b.begin() + l.Count(), b.end(),
                        [](const eng::DateTime& d) { return d.ToBinary() != 0; })) {
            out += ",\"spare\":[";
            for (auto it = b.begin() + l.Count(); it != b.end(); ++it) {
                if (it != b.begin() + l.Count()) out += ',';
                Date(out, *it);
            }
            out += ']';
        }
        out += "}}";
    }
    out += "}\n";
    return out;
}

// ==================================================================================== input

namespace {

// Carries a message from any depth of the readers to Guard. As a type of its own it can be caught
// without also catching other runtime errors.
struct BadJson : std::runtime_error {
    using std::runtime_error::runtime_error;
};
[[noreturn]] void Fail(const std::string& msg) {
    throw BadJson(msg);
}

// Builds the path of a map entry for messages, such as keyInt["Level"].
std::string Key(const std::string& what, const std::string& key) {
    return what + "[" + eng::JsonExcerpt(key) + "]";
}

// A number's or a date's text in a message, cut short.
std::string Quoted(const std::string& text) {
    // Number texts in a document can be of any length, so one of more than 40 characters is cut to
    // its first 40 and marked with dots.
    return text.size() <= 40 ? text : text.substr(0, 40) + "...";
}

// Returns its argument, so that it can be used inside an expression or, as mostly here, as a plain
// check.
const JsonValue& AsObject(const JsonValue& v, const std::string& what) {
    if (v.kind != JsonValue::Kind::Object) Fail(what + ": expected a JSON object, got " + v.KindName());
    return v;
}
const JsonValue& AsArray(const JsonValue& v, const std::string& what) {
    if (v.kind != JsonValue::Kind::Array) Fail(what + ": expected a JSON array, got " + v.KindName());
    return v;
}

// Unknown members are reported before missing ones, so a misspelt name shows up as such. Once this
// has passed, Find gives a non-null result for each required name, and the readers dereference it
// without a further check.
void CheckMembers(const JsonValue& o, const std::string& what, std::initializer_list<const char*> required,
                  std::initializer_list<const char*> optional) {
    auto listed = [](std::initializer_list<const char*> l, const std::string& n) {
        return std::any_of(l.begin(), l.end(), [&](const char* x) { return n == x; });
    };
    for (const auto& m : o.members)
        if (!listed(required, m.name) && !listed(optional, m.name)) {
            std::string all;
            for (const char* r : required)
                all += std::string(all.empty() ? "" : ", ") + r;
            for (const char* r : optional)
                all += std::string(all.empty() ? "" : ", ") + r;
            Fail(what + ": unknown member " + eng::JsonExcerpt(m.name) + " (expected " + all + ")");
        }
    for (const char* r : required)
        if (!o.Find(r)) Fail(what + ": missing member \"" + r + "\"");
}

// Takes whole-number notation only: 1.0 and 1e3 are refused although their values are whole.
// Parsing into 64 bits first lets 2147483648 be read and then rejected by the range test; a number
// too long even for 64 bits sets the error code and gets the same message.
int AsInt(const JsonValue& v, const std::string& what) {
    if (v.kind != JsonValue::Kind::Number) Fail(what + ": expected an integer, got " + v.KindName());
    const std::string& t = v.text;
    if (t.find_first_of(".eE") != std::string::npos) Fail(what + ": expected an integer, got " + Quoted(t));
    long long x = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), x);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || x < INT32_MIN || x > INT32_MAX)
        Fail(what + ": " + Quoted(t) + " is outside the 32-bit signed range");
    return static_cast<int>(x);
}

float AsFloat(const JsonValue& v, const std::string& what) {
    if (v.kind == JsonValue::Kind::String) {
        // Fixed bits rather than a library constant, so that the result is the same on every
        // platform: a quiet NaN with the sign bit set. The text carries no more than "NaN", so
        // other NaN bits do not survive a round trip.
        if (v.text == "NaN") return std::bit_cast<float>(0xFFC00000u);
        if (v.text == "Infinity") return INFINITY;
        if (v.text == "-Infinity") return -INFINITY;
        Fail(what + ": expected a number or one of \"NaN\", \"Infinity\", \"-Infinity\"");
    }
    if (v.kind != JsonValue::Kind::Number) Fail(what + ": expected a number, got " + v.KindName());
    auto f = eng::ParseFloatExact(v.text);
    if (!f) Fail(what + ": number " + Quoted(v.text) + " is beyond the 32-bit float range");
    return *f;
}

bool AsBool(const JsonValue& v, const std::string& what) {
    if (v.kind != JsonValue::Kind::Bool) Fail(what + ": expected true or false, got " + v.KindName());
    return v.boolean;
}

// null gives an empty optional, while "" gives an optional that holds an empty string.
std::optional<std::string> AsNullableString(const JsonValue& v, const std::string& what) {
    if (v.kind == JsonValue::Kind::Null) return std::nullopt;
    if (v.kind != JsonValue::Kind::String) Fail(what + ": expected a string or null, got " + v.KindName());
    return v.text;
}

// Each element is converted with its index in the path, so one bad entry in a long array can be
// found from the message.
std::vector<int> Ints(const JsonValue& v, const std::string& what) {
    AsArray(v, what);
    std::vector<int> out;
    out.reserve(v.items.size());
    for (std::size_t k = 0; k < v.items.size(); ++k)
        out.push_back(AsInt(v.items[k], what + "[" + std::to_string(k) + "]"));
    return out;
}

// Gives null when there is no layout at all, or when this member is absent or null, so a layout
// may cover some collections and leave the others to be built plainly. A non-null result is an
// object with all the `required` members present.
const JsonValue* LayoutOf(const JsonValue* layout, const char* member,
                          std::initializer_list<const char*> required,
                          std::initializer_list<const char*> optional) {
    if (!layout) return nullptr;
    const JsonValue* v = layout->Find(member);
    if (!v || v->kind == JsonValue::Kind::Null) return nullptr;
    std::string what = std::string("$layout.") + member;
    AsObject(*v, what);
    CheckMembers(*v, what, required, optional);
    return v;
}

// The member must already have passed CheckMembers as required, because the result of Find is
// dereferenced at once.
const JsonValue& NotNull(const JsonValue& o, const char* member) {
    const JsonValue& v = *o.Find(member);
    if (v.kind == JsonValue::Kind::Null) Fail(std::string(member) + ": null is not allowed here");
    return v;
}

using Limits = SaveRecordCheck;
// Bounds a size taken from the document before memory is set aside for it. With 3 entries the
// limit is 4096, so a tiny document cannot ask for a huge array.
void CheckCapacity(const std::string& what, long long value, long long limit, std::size_t count) {
    if (value > limit)
        Fail(what + " " + std::to_string(value) + " is more than the reference serializer writes for " +
             std::to_string(count) + " entries (at most " + std::to_string(limit) + ")");
}

// `conv` turns a spare value into T: AsInt for the item lists, AsDate for the log. Without a
// layout the items alone decide the list's state.
template <class T, class Conv>
eng::DotNetList<T> BuildList(std::vector<T> items, const JsonValue* lay, const std::string& what, Conv conv) {
    if (!lay) return eng::DotNetList<T>(std::move(items));
    const std::string lw = "$layout." + what;
    int cap = AsInt(*lay->Find("capacity"), lw + ".capacity");
    int ver = AsInt(*lay->Find("version"), lw + ".version");
    // Also refuses negative capacities, as the number of entries is at least 0. The subtraction
    // cap - size below depends on this test having passed.
    if (cap < static_cast<int>(items.size()))
        Fail(lw + ".capacity " + std::to_string(cap) + " is less than the " + std::to_string(items.size()) +
             " entries");
    const int size = static_cast<int>(items.size());
    const JsonValue* spare = lay->Find("spare");
    if (spare) {
        AsArray(*spare, lw + ".spare");
        if (spare->items.size() > static_cast<std::size_t>(cap - size))
            Fail(lw + ".spare has more values than the free slots");
    }
    CheckCapacity(lw + ".capacity", cap, Limits::MaxCapacity(items.size()), items.size());
    // Grows the vector to the full capacity with zero values, then lays the spare values over the
    // slots after the entries: 3 entries, capacity 4 and spare [7] put 7 at index 3. The spare
    // array may be shorter than the free room; the rest stays zero. `size` was taken before this,
    // since items.size() now means the capacity.
    items.resize(static_cast<std::size_t>(cap));
    if (spare)
        for (std::size_t k = 0; k < spare->items.size(); ++k)
            items[static_cast<std::size_t>(size) + k] =
                conv(spare->items[k], lw + ".spare[" + std::to_string(k) + "]");
    return eng::DotNetList<T>::FromState(std::move(items), size, ver);
}

// Without a layout the entries are queued one by one. With one, the ring array is laid out slot by
// slot, as SaveToJson found it.
eng::DotNetQueue<int> BuildQueue(const std::vector<int>& items, const JsonValue* lay) {
    eng::DotNetQueue<int> q;
    if (!lay) {
        for (int x : items)
            q.Enqueue(x);
        return q;
    }
    const std::string lw = "$layout.cachedItems";
    int cap = AsInt(*lay->Find("capacity"), lw + ".capacity");
    int head = AsInt(*lay->Find("head"), lw + ".head");
    int ver = AsInt(*lay->Find("version"), lw + ".version");
    if (cap < static_cast<int>(items.size()))
        Fail(lw + ".capacity " + std::to_string(cap) + " is less than the " + std::to_string(items.size()) +
             " entries");
    CheckCapacity(lw + ".capacity", cap, Limits::MaxCapacity(items.size()), items.size());
    // With no array the head can only be 0; otherwise it must be a valid slot index.
    if (head < 0 || (cap == 0 ? head != 0 : head >= cap))
        Fail(lw + ".head " + std::to_string(head) + " is outside the array");
    std::vector<int> arr(static_cast<std::size_t>(cap));
    std::vector<bool> live(static_cast<std::size_t>(cap));
    // Entries run from the head and wrap around: with capacity 4 and head 3, the first goes to
    // slot 3 and the second to slot 0. A capacity of 0 implies no entries, so the modulo is not
    // reached.
    for (std::size_t k = 0; k < items.size(); ++k) {
        auto slot =
            static_cast<std::size_t>((static_cast<std::size_t>(head) + k) % static_cast<std::size_t>(cap));
        arr[slot] = items[k];
        live[slot] = true;
    }
    // Hands the spare values to the free slots by rising slot number and skips live ones. Values
    // left over after the last slot mean the array does not fit, which is an error; too few leave
    // zeros.
    if (const JsonValue* spare = lay->Find("spare")) {
        AsArray(*spare, lw + ".spare");
        std::size_t k = 0;
        for (std::size_t slot = 0; slot < arr.size() && k < spare->items.size(); ++slot) {
            if (live[slot]) continue;
            arr[slot] = AsInt(spare->items[k], lw + ".spare[" + std::to_string(k) + "]");
            ++k;
        }
        if (k < spare->items.size()) Fail(lw + ".spare has more values than the free slots");
    }
    return eng::DotNetQueue<int>::FromState(std::move(arr), head, static_cast<int>(items.size()), ver);
}

// The values are converted before the layout is looked at, so a bad value is reported first.
// Without a layout the map grows through Add; with one, the entries are handed over in document
// order along with the recorded HashSize and counter.
template <class V, class Conv>
eng::DotNetDictionary<V> BuildMap(const JsonValue& v, const JsonValue* lay, const std::string& what,
                                  Conv conv) {
    AsObject(v, what);
    std::vector<typename eng::DotNetDictionary<V>::Entry> entries;
    entries.reserve(v.members.size());
    for (const auto& m : v.members)
        entries.push_back({m.name, conv(m.value, Key(what, m.name))});
    if (!lay) {
        eng::DotNetDictionary<V> d;
        for (auto& e : entries)
            d.Add(e.key, std::move(e.value));
        return d;
    }
    const std::string lw = "$layout." + what;
    int hs = AsInt(*lay->Find("hashSize"), lw + ".hashSize");
    int ver = AsInt(*lay->Find("version"), lw + ".version");
    // Negative sizes must go first, because the comparison with the number of entries casts to an
    // unsigned type, where -1 would pass as a huge size.
    if (hs < 0) Fail(lw + ".hashSize must not be negative");
    if (hs == 0 && !entries.empty()) Fail(lw + ".hashSize 0 (no bucket array) needs an empty map");
    if (static_cast<std::size_t>(hs) < entries.size())
        Fail(lw + ".hashSize " + std::to_string(hs) + " is smaller than the " +
             std::to_string(entries.size()) + " entries");
    CheckCapacity(lw + ".hashSize", hs, Limits::MaxHashSize(entries.size()), entries.size());
    return eng::DotNetDictionary<V>::FromState(hs, ver, std::move(entries));
}

// Checks the text against a fixed shape before reading any number from it, so the offsets used
// further down exist and hold digits.
eng::DateTime AsDate(const JsonValue& v, const std::string& what) {
    AsObject(v, what);
    CheckMembers(v, what, {"iso", "kind"}, {});
    const JsonValue& iso = *v.Find("iso");
    const JsonValue& kind = *v.Find("kind");
    if (iso.kind != JsonValue::Kind::String) Fail(what + ".iso: expected a string");
    if (kind.kind != JsonValue::Kind::String) Fail(what + ".kind: expected a string");
    const std::string& t = iso.text;
    // Each 'd' stands for one digit and any other character for itself. The length is compared
    // first, which keeps the loop inside the text.
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd.ddddddd";
    bool ok = t.size() == shape.size();
    for (std::size_t k = 0; ok && k < shape.size(); ++k)
        ok = shape[k] == 'd' ? (t[k] >= '0' && t[k] <= '9') : t[k] == shape[k];
    if (!ok) Fail(what + ".iso: " + eng::JsonExcerpt(t) + " is not of the form YYYY-MM-DDTHH:MM:SS.fffffff");
    // Reads n digits from position `at`. The longest field has 7 digits, so an int cannot
    // overflow.
    auto num = [&](std::size_t at, std::size_t n) {
        int x = 0;
        for (std::size_t k = at; k < at + n; ++k)
            x = x * 10 + (t[k] - '0');
        return x;
    };
    auto kindIt =
        std::find_if(std::begin(kKinds), std::end(kKinds), [&](const char* k) { return kind.text == k; });
    if (kindIt == std::end(kKinds))
        Fail(what + ".kind: " + eng::JsonExcerpt(kind.text) +
             " is not one of Unspecified, Utc, Local, LocalAmbiguousDst");
    auto k = static_cast<eng::DateTimeKind>(kindIt - std::begin(kKinds));
    auto base =
        eng::DateTime::TryFromParts(num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2), k);
    if (!base) Fail(what + ".iso: \"" + t + "\" is not a valid date and time");
    // The seven digits are whole ticks of 100 ns, the reverse of what Date writes: "0000050" adds
    // 50 ticks.
    return base->AddTicks(num(20, 7));
}

// The one place where the readers' exceptions become failed results. Fail throws BadJson;
// std::invalid_argument is not thrown directly by the code here, so its handler is for the calls
// the readers make. Other exceptions, such as a failed allocation, pass through.
template <class T, class F> eng::Result<T> Guard(F&& f) {
    try {
        return f();
    } catch (const BadJson& e) {
        return eng::Result<T>::Fail(e.what());
    } catch (const std::invalid_argument& e) {
        return eng::Result<T>::Fail(e.what());
    }
}

} // namespace

// Checks the outer object and the layout first, then builds the seven collections in turn. The
// first error ends the whole read, so a caller never receives a partly filled record.
eng::Result<SaveData> SaveFromJson(std::string_view json, bool* shareStrings) {
    return Guard<SaveData>([&]() -> SaveData {
        auto doc = eng::ParseJson(json);
        if (!doc) Fail(doc.error());
        const JsonValue& o = *doc;
        AsObject(o, "SaveData JSON");
        CheckMembers(
            o, "SaveData JSON",
            {"savedItems", "cachedItems", "savedCount", "keyString", "keyInt", "keyFloat", "keyBool"},
            {"$layout"});
        const JsonValue* layout = o.Find("$layout");
        bool share = false;
        // A null layout counts as none, so from here on a single pointer test tells the two ways
        // of building apart.
        if (layout && layout->kind == JsonValue::Kind::Null) layout = nullptr;
        if (layout) {
            AsObject(*layout, "$layout");
            CheckMembers(*layout, "$layout", {},
                         {"savedItems", "cachedItems", "savedCount", "keyString", "keyInt", "keyFloat",
                          "keyBool", "shareStrings"});
            if (const JsonValue* ss = layout->Find("shareStrings")) {
                if (ss->kind != JsonValue::Kind::Bool)
                    Fail("$layout.shareStrings: expected true or false (a stream with mixed sharing cannot "
                         "be reproduced)");
                share = ss->boolean;
            }
        }
        // Written once the outer checks have passed but before the collections are built: after a
        // failed read the caller's flag may be either untouched or already set, and means nothing.
        if (shareStrings) *shareStrings = share;
        const std::initializer_list<const char*> listReq = {"capacity", "version"};
        const std::initializer_list<const char*> dictReq = {"hashSize", "version"};
        SaveData s;
        s.savedItems = BuildList(Ints(NotNull(o, "savedItems"), "savedItems"),
                                 LayoutOf(layout, "savedItems", listReq, {"spare"}), "savedItems", AsInt);
        // The one collection that may be null. In that case the queue stays absent and a layout
        // entry for it is not read.
        const JsonValue& cached = *o.Find("cachedItems");
        if (cached.kind == JsonValue::Kind::Null)
            s.cachedItems.reset();
        else
            s.cachedItems =
                BuildQueue(Ints(cached, "cachedItems"),
                           LayoutOf(layout, "cachedItems", {"capacity", "head", "version"}, {"spare"}));
        s.savedCount = BuildList(Ints(NotNull(o, "savedCount"), "savedCount"),
                                 LayoutOf(layout, "savedCount", listReq, {"spare"}), "savedCount", AsInt);
        s.keyString = BuildMap<std::optional<std::string>>(NotNull(o, "keyString"),
                                                           LayoutOf(layout, "keyString", dictReq, {}),
                                                           "keyString", AsNullableString);
        s.keyInt =
            BuildMap<int>(NotNull(o, "keyInt"), LayoutOf(layout, "keyInt", dictReq, {}), "keyInt", AsInt);
        s.keyFloat = BuildMap<float>(NotNull(o, "keyFloat"), LayoutOf(layout, "keyFloat", dictReq, {}),
                                     "keyFloat", AsFloat);
        s.keyBool = BuildMap<bool>(NotNull(o, "keyBool"), LayoutOf(layout, "keyBool", dictReq, {}), "keyBool",
                                   AsBool);
        return s;
    });
}

// Follows the same steps as SaveFromJson for the single list of dates. The layout may hold nothing
// but "dateTimes", so a string-sharing flag is refused here as an unknown member.
eng::Result<BackUpLog> LogFromJson(std::string_view json) {
    return Guard<BackUpLog>([&]() -> BackUpLog {
        auto doc = eng::ParseJson(json);
        if (!doc) Fail(doc.error());
        const JsonValue& o = *doc;
        AsObject(o, "BackUpLog JSON");
        CheckMembers(o, "BackUpLog JSON", {"dateTimes"}, {"$layout"});
        const JsonValue* layout = o.Find("$layout");
        if (layout && layout->kind == JsonValue::Kind::Null) layout = nullptr;
        if (layout) {
            AsObject(*layout, "$layout");
            CheckMembers(*layout, "$layout", {}, {"dateTimes"});
        }
        const JsonValue& a = NotNull(o, "dateTimes");
        AsArray(a, "dateTimes");
        std::vector<eng::DateTime> items;
        for (std::size_t k = 0; k < a.items.size(); ++k)
            items.push_back(AsDate(a.items[k], "dateTimes[" + std::to_string(k) + "]"));
        BackUpLog log;
        log.dateTimes =
            BuildList(std::move(items), LayoutOf(layout, "dateTimes", {"capacity", "version"}, {"spare"}),
                      "dateTimes", AsDate);
        return log;
    });
}
