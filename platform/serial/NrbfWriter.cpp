/*
 * Appends each record to the caller's buffer as a code byte followed by its fields in the fixed
 * order the format demands. Nothing is remembered between calls, so unique ids, the header coming
 * first and the end record last are up to the caller. The array methods write only a header, and
 * the caller must then append exactly as many elements as it announced.
 */
#include "platform/serial/NrbfWriter.hpp"

#include "platform/serial/Utf8.hpp"

namespace eng {

using nrbf::BinaryType;
using nrbf::RecordType;

void NrbfWriter::LengthPrefixedString(std::string_view s) {
    // Declared outside the if because s is pointed at it and must stay valid until Raw copies the
    // bytes.
    std::string fixed;
    if (!IsValidUtf8(s)) {
        fixed = SanitizeUtf8(s);
        s = fixed;
    }
    // Counted after the repair, since U+FFFD takes three bytes and can lengthen the text.
    auto n = static_cast<std::uint32_t>(s.size());
    // Low seven bits go first, and a set top bit means more follow: 300 becomes AC 02. An empty
    // string is a single zero byte.
    while (n >= 0x80) {
        U8(static_cast<std::uint8_t>(n | 0x80));
        n >>= 7;
    }
    U8(static_cast<std::uint8_t>(n));
    Raw(s.data(), s.size());
}

void NrbfWriter::Header(std::int32_t rootId) {
    Record(RecordType::SerializedStreamHeader);
    I32(rootId);
    // Header id -1, then format version 1.0 as major and minor.
    I32(-1);
    I32(1);
    I32(0);
}

void NrbfWriter::Library(std::int32_t id, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    I32(id);
    LengthPrefixedString(name);
}

void NrbfWriter::MemberReference(std::int32_t id) {
    Record(RecordType::MemberReference);
    I32(id);
}

void NrbfWriter::StringObject(std::int32_t id, std::string_view utf8) {
    Record(RecordType::BinaryObjectString);
    I32(id);
    LengthPrefixedString(utf8);
}

// metadataId names an earlier object whose class layout is reused, so names and types are not
// written again.
void NrbfWriter::ClassWithId(std::int32_t id, std::int32_t metadataId) {
    Record(RecordType::ClassWithId);
    I32(id);
    I32(metadataId);
}

void NrbfWriter::ClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                          std::span<const Member> members, std::int32_t libraryId) {
    Record(libraryId ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
    I32(id);
    LengthPrefixedString(name);
    I32(static_cast<std::int32_t>(members.size()));
    for (const auto& m : members)
        LengthPrefixedString(m.name);
    // Names, type codes and extra information are three separate runs over the members, because
    // the format groups them that way.
    for (const auto& m : members)
        U8(static_cast<std::uint8_t>(m.type));
    for (const auto& m : members) {
        switch (m.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            U8(static_cast<std::uint8_t>(m.primitive));
            break;
        case BinaryType::SystemClass:
            LengthPrefixedString(m.className);
            break;
        case BinaryType::Class:
            LengthPrefixedString(m.className);
            I32(m.libraryId);
            break;
        default:
            break;
        }
    }
    // Must agree with the record code chosen above: the system-class record has no library field.
    if (libraryId) I32(libraryId);
}

void NrbfWriter::ArraySinglePrimitiveHeader(std::int32_t id, std::int32_t length, nrbf::PrimitiveType type) {
    Record(RecordType::ArraySinglePrimitive);
    I32(id);
    I32(length);
    U8(static_cast<std::uint8_t>(type));
}

void NrbfWriter::BinaryArraySystemClassHeader(std::int32_t id, std::int32_t length,
                                              std::string_view elementClass) {
    Record(RecordType::BinaryArray);
    I32(id);
    U8(0);  // Single
    I32(1); // rank
    I32(length);
    U8(static_cast<std::uint8_t>(BinaryType::SystemClass));
    LengthPrefixedString(elementClass);
}

} // namespace eng
