// The collections must evolve their internal state exactly as the runtime's do, since the stored
// record writes that state.
#include <gtest/gtest.h>

#include "platform/serial/DotNetDictionary.hpp"
#include "platform/serial/DotNetList.hpp"
#include "platform/serial/DotNetQueue.hpp"

namespace {

TEST(DotNetList, CapacityAndVersionFollowTheRuntime) {
    eng::DotNetList<int> l;
    std::vector<int> caps;
    for (int k = 0; k < 17; ++k) {
        l.Add(k);
        caps.push_back(l.Capacity());
    }
    // Capacity starts at 4 on the first Add and doubles when an Add finds the array full, so the
    // 17th item takes it from 16 to 32.
    EXPECT_EQ(caps, (std::vector<int>{4, 4, 4, 4, 8, 8, 8, 8, 16, 16, 16, 16, 16, 16, 16, 16, 32}));
    EXPECT_EQ(l.Version(), 17);

    eng::DotNetList<int> fromArray(std::vector<int>(17, 0));
    EXPECT_EQ(fromArray.Capacity(), 17);
    EXPECT_EQ(fromArray.Version(), 0);
    fromArray.Set(3, 9);    // indexer set
    // Shifts the 9 from index 3 to 4; RemoveAt(1) then brings it back to 3. Set, Insert, RemoveAt
    // and the successful Remove make the four version steps.
    fromArray.Insert(0, 1); // grows to 34
    fromArray.RemoveAt(1);
    EXPECT_TRUE(fromArray.Remove(9));
    EXPECT_FALSE(fromArray.Remove(12345)); // no change, no version step
    EXPECT_EQ(fromArray.Version(), 4);
    EXPECT_EQ(fromArray.Capacity(), 34);
    EXPECT_EQ(fromArray.Count(), 16);
    // Index 16 is within the capacity of 34 but equals Count, so the bound is the live count.
    EXPECT_THROW(fromArray.Set(16, 0), std::out_of_range);
}

TEST(DotNetList, FreedSlotsKeepTheirValuesButGrowthCopiesOnlyLiveItems) {
    eng::DotNetList<int> l{1, 2, 3};
    l.RemoveAt(2);
    EXPECT_EQ(l.Backing()[2], 3); // left in place, as the runtime does for ints
    l.Clear();
    EXPECT_EQ((std::vector<int>(l.Backing().begin(), l.Backing().end())), (std::vector<int>{1, 2, 3}));
    // Clear kept the array of three, so 7, 8 and 9 overwrite the old values in place before the
    // fourth Add has to grow.
    l.Add(7);
    l.Add(8);
    l.Add(9);
    l.Add(10); // growth: 3 -> 6, only the 3 live items are copied
    EXPECT_EQ((std::vector<int>(l.Backing().begin(), l.Backing().end())),
              (std::vector<int>{7, 8, 9, 10, 0, 0}));
}

TEST(DotNetQueue, GrowsWrapsAndKeepsDequeuedSlots) {
    eng::DotNetQueue<int> q;
    EXPECT_EQ(q.Capacity(), 0);
    for (int x : {5, 6, 7, 8, 9})
        q.Enqueue(x); // 0 -> 4 -> 8, two growth steps
    EXPECT_EQ(q.Capacity(), 8);
    // Five enqueues plus two growth steps make 7, so growing counts as a change of its own.
    EXPECT_EQ(q.Version(), 7);
    EXPECT_EQ(q.Dequeue(), 5);
    EXPECT_EQ(q.Dequeue(), 6);
    for (int x : {10, 11, 12, 13})
        q.Enqueue(x); // wraps: tail passes the end
    // The items 5 to 9 took slots 0 to 4, so 10, 11 and 12 fill slots 5 to 7 and 13 lands in slot
    // 0. Two dequeues and four enqueues bring the version from 7 to 13.
    EXPECT_EQ(q.Head(), 2);
    EXPECT_EQ(q.Tail(), 1);
    EXPECT_EQ(q.Version(), 13);
    EXPECT_EQ(q.Array()[1], 6); // dequeued value left in its slot
    EXPECT_EQ(q.ToVector(), (std::vector<int>{7, 8, 9, 10, 11, 12, 13}));
    EXPECT_TRUE(q.Contains(13));
    EXPECT_FALSE(q.Contains(5));
    q.Enqueue(14); // now full: tail meets head
    // Equal head and tail also describe an empty queue, so only the count tells the two states
    // apart.
    EXPECT_EQ(q.Tail(), q.Head());
    q.Enqueue(15); // 8 -> 16, items moved to the front
    EXPECT_EQ(q.Capacity(), 16);
    EXPECT_EQ(q.Head(), 0);
    // The eight items move to slots 0 to 7 in queue order and 15 goes into slot 8.
    EXPECT_EQ(q.Tail(), 9);
    EXPECT_EQ(q.Peek(), 7);
    eng::DotNetQueue<int> empty;
    EXPECT_THROW(empty.Dequeue(), std::out_of_range);
}

TEST(DotNetDictionary, HashSizeGrowsThroughThePrimeTable) {
    eng::DotNetDictionary<int> d;
    EXPECT_EQ(d.HashSize(), 0);
    std::vector<std::pair<int, int>> steps; // (count after the Add, HashSize)
    for (int k = 0; k < 40; ++k) {
        int before = d.HashSize();
        d.Add("k" + std::to_string(k), k);
        if (d.HashSize() != before) steps.emplace_back(d.Count(), d.HashSize());
    }
    // Growth happens on the Add that finds the slots full, and picks a table prime no smaller than
    // twice the old size: 3 gives 7, 7 gives 17, 17 gives 37. From 37 the target is 74 and the
    // answer is 89, not the nearer prime 79, because the table skips it.
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 3}, {4, 7}, {8, 17}, {18, 37}, {38, 89}}));
    EXPECT_EQ(eng::dotnet::ExpandPrime(89), 197);
    EXPECT_EQ(eng::dotnet::ExpandPrime(4049), 8419);
}

TEST(DotNetDictionary, RemovedSlotsAreReusedLastFreedFirst) {
    eng::DotNetDictionary<std::string> d;
    for (const char* k : {"k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8"})
        d.Add(k, k);
    for (const char* k : {"k2", "k5", "k7"})
        EXPECT_TRUE(d.Remove(k));
    EXPECT_FALSE(d.Remove("k2"));
    d.Add("n1", "");
    d.Add("n2", "");
    std::vector<std::string> order;
    d.ForEach([&](const auto& e) { order.push_back(e.key); });
    // ForEach walks slots, not insertion order. The freed slots are 1, 4 and 6, in that order, so
    // n1 takes slot 6 and n2 takes slot 4, while slot 1 stays free and is skipped.
    EXPECT_EQ(order, (std::vector<std::string>{"k1", "k3", "k4", "n2", "k6", "n1", "k8"}));
    // Eight adds, three removals and two more adds; the failed Remove adds nothing.
    EXPECT_EQ(d.Version(), 13);
    EXPECT_EQ(d.HashSize(), 17);
    d.Set("n1", "over"); // overwrite counts as a change
    EXPECT_EQ(d.Version(), 14);
    EXPECT_EQ(*d.TryGetValue("n1"), "over");
    EXPECT_EQ(d.TryGetValue("k2"), nullptr);
    EXPECT_THROW(d.Add("k1", ""), std::invalid_argument);
    d.Clear();
    EXPECT_EQ(d.HashSize(), 17); // never shrinks
    eng::DotNetDictionary<int> empty;
    empty.Clear(); // even an empty map counts a Clear
    EXPECT_EQ(empty.Version(), 1);
    EXPECT_EQ(empty.HashSize(), 0);
}

TEST(DotNetDictionary, LookupsSurviveManyInsertsAndRemovals) {
    eng::DotNetDictionary<int> d;
    for (int k = 0; k < 2000; ++k)
        d.Add(std::to_string(k), k);
    // Removes keys 0, 3, up to 1998, which is 667 keys. Survivors that share a bucket with a
    // removed key must still be reachable afterwards.
    for (int k = 0; k < 2000; k += 3)
        EXPECT_TRUE(d.Remove(std::to_string(k)));
    for (int k = 0; k < 2000; ++k) {
        const int* v = d.TryGetValue(std::to_string(k));
        if (k % 3 == 0) {
            EXPECT_EQ(v, nullptr);
        } else {
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(*v, k);
        }
    }
    EXPECT_EQ(d.Count(), 2000 - 667);
}

} // namespace
