// The record index lists: the same contents whether kept inside or on the heap.
#include <gtest/gtest.h>

#include <vector>

#include "IndexList.h"

namespace {

std::vector<int32_t> Items(const CIndexList& list) {
    return {list.begin(), list.end()};
}

CIndexList Filled(int n) {
    CIndexList list;
    for (int i = 0; i < n; ++i) list.push_back(i * 7);
    return list;
}

std::vector<int32_t> Expected(int n) {
    std::vector<int32_t> vec(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) vec[static_cast<std::size_t>(i)] = i * 7;
    return vec;
}

// Sizes on both sides of the inline room, and past a second growth.
class IndexListSizes : public testing::TestWithParam<int> {};

TEST_P(IndexListSizes, CopiesMovesAndAssignsKeepTheContents) {
    const int n = GetParam();
    CIndexList list = Filled(n);
    EXPECT_EQ(Items(list), Expected(n));

    CIndexList copy(list);
    EXPECT_EQ(Items(copy), Expected(n));
    copy.push_back(-1);  // the copy owns its entries
    EXPECT_EQ(Items(list), Expected(n));

    CIndexList moved(std::move(copy));
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(moved.size(), static_cast<std::size_t>(n) + 1);
    EXPECT_EQ(moved.back(), -1);

    // Assignment over a list of the other kind (inline over heap and back).
    CIndexList target = Filled(n > 4 ? 2 : 9);
    target = list;
    EXPECT_TRUE(target == list);
    target = Filled(n > 4 ? 1 : 12);
    EXPECT_EQ(Items(target), Expected(n > 4 ? 1 : 12));
    target = std::move(list);
    EXPECT_EQ(Items(target), Expected(n));

    std::vector<int32_t> vec = Expected(n);
    target.assign(vec.data(), vec.data() + vec.size());
    EXPECT_EQ(Items(target), vec);
    target.clear();
    EXPECT_TRUE(target.empty());
}

INSTANTIATE_TEST_SUITE_P(, IndexListSizes, testing::Values(0, 1, 4, 5, 9, 100));

TEST(IndexList, ReserveKeepsEntriesAndSelfAssignmentIsHarmless) {
    CIndexList list{3, 1, 2};
    list.reserve(50);
    EXPECT_GE(list.capacity(), 50u);
    EXPECT_EQ(Items(list), (std::vector<int32_t>{3, 1, 2}));
    CIndexList& same = list;
    list = same;
    EXPECT_EQ(Items(list), (std::vector<int32_t>{3, 1, 2}));
}

}  // namespace
