/*
 * Reads look in pending_ first and fall back to flushed_, so callers see their own changes before
 * Flush merges them.
 */
#include "platform/services/Prefs.hpp"

namespace eng {

bool MemoryPrefs::HasKey(const std::string& key) const {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second.has_value();
    return flushed_.count(key) != 0;
}

std::string MemoryPrefs::GetString(const std::string& key, const std::string& def) const {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second ? *it->second : def;
    auto it = flushed_.find(key);
    return it != flushed_.end() ? it->second : def;
}

void MemoryPrefs::SetString(const std::string& key, const std::string& value) {
    pending_[key] = value;
}
void MemoryPrefs::DeleteKey(const std::string& key) {
    // The nullopt entry hides any flushed value until Flush erases it; dropping the entry instead
    // would bring the old value back.
    pending_[key] = std::nullopt;
}

void MemoryPrefs::Flush() {
    for (auto& [key, value] : pending_) {
        if (value)
            flushed_[key] = std::move(*value);
        else
            flushed_.erase(key);
    }
    pending_.clear();
    ++flushCount_;
}

} // namespace eng
