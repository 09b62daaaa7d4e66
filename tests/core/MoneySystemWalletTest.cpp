/*
 * Exercises the wallet through its key-value store and its two text labels: the tests write an
 * amount, call an operation, then read back the stored string or the shown text. The store is the
 * source of truth, so an amount written there directly counts in the next operation. Increases and
 * accepted decreases refresh the label, while SetMoney does not.
 */
#include "WalletFixture.hpp"

#include "core/CoreKeys.hpp"
#include "platform/services/DebugManager.hpp"

#include <memory>

namespace {

TEST_F(WalletTest, StartShowsBothStoredAmounts) {
    inv().SetString(CoreKeys::Money, "1234567");
    inv().SetString(CoreKeys::Diamonds, "42");
    he.Frame();
    EXPECT_EQ(moneyText->text, "1,23M");
    EXPECT_EQ(diamondsText->text, "42");
}

TEST_F(WalletTest, ReadingAMissingAmountStoresZero) {
    // The getters write as they read, so the key has to be absent beforehand for the stored "0" to
    // prove anything.
    ASSERT_FALSE(inv().HasKey(CoreKeys::Money));
    EXPECT_EQ(wallet->GetMoney(), 0);
    EXPECT_EQ(Stored("Money"), "0");
    EXPECT_EQ(wallet->GetDiamonds(), 0);
    EXPECT_EQ(Stored("Diamonds"), "0");
}

struct IncreaseCase {
    const char* stored;
    int goldBuff;
    long value;
    const char* gold;
};

// Multiplying before dividing keeps buffs below 100 alive: 50 / 100 taken first would be 0 in
// integers and give 101 instead of 151.
TEST_F(WalletTest, IncreaseMoneyAppliesTheGoldBuffProductFirst) {
    const IncreaseCase cases[] = {
        {"0", 50, 101, "151"}, // 101 + 5050 / 100
        {"0", 0, 101, "101"},  // no buff
        {"10", 1, 99, "109"},  // 99 / 100 rounds to nothing
        {"10", 1, 100, "111"}, // one per cent of 100
        {"junk", 0, 5, "5"},   // a malformed amount counts as 0 and is overwritten
        {"999999999999999999999", 0, 1, "1000000000000000000000"},
    };
    for (const auto& c : cases) {
        inv().SetString(CoreKeys::Money, c.stored);
        wallet->goldBuff = c.goldBuff;
        wallet->IncreaseMoney(BigAmount(c.value));
        EXPECT_EQ(Stored("Money"), c.gold) << c.stored << " + " << c.value;
        EXPECT_EQ(moneyText->text, MoneySystem::ValueToUI(c.gold));
    }
}

TEST_F(WalletTest, IncreaseDiamondsIgnoresTheGoldBuff) {
    wallet->goldBuff = 50;
    inv().SetString(CoreKeys::Diamonds, "10");
    wallet->IncreaseDiamonds(BigAmount(100));
    EXPECT_EQ(Stored("Diamonds"), "110");
    EXPECT_EQ(diamondsText->text, "110");
}

TEST_F(WalletTest, DecreaseLargerThanTheBalanceIsIgnored) {
    struct Case {
        long take;
        const char* left;
    } cases[] = {{100, "0"}, {101, "100"}, {1, "99"}};
    for (const auto& c : cases) {
        inv().SetString(CoreKeys::Money, "100");
        inv().SetString(CoreKeys::Diamonds, "100");
        // The marker text shows whether a refused decrease leaves the labels alone, which the
        // stored amount cannot reveal.
        moneyText->text = diamondsText->text = "before";
        wallet->DecreaseMoney(BigAmount(c.take));
        wallet->DecreaseDiamonds(BigAmount(c.take));
        EXPECT_EQ(Stored("Money"), c.left) << c.take;
        EXPECT_EQ(Stored("Diamonds"), c.left) << c.take;
        const bool changed = c.take <= 100;
        EXPECT_EQ(moneyText->text, changed ? std::string(c.left) : "before");
        EXPECT_EQ(diamondsText->text, changed ? std::string(c.left) : "before");
    }
}

TEST_F(WalletTest, EveryOperationStartsFromTheStoredAmount) {
    wallet->IncreaseMoney(BigAmount(50));
    inv().SetString(CoreKeys::Money, "1000"); // a purchase wrote straight into the store
    // A wallet adding to its own remembered 50 would store 51 here.
    wallet->IncreaseMoney(BigAmount(1));
    EXPECT_EQ(Stored("Money"), "1001");
    wallet->SetMoney(BigAmount(5));
    EXPECT_EQ(moneyText->text, "1,00K") << "setting does not refresh the counter";
    // 6 exceeds the 5 just set, so it is refused; counting from the older 1001 would leave 995.
    wallet->DecreaseMoney(BigAmount(6));
    EXPECT_EQ(Stored("Money"), "5");
}

TEST_F(WalletTest, SpendingDiamondsIsLogged) {
    auto logger = std::make_shared<eng::MobileDebugLogger>();
    // Not named again, yet it must be built before the spending for the text to reach logger.
    eng::DebugManager debug(logger, true);
    inv().SetString(CoreKeys::Diamonds, "80");
    wallet->DecreaseDiamonds(BigAmount(50));
    wallet->DecreaseDiamonds(BigAmount(50)); // refused: not logged
    // The logged number is the balance left, 80 - 50, not the amount spent.
    EXPECT_EQ(logger->text, "30 \n");
}

} // namespace
