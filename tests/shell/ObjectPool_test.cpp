// Acquire and release order, the live limit and stable addresses of the object pool.
#include "shell/ObjectPool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/StaticArray.h"

namespace {

struct Instance {
    int channel = 0;
    std::string name;
};

}  // namespace

TEST(ObjectPool, LimitAndReuse)
{
    ObjectPool<Instance, 24> pool;
    pool.Init(Instance{-1, "sound"});
    // Init puts all 24 elements on the free stack and none on the live list. The two counts must
    // keep adding up to 24 through each acquire and release.
    EXPECT_EQ(pool.freeStack.count, 24);
    EXPECT_EQ(pool.live.count, 0);

    Instance* first = pool.Acquire();
    // The end of the storage lies on top of the free stack, so addresses come out downwards:
    // element 23 first, then 22.
    EXPECT_EQ(first, &pool.storage.items[23]);
    EXPECT_EQ(first->channel, -1);
    EXPECT_EQ(first->name, "sound");
    EXPECT_EQ(pool.Acquire(), &pool.storage.items[22]);

    std::set<Instance*> handed{first, &pool.storage.items[22]};
    // Two instances are already out, so the loop takes the remaining 22. A repeated address would
    // make insert report false.
    for (int i = 2; i < 24; ++i) {
        Instance* p = pool.Acquire();
        ASSERT_NE(p, nullptr) << i;
        EXPECT_TRUE(handed.insert(p).second);
    }
    EXPECT_EQ(pool.Acquire(), nullptr);
    EXPECT_EQ(pool.live.count, 24);
    EXPECT_EQ(pool.freeStack.count, 0);

    Instance* storageBefore = pool.storage.items;
    Instance* some = &pool.storage.items[7];
    some->channel = 5;
    pool.Release(some);
    EXPECT_EQ(pool.live.count + pool.freeStack.count, 24);
    Instance* again = pool.Acquire();
    // A released element goes on top of the free stack, so the very next acquire returns it.
    EXPECT_EQ(again, some);
    EXPECT_EQ(again->channel, 5);  // not reset on release
    EXPECT_EQ(pool.storage.items, storageBefore);
}

TEST(ObjectPool, ReleasingWhatIsNotLiveChangesNothing)
{
    ObjectPool<int, 4> pool;
    pool.Init(0);
    int* a = pool.Acquire();
    int outside = 0;
    pool.Release(&outside);
    pool.Release(nullptr);
    pool.Release(a);
    pool.Release(a);  // twice
    // A second push of the same address would let two later callers share one object.
    EXPECT_EQ(pool.live.count, 0);
    EXPECT_EQ(pool.freeStack.count, 4);
}

TEST(ObjectPool, UninitialisedPoolHandsOutNothing)
{
    ObjectPool<int, 4> pool;
    EXPECT_EQ(pool.Acquire(), nullptr);

    pool.Init(1);
    int* a = pool.Acquire();
    pool.Init(2);  // a second build would move live objects: ignored
    EXPECT_EQ(*a, 1);
    EXPECT_EQ(pool.live.count, 1);
    EXPECT_EQ(pool.freeStack.count, 3);
}

TEST(StaticArray, SizeAndAccess)
{
    StaticArray<int*, 5> slots;
    EXPECT_EQ(slots.Size(), 5);
    for (int i = 0; i < slots.Size(); ++i) EXPECT_EQ(slots[i], nullptr);
    int x = 3;
    slots[4] = &x;
    EXPECT_EQ(*slots[4], 3);
    // The array may hold nothing besides its elements, not even a stored count.
    static_assert(sizeof(StaticArray<int, 5>) == 5 * sizeof(int));
}
