/*
 * Fixes the one-byte codes that NrbfWriter casts straight into its output, so each enumerator's
 * value is part of the stored format and renumbering one would make existing streams unreadable. A
 * RecordType byte opens a record, a BinaryType byte gives the kind of a member or array element,
 * and a PrimitiveType byte narrows a primitive one further.
 */
#pragma once
// Record, member-type and primitive-type codes of the MS-NRBF binary serialization stream.
#include <cstdint>

namespace eng::nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0x00,
    ClassWithId = 0x01,
    SystemClassWithMembers = 0x02,
    ClassWithMembers = 0x03,
    SystemClassWithMembersAndTypes = 0x04,
    ClassWithMembersAndTypes = 0x05,
    BinaryObjectString = 0x06,
    BinaryArray = 0x07,
    MemberPrimitiveTyped = 0x08,
    MemberReference = 0x09,
    ObjectNull = 0x0A,
    MessageEnd = 0x0B,
    BinaryLibrary = 0x0C,
    ObjectNullMultiple256 = 0x0D,
    ObjectNullMultiple = 0x0E,
    ArraySinglePrimitive = 0x0F,
    ArraySingleObject = 0x10,
    ArraySingleString = 0x11,
};

// The code also decides what extra type information the writer adds: a PrimitiveType byte for
// Primitive and PrimitiveArray, a class name for SystemClass, a name and library id for Class.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Value 4 is skipped, so the codes are not a dense range.
enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// Size in bytes of a fixed-size primitive, 0 for Char/Decimal/unknown codes.
constexpr int PrimitiveSize(PrimitiveType t) {
    switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    // Zero means no fixed width, so test for it before using the size in arithmetic.
    default:
        return 0;
    }
}

// Largest DateTime tick count (9999-12-31 23:59:59.9999999).
constexpr std::uint64_t kMaxDateTimeTicks = 3155378975999999999ULL;

} // namespace eng::nrbf
