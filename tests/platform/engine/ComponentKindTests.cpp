#include "EngineTestSupport.hpp"

#include "platform/engine/ComponentKind.hpp"

using namespace eng;

namespace {

struct Shiny {
    virtual ~Shiny() = default;
};
struct Loud {
    virtual ~Loud() = default;
};
struct Heavy {
    virtual ~Heavy() = default;
};
class Bell : public Component, public Shiny, public Loud {};
class Stone : public Component, public Heavy {};
class BigBell : public Bell, public Heavy {};

} // namespace

TEST(ComponentKind, AComponentCarriesTheBitsOfEveryKindItIs) {
    HeadlessEngine world;
    GameObject* g = GameObject::Create("Tower");
    const ComponentKind::Mask shiny = ComponentKind::Of<Shiny>();
    const ComponentKind::Mask loud = ComponentKind::Of<Loud>();
    EXPECT_NE(shiny, loud);
    EXPECT_EQ(ComponentKind::Of<Shiny>(), shiny) << "a kind keeps its bit";

    Bell* bell = g->AddComponent<Bell>();
    Stone* stone = g->AddComponent<Stone>();
    EXPECT_TRUE(bell->Is<Shiny>() && bell->Is<Loud>());
    EXPECT_FALSE(stone->Is<Shiny>() || stone->Is<Loud>());

    // A kind first asked for after the components were added still shows on them, and on a subclass
    // of a type whose mask was worked out before.
    const ComponentKind::Mask heavy = ComponentKind::Of<Heavy>();
    EXPECT_EQ(stone->kinds() & heavy, heavy);
    EXPECT_FALSE(bell->Is<Heavy>());
    BigBell* big = g->AddComponent<BigBell>();
    EXPECT_TRUE(big->Is<Heavy>() && big->Is<Shiny>() && big->Is<Loud>());
    EXPECT_TRUE(big->Is<Bell>());
    EXPECT_FALSE(bell->Is<BigBell>());
}
