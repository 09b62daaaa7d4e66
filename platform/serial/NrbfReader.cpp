/*
 * Reads a .NET binary serialization (NRBF) stream into an NrbfDocument and looks objects up in it.
 * NrbfParser goes through the records once from front to back, adding objects, classes and
 * libraries to tables in the document and registering their ids as it meets them. Class records
 * and member values call each other for nested objects. References may point forward, so they are
 * collected on the way and checked at the end of the stream. The first problem throws NrbfError
 * with the offset, so Parse returns a document only when the whole stream was accepted.
 */
#include "platform/serial/NrbfReader.hpp"

#include <cstring>
#include <string>

#include "platform/serial/Utf8.hpp"

namespace eng {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// memcpy allows p to be unaligned. The caller must make sure four bytes are there. They are taken
// in the host's byte order, while NRBF stores integers little-endian.
std::int32_t NrbfDocument::ReadInt32(const std::uint8_t* p) {
    std::int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The two tables encode their entries differently. denseIds_ holds the object index plus one, with
// 0 for an unused id and -1 for a library: an id naming object 0 is stored as 1. sparseIds_ holds
// the plain index, or -1 for a library. A library id gives nullptr like an unknown one, and so
// does a negative id, because Claim puts those in neither table.
const NrbfObject* NrbfDocument::FindById(std::int32_t id) const {
    if (id > 0 && static_cast<std::size_t>(id) < denseIds_.size()) {
        std::int32_t k = denseIds_[static_cast<std::size_t>(id)];
        return k > 0 ? &objects_[static_cast<std::size_t>(k - 1)] : nullptr;
    }
    auto it = sparseIds_.find(id);
    return it == sparseIds_.end() || it->second < 0 ? nullptr
                                                    : &objects_[static_cast<std::size_t>(it->second)];
}

// Linear search; nullptr means that no library with this id has been read.
const std::string_view* NrbfDocument::LibraryName(std::int32_t id) const {
    for (const auto& l : libraries_)
        if (l.first == id) return &l.second;
    return nullptr;
}

// The meaning of target depends on the kind: for Inline it is an index into the object table, for
// Reference an object id that has to be looked up. Mixing them up would silently give a different
// object.
const NrbfObject& NrbfDocument::Resolve(const NrbfValue& v) const {
    if (v.kind == NrbfValue::Kind::Inline) return ObjectAt(v.target);
    if (v.kind == NrbfValue::Kind::Reference) {
        if (const NrbfObject* o = FindById(v.target)) return *o;
        throw NrbfError("reference to object " + std::to_string(v.target) +
                        ", which the stream does not hold");
    }
    throw NrbfError("a null or primitive value where an object is expected");
}

namespace {
// Bounds the recursion between ClassRecord and Value. A top-level class has depth 0, so depth 16
// still passes and 17 is refused.
constexpr int kMaxInlineDepth = 16;

// Drops leading zeros but keeps at least two digits: 5 gives "0x05" and 0x1A3 gives "0x1a3".
std::string Hex(unsigned v) {
    static const char* h = "0123456789abcdef";
    std::string s = "0x";
    bool started = false;
    for (int shift = 28; shift >= 0; shift -= 4) {
        unsigned d = (v >> shift) & 15;
        if (d || started || shift < 8) {
            s += h[d];
            started = true;
        }
    }
    return s;
}
} // namespace

// Keeps the state needed during one parse and writes its results straight into the document it was
// given. Objects and classes are passed around by index instead of by pointer or reference,
// because their tables grow while nested records are read.
class NrbfParser {
  public:
    NrbfParser(std::span<const std::uint8_t> in, NrbfDocument& doc) : in_(in), doc_(doc) {}

    // The header is one type byte and four 32-bit integers, which is why the failures below name
    // offsets 1, 5 and 9. After it, one record is read per turn until MessageEnd.
    void Run() {
        if (in_.empty()) Fail(0, "empty stream");
        if (in_[0] != 0x00) Fail(0, "the stream does not start with a SerializedStreamHeader record");
        pos_ = 1;
        doc_.rootId_ = I32();
        std::int32_t headerId = I32();
        // The declarators are evaluated from left to right, so major is read before minor, as they
        // lie in the stream.
        std::int32_t major = I32(), minor = I32();
        if (doc_.rootId_ <= 0)
            Fail(1, "RootId " + std::to_string(doc_.rootId_) + " is not a positive object id");
        if (headerId != -1) Fail(5, "HeaderId " + std::to_string(headerId) + ", expected -1");
        if (major != 1 || minor != 0)
            Fail(9,
                 "format version " + std::to_string(major) + "." + std::to_string(minor) + ", expected 1.0");
        while (true) {
            // Offset of the record's type byte. It goes with the record for error messages and is
            // stored as the object's offset.
            std::size_t at = pos_;
            auto t = static_cast<RecordType>(U8());
            switch (t) {
            case RecordType::MessageEnd:
                // MessageEnd has to be the last byte. Finish can run only now, when all ids have
                // been registered.
                if (pos_ != in_.size())
                    Fail(pos_, std::to_string(in_.size() - pos_) + " byte(s) after MessageEnd");
                Finish();
                return;
            case RecordType::BinaryLibrary:
                Library(at);
                break;
            case RecordType::ClassWithId:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembersAndTypes:
                ClassRecord(t, at, 0, true);
                break;
            case RecordType::BinaryObjectString:
                StringRecord(at, true);
                break;
            case RecordType::ArraySinglePrimitive:
                PrimitiveArray(at);
                break;
            case RecordType::BinaryArray:
                BinaryArray(at);
                break;
            // Nulls and references have a meaning only as values, so they are refused here.
            default:
                UnexpectedRecord(t, at, "at the top level");
            }
        }
    }

  private:
    [[noreturn]] void Fail(std::size_t at, const std::string& msg) const {
        throw NrbfError("NRBF at offset " + Hex(static_cast<unsigned>(at)) + ": " + msg);
    }
    [[noreturn]] void UnexpectedRecord(RecordType t, std::size_t at, const char* where) const {
        Fail(at, "record type " + Hex(static_cast<unsigned>(t)) + " is not expected " + where);
    }

    // Comparing with the remaining length avoids the overflow that pos_ + n could have. It relies
    // on pos_ not passing the end of the input, so a read must call this, or make an equal check,
    // before it moves pos_.
    void Need(std::size_t n) const {
        if (in_.size() - pos_ < n)
            Fail(pos_, "truncated: " + std::to_string(n) + " byte(s) needed, " +
                           std::to_string(in_.size() - pos_) + " left");
    }
    std::uint8_t U8() {
        Need(1);
        return in_[pos_++];
    }
    std::int32_t I32() {
        Need(4);
        std::int32_t v = NrbfDocument::ReadInt32(in_.data() + pos_);
        pos_ += 4;
        return v;
    }
    // Returns the raw bytes of a primitive, with the unused ones left zero. Signed values are not
    // sign-extended; whoever uses the bits must interpret them by type. size must not exceed 8.
    std::uint64_t Bits(int size) {
        Need(static_cast<std::size_t>(size));
        std::uint64_t v = 0;
        std::memcpy(&v, in_.data() + pos_, static_cast<std::size_t>(size));
        pos_ += static_cast<std::size_t>(size);
        return v;
    }

    // Reads a string with a length prefix of seven bits per byte, lowest first, where a set top
    // bit means that more follows: 0x96 0x01 is 22 + (1 << 7) = 150 bytes. The returned view
    // points into the input; nothing is copied.
    std::string_view Lps() {
        std::size_t at = pos_;
        std::uint32_t len = 0;
        for (int k = 0;; ++k) {
            std::uint8_t b = U8();
            // Four bytes give 28 bits, so the fifth may add just three. The test also refuses a
            // continuation bit there, so the loop ends by the fifth byte.
            if (k == 4 && b > 0x07) Fail(at, "string length prefix exceeds 31 bits");
            len |= std::uint32_t(b & 0x7F) << (7 * k);
            if (!(b & 0x80)) {
                // A final zero byte adds nothing: 0x85 0x00 would be a second spelling of 5.
                if (k > 0 && b == 0) Fail(at, "string length prefix is not in its shortest form");
                break;
            }
        }
        if (len > in_.size() - pos_)
            Fail(at,
                 "truncated: a string of " + std::to_string(len) + " bytes runs past the end of the stream");
        std::string_view s(reinterpret_cast<const char*>(in_.data() + pos_), len);
        std::size_t bad = FindInvalidUtf8(s);
        // pos_ still stands at the start of the text, so adding bad gives the exact offset of the
        // faulty byte.
        if (bad != std::string_view::npos) Fail(pos_ + bad, "string is not well-formed UTF-8");
        pos_ += len;
        return s;
    }

    // ---- ids ----
    // Positive ids name objects and libraries (one id space); negative ids name inline structs.
    void Claim(std::int32_t id, std::size_t at, std::int32_t objectIndex) {
        // Registers an id and refuses 0 and repeats. Ids up to about the input size go into
        // vectors indexed by the id, larger ones into hash maps, so a huge id cannot force a huge
        // allocation. An objectIndex of -1 marks a library.
        if (id == 0) Fail(at, "object id 0");
        if (id < 0) {
            // Inline structs: only uniqueness matters.
            if (id > -static_cast<long long>(in_.size())) {
                // Widened before negating, because the lowest 32-bit value has no positive
                // counterpart in 32 bits.
                auto k = static_cast<std::size_t>(-static_cast<long long>(id));
                // Doubling keeps the number of resizes low. The cap at in_.size() + 1 still covers
                // k, which is below in_.size() here.
                if (k >= negDense_.size())
                    negDense_.resize(std::min(in_.size() + 1, std::max(k + 1, negDense_.size() * 2)));
                if (negDense_[k]) Fail(at, "duplicate object id " + std::to_string(id));
                negDense_[k] = 1;
            } else if (!negIds_.emplace(id, objectIndex).second) {
                Fail(at, "duplicate object id " + std::to_string(id));
            }
            return;
        }
        auto& dense = doc_.denseIds_;
        // FindById depends on this split. The vector is capped at in_.size() + 1 entries, so an id
        // beyond the input size lies outside it and is looked up in the map. Changing the limit or
        // the cap on one side alone would hide objects.
        if (static_cast<std::size_t>(id) <= in_.size()) {
            if (static_cast<std::size_t>(id) >= dense.size())
                dense.resize(
                    std::min(in_.size() + 1, std::max<std::size_t>(std::size_t(id) + 1, dense.size() * 2)));
            if (dense[static_cast<std::size_t>(id)] != 0)
                Fail(at, "duplicate object id " + std::to_string(id));
            // Libraries are marked -1: they take an id but are no object.
            dense[static_cast<std::size_t>(id)] = objectIndex < 0 ? -1 : objectIndex + 1;
        } else if (!doc_.sparseIds_.emplace(id, objectIndex).second) {
            Fail(at, "duplicate object id " + std::to_string(id));
        }
    }

    // Libraries are stored apart from objects but claim their id in the same table, so an object
    // cannot reuse it.
    void Library(std::size_t at) {
        std::int32_t id = I32();
        std::string_view name = Lps();
        if (id <= 0) Fail(at, "library id " + std::to_string(id) + " is not positive");
        Claim(id, at, -1);
        doc_.libraries_.emplace_back(id, name);
    }

    // Looks only at libraries read so far, so a library record must come before the classes and
    // arrays that name it.
    void CheckLibrary(std::int32_t id, std::size_t at) const {
        if (!doc_.LibraryName(id))
            Fail(at, "library " + std::to_string(id) + " is not defined before its use");
    }

    // The index is taken before the push, so it is the position the new object gets. Callers keep
    // that index and fetch the object again after reading nested records.
    std::int32_t NewObject(NrbfObject::Kind k, std::int32_t id, std::size_t at, bool topLevel) {
        auto index = static_cast<std::int32_t>(doc_.objects_.size());
        Claim(id, at, index);
        NrbfObject o;
        o.kind = k;
        o.id = id;
        o.offset = at;
        o.topLevel = topLevel;
        doc_.objects_.push_back(std::move(o));
        return index;
    }

    // ---- records ----
    std::int32_t StringRecord(std::size_t at, bool topLevel) {
        // References must use a positive id, so a string with another id could not be reached
        // through one.
        std::int32_t id = I32();
        if (id <= 0) Fail(at, "string object id " + std::to_string(id) + " is not positive");
        std::string_view text = Lps();
        std::int32_t index = NewObject(NrbfObject::Kind::String, id, at, topLevel);
        doc_.objects_[static_cast<std::size_t>(index)].text = text;
        return index;
    }

    // The stream stores the three parts one after another for the whole class: all names, then all
    // type bytes, then the extra data of those members that have any. Two members therefore lie as
    // name, name, type, type, extra, extra, and each part needs its own loop. The caller must have
    // checked count, as it sizes the vector at once.
    void ReadMemberTypes(NrbfClassInfo& cls, std::int32_t count, std::size_t at) {
        cls.members.resize(static_cast<std::size_t>(count));
        for (auto& m : cls.members)
            m.name = Lps();
        for (auto& m : cls.members) {
            std::uint8_t b = U8();
            // Checked before the cast, so the switch below meets known member types only.
            if (b > 7) Fail(pos_ - 1, "unknown member type " + std::to_string(b));
            m.type = static_cast<BinaryType>(b);
        }
        for (auto& m : cls.members) {
            switch (m.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                m.primitive = static_cast<PrimitiveType>(U8());
                // A size of 0 marks a type that is not supported. Refusing it here means that
                // Primitive can later read such members without checking again.
                if (nrbf::PrimitiveSize(m.primitive) == 0)
                    Fail(pos_ - 1, "member " + std::string(m.name) + " has an unsupported primitive type " +
                                       std::to_string(static_cast<int>(m.primitive)));
                break;
            }
            case BinaryType::SystemClass:
                m.className = Lps();
                break;
            case BinaryType::Class:
                m.className = Lps();
                m.libraryId = I32();
                CheckLibrary(m.libraryId, at);
                break;
            // The other member types have no extra data in the stream.
            default:
                break;
            }
        }
    }

    // Returns the object index.
    std::int32_t ClassRecord(RecordType t, std::size_t at, int depth, bool topLevel) {
        // A class record either brings its full layout or, as ClassWithId, names an earlier object
        // whose layout it shares. Both ways end in a classIndex, and the values are then read in
        // the order of the class's members.
        if (depth > kMaxInlineDepth) Fail(at, "objects nested too deeply");
        std::int32_t id = I32();
        std::int32_t classIndex;
        if (t == RecordType::ClassWithId) {
            std::int32_t meta = I32();
            // The lookup is by the object id of a record that brought a layout. The id of an
            // object that was itself stored as ClassWithId is not in this table.
            auto it = metadata_.find(meta);
            if (it == metadata_.end())
                Fail(at, "ClassWithId refers to metadata of object " + std::to_string(meta) +
                             ", not seen before");
            classIndex = it->second;
        } else {
            NrbfClassInfo cls;
            cls.name = Lps();
            std::int32_t count = I32();
            // A member takes at least one byte, the length prefix of its name, so a count above
            // the remaining bytes cannot be right. This also limits what ReadMemberTypes
            // allocates.
            if (count < 0 || static_cast<std::size_t>(count) > in_.size() - pos_)
                Fail(at, "member count " + std::to_string(count) + " is impossible here");
            ReadMemberTypes(cls, count, at);
            // System classes have no library id in the stream; reading one would shift everything
            // after it.
            if (t == RecordType::ClassWithMembersAndTypes) {
                cls.libraryId = I32();
                CheckLibrary(cls.libraryId, at);
            }
            classIndex = static_cast<std::int32_t>(doc_.classes_.size());
            doc_.classes_.push_back(std::move(cls));
            // Done before the values are read, so that a nested object can already refer to this
            // layout.
            if (!metadata_.emplace(id, classIndex).second)
                Fail(at, "duplicate object id " + std::to_string(id));
        }
        if (id == 0) Fail(at, "object id 0");
        // The object is added before its members, so it gets a lower index than the objects nested
        // in it. Its values are gathered in a local vector, because nested objects may grow
        // objects_ meanwhile.
        std::int32_t index = NewObject(NrbfObject::Kind::Class, id, at, topLevel);
        doc_.objects_[static_cast<std::size_t>(index)].classIndex = classIndex;
        const std::size_t n = doc_.classes_[static_cast<std::size_t>(classIndex)].members.size();
        std::vector<NrbfValue> values;
        values.reserve(n);
        for (std::size_t k = 0; k < n; ++k) {
            // Copy: the class table may grow while nested records are read.
            NrbfMemberInfo m = doc_.classes_[static_cast<std::size_t>(classIndex)].members[k];
            values.push_back(Value(m.type, m.primitive, depth));
        }
        // Found again by index, for the same reason.
        doc_.objects_[static_cast<std::size_t>(index)].values = std::move(values);
        return index;
    }

    // The type must have a nonzero size; ReadMemberTypes has made sure of that for members.
    NrbfValue Primitive(PrimitiveType p) {
        std::size_t at = pos_;
        NrbfValue v;
        v.kind = NrbfValue::Kind::Primitive;
        v.primitive = p;
        v.bits = Bits(nrbf::PrimitiveSize(p));
        CheckPrimitive(p, v.bits, at);
        return v;
    }

    // Refuses bit patterns that are no value of their type. In a DateTime the low 62 bits are the
    // ticks and the top two hold its kind, so the mask removes the kind before the comparison.
    void CheckPrimitive(PrimitiveType p, std::uint64_t bits, std::size_t at) const {
        if (p == PrimitiveType::Boolean && bits > 1)
            Fail(at, "Boolean byte " + std::to_string(bits) + " is not 0 or 1");
        if (p == PrimitiveType::DateTime && (bits & 0x3FFFFFFFFFFFFFFFULL) > nrbf::kMaxDateTimeTicks)
            Fail(at, "DateTime ticks beyond 9999-12-31 23:59:59.9999999");
    }

    // A primitive member has no record header: its bytes follow directly and the type comes from
    // the class. Other members start with a record type byte, which decides between null, a
    // reference and an inline object. An array cannot stand here itself, so a member reaches one
    // through a reference to a top-level record.
    NrbfValue Value(BinaryType type, PrimitiveType prim, int depth) {
        if (type == BinaryType::Primitive) return Primitive(prim);
        std::size_t at = pos_;
        auto t = static_cast<RecordType>(U8());
        NrbfValue v;
        switch (t) {
        case RecordType::ObjectNull:
            return v;
        case RecordType::MemberReference: {
            v.kind = NrbfValue::Kind::Reference;
            v.target = I32();
            if (v.target <= 0) Fail(at, "reference to id " + std::to_string(v.target));
            // The target may come later in the stream, so it is not looked up yet. The offset is
            // kept so that Finish can name the place of a dangling reference.
            refs_.push_back({v.target, at});
            return v;
        }
        case RecordType::BinaryObjectString:
            // Object stands for any type, so it accepts strings here and classes below.
            if (type != BinaryType::String && type != BinaryType::Object)
                Fail(at, "a string where the member type does not allow one");
            v.kind = NrbfValue::Kind::Inline;
            v.target = StringRecord(at, false);
            return v;
        case RecordType::ClassWithId:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::SystemClassWithMembersAndTypes:
            if (type != BinaryType::SystemClass && type != BinaryType::Class && type != BinaryType::Object)
                Fail(at, "a class record where the member type does not allow one");
            v.kind = NrbfValue::Kind::Inline;
            // One level deeper, which is what makes the limit in ClassRecord take effect.
            v.target = ClassRecord(t, at, depth + 1, false);
            return v;
        default:
            UnexpectedRecord(t, at, "as a member value");
        }
    }

    void PrimitiveArray(std::size_t at) {
        std::int32_t id = I32();
        std::int32_t length = I32();
        auto p = static_cast<PrimitiveType>(U8());
        int size = nrbf::PrimitiveSize(p);
        if (id <= 0) Fail(at, "array id " + std::to_string(id) + " is not positive");
        // Has to come before the length test, which divides by size.
        if (size == 0) Fail(at, "unsupported primitive array type " + std::to_string(static_cast<int>(p)));
        // Dividing the remaining bytes avoids an overflow in length * size: with 20 bytes left and
        // 8-byte elements, at most 2 fit.
        if (length < 0 ||
            static_cast<std::size_t>(length) > (in_.size() - pos_) / static_cast<std::size_t>(size))
            Fail(at, "array length " + std::to_string(length) + " runs past the end of the stream");
        const std::uint8_t* data = in_.data() + pos_;
        // CheckPrimitive has rules for these two types alone, so arrays of other types skip the
        // loop.
        if (p == PrimitiveType::Boolean || p == PrimitiveType::DateTime) {
            for (std::int32_t k = 0; k < length; ++k) {
                std::uint64_t bits = 0;
                std::memcpy(&bits, data + std::size_t(k) * std::size_t(size), static_cast<std::size_t>(size));
                CheckPrimitive(p, bits, pos_ + std::size_t(k) * std::size_t(size));
            }
        }
        pos_ += static_cast<std::size_t>(length) * static_cast<std::size_t>(size);
        std::int32_t index = NewObject(NrbfObject::Kind::PrimitiveArray, id, at, true);
        auto& o = doc_.objects_[static_cast<std::size_t>(index)];
        o.primitive = p;
        o.length = length;
        // The elements stay in the input and are not copied; length counts elements, not bytes.
        o.data = data;
    }

    void BinaryArray(std::size_t at) {
        std::int32_t id = I32();
        std::uint8_t arrayType = U8();
        std::int32_t rank = I32();
        if (id <= 0) Fail(at, "array id " + std::to_string(id) + " is not positive");
        // Read before the length because a higher rank would bring several lengths, which this
        // layout does not cover.
        if (arrayType != 0 || rank != 1) Fail(at, "only single-dimension arrays are expected");
        std::int32_t length = I32();
        // An element takes at least its record type byte, so the remaining bytes limit the length
        // and with it the reserve below.
        if (length < 0 || static_cast<std::size_t>(length) > in_.size() - pos_)
            Fail(at, "array length " + std::to_string(length) + " runs past the end of the stream");
        std::uint8_t et = U8();
        if (et > 7) Fail(pos_ - 1, "unknown element type " + std::to_string(et));
        // Holds the element description until the values are read. It is copied into the stored
        // object at the end.
        NrbfObject proto;
        proto.elementType = static_cast<BinaryType>(et);
        // Stays None: primitive element types are refused below, so Value does not use it.
        PrimitiveType prim = PrimitiveType::None;
        switch (proto.elementType) {
        case BinaryType::SystemClass:
            proto.elementClass = Lps();
            break;
        case BinaryType::Class:
            proto.elementClass = Lps();
            proto.elementLibrary = I32();
            CheckLibrary(proto.elementLibrary, at);
            break;
        case BinaryType::String:
            break;
        default:
            Fail(at, "array element type " + std::to_string(et) + " is not expected");
        }
        // Claims the id before the elements are read, so an inline element cannot take the same
        // one.
        std::int32_t index = NewObject(NrbfObject::Kind::ObjectArray, id, at, true);
        std::vector<NrbfValue> values;
        values.reserve(static_cast<std::size_t>(length));
        for (std::int32_t k = 0; k < length; ++k)
            values.push_back(Value(proto.elementType, prim, 0));
        // Taken only after the loop. Elements can add objects and grow the table, which would
        // leave an earlier reference dangling.
        auto& o = doc_.objects_[static_cast<std::size_t>(index)];
        o.elementType = proto.elementType;
        o.elementClass = proto.elementClass;
        o.elementLibrary = proto.elementLibrary;
        o.length = length;
        o.values = std::move(values);
    }

    // Checks what needs the complete id table. A reference to a library id fails too, since
    // FindById gives nullptr for it. The root must be a class record, so a string or an array is
    // refused there.
    void Finish() {
        for (const auto& r : refs_)
            if (!doc_.FindById(r.first))
                Fail(r.second,
                     "reference to object " + std::to_string(r.first) + ", which the stream does not hold");
        const NrbfObject* root = doc_.FindById(doc_.rootId_);
        if (!root || root->kind != NrbfObject::Kind::Class)
            Fail(1, "RootId " + std::to_string(doc_.rootId_) + " does not name a class record");
    }

    std::span<const std::uint8_t> in_;
    NrbfDocument& doc_;
    // Next unread byte; it does not go past in_.size().
    std::size_t pos_ = 0;
    std::unordered_map<std::int32_t, std::int32_t> metadata_; // object id of a full class record -> class
    // Negative ids too far from zero for negDense_. The stored index is not read; the map serves
    // to find duplicates.
    std::unordered_map<std::int32_t, std::int32_t> negIds_;
    // Indexed by the negated id; 1 means taken.
    std::vector<std::uint8_t> negDense_;
    // Target id and the offset of the reference record, in stream order, so the first dangling
    // reference is the one reported.
    std::vector<std::pair<std::int32_t, std::size_t>> refs_;
};

// Library names and primitive array data point into bytes, so the buffer must stay alive and
// unchanged as long as the document is used.
NrbfDocument NrbfDocument::Parse(std::span<const std::uint8_t> bytes) {
    NrbfDocument doc;
    // An estimate to avoid early regrowth, not a limit: 2400 bytes reserve room for 108 objects.
    doc.objects_.reserve(bytes.size() / 24 + 8);
    NrbfParser(bytes, doc).Run();
    return doc;
}

} // namespace eng
