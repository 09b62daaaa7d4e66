#pragma once

#include <SDL.h>

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

namespace eng {

// Textures (or, for drawing straight into a software surface, pixel surfaces) made for one use (an icon at
// one size and tint, a text in one colour), kept while they fit in a byte budget; the least recently used
// go first. The newest entry always stays, however large.
class SdlTextureLru {
  public:
    explicit SdlTextureLru(std::size_t byteBudget) : budget_(byteBudget) {}
    ~SdlTextureLru() { Clear(); }
    SdlTextureLru(const SdlTextureLru&) = delete;
    SdlTextureLru& operator=(const SdlTextureLru&) = delete;

    // The texture stored under key (and marks it recently used), or nullptr.
    SDL_Texture* Find(const std::string& key);
    // Takes ownership of tex; replaces an older entry under the same key.
    SDL_Texture* Put(const std::string& key, SDL_Texture* tex, std::size_t bytes);
    // The same for surfaces.
    SDL_Surface* FindSurface(const std::string& key);
    SDL_Surface* PutSurface(const std::string& key, SDL_Surface* surface, std::size_t bytes);
    void Clear();

    std::size_t size() const noexcept { return lru_.size(); }
    std::size_t bytes() const noexcept { return bytes_; }

  private:
    struct Entry {
        std::string key;
        SDL_Texture* texture;
        SDL_Surface* surface;
        std::size_t bytes;
    };
    std::list<Entry>::iterator Touch(const std::string& key);
    void Add(Entry entry);
    void Drop(std::list<Entry>::iterator it);
    static void Free(Entry& e);

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::list<Entry> lru_; // front = most recently used
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

} // namespace eng
