/*
 * Turns the save record and the backup log into .NET binary formatter streams or their Base64
 * text, and reads them back. SaveWriter numbers objects as it meets them, queues them and writes
 * them in that order. For reading, NrbfDocument parses the stream, then SaveReader walks it from
 * the root and checks class names, members and types against the same tables the writer uses, so a
 * table change alters both what is written and what is accepted. A mismatch throws NrbfError,
 * which Guard turns into a failed Result: callers get a whole record or a reason.
 */
#include "core/SaveCodec.hpp"

#include <cstring>
#include <unordered_map>

#include "platform/serial/Base64.hpp"
#include "platform/serial/NrbfReader.hpp"
#include "platform/serial/NrbfWriter.hpp"

using eng::NrbfError;
using eng::NrbfWriter;
using eng::nrbf::BinaryType;
using eng::nrbf::PrimitiveType;

namespace {

// ---- names the runtime writes ----
#define TF_MSCORLIB "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"
// Adjacent literals are joined at compile time, so TF_T("Int32") is one string starting
// "[System.Int32, mscorlib". The reader compares these names character by character; changing one
// makes records stored under the old name unreadable.
#define TF_T(name) "[System." name ", " TF_MSCORLIB "]"
// The queue class lives in this library and has to name it in the stream. Lists, dictionaries and
// the comparer belong to mscorlib, which the format treats as system classes without a library
// record.
constexpr std::string_view kSystemLibrary =
    "System, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr std::string_view kListInt = "System.Collections.Generic.List`1[" TF_T("Int32") "]";
constexpr std::string_view kListDateTime = "System.Collections.Generic.List`1[" TF_T("DateTime") "]";
constexpr std::string_view kDateTimeArray = "System.DateTime[]";
constexpr std::string_view kQueueInt = "System.Collections.Generic.Queue`1[" TF_T("Int32") "]";
constexpr std::string_view kComparer =
    "System.Collections.Generic.GenericEqualityComparer`1[" TF_T("String") "]";
#define TF_DICT(v) "System.Collections.Generic.Dictionary`2[" TF_T("String") "," TF_T(v) "]"
#define TF_PAIR(v) "System.Collections.Generic.KeyValuePair`2[" TF_T("String") "," TF_T(v) "]"

// What differs between the four maps, so that one Map and one Pairs template can serve them.
// valuePrimitive is None for strings because a string is written as an object, not as a bare
// value.
struct MapNames {
    std::string_view dict, pair, pairArray;
    BinaryType valueType;
    PrimitiveType valuePrimitive;
};
constexpr MapNames kStringMap{TF_DICT("String"), TF_PAIR("String"), TF_PAIR("String") "[]",
                              BinaryType::String, PrimitiveType::None};
constexpr MapNames kIntMap{TF_DICT("Int32"), TF_PAIR("Int32"), TF_PAIR("Int32") "[]", BinaryType::Primitive,
                           PrimitiveType::Int32};
constexpr MapNames kFloatMap{TF_DICT("Single"), TF_PAIR("Single"), TF_PAIR("Single") "[]",
                             BinaryType::Primitive, PrimitiveType::Single};
constexpr MapNames kBoolMap{TF_DICT("Boolean"), TF_PAIR("Boolean"), TF_PAIR("Boolean") "[]",
                            BinaryType::Primitive, PrimitiveType::Boolean};

using M = NrbfWriter::Member;
// The order is part of the format: values follow in the stream without names, so List must write
// them exactly in this sequence.
constexpr M kListIntMembers[] = {{"_items", BinaryType::PrimitiveArray, PrimitiveType::Int32},
                                 {"_size", BinaryType::Primitive, PrimitiveType::Int32},
                                 {"_version", BinaryType::Primitive, PrimitiveType::Int32}};
// The array is declared here as a system class named System.DateTime[], although its own record is
// written as a primitive array; an Int32 array is declared as a primitive array in both places.
constexpr M kListDateTimeMembers[] = {
    {"_items", BinaryType::SystemClass, PrimitiveType::None, kDateTimeArray},
    {"_size", BinaryType::Primitive, PrimitiveType::Int32},
    {"_version", BinaryType::Primitive, PrimitiveType::Int32}};
// _array is a ring buffer: with length 4, _head 3 and _size 2, the elements sit at 3 and 0 and
// _tail is 1.
constexpr M kQueueMembers[] = {{"_array", BinaryType::PrimitiveArray, PrimitiveType::Int32},
                               {"_head", BinaryType::Primitive, PrimitiveType::Int32},
                               {"_tail", BinaryType::Primitive, PrimitiveType::Int32},
                               {"_size", BinaryType::Primitive, PrimitiveType::Int32},
                               {"_version", BinaryType::Primitive, PrimitiveType::Int32}};
// These two ids must match what Take() hands out right after next_ is set to 2: first the root
// library, then the system library.
constexpr std::int32_t kRootLibraryId = 2;
constexpr std::int32_t kSystemLibraryId = 3;
// The record classes as written, and as a stored record must declare them.
constexpr M kSaveMembers[] = {
    {"savedItems", BinaryType::SystemClass, PrimitiveType::None, kListInt},
    {"cachedItems", BinaryType::Class, PrimitiveType::None, kQueueInt, kSystemLibraryId},
    {"savedCount", BinaryType::SystemClass, PrimitiveType::None, kListInt},
    {"keyString", BinaryType::SystemClass, PrimitiveType::None, kStringMap.dict},
    {"keyInt", BinaryType::SystemClass, PrimitiveType::None, kIntMap.dict},
    {"keyFloat", BinaryType::SystemClass, PrimitiveType::None, kFloatMap.dict},
    {"keyBool", BinaryType::SystemClass, PrimitiveType::None, kBoolMap.dict},
};
constexpr M kLogMembers[] = {{"dateTimes", BinaryType::SystemClass, PrimitiveType::None, kListDateTime}};

// k is the member's place in the stream. KeyValuePairs comes last so that a map without it can
// simply use the first three.
M DictMember(int k, const MapNames& n) {
    switch (k) {
    case 0:
        return {"Version", BinaryType::Primitive, PrimitiveType::Int32};
    case 1:
        return {"Comparer", BinaryType::SystemClass, PrimitiveType::None, kComparer};
    case 2:
        return {"HashSize", BinaryType::Primitive, PrimitiveType::Int32};
    default:
        return {"KeyValuePairs", BinaryType::SystemClass, PrimitiveType::None, n.pairArray};
    }
}
M PairMember(int k, const MapNames& n) {
    if (k == 0) return {"key", BinaryType::String};
    return {"value", n.valueType, n.valuePrimitive};
}

// ==================================================================================== writing

// Object ids follow the runtime's writer: one counter numbers everything; each request for an
// object's id uses up the next number, even for an object seen before (which keeps its first
// id), except when it is the very object of the previous request. Structs get the number
// negated and do not count as the previous object. Objects are written breadth-first, in the
// order their ids were given.
class SaveWriter {
  public:
    // With share set, equal strings are written once and referenced afterwards; without it, just
    // the empty string is. The save passed in is borrowed, not copied, and must stay unchanged
    // until writing ends.
    SaveWriter(std::vector<std::uint8_t>& out, bool share) : w_(out), share_(share) { pending_.reserve(24); }

    // The root takes id 1 and the libraries 2 and 3, so with a queue present the seven members get
    // 4 to 10 in table order. Their contents are queued here and follow in Drain, where the array
    // of savedItems becomes 11. Reordering these calls would put values under the wrong member.
    void Save(const SaveData& s, std::string_view library) {
        w_.Header(1);
        next_ = 2;
        w_.Library(Take(), library);
        w_.Library(Take(), kSystemLibrary);
        w_.ClassWithMembersAndTypes(1, "SaveData", kSaveMembers, kRootLibraryId);
        Ref(Kind::ListInt, &s.savedItems);
        // A null queue uses up no id, so savedCount then gets 5 instead of 6.
        if (s.cachedItems)
            Ref(Kind::Queue, &*s.cachedItems);
        else
            w_.ObjectNull();
        Ref(Kind::ListInt, &s.savedCount);
        Ref(Kind::StringMap, &s.keyString);
        Ref(Kind::IntMap, &s.keyInt);
        Ref(Kind::FloatMap, &s.keyFloat);
        Ref(Kind::BoolMap, &s.keyBool);
        Drain();
        w_.MessageEnd();
    }

    // The log holds no queue and so needs no system library: dateTimes gets id 3 and its array 4.
    void Log(const BackUpLog& log, std::string_view library) {
        w_.Header(1);
        next_ = 2;
        w_.Library(Take(), library);
        w_.ClassWithMembersAndTypes(1, "BackUpLog", kLogMembers, kRootLibraryId);
        Ref(Kind::ListDateTime, &log.dateTimes);
        Drain();
        w_.MessageEnd();
    }

  private:
    // Tells Drain what the untyped pointer in Pending really is. A map kind and its pairs kind
    // carry the same dictionary pointer, once for the class record and once for the entries.
    enum class Kind {
        ListInt,
        ListDateTime,
        Queue,
        StringMap,
        IntMap,
        FloatMap,
        BoolMap,
        IntArray,
        DateArray,
        Comparer,
        StringPairs,
        IntPairs,
        FloatPairs,
        BoolPairs
    };
    // One object that has an id but is not written yet. object and the spans point into the
    // caller's save; the array kinds leave object null and use a span, and the comparer needs
    // neither.
    struct Pending {
        Kind kind;
        const void* object;
        std::int32_t id;
        std::span<const int> ints;
        std::span<const eng::DateTime> dates;
    };

    std::int32_t Take() { return next_++; }

    // A new object: its id, queued for writing, referenced here.
    void Ref(Kind k, const void* object, std::span<const int> ints = {},
             std::span<const eng::DateTime> dates = {}) {
        std::int32_t id = Take();
        prev_ = id;
        pending_.push_back({k, object, id, ints, dates});
        w_.MemberReference(id);
    }
    // An object that already has an id.
    void RefSeen(std::int32_t id) {
        // Say the comparer has id 14 and a map's pairs just took 15. The next map's reference to
        // 14 uses up 16, so its own pairs get 17. Had that first map written no pairs, 14 would
        // still be the previous object and no number would be lost.
        if (prev_ != id) {
            Take();
            prev_ = id;
        }
        w_.MemberReference(id);
    }

    // Strings are written in place, not queued. The empty string has its own slot and is shared
    // even when share_ is false.
    void String(std::string_view s) {
        std::int32_t* known = nullptr;
        if (s.empty())
            known = &emptyId_;
        else if (share_)
            known = &shared_[s];
        // A stored 0 means not written yet, which is also what shared_ gives for a string it has
        // just added.
        if (known && *known) return RefSeen(*known);
        std::int32_t id = Take();
        prev_ = id;
        if (known) *known = id;
        w_.StringObject(id, s);
    }

    // Writes queued objects in id order. Handling one object may queue its children behind those
    // already waiting, which gives the breadth-first order, and the loop ends when nothing new was
    // added.
    void Drain() {
        // An index, not an iterator: Ref appends to pending_ during the loop and may move its
        // storage.
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            // Copied for the same reason; a reference into pending_ could dangle once List, Queue
            // or Map has queued a child.
            Pending p = pending_[i];
            switch (p.kind) {
            case Kind::ListInt:
                List(p.id, *static_cast<const eng::DotNetList<int>*>(p.object));
                break;
            case Kind::ListDateTime:
                DateList(p.id, *static_cast<const eng::DotNetList<eng::DateTime>*>(p.object));
                break;
            case Kind::Queue:
                Queue(p.id, *static_cast<const eng::DotNetQueue<int>*>(p.object));
                break;
            case Kind::StringMap:
                Map(p.id, *static_cast<const eng::DotNetDictionary<std::optional<std::string>>*>(p.object),
                    kStringMap, Kind::StringPairs);
                break;
            case Kind::IntMap:
                Map(p.id, *static_cast<const eng::DotNetDictionary<int>*>(p.object), kIntMap, Kind::IntPairs);
                break;
            case Kind::FloatMap:
                Map(p.id, *static_cast<const eng::DotNetDictionary<float>*>(p.object), kFloatMap,
                    Kind::FloatPairs);
                break;
            case Kind::BoolMap:
                Map(p.id, *static_cast<const eng::DotNetDictionary<bool>*>(p.object), kBoolMap,
                    Kind::BoolPairs);
                break;
            // The whole backing array goes out, including slots beyond the used count. How many
            // are in use was already written as _size in the owner's record.
            case Kind::IntArray:
                w_.ArraySinglePrimitiveHeader(p.id, static_cast<std::int32_t>(p.ints.size()),
                                              PrimitiveType::Int32);
                w_.Int32Array(p.ints);
                break;
            case Kind::DateArray:
                w_.ArraySinglePrimitiveHeader(p.id, static_cast<std::int32_t>(p.dates.size()),
                                              PrimitiveType::DateTime);
                // Each date is one 64-bit value in the .NET binary form, which carries the kind of
                // time along with the ticks.
                for (const auto& d : p.dates)
                    w_.U64(d.ToBinary());
                break;
            // A class record without members; library 0 marks it as a system class. It is queued
            // once, by the first map written.
            case Kind::Comparer:
                w_.ClassWithMembersAndTypes(p.id, kComparer, {}, 0);
                break;
            case Kind::StringPairs:
                Pairs(p.id, *static_cast<const eng::DotNetDictionary<std::optional<std::string>>*>(p.object),
                      kStringMap);
                break;
            case Kind::IntPairs:
                Pairs(p.id, *static_cast<const eng::DotNetDictionary<int>*>(p.object), kIntMap);
                break;
            case Kind::FloatPairs:
                Pairs(p.id, *static_cast<const eng::DotNetDictionary<float>*>(p.object), kFloatMap);
                break;
            case Kind::BoolPairs:
                Pairs(p.id, *static_cast<const eng::DotNetDictionary<bool>*>(p.object), kBoolMap);
                break;
            }
        }
    }

    // An array member: zero-length List arrays are one shared instance in the runtime.
    void ArrayRef(Kind k, std::span<const int> ints, std::span<const eng::DateTime> dates,
                  bool sharedWhenEmpty) {
        // The shared id is kept per element type, since an empty Int32 array cannot stand in for
        // an empty date array.
        std::int32_t& shared = k == Kind::IntArray ? emptyIntArrayId_ : emptyDateArrayId_;
        if (sharedWhenEmpty && ints.empty() && dates.empty()) {
            // If savedItems and savedCount are both empty, the second refers to the first one's
            // array and no second array is written. The queue passes sharedWhenEmpty as false and
            // gets an array of its own.
            if (shared) return RefSeen(shared);
            Ref(k, nullptr, ints, dates);
            // Ref has just put the new array's id in prev_.
            shared = prev_;
            return;
        }
        Ref(k, nullptr, ints, dates);
    }

    void List(std::int32_t id, const eng::DotNetList<int>& l) {
        // The first list spells out its class and members; a later one names the first list's id
        // and reuses that description.
        if (listIntMeta_)
            w_.ClassWithId(id, listIntMeta_);
        else {
            w_.ClassWithMembersAndTypes(id, kListInt, kListIntMembers, 0);
            listIntMeta_ = id;
        }
        ArrayRef(Kind::IntArray, l.Backing(), {}, true);
        w_.I32(l.Count());
        w_.I32(l.Version());
    }

    void DateList(std::int32_t id, const eng::DotNetList<eng::DateTime>& l) {
        w_.ClassWithMembersAndTypes(id, kListDateTime, kListDateTimeMembers, 0);
        ArrayRef(Kind::DateArray, {}, l.Backing(), true);
        w_.I32(l.Count());
        w_.I32(l.Version());
    }

    // The elements are written in ring order as they lie in memory, not from head to tail, so
    // _head and _tail must go out unchanged beside them.
    void Queue(std::int32_t id, const eng::DotNetQueue<int>& q) {
        w_.ClassWithMembersAndTypes(id, kQueueInt, kQueueMembers, kSystemLibraryId);
        ArrayRef(Kind::IntArray, q.Array(), {}, false);
        w_.I32(q.Head());
        w_.I32(q.Tail());
        w_.I32(q.Count());
        w_.I32(q.Version());
    }

    template <class V>
    void Map(std::int32_t id, const eng::DotNetDictionary<V>& d, const MapNames& n, Kind pairsKind) {
        // As in the runtime, a dictionary that has no buckets leaves KeyValuePairs out of the
        // class altogether. The test is on HashSize, not on the count: HashSize 3 with no entries
        // still writes an empty pairs array.
        const int count = d.HashSize() != 0 ? 4 : 3;
        M members[4] = {DictMember(0, n), DictMember(1, n), DictMember(2, n), DictMember(3, n)};
        w_.ClassWithMembersAndTypes(id, n.dict, {members, static_cast<std::size_t>(count)}, 0);
        w_.I32(d.Version());
        // The maps share one comparer object. The first map queues it; the later ones refer to it,
        // which may use up a number, as RefSeen explains by its rule on the previous object.
        if (comparerId_)
            RefSeen(comparerId_);
        else {
            Ref(Kind::Comparer, nullptr);
            comparerId_ = prev_;
        }
        w_.I32(d.HashSize());
        // The dictionary itself is queued again under the pairs kind, and Pairs walks it later.
        // The caller's map must not change in between.
        if (count == 4) Ref(pairsKind, &d);
    }

    // A missing value becomes a null record and takes no id, so it stays distinct from an empty
    // string, which is an object.
    void PairValue(const std::optional<std::string>& v) {
        if (v)
            String(*v);
        else
            w_.ObjectNull();
    }
    void PairValue(int v) { w_.I32(v); }
    void PairValue(float v) { w_.F32(v); }
    void PairValue(bool v) { w_.U8(v ? 1 : 0); }

    // Pairs are structs, so their records sit inside the array instead of being queued. If the
    // next number is 22 and the strings are new, the first string pair is -22, its key 23 and its
    // value 24, and the second pair is -25.
    template <class V> void Pairs(std::int32_t id, const eng::DotNetDictionary<V>& d, const MapNames& n) {
        w_.BinaryArraySystemClassHeader(id, d.Count(), n.pair);
        std::int32_t meta = 0;
        M members[2] = {PairMember(0, n), PairMember(1, n)};
        d.ForEach([&](const auto& e) {
            // prev_ is left alone on purpose: a struct does not count as the previous object when
            // the next reference decides whether to use up a number.
            std::int32_t sid = -Take();
            if (meta)
                w_.ClassWithId(sid, meta);
            else {
                w_.ClassWithMembersAndTypes(sid, n.pair, members, 0);
                // Later pairs of this array name the first pair's negative id to reuse its class
                // description. The variable is local, so the next map's pairs, which have another
                // class, start with a full one.
                meta = sid;
            }
            String(e.key);
            PairValue(e.value);
        });
    }

    NrbfWriter w_;
    bool share_;
    std::int32_t next_ = 1;
    std::int32_t prev_ = 0;
    // In this and the other id fields 0 means not written yet; the counter starts above 0, so no
    // object has that id.
    std::int32_t emptyId_ = 0;
    std::int32_t comparerId_ = 0;
    std::int32_t listIntMeta_ = 0;
    std::int32_t emptyIntArrayId_ = 0;
    std::int32_t emptyDateArrayId_ = 0;
    // The keys are views of the strings in the save being written, which is why the save must
    // outlive the writer.
    std::unordered_map<std::string_view, std::int32_t> shared_;
    std::vector<Pending> pending_;
};

} // namespace

// Clearing keeps the vector's capacity, so a caller that passes the same buffer again avoids a new
// allocation.
void SerializeSaveTo(const SaveData& save, std::vector<std::uint8_t>& out, const SaveWriteOptions& options) {
    out.clear();
    SaveWriter w(out, options.shareStrings);
    w.Save(save, options.libraryName);
}

std::vector<std::uint8_t> SerializeSave(const SaveData& save, const SaveWriteOptions& options) {
    std::vector<std::uint8_t> out;
    out.reserve(8192);
    SerializeSaveTo(save, out, options);
    return out;
}

std::vector<std::uint8_t> SerializeLog(const BackUpLog& log, std::string_view libraryName) {
    std::vector<std::uint8_t> out;
    // The log's objects are one list and one date array, with no string values, so the sharing
    // flag makes no difference.
    SaveWriter w(out, false);
    w.Log(log, libraryName);
    return out;
}

std::string EncodeSave(const SaveData& save, const SaveWriteOptions& options) {
    // One buffer per thread: repeated saves reuse its memory, and threads that encode at the same
    // time do not touch each other's bytes.
    thread_local std::vector<std::uint8_t> buffer;
    SerializeSaveTo(save, buffer, options);
    std::string text;
    eng::Base64EncodeTo(buffer, text);
    // The limit is 4,194,304 bytes of capacity. clear() would keep the memory; swapping with an
    // empty temporary gives it back.
    if (buffer.capacity() > (1u << 22)) std::vector<std::uint8_t>().swap(buffer); // don't hoard a huge one
    return text;
}

std::string EncodeLog(const BackUpLog& log, std::string_view libraryName) {
    return eng::Base64Encode(SerializeLog(log, libraryName));
}

// ==================================================================================== reading

namespace {

using eng::NrbfClassInfo;
using eng::NrbfDocument;
using eng::NrbfObject;
using eng::NrbfValue;

// Names in messages come from the stored text and can be very long: a name of 250 characters shows
// its first 200 and then dots.
std::string Quote(std::string_view s) {
    std::string q = "\"";
    q.append(s.substr(0, 200));
    if (s.size() > 200) q += "...";
    return q + "\"";
}

// Where a value sits, for messages; the text is built only when something is wrong.
struct Where {
    Where(const std::string& s) : base(s) {} // NOLINT: implicit on purpose
    Where(const char* s) : base(s) {}        // NOLINT
    Where(const std::string& s, std::size_t i, const char* sfx)
        : base(s), index(static_cast<long long>(i)), suffix(sfx) {}
    // Base "keyInt.KeyValuePairs", index 3 and suffix ".key" give "keyInt.KeyValuePairs[3].key";
    // an index of -1 leaves the brackets out.
    std::string Text() const {
        std::string t(base);
        if (index >= 0) t += "[" + std::to_string(index) + "]";
        return t + suffix;
    }
    // A view, often of a temporary string built in the call. A Where is therefore good as an
    // argument but must not be kept after that call.
    std::string_view base;
    long long index = -1;
    const char* suffix = "";
};

// Reads one record out of a parsed document, ticking off objects as it reaches them. Make one
// reader per document and call Save or Log once: a second call would find the root already used.
// The document must outlive the reader.
class SaveReader {
  public:
    explicit SaveReader(const NrbfDocument& doc) : doc_(doc), used_(doc.ObjectCount(), 0) {}

    SaveData Save() {
        const NrbfObject& root = Root("SaveData");
        const NrbfClassInfo& cls = doc_.ClassOf(root);
        // Must come before the values are read by position: it proves that the members are these
        // seven, in this order.
        CheckMembers(cls, "SaveData", kSaveMembers, kSystemLibrary);
        SaveData s;
        s.savedItems = IntList(NonNull(root.values[0], "savedItems"), "savedItems");
        // The queue is the one member that may be null; for the other six a null is refused by
        // name.
        if (root.values[1].kind == NrbfValue::Kind::Null)
            s.cachedItems.reset();
        else
            s.cachedItems = Queue(Object(root.values[1], "cachedItems"));
        s.savedCount = IntList(NonNull(root.values[2], "savedCount"), "savedCount");
        s.keyString =
            Map<std::optional<std::string>>(NonNull(root.values[3], "keyString"), kStringMap, "keyString");
        s.keyInt = Map<int>(NonNull(root.values[4], "keyInt"), kIntMap, "keyInt");
        s.keyFloat = Map<float>(NonNull(root.values[5], "keyFloat"), kFloatMap, "keyFloat");
        s.keyBool = Map<bool>(NonNull(root.values[6], "keyBool"), kBoolMap, "keyBool");
        CheckAllUsed();
        return s;
    }

    BackUpLog Log() {
        const NrbfObject& root = Root("BackUpLog");
        CheckMembers(doc_.ClassOf(root), "BackUpLog", kLogMembers, {});
        const NrbfObject& list = NonNull(root.values[0], "dateTimes");
        if (list.kind != NrbfObject::Kind::Class) Fail("dateTimes: expected a class record");
        Use(list, false);
        Expect(doc_.ClassOf(list), kListDateTime, true, "dateTimes");
        CheckMembers(doc_.ClassOf(list), "dateTimes", kListDateTimeMembers, {});
        const NrbfObject& arr = Array(list.values[0], PrimitiveType::DateTime, "dateTimes._items");
        std::vector<eng::DateTime> items(static_cast<std::size_t>(arr.length));
        for (std::size_t k = 0; k < items.size(); ++k) {
            std::uint64_t raw;
            // Dates lie 8 bytes apart in the raw stream data, which need not be aligned for a
            // 64-bit read, so the bytes are copied out.
            std::memcpy(&raw, arr.data + 8 * k, 8);
            items[k] = *eng::DateTime::FromBinary(raw); // range checked by the parser
        }
        BackUpLog log;
        try {
            log.dateTimes = eng::DotNetList<eng::DateTime>::FromState(
                std::move(items), Int(list.values[1], "dateTimes._size"),
                Int(list.values[2], "dateTimes._version"));
        } catch (const std::invalid_argument& e) {
            Fail(std::string("dateTimes: ") + e.what());
        }
        CheckAllUsed();
        return log;
    }

  private:
    // Marked noreturn so that a catch block in a function with a result can end in Fail without a
    // return statement.
    [[noreturn]] static void Fail(const std::string& msg) { throw NrbfError(msg); }

    const NrbfObject& Root(std::string_view want) {
        const NrbfObject& root = *doc_.FindById(doc_.RootId());
        Use(root, false);
        const NrbfClassInfo& cls = doc_.ClassOf(root);
        // The record class must come from some library, but which one is not compared, so a record
        // written under another libraryName still loads.
        if (cls.name != want || cls.libraryId == 0)
            Fail("the stored object is a " + Quote(cls.name) + (cls.libraryId == 0 ? " system class" : "") +
                 ", expected " + std::string(want));
        return root;
    }

    // libraryId 0 is how the document marks a system class. The check works both ways: a list from
    // a named library is refused, and so is a queue without one.
    static void Expect(const NrbfClassInfo& cls, std::string_view name, bool system,
                       const std::string& what) {
        if (cls.name != name) Fail(what + ": class " + Quote(cls.name) + ", expected " + Quote(name));
        if (system != (cls.libraryId == 0))
            Fail(what + ": class " + Quote(cls.name) +
                 (system ? " is not a system class" : " is a system class"));
    }

    // Member names, order and types exactly as written; `classLibrary` is the library a member
    // of BinaryType Class must name.
    void CheckMembers(const NrbfClassInfo& cls, const std::string& what, std::span<const M> want,
                      std::string_view classLibrary) const {
        // Checked first because the loop below indexes both lists with the same k.
        if (cls.members.size() != want.size())
            Fail(what + ": " + std::to_string(cls.members.size()) + " members, expected " +
                 std::to_string(want.size()));
        for (std::size_t k = 0; k < want.size(); ++k) {
            const auto& m = cls.members[k];
            const M& w = want[k];
            std::string where = what + "." + std::string(w.name);
            if (m.name != w.name)
                Fail(what + ": member " + std::to_string(k) + " is " + Quote(m.name) + ", expected " +
                     Quote(w.name));
            if (m.type != w.type)
                Fail(where + ": member type " + std::to_string(int(m.type)) + ", expected " +
                     std::to_string(int(w.type)));
            // The extra type information is compared just for the member types that carry it: a
            // primitive type for primitives and their arrays, a class name for class members.
            if ((m.type == BinaryType::Primitive || m.type == BinaryType::PrimitiveArray) &&
                m.primitive != w.primitive)
                Fail(where + ": primitive type " + std::to_string(int(m.primitive)) + ", expected " +
                     std::to_string(int(w.primitive)));
            if ((m.type == BinaryType::SystemClass || m.type == BinaryType::Class) &&
                m.className != w.className)
                Fail(where + ": declared as " + Quote(m.className) + ", expected " + Quote(w.className));
            if (m.type == BinaryType::Class) {
                // The library id is only a number inside this stream, so it is looked up and the
                // full library name compared.
                const std::string_view* lib = doc_.LibraryName(m.libraryId);
                if (!lib || *lib != classLibrary)
                    Fail(where + ": library " + Quote(lib ? *lib : "") + ", expected " + Quote(classLibrary));
            }
        }
    }

    // Marks an object as reached. Strings, comparers and empty arrays may be reached repeatedly;
    // for the rest a second use means two members point at one object, which the writer does not
    // produce and which is refused.
    void Use(const NrbfObject& o, bool shareable) {
        // The index comes from the object's address, so o must be a reference into the document,
        // not a copy.
        auto index = static_cast<std::size_t>(&o - &doc_.ObjectAt(0));
        if (used_[index] && !shareable) Fail("object " + std::to_string(o.id) + " is used more than once");
        used_[index] = 1;
    }

    // Has to run last: an object not reached by then belongs to no member, and the record is
    // refused rather than loaded with a part dropped.
    void CheckAllUsed() const {
        for (std::size_t i = 0; i < used_.size(); ++i)
            if (!used_[i])
                Fail("object " + std::to_string(doc_.ObjectAt(static_cast<std::int32_t>(i)).id) +
                     " is not part of the record");
    }

    // A value may refer to an object by id or hold it in place; Resolve handles both. Null and
    // bare primitives end in the error.
    const NrbfObject& Object(const NrbfValue& v, const Where& what) {
        if (v.kind != NrbfValue::Kind::Reference && v.kind != NrbfValue::Kind::Inline)
            Fail(what.Text() + ": expected an object");
        return doc_.Resolve(v);
    }

    const NrbfObject& NonNull(const NrbfValue& v, const Where& what) {
        if (v.kind == NrbfValue::Kind::Null) Fail(what.Text() + " is null");
        return Object(v, what);
    }

    static std::int32_t Int(const NrbfValue& v, const Where& what) {
        if (v.kind != NrbfValue::Kind::Primitive || v.primitive != PrimitiveType::Int32)
            Fail(what.Text() + ": expected an Int32");
        // The value sits in the low 32 bits: 0xFFFFFFFF comes out as -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v.bits));
    }

    // Checking the element type here is what lets callers copy raw bytes with a fixed element
    // size, 4 for Int32 and 8 for dates.
    const NrbfObject& Array(const NrbfValue& v, PrimitiveType type, const std::string& what) {
        if (v.kind == NrbfValue::Kind::Null) Fail(what + " is null");
        const NrbfObject& a = Object(v, what);
        if (a.kind != NrbfObject::Kind::PrimitiveArray || a.primitive != type)
            Fail(what + ": expected an array of primitive type " + std::to_string(int(type)));
        Use(a, a.length == 0); // the runtime shares one empty array between empty lists
        return a;
    }

    std::vector<int> Ints(const NrbfObject& a) {
        std::vector<int> out(static_cast<std::size_t>(a.length));
        // The format stores ints in little-endian order and the bytes are copied as they are, so
        // the host must use that order. An empty vector may have a null data pointer, which memcpy
        // must not be given.
        if (!out.empty()) std::memcpy(out.data(), a.data, out.size() * 4);
        return out;
    }

    eng::DotNetList<int> IntList(const NrbfObject& o, const std::string& what) {
        if (o.kind != NrbfObject::Kind::Class) Fail(what + ": expected a class record");
        Use(o, false);
        const NrbfClassInfo& cls = doc_.ClassOf(o);
        Expect(cls, kListInt, true, what);
        CheckMembers(cls, what, kListIntMembers, {});
        const NrbfObject& arr = Array(o.values[0], PrimitiveType::Int32, what + "._items");
        try {
            // The full array is handed over with _size and _version, so the spare slots and the
            // version of the stored list come along, not just the elements in use.
            return eng::DotNetList<int>::FromState(Ints(arr), Int(o.values[1], what + "._size"),
                                                   Int(o.values[2], what + "._version"));
        } catch (const std::invalid_argument& e) {
            Fail(what + ": " + e.what());
        }
    }

    eng::DotNetQueue<int> Queue(const NrbfObject& o) {
        const std::string what = "cachedItems";
        if (o.kind != NrbfObject::Kind::Class) Fail(what + ": expected a class record");
        Use(o, false);
        const NrbfClassInfo& cls = doc_.ClassOf(o);
        Expect(cls, kQueueInt, false, what);
        const std::string_view* lib = doc_.LibraryName(cls.libraryId);
        if (!lib || *lib != kSystemLibrary)
            Fail(what + ": library " + Quote(lib ? *lib : "") + ", expected " + Quote(kSystemLibrary));
        CheckMembers(cls, what, kQueueMembers, {});
        const NrbfObject& arr = Array(o.values[0], PrimitiveType::Int32, what + "._array");
        std::int32_t head = Int(o.values[1], what + "._head"), tail = Int(o.values[2], what + "._tail");
        std::int32_t size = Int(o.values[3], what + "._size"), version = Int(o.values[4], what + "._version");
        try {
            auto q = eng::DotNetQueue<int>::FromState(Ints(arr), head, size, version);
            // FromState is not given the stored tail, so it is compared with the derived one:
            // length 4, head 3 and size 2 must come with tail 1. With length 0 there is no modulo
            // to take, and just 0 is accepted.
            if (q.Tail() != tail || (arr.length == 0 && tail != 0))
                Fail(what + ": _tail " + std::to_string(tail) +
                     " is not (_head + _size) mod length = " + std::to_string(q.Tail()));
            return q;
        } catch (const std::invalid_argument& e) {
            Fail(what + ": " + e.what());
        }
    }

    // The result is a view of text held by the document; both callers copy it into a string of
    // their own before the document goes away.
    std::string_view Text(const NrbfValue& v, const Where& what) {
        const NrbfObject& s = Object(v, what);
        if (s.kind != NrbfObject::Kind::String) Fail(what.Text() + ": expected a string");
        Use(s, true);
        return s.text;
    }

    // Null and empty text stay different: null clears the optional, while an empty string fills
    // it.
    void Value(const NrbfValue& v, std::optional<std::string>& out, const Where& what) {
        if (v.kind == NrbfValue::Kind::Null)
            out.reset();
        else
            out.emplace(Text(v, what));
    }
    static void Value(const NrbfValue& v, int& out, const Where& what) { out = Int(v, what); }
    static void Value(const NrbfValue& v, float& out, const Where& what) {
        if (v.kind != NrbfValue::Kind::Primitive || v.primitive != PrimitiveType::Single)
            Fail(what.Text() + ": expected a Single");
        auto bits = static_cast<std::uint32_t>(v.bits);
        // Copying the bits instead of converting the number brings back the exact stored float.
        std::memcpy(&out, &bits, 4);
    }
    static void Value(const NrbfValue& v, bool& out, const Where& what) {
        if (v.kind != NrbfValue::Kind::Primitive || v.primitive != PrimitiveType::Boolean)
            Fail(what.Text() + ": expected a Boolean");
        out = v.bits != 0;
    }

    template <class V>
    eng::DotNetDictionary<V> Map(const NrbfObject& o, const MapNames& n, const std::string& what) {
        if (o.kind != NrbfObject::Kind::Class) Fail(what + ": expected a class record");
        Use(o, false);
        const NrbfClassInfo& cls = doc_.ClassOf(o);
        Expect(cls, n.dict, true, what);
        M members[4] = {DictMember(0, n), DictMember(1, n), DictMember(2, n), DictMember(3, n)};
        // A class with 4 members is checked against the full table and other sizes against the
        // short one, so 5 members are reported as "5 members, expected 3".
        const std::size_t count = cls.members.size() == 4 ? 4 : 3;
        CheckMembers(cls, what, {members, count}, {});
        std::int32_t version = Int(o.values[0], what + ".Version");
        const NrbfObject& comparer = NonNull(o.values[1], what + ".Comparer");
        if (comparer.kind != NrbfObject::Kind::Class) Fail(what + ".Comparer: expected a class record");
        // Shareable because the writer gives one comparer object to the four maps.
        Use(comparer, true);
        Expect(doc_.ClassOf(comparer), kComparer, true, what + ".Comparer");
        CheckMembers(doc_.ClassOf(comparer), what + ".Comparer", {}, {});
        std::int32_t hashSize = Int(o.values[2], what + ".HashSize");
        if (hashSize < 0) Fail(what + ": HashSize " + std::to_string(hashSize) + " is negative");
        // This check and the next hold the writer's rule: pairs are present exactly when HashSize
        // is not 0.
        if (count == 3 && hashSize != 0)
            Fail(what + ": HashSize " + std::to_string(hashSize) + " without KeyValuePairs");
        if (count == 4 && hashSize == 0) Fail(what + ": HashSize 0 next to KeyValuePairs");
        std::vector<typename eng::DotNetDictionary<V>::Entry> entries;
        if (count == 4) {
            const std::string pw = what + ".KeyValuePairs";
            const NrbfObject& arr = NonNull(o.values[3], pw);
            if (arr.kind != NrbfObject::Kind::ObjectArray || arr.elementType != BinaryType::SystemClass ||
                arr.elementClass != n.pair)
                Fail(pw + ": expected an array of " + Quote(n.pair));
            Use(arr, false);
            // A dictionary has no more entries than slots, so 8 pairs with HashSize 7 are refused.
            if (arr.length > hashSize)
                Fail(what + ": " + std::to_string(arr.length) + " pairs do not fit HashSize " +
                     std::to_string(hashSize));
            M pm[2] = {PairMember(0, n), PairMember(1, n)};
            entries.resize(arr.values.size());
            std::int32_t checkedClass = -1; // pair records share their metadata: check it once
            for (std::size_t k = 0; k < arr.values.size(); ++k) {
                const NrbfValue& ev = arr.values[k];
                // The pairs are structs and are written in place, so a reference or null in the
                // array is refused.
                if (ev.kind != NrbfValue::Kind::Inline)
                    Fail(Where(pw, k, "").Text() + ": expected an inline pair record");
                const NrbfObject& pair = doc_.ObjectAt(ev.target);
                if (pair.kind != NrbfObject::Kind::Class)
                    Fail(Where(pw, k, "").Text() + ": expected a pair record");
                Use(pair, false);
                // The class is compared again only when its index changes. With records from this
                // writer that is once per map, however many pairs there are.
                if (pair.classIndex != checkedClass) {
                    const std::string ew = Where(pw, k, "").Text();
                    Expect(doc_.ClassOf(pair), n.pair, true, ew);
                    CheckMembers(doc_.ClassOf(pair), ew, pm, {});
                    checkedClass = pair.classIndex;
                }
                // A dictionary key cannot be null. Text would refuse it as well, but with the
                // vaguer message that an object was expected.
                if (pair.values[0].kind == NrbfValue::Kind::Null)
                    Fail(Where(pw, k, "").Text() + ": null key");
                entries[k].key.assign(Text(pair.values[0], Where(pw, k, ".key")));
                Value(pair.values[1], entries[k].value, Where(pw, k, ".value"));
            }
        }
        try {
            return eng::DotNetDictionary<V>::FromState(hashSize, version, std::move(entries));
        } catch (const std::invalid_argument& e) {
            Fail(what + ": " + e.what());
        }
    }

    const NrbfDocument& doc_;
    std::vector<std::uint8_t> used_;
};

// Runs a reader and turns exceptions into a failed Result. The order of the handlers matters:
// bad_alloc is a std::exception too, so it has to be caught before the general case to keep its
// own message.
template <class T, class F> eng::Result<T> Guard(F&& f) {
    try {
        return f();
    } catch (const NrbfError& e) {
        return eng::Result<T>::Fail(e.what());
    } catch (const std::bad_alloc&) {
        return eng::Result<T>::Fail("out of memory while reading the record");
    } catch (const std::exception& e) {
        // Not expected: every check above throws NrbfError. Still a refusal, never a crash.
        return eng::Result<T>::Fail(std::string("unreadable record: ") + e.what());
    }
}

} // namespace

// The document lives just inside the lambda, so the returned record must own its data; the reader
// copies texts and arrays out for that reason.
eng::Result<SaveData> ReadSave(std::span<const std::uint8_t> stream) {
    return Guard<SaveData>([&] {
        NrbfDocument doc = NrbfDocument::Parse(stream);
        return SaveReader(doc).Save();
    });
}

eng::Result<BackUpLog> ReadLog(std::span<const std::uint8_t> stream) {
    return Guard<BackUpLog>([&] {
        NrbfDocument doc = NrbfDocument::Parse(stream);
        return SaveReader(doc).Log();
    });
}

eng::Result<SaveData> DecodeSave(std::string_view base64) {
    thread_local std::vector<std::uint8_t> bytes;
    std::string err = eng::Base64DecodeTo(base64, bytes);
    // An empty message from the decoder means success. On failure the bytes are not parsed, and
    // the decoder's message becomes the reason.
    if (!err.empty()) return eng::Result<SaveData>::Fail(std::move(err));
    auto r = ReadSave(bytes);
    // Runs after ReadSave, when the result no longer needs the bytes. As in EncodeSave, a buffer
    // over 4,194,304 bytes is released and a smaller one stays for the next load on this thread.
    if (bytes.capacity() > (1u << 22)) std::vector<std::uint8_t>().swap(bytes);
    return r;
}

eng::Result<BackUpLog> DecodeLog(std::string_view base64) {
    std::vector<std::uint8_t> bytes;
    std::string err = eng::Base64DecodeTo(base64, bytes);
    if (!err.empty()) return eng::Result<BackUpLog>::Fail(std::move(err));
    return ReadLog(bytes);
}
