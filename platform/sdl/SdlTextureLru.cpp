#include "platform/sdl/SdlTextureLru.hpp"

namespace eng {

std::list<SdlTextureLru::Entry>::iterator SdlTextureLru::Touch(const std::string& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return lru_.end();
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second;
}

SDL_Texture* SdlTextureLru::Find(const std::string& key) {
    const auto it = Touch(key);
    return it == lru_.end() ? nullptr : it->texture;
}

SDL_Surface* SdlTextureLru::FindSurface(const std::string& key) {
    const auto it = Touch(key);
    return it == lru_.end() ? nullptr : it->surface;
}

SDL_Texture* SdlTextureLru::Put(const std::string& key, SDL_Texture* tex, std::size_t bytes) {
    if (!tex) return nullptr;
    Add({key, tex, nullptr, bytes});
    return tex;
}

SDL_Surface* SdlTextureLru::PutSurface(const std::string& key, SDL_Surface* surface, std::size_t bytes) {
    if (!surface) return nullptr;
    Add({key, nullptr, surface, bytes});
    return surface;
}

void SdlTextureLru::Add(Entry entry) {
    if (const auto old = index_.find(entry.key); old != index_.end()) Drop(old->second);
    bytes_ += entry.bytes;
    lru_.push_front(std::move(entry));
    index_.emplace(lru_.front().key, lru_.begin());
    while (bytes_ > budget_ && lru_.size() > 1)
        Drop(std::prev(lru_.end()));
}

void SdlTextureLru::Free(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.surface) SDL_FreeSurface(e.surface);
}

void SdlTextureLru::Drop(std::list<Entry>::iterator it) {
    Free(*it);
    bytes_ -= it->bytes;
    index_.erase(it->key);
    lru_.erase(it);
}

void SdlTextureLru::Clear() {
    for (Entry& e : lru_)
        Free(e);
    lru_.clear();
    index_.clear();
    bytes_ = 0;
}

} // namespace eng
