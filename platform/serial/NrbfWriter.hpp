#pragma once
// Low-level MS-NRBF writer: appends little-endian values, length-prefixed strings and records to
// a byte buffer. Which records to write, and the object ids, are the caller's business.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/NrbfTypes.hpp"

#include <bit>
static_assert(std::endian::native == std::endian::little,
              "the stream writer copies little-endian values as they are");

namespace eng {

class NrbfWriter {
  public:
    struct Member {
        std::string_view name;
        nrbf::BinaryType type;
        nrbf::PrimitiveType primitive = nrbf::PrimitiveType::None; // Primitive / PrimitiveArray
        std::string_view className = {};                           // SystemClass / Class
        std::int32_t libraryId = 0;                                // Class
    };

    explicit NrbfWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void U8(std::uint8_t v) { out_.push_back(v); }
    void I32(std::int32_t v) { Raw(&v, 4); }
    void U64(std::uint64_t v) { Raw(&v, 8); }
    void F32(float v) { Raw(&v, 4); }
    void Raw(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out_.insert(out_.end(), b, b + n);
    }
    void Int32Array(std::span<const std::int32_t> v) { Raw(v.data(), v.size_bytes()); }
    void UInt64Array(std::span<const std::uint64_t> v) { Raw(v.data(), v.size_bytes()); }

    // Byte count as a 7-bit varint, then the UTF-8 bytes; ill-formed UTF-8 is written with
    // U+FFFD in its place so the stream always reads back.
    void LengthPrefixedString(std::string_view utf8);

    void Header(std::int32_t rootId = 1);
    void Library(std::int32_t id, std::string_view name);
    void MemberReference(std::int32_t id);
    void ObjectNull() { U8(static_cast<std::uint8_t>(nrbf::RecordType::ObjectNull)); }
    void MessageEnd() { U8(static_cast<std::uint8_t>(nrbf::RecordType::MessageEnd)); }
    void StringObject(std::int32_t id, std::string_view utf8);
    void ClassWithId(std::int32_t id, std::int32_t metadataId);
    // libraryId 0: a system (mscorlib) class.
    void ClassWithMembersAndTypes(std::int32_t id, std::string_view name, std::span<const Member> members,
                                  std::int32_t libraryId);
    // Followed by `length` raw values.
    void ArraySinglePrimitiveHeader(std::int32_t id, std::int32_t length, nrbf::PrimitiveType type);
    // A single-dimension BinaryArray of system-class elements; the elements follow as records.
    void BinaryArraySystemClassHeader(std::int32_t id, std::int32_t length, std::string_view elementClass);

  private:
    void Record(nrbf::RecordType t) { U8(static_cast<std::uint8_t>(t)); }
    std::vector<std::uint8_t>& out_;
};

} // namespace eng
