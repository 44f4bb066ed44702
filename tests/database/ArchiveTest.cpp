// The line archive: line ends of every kind, line numbers, whole long lines, file errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Archive.h"

namespace {

std::vector<std::string> Lines(const std::string& strText) {
    CArchive ar(strText);
    std::vector<std::string> vec;
    std::string_view line;
    while (ar.ReadString(line)) {
        vec.emplace_back(line);
        EXPECT_EQ(ar.GetLineNumber(), static_cast<int>(vec.size()));
    }
    return vec;
}

struct LineCase {
    const char* pszName;
    std::string strText;
    std::vector<std::string> vecLines;
};

TEST(Archive, SplitsAtEveryKindOfLineEnd) {
    const LineCase cases[] = {
        {"empty", "", {}},
        {"lf", "a\nb\n", {"a", "b"}},
        {"crlf", "a\r\nb\r\n", {"a", "b"}},
        // A lone CR ends a line and the character after it starts the next.
        {"lone cr", "a\rb\rc", {"a", "b", "c"}},
        {"mixed", "a\r\n\rb\n\nc", {"a", "", "b", "", "c"}},
        {"no final end", "a\nlast", {"a", "last"}},
        {"cr at end", "a\r", {"a"}},
        {"only ends", "\n\r\n\r", {"", "", ""}},
        {"nul inside", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const LineCase& c : cases) EXPECT_EQ(Lines(c.strText), c.vecLines) << c.pszName;
}

TEST(Archive, LongLinesComeWhole) {
    std::string strLong(5000, 'x');
    EXPECT_EQ(Lines("a\n" + strLong + "\r\nb"), (std::vector<std::string>{"a", strLong, "b"}));
}

TEST(Archive, ReadFileReportsWhatFails) {
    std::string strContents, strError;
    EXPECT_FALSE(CArchive::ReadFile("/nonexistent/velmora.dbc", strContents, strError));
    EXPECT_FALSE(strError.empty());
    strError.clear();
    EXPECT_FALSE(CArchive::ReadFile("/", strContents, strError));
    EXPECT_FALSE(strError.empty());

    std::string strPath = ::testing::TempDir() + "velmora_archive_test.dbc";
    std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
    ASSERT_NE(pFile, nullptr);
    std::fputs("BU_: A\r\nBO_ 1 M: 8 A\r\n", pFile);
    std::fclose(pFile);
    ASSERT_TRUE(CArchive::ReadFile(strPath, strContents, strError)) << strError;
    EXPECT_EQ(strContents, "BU_: A\r\nBO_ 1 M: 8 A\r\n");
    std::remove(strPath.c_str());
}

}  // namespace
