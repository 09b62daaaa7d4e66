/*
 * Plays purchases through an eng::SandboxPurchaseStore without a real dialog. The fixture's
 * confirm callback only notes which product was asked about, and the test then acts as the user by
 * calling Answer. The store holds its outcomes back until Poll, so a test acts, polls and then
 * compares the strings the Listener recorded. What the Listener returns from a delivery decides
 * whether that purchase is finished or comes again at the next Initialize.
 */
#include "platform/services/SandboxPurchaseStore.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::PurchaseFailureReason;
using Reply = eng::SandboxPurchaseStore::Reply;

// Records what the store reports, answering every delivery with `answer`.
struct Listener : eng::IStoreListener {
    std::vector<std::string> events;
    eng::PurchaseProcessingResult answer = eng::PurchaseProcessingResult::Complete;

    void OnInitialized(eng::IStoreController&, eng::IExtensionProvider&) override {
        events.push_back("init");
    }
    void OnInitializeFailed(eng::InitializationFailureReason r) override {
        events.push_back(std::string("init failed ") + eng::ReasonName(r));
    }
    eng::PurchaseProcessingResult ProcessPurchase(const eng::Product& p) override {
        events.push_back("bought " + p.id());
        return answer;
    }
    void OnPurchaseFailed(const eng::Product& p, PurchaseFailureReason r) override {
        events.push_back("failed " + p.id() + " " + eng::ReasonName(r));
    }
};

class SandboxPurchaseStoreTest : public ::testing::Test {
  protected:
    SandboxPurchaseStoreTest() {
        // The callback is set before Initialize, and the first Poll is spent here, so a test
        // starts with "init" as its one recorded event.
        store.confirm = [this](const eng::Product& p) { asked.push_back(p.id()); };
        store.Initialize(listener,
                         {{"gems", eng::ProductType::Consumable}, {"pack", eng::ProductType::NonConsumable}});
        store.Poll();
    }
    eng::SandboxPurchaseStore store;
    Listener listener;
    std::vector<std::string> asked;
};

TEST_F(SandboxPurchaseStoreTest, ReportsArriveOnlyFromPollAndOneConfirmationIsOpenAtATime) {
    ASSERT_EQ(listener.events, std::vector<std::string>{"init"});
    store.InitiatePurchase(*store.WithID("gems"));
    store.InitiatePurchase(*store.WithID("pack")); // while the first waits for its answer
    EXPECT_EQ(asked, std::vector<std::string>{"gems"});
    store.Answer(Reply::Buy);
    store.Answer(Reply::Fail); // nothing open any more
    // Still just "init": the refusal and the sale are both decided by now, but no Poll has run to
    // report them.
    EXPECT_EQ(listener.events.size(), 1u);
    store.Poll();
    // The refusal of pack was settled at its InitiatePurchase call, before gems was answered, so
    // it comes out first.
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"init", "failed pack ExistingPurchasePending", "bought gems"}));
}

TEST_F(SandboxPurchaseStoreTest, WithoutADialogNothingCanBeBought) {
    store.confirm = nullptr;
    store.InitiatePurchase(*store.WithID("gems"));
    store.Poll();
    EXPECT_EQ(listener.events.back(), "failed gems PurchasingUnavailable");
    // The purchase is refused outright and no product is left waiting for an answer.
    EXPECT_EQ(store.awaiting(), nullptr);
}

TEST_F(SandboxPurchaseStoreTest, ADeliveryLeftPendingComesAgainAtTheNextStartUntilConfirmed) {
    listener.answer = eng::PurchaseProcessingResult::Pending;
    store.InitiatePurchase(*store.WithID("gems"));
    store.Answer(Reply::Buy);
    store.Poll();
    listener.events.clear();
    listener.answer = eng::PurchaseProcessingResult::Complete;
    // A second Initialize on the same store stands for the next start of the game.
    store.Initialize(listener, {{"gems", eng::ProductType::Consumable}});
    store.Poll();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"init", "bought gems"}));
    store.Initialize(listener, {{"gems", eng::ProductType::Consumable}});
    store.Poll();
    // The delivery before was answered with Complete, so nothing may follow "init" this time.
    EXPECT_EQ(listener.events.back(), "init");
}

} // namespace
