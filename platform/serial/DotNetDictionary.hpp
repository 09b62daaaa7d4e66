#pragma once
// A string-keyed map that keeps what the stored form of the runtime's dictionary depends on, so
// a record written from here is byte-identical to the reference serializer's for the same operations:
//  - HashSize: 0 until the first Add, then 3; when the entry table is full the next Add grows
//    it to the first size of the runtime's prime table >= 2 * count (3, 7, 17, 37, 89, ...).
//    Removal and Clear never shrink it.
//  - Version: +1 per Add, overwrite, successful Remove and Clear (also of an empty map).
//  - Entry order (the order the pairs are stored in): insertion order, except that an Add
//    reuses the slot freed by the most recent Remove first. It does not depend on hashing, so
//    the lookup index below is our own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

namespace dotnet {
// The runtime's hash-size rules: the first prime-table size >= min, and the size after growth.
int GetPrime(int min);
int ExpandPrime(int oldSize);
} // namespace dotnet

template <class V> class DotNetDictionary {
  public:
    struct Entry {
        std::string key;
        V value{};
    };

    DotNetDictionary() = default;

    // A map as a stored stream rebuilds it: the given HashSize, pairs in stream order (no free
    // slots), the given Version. Throws std::invalid_argument on a duplicate key, on pairs with
    // HashSize 0, or on more pairs than HashSize.
    static DotNetDictionary FromState(int hashSize, int version, std::vector<Entry> pairs) {
        if (hashSize < 0)
            throw std::invalid_argument("HashSize " + std::to_string(hashSize) + " is negative");
        if (pairs.size() > static_cast<std::size_t>(hashSize))
            throw std::invalid_argument("HashSize " + std::to_string(hashSize) + " is smaller than the " +
                                        std::to_string(pairs.size()) + " pairs");
        DotNetDictionary d;
        d.hashSize_ = hashSize;
        d.slots_.reserve(pairs.size());
        d.Reindex(pairs.size());
        for (auto& p : pairs) {
            std::size_t h = Hash(p.key);
            if (d.Find(p.key, h) >= 0) throw std::invalid_argument("duplicate key \"" + p.key + "\"");
            d.Append(std::move(p.key), std::move(p.value), h);
        }
        d.version_ = version;
        return d;
    }

    int Count() const { return static_cast<int>(slots_.size()) - freeCount_; }
    int HashSize() const { return hashSize_; }
    int Version() const { return version_; }
    bool Empty() const { return Count() == 0; }

    bool ContainsKey(std::string_view key) const { return Find(key, Hash(key)) >= 0; }

    // nullptr when the key is absent.
    const V* TryGetValue(std::string_view key) const {
        int i = Find(key, Hash(key));
        return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)].entry.value;
    }

    // Throws std::out_of_range when the key is absent.
    const V& At(std::string_view key) const {
        const V* v = TryGetValue(key);
        if (!v) throw std::out_of_range("key \"" + std::string(key) + "\" not found");
        return *v;
    }

    // The indexer's setter: overwrite or add.
    void Set(std::string_view key, V value) { Insert(key, std::move(value), false); }
    // Throws std::invalid_argument when the key exists.
    void Add(std::string_view key, V value) { Insert(key, std::move(value), true); }

    bool Remove(std::string_view key) {
        std::size_t h = Hash(key);
        if (buckets_.empty()) return false;
        std::int32_t* link = &buckets_[h & (buckets_.size() - 1)];
        while (*link >= 0) {
            Slot& s = slots_[static_cast<std::size_t>(*link)];
            if (s.hash == h && s.entry.key == key) {
                int index = *link;
                *link = s.chain;
                s.live = false;
                s.entry = Entry{};
                s.chain = freeList_;
                freeList_ = index;
                ++freeCount_;
                ++version_;
                return true;
            }
            link = &s.chain;
        }
        return false;
    }

    void Clear() {
        slots_.clear();
        std::fill(buckets_.begin(), buckets_.end(), -1);
        freeList_ = -1;
        freeCount_ = 0;
        ++version_;
    }

    // Live entries in entry-table order (the stored order).
    template <class F> void ForEach(F&& f) const {
        for (const Slot& s : slots_)
            if (s.live) f(s.entry);
    }
    std::vector<Entry> Entries() const {
        std::vector<Entry> out;
        out.reserve(static_cast<std::size_t>(Count()));
        ForEach([&](const Entry& e) { out.push_back(e); });
        return out;
    }

    friend bool operator==(const DotNetDictionary& a, const DotNetDictionary& b) {
        if (a.hashSize_ != b.hashSize_ || a.version_ != b.version_ || a.Count() != b.Count()) return false;
        auto ea = a.Entries(), eb = b.Entries();
        for (std::size_t i = 0; i < ea.size(); ++i)
            if (ea[i].key != eb[i].key || !(ea[i].value == eb[i].value)) return false;
        return true;
    }

  private:
    struct Slot {
        Entry entry;
        std::size_t hash = 0;
        std::int32_t chain = -1; // next in bucket chain, or next free slot
        bool live = false;
    };

    static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

    int Find(std::string_view key, std::size_t h) const {
        if (buckets_.empty()) return -1;
        for (std::int32_t i = buckets_[h & (buckets_.size() - 1)]; i >= 0;) {
            const Slot& s = slots_[static_cast<std::size_t>(i)];
            if (s.hash == h && s.entry.key == key) return i;
            i = s.chain;
        }
        return -1;
    }

    void Insert(std::string_view key, V value, bool add) {
        if (hashSize_ == 0) hashSize_ = dotnet::GetPrime(0);
        std::size_t h = Hash(key);
        int found = Find(key, h);
        if (found >= 0) {
            if (add)
                throw std::invalid_argument("an entry with key \"" + std::string(key) + "\" already exists");
            slots_[static_cast<std::size_t>(found)].entry.value = std::move(value);
            ++version_;
            return;
        }
        if (freeCount_ > 0) {
            int index = freeList_;
            Slot& s = slots_[static_cast<std::size_t>(index)];
            freeList_ = s.chain;
            --freeCount_;
            s.entry.key.assign(key);
            s.entry.value = std::move(value);
            s.hash = h;
            s.live = true;
            Link(index);
        } else {
            if (static_cast<int>(slots_.size()) == hashSize_) hashSize_ = dotnet::ExpandPrime(hashSize_);
            Append(std::string(key), std::move(value), h);
        }
        ++version_;
    }

    void Append(std::string key, V value, std::size_t h) {
        if (slots_.size() + 1 > buckets_.size()) Reindex(slots_.size() + 1);
        Slot s;
        s.entry.key = std::move(key);
        s.entry.value = std::move(value);
        s.hash = h;
        s.live = true;
        slots_.push_back(std::move(s));
        Link(static_cast<int>(slots_.size()) - 1);
    }

    void Link(int index) {
        Slot& s = slots_[static_cast<std::size_t>(index)];
        std::int32_t& head = buckets_[s.hash & (buckets_.size() - 1)];
        s.chain = head;
        head = index;
    }

    // Our own index: a power-of-two bucket array at least as long as the slot table.
    void Reindex(std::size_t need) {
        std::size_t n = buckets_.empty() ? 8 : buckets_.size();
        while (n < need)
            n *= 2;
        if (n == buckets_.size()) return;
        buckets_.assign(n, -1);
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].live) Link(static_cast<int>(i));
    }

    std::vector<Slot> slots_;           // the runtime's entry table, used part (its _count)
    std::vector<std::int32_t> buckets_; // lookup index only
    int freeList_ = -1;
    int freeCount_ = 0;
    int hashSize_ = 0;
    int version_ = 0;
};

} // namespace eng
