// Growth, front insertion, removal, search and copy rules of the game's dynamic array.
#include "shell/GrowingArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Only the first count slots are copied, so capacity plays no part in a comparison. Null storage
// gives an empty vector.
template <typename T>
std::vector<T> Contents(const GrowingArray<T>& a)
{
    return std::vector<T>(a.items, a.items + a.count);
}

// Letters are added one at a time, so the capacity follows the growth rule of Add. With
// initCapacity 0 no Init runs and four letters end at capacity 6; with 8, eight letters fill the
// array exactly.
GrowingArray<char> Letters(const char* letters, int initCapacity)
{
    GrowingArray<char> a;
    if (initCapacity > 0) a.Init(initCapacity);
    for (const char* p = letters; *p; ++p) a.Add(*p);
    return a;
}

}  // namespace

TEST(GrowingArray, DefaultState)
{
    GrowingArray<int> a;
    EXPECT_EQ(a.items, nullptr);
    EXPECT_EQ(a.capacity, 0);
    EXPECT_EQ(a.count, 0);
    EXPECT_TRUE(a.elementwiseCopy);
}

// An Add to a full array sets the capacity to twice the new count, not twice the old capacity.
// From empty that gives 2 * 1 = 2, 2 * 3 = 6, 2 * 7 = 14 and 2 * 15 = 30; after Init(4) the fifth
// Add gives 2 * 5 = 10 and the eleventh 22.
TEST(GrowingArray, AddDoublesTheNewCount)
{
    struct Case {
        int initCapacity;
        std::vector<int> capacityAfterEachAdd;
    } cases[] = {
        {0, {2, 2, 6, 6, 6, 6, 14, 14, 14, 14, 14, 14, 14, 14, 30}},
        {4, {4, 4, 4, 4, 10, 10, 10, 10, 10, 10, 22}},
        {1, {1, 4, 4, 4, 10}},
    };
    for (const Case& c : cases) {
        GrowingArray<int> a;
        if (c.initCapacity) a.Init(c.initCapacity);
        for (size_t i = 0; i < c.capacityAfterEachAdd.size(); ++i) {
            int* before = a.items;
            a.Add(static_cast<int>(i));
            EXPECT_EQ(a.capacity, c.capacityAfterEachAdd[i]) << "init " << c.initCapacity << " add " << i + 1;
            // An Add that leaves the capacity alone must leave the storage in place too, so
            // pointers into the array hold until it grows. The first Add has no earlier entry to
            // compare with.
            if (i > 0 && c.capacityAfterEachAdd[i] == c.capacityAfterEachAdd[i - 1]) {
                EXPECT_EQ(a.items, before);
            }
        }
        ASSERT_EQ(a.count, static_cast<int>(c.capacityAfterEachAdd.size()));
        for (int i = 0; i < a.count; ++i) EXPECT_EQ(a.items[i], i);
    }

    GrowingArray<int> big;
    int expected[] = {2, 6, 14, 30, 62};
    int grown = 0;
    // Growth falls on adds 1, 3, 7, 15 and 31. Capacity 62 then has room for all 40 values, so
    // exactly five steps are counted.
    for (int i = 0; i < 40; ++i) {
        const int old = big.capacity;
        big.Add(i);
        if (big.capacity != old) {
            ASSERT_LT(grown, 5);
            EXPECT_EQ(big.capacity, expected[grown++]);
        }
    }
    EXPECT_EQ(grown, 5);
}

TEST(GrowingArray, AddOfItsOwnElementWhileGrowing)
{
    GrowingArray<std::string> a;
    a.Add("first");
    a.Add("second");  // full at capacity 2
    // The argument lies in the storage that this Add replaces, so its value has to be taken before
    // the old block is freed.
    a.Add(a.items[0]);
    EXPECT_EQ(Contents(a), (std::vector<std::string>{"first", "second", "first"}));
}

TEST(GrowingArray, InsertFirst)
{
    // A full array of capacity 8 doubles and keeps every element.
    GrowingArray<char> full = Letters("abcdefgh", 8);
    ASSERT_EQ(full.capacity, 8);
    // InsertFirst doubles the old capacity, 8 to 16, where an Add here would have gone to 2 * 9 =
    // 18.
    full.InsertFirst('x');
    EXPECT_EQ(full.capacity, 16);
    EXPECT_EQ(full.count, 9);
    EXPECT_EQ(std::string(full.items, full.count), "xabcdefgh");

    // With free slots, nothing beyond the new count is touched.
    GrowingArray<char> roomy;
    roomy.Init(8);
    for (int i = 0; i < 8; ++i) roomy.items[i] = '#';
    roomy.Add('a');
    roomy.Add('b');
    roomy.InsertFirst('x');
    EXPECT_EQ(roomy.capacity, 8);
    EXPECT_EQ(std::string(roomy.items, 3), "xab");
    EXPECT_EQ(std::string(roomy.items + 3, 5), "#####");

    // An array without storage gets some instead of doubling zero.
    GrowingArray<std::string> empty;
    empty.InsertFirst("only");
    EXPECT_EQ(empty.count, 1);
    EXPECT_GE(empty.capacity, 1);
    empty.InsertFirst("new");
    empty.InsertFirst("newest");
    EXPECT_EQ(Contents(empty), (std::vector<std::string>{"newest", "new", "only"}));

    // Inserting one of its own elements, with and without growth.
    GrowingArray<std::string> self;
    self.Init(3);
    self.Add("a");
    self.Add("b");
    // There is a free slot, so a and b shift up inside the same block and slot 1 becomes a.
    // Reading the argument after the shift would insert a instead of b.
    self.InsertFirst(self.items[1]);
    // The count has reached the capacity of 3, so this insertion grows and its argument lies in
    // the block being replaced.
    self.InsertFirst(self.items[2]);
    EXPECT_EQ(Contents(self), (std::vector<std::string>{"b", "b", "a", "b"}));
}

TEST(GrowingArray, RemoveCyclic)
{
    // The last element fills the gap, so removal does not keep the order: taking a out of abcd
    // moves d to the front. Removing the last element just shortens the array, and a value that is
    // not there changes nothing.
    struct Case {
        char remove;
        const char* left;
    } cases[] = {
        {'a', "dbc"},
        {'d', "abc"},
        {'b', "adc"},
        {'z', "abcd"},
    };
    for (const Case& c : cases) {
        GrowingArray<char> a = Letters("abcd", 0);
        a.RemoveCyclic(c.remove);
        EXPECT_EQ(std::string(a.items, a.count), c.left) << c.remove;
        EXPECT_EQ(a.capacity, 6);
    }

    GrowingArray<char> twice = Letters("abab", 0);
    twice.RemoveCyclic('a');
    // Only the first match goes: the last b lands in slot 0 and the second a stays.
    EXPECT_EQ(std::string(twice.items, twice.count), "bba");

    GrowingArray<int> empty;
    empty.RemoveCyclic(3);
    EXPECT_EQ(empty.count, 0);
}

TEST(GrowingArray, Find)
{
    GrowingArray<int> empty;
    EXPECT_EQ(empty.Find(0), -1);

    int x = 0, y = 0;
    GrowingArray<int*> pointers;
    pointers.Add(&y);
    pointers.Add(&x);
    pointers.Add(&y);
    // The search compares addresses, not the ints, which are both 0. Of the two entries for y, the
    // lower index is returned.
    EXPECT_EQ(pointers.Find(&y), 0);
    EXPECT_EQ(pointers.Find(&x), 1);
    EXPECT_EQ(pointers.Find(nullptr), -1);

    // Stale slots beyond count are never searched.
    GrowingArray<int> stale;
    stale.Init(4);
    stale.items[2] = 7;
    stale.Add(1);
    EXPECT_EQ(stale.Find(7), -1);
}

TEST(GrowingArray, CopyKeepsCapacityAndIsIndependent)
{
    GrowingArray<std::string> source;
    source.Init(10);
    source.Add("one");
    source.Add("two");
    source.Add("three");

    GrowingArray<std::string> copy(source);
    EXPECT_EQ(copy.capacity, 10);
    EXPECT_EQ(copy.count, 3);
    EXPECT_NE(copy.items, source.items);
    copy.items[0] = "changed";
    copy.Add("four");
    copy.RemoveCyclic("two");
    EXPECT_EQ(Contents(source), (std::vector<std::string>{"one", "two", "three"}));

    GrowingArray<std::string> assigned;
    assigned.Add("old");
    assigned = source;
    EXPECT_EQ(assigned.capacity, 10);
    EXPECT_EQ(Contents(assigned), Contents(source));

    GrowingArray<std::string> none;
    GrowingArray<std::string> copyOfNone(none);
    EXPECT_EQ(copyOfNone.items, nullptr);
    EXPECT_EQ(copyOfNone.capacity, 0);
    // The target holds ten slots at this point, and taking over an array without storage must
    // bring it back to a null pointer.
    assigned = none;
    EXPECT_EQ(assigned.items, nullptr);
    EXPECT_EQ(assigned.count, 0);
}

TEST(GrowingArray, SelfAssignmentLeavesItUnchanged)
{
    GrowingArray<std::string> a;
    a.Add("x");
    a.Add("y");
    a.Add("z");
    std::string* before = a.items;
    GrowingArray<std::string>& alias = a;
    // Source and target are one object, so an assignment that freed the old storage before copying
    // would lose all three strings.
    a = alias;
    EXPECT_EQ(a.items, before);
    EXPECT_EQ(a.capacity, 6);
    EXPECT_EQ(Contents(a), (std::vector<std::string>{"x", "y", "z"}));
}

TEST(GrowingArray, NestedArraysCopyDeeply)
{
    GrowingArray<GrowingArray<std::string>> outer;
    GrowingArray<std::string> inner;
    inner.Add("line");
    outer.Add(inner);
    outer.Add(inner);
    outer.Add(inner);  // grows: every inner array is copied to the new storage

    GrowingArray<GrowingArray<std::string>> copy = outer;
    copy.items[0].items[0] = "changed";
    EXPECT_EQ(outer.items[0].items[0], "line");

    // Assigning an element of the array to the array itself.
    GrowingArray<GrowingArray<int>> deep;
    GrowingArray<int> numbers;
    numbers.Add(5);
    deep.Add(numbers);
    deep.items[0] = deep.items[0];
    EXPECT_EQ(deep.items[0].items[0], 5);
}

TEST(GrowingArray, RawCopyFlag)
{
    // Trivially copyable elements may be copied as bytes; the flag travels with the copy.
    GrowingArray<int> ints;
    ints.elementwiseCopy = false;
    for (int i = 0; i < 7; ++i) ints.Add(i * 3);
    GrowingArray<int> intCopy(ints);
    EXPECT_FALSE(intCopy.elementwiseCopy);
    EXPECT_EQ(Contents(intCopy), Contents(ints));

    // Strings are never copied as bytes, whatever the flag says.
    GrowingArray<std::string> strings;
    strings.elementwiseCopy = false;
    // Forty characters exceed the inline buffer of the common std::string implementations, so each
    // string owns a heap block. A byte copy would share that block, and the Z written below would
    // show up in the source.
    for (int i = 0; i < 7; ++i) strings.Add(std::string(40, static_cast<char>('a' + i)));
    GrowingArray<std::string> stringCopy;
    stringCopy = strings;
    EXPECT_FALSE(stringCopy.elementwiseCopy);
    stringCopy.items[0][0] = 'Z';
    EXPECT_EQ(strings.items[0], std::string(40, 'a'));
    EXPECT_EQ(stringCopy.items[6], std::string(40, 'g'));

    // Init sets the flag again.
    GrowingArray<int> reinit;
    reinit.elementwiseCopy = false;
    reinit.Init(3);
    EXPECT_TRUE(reinit.elementwiseCopy);
}

TEST(GrowingArray, InitAndReserveEdges)
{
    GrowingArray<int> a;
    a.Init(0);
    EXPECT_EQ(a.items, nullptr);
    a.Add(1);
    EXPECT_EQ(a.capacity, 2);

    // Init on an array that already has storage keeps its elements.
    a.Add(2);
    a.Init(5);
    EXPECT_EQ(a.capacity, 5);
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 2}));

    // Reserving below count keeps only what fits.
    a.Reserve(1);
    EXPECT_EQ(a.capacity, 1);
    EXPECT_EQ(Contents(a), (std::vector<int>{1}));
    // Reserving nothing gives the storage up altogether, which returns the array to a null pointer
    // with no elements.
    a.Reserve(0);
    EXPECT_EQ(a.items, nullptr);
    EXPECT_EQ(a.count, 0);
}

TEST(GrowingArray, RangeForVisitsTheUsedElements)
{
    GrowingArray<int> a;
    a.Init(10);
    a.Add(4);
    a.Add(5);
    int sum = 0;
    for (int v : a) sum += v;
    EXPECT_EQ(sum, 9);
}
