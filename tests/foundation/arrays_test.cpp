/*
 * Tests the array helpers, which work on a heap array of pointers plus a separate count and update
 * both through references. Each test covers one area: resizing by a signed delta, removing,
 * inserting, searching, sorting and how often appends reallocate. ArrayOwner pairs the pointer
 * array with its count in the shape the helpers take, and Counted bumps a global counter when
 * destroyed. That counter lets each test tell whether a helper deleted an element or left it to
 * the caller.
 */
#include <gtest/gtest.h>

#include "foundation/arrays.h"

namespace {
// Shared by every test, so each test that reads it first sets it back to 0.
int g_destroyed = 0;

struct Counted {
    explicit Counted(int v) : value(v) {}
    ~Counted() { ++g_destroyed; }
    int value;
};

struct ArrayOwner {
    Counted** items = nullptr;
    int count = 0;
    // Emptying is the one resize shown to delete elements, so an owner whose array was not emptied
    // by its test still frees what is left.
    ~ArrayOwner() { ArrResize(items, count, -count); }
    void Add(int v) { ArrAppend(items, new Counted(v), count); }
};
}  // namespace

TEST(Arrays, OnlyAResizeThatEmptiesDeletes) {
    g_destroyed = 0;
    {
        ArrayOwner a;
        for (int i = 0; i < 3; ++i) a.Add(i);
        // Kept so the test can delete it itself, because the shrink below leaves it alive and out
        // of the array.
        Counted* last = a.items[2];
        ArrResize(a.items, a.count, -1);
        EXPECT_EQ(a.count, 2);
        EXPECT_EQ(g_destroyed, 0);  // shrinking keeps the elements alive
        delete last;
        EXPECT_EQ(g_destroyed, 1);
        // Growing back fills the new slot with null, not with the pointer the shrink let go.
        ArrResize(a.items, a.count, 1);  // the slot taken in again is empty
        EXPECT_EQ(a.items[2], nullptr);
        ArrResize(a.items, a.count, -1);
        // Count goes from 2 to 0, deleting the two elements still held: 1 earlier delete plus 2
        // makes 3, and the array itself is freed to null.
        ArrResize(a.items, a.count, -a.count);
        EXPECT_EQ(a.items, nullptr);
        EXPECT_EQ(a.count, 0);
        EXPECT_EQ(g_destroyed, 3);
    }
    // The owner's destructor sees count 0 and deletes nothing more.
    EXPECT_EQ(g_destroyed, 3);
}

TEST(Arrays, RemovalLeavesTheElementToTheCaller) {
    g_destroyed = 0;
    ArrayOwner a;
    a.Add(7);
    Counted* only = a.items[0];
    // Removing the only element frees the array as well, yet the element is not deleted.
    ArrRemoveAt(a.items, a.count, 0);
    EXPECT_EQ(a.items, nullptr);
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(g_destroyed, 0);
    delete only;

    for (int i = 0; i < 4; ++i) a.Add(i);
    Counted* second = a.items[1];
    // The gap is closed by moving later elements down, so their order is kept.
    ArrRemoveValue(a.items, a.count, second);
    ASSERT_EQ(a.count, 3);
    EXPECT_EQ(a.items[0]->value, 0);
    EXPECT_EQ(a.items[1]->value, 2);
    EXPECT_EQ(a.items[2]->value, 3);
    EXPECT_FALSE(ArrContains(a.items, a.count, second));
    ArrRemoveValue(a.items, a.count, second);  // absent: nothing happens
    EXPECT_EQ(a.count, 3);
    // Indices equal to the count or below 0 are ignored.
    ArrRemoveAt(a.items, a.count, 3);
    ArrRemoveAt(a.items, a.count, -1);
    EXPECT_EQ(a.count, 3);
    delete second;
}

TEST(Arrays, InsertOnlyInsideTheRange) {
    ArrayOwner a;
    a.Add(1);
    a.Add(3);
    ArrInsertAt(a.items, new Counted(2), a.count, 1);
    ArrPrepend(a.items, new Counted(0), a.count);
    Counted* stray = new Counted(9);
    // The refused pointer stays with the caller, which is why it can be inserted again below.
    ArrInsertAt(a.items, stray, a.count, a.count + 1);  // refused
    ASSERT_EQ(a.count, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.items[i]->value, i);
    ArrInsertAt(a.items, stray, a.count, a.count);  // at count appends
    EXPECT_EQ(a.items[4], stray);
    EXPECT_EQ(ArrFind(a.items, a.count, stray), 4);
    EXPECT_EQ(ArrFind(static_cast<Counted**>(nullptr), 0, stray), -1);
}

TEST(Arrays, QuickSortOrdersByTheComparator) {
    ArrayOwner a;
    int values[] = {5, 3, 9, 1, 5, 7, 2, 8, 0, 6, 4};
    for (int v : values) a.Add(v);
    // less(pivot, x): x belongs before the pivot
    ArrQuickSort(0, a.count, a.items, [](Counted* pivot, Counted* x) { return x->value < pivot->value; });
    for (int i = 1; i < a.count; ++i) EXPECT_LE(a.items[i - 1]->value, a.items[i]->value);
    ArrQuickSort(0, a.count, a.items, [](Counted* pivot, Counted* x) { return x->value > pivot->value; });
    for (int i = 1; i < a.count; ++i) EXPECT_GE(a.items[i - 1]->value, a.items[i]->value);

    ArrayOwner big;  // already sorted input must not recurse deeply
    for (int i = 0; i < 20000; ++i) big.Add(i);
    // Sorting already ascending input into descending order; 20000 elements would overflow the
    // stack if each split took off only one element.
    ArrQuickSort(0, big.count, big.items, [](Counted* p, Counted* x) { return x->value > p->value; });
    EXPECT_EQ(big.items[0]->value, 19999);
}

TEST(Arrays, AppendsReallocateOnlyAsTheCountDoubles) {
    ArrayOwner a;
    int moves = 0;
    for (int i = 0; i < 1000; ++i) {
        Counted** before = a.items;
        a.Add(i);
        moves += a.items != before;
    }
    EXPECT_EQ(moves, 11);                              // at counts 1, 2, 3, 5, 9, ... 513
    // Each pass removes the element before the last, so 999 stays at the end while 499 through 998
    // go, leaving 0 to 498 and then 999.
    for (Counted* gone; a.count > 500; delete gone) {  // the last but one, down to 500
        gone = a.items[a.count - 2];
        ArrRemoveAt(a.items, a.count, a.count - 2);
    }
    for (int i = 0; i < 500; ++i) ASSERT_EQ(a.items[i]->value, i < 499 ? i : 999);
}
