#pragma once
// Strict generic MS-NRBF reader: parses a whole stream into its objects (class instances,
// strings, arrays) with their metadata, checking the framing as it goes. It throws NrbfError
// (with the byte offset) for a missing or odd header, unknown or truncated records, record
// kinds the save records never use, lengths beyond the remaining input, duplicate ids,
// dangling references, ill-formed UTF-8, Boolean bytes other than 0/1, DateTime ticks beyond
// the maximum, and bytes after MessageEnd. It never allocates more than the input can fill.
// Checking that the objects are the expected classes is the caller's job (see the save codec).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/serial/NrbfError.hpp"
#include "platform/serial/NrbfTypes.hpp"

namespace eng {

struct NrbfMemberInfo {
    std::string_view name;
    nrbf::BinaryType type = nrbf::BinaryType::Primitive;
    nrbf::PrimitiveType primitive = nrbf::PrimitiveType::None;
    std::string_view className;
    std::int32_t libraryId = 0;
};

struct NrbfClassInfo {
    std::string_view name;
    std::int32_t libraryId = 0; // 0: a system class
    std::vector<NrbfMemberInfo> members;
};

struct NrbfValue {
    enum class Kind : std::uint8_t { Null, Primitive, Reference, Inline };
    Kind kind = Kind::Null;
    nrbf::PrimitiveType primitive = nrbf::PrimitiveType::None;
    std::uint64_t bits = 0;  // Primitive: the raw little-endian value, zero-extended
    std::int32_t target = 0; // Reference: the object id; Inline: the object's index
};

struct NrbfObject {
    enum class Kind : std::uint8_t { Class, String, PrimitiveArray, ObjectArray };
    Kind kind = Kind::Class;
    std::int32_t id = 0;
    std::size_t offset = 0; // of its record
    bool topLevel = false;
    // Class
    std::int32_t classIndex = -1;
    // Class members, or ObjectArray elements
    std::vector<NrbfValue> values;
    // String
    std::string_view text;
    // PrimitiveArray
    nrbf::PrimitiveType primitive = nrbf::PrimitiveType::None;
    std::int32_t length = 0;
    const std::uint8_t* data = nullptr;
    // ObjectArray (BinaryArray, single dimension)
    nrbf::BinaryType elementType = nrbf::BinaryType::Primitive;
    std::string_view elementClass;
    std::int32_t elementLibrary = 0;
};

// Views into the input: the bytes must outlive the document.
class NrbfDocument {
  public:
    static NrbfDocument Parse(std::span<const std::uint8_t> bytes);

    std::int32_t RootId() const { return rootId_; }
    // Top-level or inline object with a positive id; nullptr if none.
    const NrbfObject* FindById(std::int32_t id) const;
    const NrbfObject& ObjectAt(std::int32_t index) const { return objects_[static_cast<std::size_t>(index)]; }
    std::size_t ObjectCount() const { return objects_.size(); }
    const NrbfClassInfo& ClassOf(const NrbfObject& o) const {
        return classes_[static_cast<std::size_t>(o.classIndex)];
    }
    // nullptr if no such library.
    const std::string_view* LibraryName(std::int32_t id) const;
    // The object a non-null, non-primitive value stands for (references resolved).
    const NrbfObject& Resolve(const NrbfValue& v) const;

    static std::int32_t ReadInt32(const std::uint8_t* p);

  private:
    friend class NrbfParser;
    std::int32_t rootId_ = 0;
    std::vector<NrbfObject> objects_;
    std::vector<NrbfClassInfo> classes_;
    std::vector<std::pair<std::int32_t, std::string_view>> libraries_;
    std::vector<std::int32_t> denseIds_; // id -> object index + 1 (0: none), for small positive ids
    std::unordered_map<std::int32_t, std::int32_t> sparseIds_;
};

} // namespace eng
