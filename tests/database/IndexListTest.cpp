// The record index lists: the same contents whether kept inside or on the heap.
#include <gtest/gtest.h>

#include <vector>

#include "IndexList.h"

namespace {

template <class List>
std::vector<int32_t> Items(const List& list) {
    return {list.begin(), list.end()};
}

template <class List>
List Filled(int n) {
    List list;
    for (int i = 0; i < n; ++i) list.push_back(i * 7);
    return list;
}

std::vector<int32_t> Expected(int n) {
    std::vector<int32_t> vec(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) vec[static_cast<std::size_t>(i)] = i * 7;
    return vec;
}

template <class List>
class IndexList : public testing::Test {};
using Widths = testing::Types<CIndexList<2>, CIndexList<3>>;
TYPED_TEST_SUITE(IndexList, Widths);

// Sizes on both sides of the inline room, and past a second growth.
TYPED_TEST(IndexList, CopiesMovesAndAssignsKeepTheContents) {
    using List = TypeParam;
    for (int n : {0, 1, 2, 3, 4, 5, 9, 100}) {
        SCOPED_TRACE(n);
        List list = Filled<List>(n);
        EXPECT_EQ(Items(list), Expected(n));

        List copy(list);
        EXPECT_EQ(Items(copy), Expected(n));
        copy.push_back(-1);  // the copy owns its entries
        EXPECT_EQ(Items(list), Expected(n));

        List moved(std::move(copy));
        EXPECT_TRUE(copy.empty());
        EXPECT_EQ(moved.size(), static_cast<std::size_t>(n) + 1);
        EXPECT_EQ(moved.back(), -1);

        // Assignment over a list of the other kind (inline over heap and back).
        List target = Filled<List>(n > 3 ? 2 : 9);
        target = list;
        EXPECT_TRUE(target == list);
        target = Filled<List>(n > 3 ? 1 : 12);
        EXPECT_EQ(Items(target), Expected(n > 3 ? 1 : 12));
        target = std::move(list);
        EXPECT_EQ(Items(target), Expected(n));

        std::vector<int32_t> vec = Expected(n);
        target.assign(vec.data(), vec.data() + vec.size());
        EXPECT_EQ(Items(target), vec);
        // Emptied, a list on the heap keeps its room and fills again.
        const std::size_t nCap = target.capacity();
        target.clear();
        EXPECT_TRUE(target.empty());
        EXPECT_EQ(target.capacity(), nCap);
        target.push_back(5);
        EXPECT_EQ(Items(target), (std::vector<int32_t>{5}));
    }
}

TYPED_TEST(IndexList, ReserveKeepsEntriesAndSelfAssignmentIsHarmless) {
    TypeParam list{3, 1, 2};
    list.reserve(50);
    EXPECT_GE(list.capacity(), 50u);
    EXPECT_EQ(Items(list), (std::vector<int32_t>{3, 1, 2}));
    TypeParam& same = list;
    list = same;
    EXPECT_EQ(Items(list), (std::vector<int32_t>{3, 1, 2}));
}

}  // namespace
