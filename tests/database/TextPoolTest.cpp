// The pool that keeps the bytes of a database's texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DBCText.h"

TEST(TextPool, TextsStayWholeAndInPlaceWhileThePoolGrows) {
    CDBCTextPool pool;
    // Short texts fill shared blocks, long ones get blocks of their own; each
    // ends with a NUL for c_str().
    std::vector<std::string> vecWanted;
    for (int i = 0; i < 20000; ++i) vecWanted.push_back("text " + std::to_string(i));
    vecWanted.push_back(std::string(200000, 'L'));
    vecWanted.push_back(std::string("embedded\0zero", 13));
    vecWanted.push_back("after the long ones");
    std::vector<CDBCText> vecText;
    for (const std::string& s : vecWanted) vecText.push_back(pool.Keep(s));
    for (std::size_t i = 0; i < vecWanted.size(); ++i) {
        ASSERT_EQ(vecText[i].view(), vecWanted[i]) << i;
        EXPECT_EQ(vecText[i].c_str()[vecText[i].size()], '\0') << i;
    }
    EXPECT_GE(pool.GetBytes(), 200000u);

    CDBCText empty = pool.Keep("");
    EXPECT_TRUE(empty.empty());
    EXPECT_STREQ(empty.c_str(), "");

    pool.Clear();
    EXPECT_EQ(pool.GetBytes(), 0u);
    EXPECT_EQ(pool.Keep("again"), "again");
}

TEST(TextPool, CopiesAndComparisonsWorkOnTheText) {
    CDBCTextPool pool;
    CDBCText a = pool.Keep("Speed");
    CDBCText b = pool.Keep("Speed");
    CDBCText literal = "Speed";
    EXPECT_NE(a.data(), b.data());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, literal);
    EXPECT_EQ(a, std::string("Speed"));
    EXPECT_NE(a, "Spee");
    EXPECT_EQ(a.str() + "!", "Speed!");
    CDBCText copy = a;
    EXPECT_EQ(copy.data(), a.data());  // a copy shares the bytes
}
