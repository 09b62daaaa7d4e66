#pragma once
// The particle emitters of the battle's effects (assets/content/particles.json): for each effect by its id,
// the sprite, how many particles a second and for how long, their life, speed, direction, gravity, the box
// they appear in, and their size and colour from birth to death.

#include "platform/engine/ParticleSystem.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class ParticleContent {
  public:
    std::vector<eng::ParticleEmitter> emitters;

    static std::filesystem::path DefaultFile();
    // Throws ContentError naming the file, the line and the field. With `iconDir`, an icon sprite must be a
    // file there.
    static ParticleContent Parse(const std::string& file, const std::string& text,
                                 const std::optional<std::filesystem::path>& iconDir = std::nullopt);
    static ParticleContent Load(const std::filesystem::path& file,
                                const std::optional<std::filesystem::path>& iconDir = std::nullopt);

    // nullptr for an id the file does not have.
    const eng::ParticleEmitter* Find(const std::string& id) const;
};
