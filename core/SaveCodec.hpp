#pragma once
// The stored form of the save record and the backup log: an MS-NRBF stream as the runtime's
// binary formatter writes it for these classes (library names, type names, object ids, record
// order and the collections' internal state all as it does), encoded as standard base64.
//
// Reading is strict: only a SaveData (or BackUpLog) record of any library name with exactly its
// members, holding exactly the runtime's generic List/Queue/Dictionary records, is accepted.
// Everything else fails with a message saying what is wrong; nothing malformed can crash the
// reader or make it allocate more than the input could fill.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/BackUpLog.hpp"
#include "core/SaveData.hpp"
#include "platform/serial/Result.hpp"

// The library name recorded for SaveData and BackUpLog.
inline constexpr std::string_view kSaveLibraryName =
    "Tapforge, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

struct SaveWriteOptions {
    // false: every string is its own instance except that all empty strings are one (what the
    // game's computed values give); true: equal strings are one instance, written once and
    // referenced afterwards (what literal keys give).
    bool shareStrings = false;
    std::string_view libraryName = kSaveLibraryName;
};

// Raw stream bytes.
std::vector<std::uint8_t> SerializeSave(const SaveData& save, const SaveWriteOptions& options = {});
std::vector<std::uint8_t> SerializeLog(const BackUpLog& log, std::string_view libraryName = kSaveLibraryName);
// Same, into a reused buffer (cleared first).
void SerializeSaveTo(const SaveData& save, std::vector<std::uint8_t>& out,
                     const SaveWriteOptions& options = {});

eng::Result<SaveData> ReadSave(std::span<const std::uint8_t> stream);
eng::Result<BackUpLog> ReadLog(std::span<const std::uint8_t> stream);

// The stored text: base64 of the stream.
std::string EncodeSave(const SaveData& save, const SaveWriteOptions& options = {});
std::string EncodeLog(const BackUpLog& log, std::string_view libraryName = kSaveLibraryName);
eng::Result<SaveData> DecodeSave(std::string_view base64);
eng::Result<BackUpLog> DecodeLog(std::string_view base64);
