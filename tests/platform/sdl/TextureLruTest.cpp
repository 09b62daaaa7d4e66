#include "platform/sdl/SdlOffscreen.hpp"
#include "platform/sdl/SdlTextureLru.hpp"

#include "SdlTestSupport.hpp"

#include <gtest/gtest.h>

using namespace eng;

TEST(TextureLru, KeepsTheRecentlyUsedWithinItsBudget) {
    UseDummySdlDrivers();
    SdlOffscreen screen(8, 8);
    ASSERT_TRUE(screen.ok()) << screen.error();
    const auto make = [&] {
        return SDL_CreateTexture(screen.renderer().sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                 4, 4);
    };
    SdlTextureLru lru(250);
    SDL_Texture* a = lru.Put("a", make(), 100);
    lru.Put("b", make(), 100);
    EXPECT_EQ(lru.Find("a"), a); // a is now the most recent
    lru.Put("c", make(), 100);   // over budget: b goes
    EXPECT_EQ(lru.size(), 2u);
    EXPECT_EQ(lru.bytes(), 200u);
    EXPECT_EQ(lru.Find("b"), nullptr);
    EXPECT_EQ(lru.Find("a"), a);

    // Replacing a key does not count it twice.
    SDL_Texture* a2 = lru.Put("a", make(), 120);
    EXPECT_EQ(lru.Find("a"), a2);
    EXPECT_EQ(lru.bytes(), 220u);

    // One texture larger than the whole budget still stays, alone.
    SDL_Texture* big = lru.Put("big", make(), 1000);
    EXPECT_EQ(lru.size(), 1u);
    EXPECT_EQ(lru.Find("big"), big);
    EXPECT_EQ(lru.Put("null", nullptr, 10), nullptr);
    EXPECT_EQ(lru.size(), 1u);
}
