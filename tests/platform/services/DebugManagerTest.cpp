/*
 * Checks the debug log front end, which passes messages to a replaceable logger while its debug
 * flag is on. One logger collects marked-up text for the screen, another writes prefixed lines to
 * a stream. A static pointer holds the first live manager, and placeholder formatting is tested on
 * its own at the end.
 */
#include "platform/services/DebugManager.hpp"

#include <gtest/gtest.h>

#include <sstream>

using eng::DebugManager;
using eng::MobileDebugLogger;

TEST(DebugManager, OnScreenLoggerUsesTheGameFormats) {
    auto screen = std::make_shared<MobileDebugLogger>();
    DebugManager dm(screen, true);
    dm.Log("Start");
    dm.LogWarning("low");
    dm.LogError("bad");
    dm.LogFormat("Level {0} gold {1}", "3", std::string("120"));
    // The spaces around "=" and the one before each line break are part of the expected text.
    EXPECT_EQ(screen->text, "Start \n"
                            "<color = yellow>low</color> \n"
                            "<color = red>bad</color> \n"
                            "Level 3 gold 120 \n");
}

TEST(DebugManager, NothingIsWrittenWhileDebugIsOff) {
    auto screen = std::make_shared<MobileDebugLogger>();
    DebugManager dm(screen, false);
    dm.Log("a");
    dm.LogWarning("b");
    dm.LogError("c");
    dm.LogFormat("{0}", "d");
    EXPECT_EQ(screen->text, "");
    // The flag is read at each call, so switching it on affects later messages and does not bring
    // back dropped ones.
    dm.debug = true;
    dm.Log("e");
    EXPECT_EQ(screen->text, "e \n");
}

TEST(DebugManager, FirstManagerRegistersAndCurrentIsAlwaysUsable) {
    // Instance is static and outlives single tests, so this needs every earlier manager to have
    // unregistered itself.
    ASSERT_EQ(DebugManager::Instance, nullptr);
    DebugManager::Current().Log("dropped quietly"); // no manager yet: must not crash
    EXPECT_EQ(DebugManager::Instance, nullptr);
    {
        // The second manager must not take over the slot. Locals are destroyed in reverse order,
        // so it also goes first and must leave the pointer to the first one alone.
        DebugManager first;
        DebugManager second;
        EXPECT_EQ(DebugManager::Instance, &first);
        EXPECT_EQ(&DebugManager::Current(), &first);
    }
    EXPECT_EQ(DebugManager::Instance, nullptr);
}

TEST(DebugManager, EditorLoggerWritesPrefixedLines) {
    std::ostringstream out;
    DebugManager dm(std::make_shared<eng::EditorDebugLogger>(out), true);
    dm.Log("one");
    dm.LogWarning("two");
    dm.LogError("three");
    EXPECT_EQ(out.str(), "[info] one\n[warning] two\n[error] three\n");
}

TEST(FormatComposite, SubstitutesIndexedPlaceholders) {
    const std::vector<std::string> args = {"A", "B"};
    // Indexes may repeat or change order, and doubled braces give literal ones. A placeholder that
    // cannot be filled stays as written: index past the arguments, not a number, unclosed, or too
    // large for an integer.
    const std::pair<const char*, const char*> cases[] = {
        {"{0}-{1}-{0}", "A-B-A"},
        {"{1}{0}", "BA"},
        {"no placeholders", "no placeholders"},
        {"{{0}} is {0}", "{0} is A"},
        {"{2} missing", "{2} missing"},
        {"{x} {} {0", "{x} {} {0"},
        {"{99999999999999999999}", "{99999999999999999999}"},
        {"}{", "}{"},
    };
    for (auto [fmt, expected] : cases)
        EXPECT_EQ(eng::FormatComposite(fmt, args), expected) << fmt;
}
