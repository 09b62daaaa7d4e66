#include "platform/sdl/SdlTextureLru.hpp"

namespace eng {

SDL_Texture* SdlTextureLru::Find(const std::string& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->texture;
}

SDL_Texture* SdlTextureLru::Put(const std::string& key, SDL_Texture* tex, std::size_t bytes) {
    if (!tex) return nullptr;
    if (const auto old = index_.find(key); old != index_.end()) Drop(old->second);
    lru_.push_front({key, tex, bytes});
    index_.emplace(key, lru_.begin());
    bytes_ += bytes;
    while (bytes_ > budget_ && lru_.size() > 1)
        Drop(std::prev(lru_.end()));
    return tex;
}

void SdlTextureLru::Drop(std::list<Entry>::iterator it) {
    SDL_DestroyTexture(it->texture);
    bytes_ -= it->bytes;
    index_.erase(it->key);
    lru_.erase(it);
}

void SdlTextureLru::Clear() {
    for (Entry& e : lru_)
        SDL_DestroyTexture(e.texture);
    lru_.clear();
    index_.clear();
    bytes_ = 0;
}

} // namespace eng
