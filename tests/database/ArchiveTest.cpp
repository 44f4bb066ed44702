// The line archive: line ends of every kind wherever the chunks of a file
// split them, line numbers, whole long lines, open and read errors.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Archive.h"
#include "TestUtil.h"

namespace {

using Strings = std::vector<std::string>;

// The lines of an archive read to its end; each line's number is checked on the way.
Strings ReadAll(CArchive& ar) {
    Strings vec;
    std::string_view line;
    while (ar.ReadString(line)) {
        vec.emplace_back(line);
        EXPECT_EQ(ar.GetLineNumber(), static_cast<int>(vec.size()));
    }
    EXPECT_FALSE(ar.IsError()) << ar.GetError();
    return vec;
}

Strings Lines(const std::string& strText) {
    CArchive ar(strText);
    return ReadAll(ar);
}

// The lines of strText written to a file and read back nChunk bytes at a time.
Strings FileLines(const std::string& strText, std::size_t nChunk) {
    std::string strPath = WriteTempFile("velmora_archive_test.dbc", strText);
    CArchive ar;
    std::string strError;
    EXPECT_TRUE(ar.Open(strPath, strError, nChunk)) << strError;
    EXPECT_EQ(ar.GetSize(), strText.size());
    Strings vec = ReadAll(ar);
    std::remove(strPath.c_str());
    return vec;
}

struct LineCase {
    const char* pszName;
    std::string strText;
    Strings vecLines;
};

TEST(Archive, SplitsAtEveryKindOfLineEndWhereverAChunkEnds) {
    const LineCase cases[] = {
        {"empty", "", {}},
        {"lf", "a\nb\n", {"a", "b"}},
        {"crlf", "ab\r\ncd\r\n", {"ab", "cd"}},
        // A lone CR ends a line and the character after it starts the next.
        {"lone cr", "a\rb\rc", {"a", "b", "c"}},
        {"mixed", "a\r\n\rb\n\nc", {"a", "", "b", "", "c"}},
        {"no final end", "a\nlast", {"a", "last"}},
        {"cr at end", "a\r", {"a"}},
        {"only ends", "\n\r\n\r", {"", "", ""}},
        {"nul inside", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(Lines(c.strText), c.vecLines) << c.pszName;
        // Every chunk size up to the whole text puts a chunk's end at every
        // position once: between "\r" and "\n", inside and after the last line.
        for (std::size_t nChunk = 1; nChunk <= c.strText.size() + 1; ++nChunk)
            EXPECT_EQ(FileLines(c.strText, nChunk), c.vecLines) << c.pszName << ", chunks of " << nChunk;
    }
}

TEST(Archive, LinesLongerThanTheBufferComeWhole) {
    std::string strLong(5000, 'x');
    std::string strText = "a\n" + strLong + "\r\nb\r" + strLong;
    Strings vecExpected{"a", strLong, "b", strLong};
    EXPECT_EQ(Lines(strText), vecExpected);
    EXPECT_EQ(FileLines(strText, 16), vecExpected);
    EXPECT_EQ(FileLines(strText, CArchive::kChunkSize), vecExpected);
}

TEST(Archive, OpenReportsWhatFails) {
    CArchive ar;
    std::string strError;
    EXPECT_FALSE(ar.Open("/nonexistent/velmora.dbc", strError));
    EXPECT_EQ(strError, "No such file or directory");
    EXPECT_FALSE(ar.Open("/", strError));
    EXPECT_EQ(strError, "Is a directory");
}

TEST(Archive, AReadErrorEndsTheLinesAndIsReported) {
    // A socket whose peer closes with data left unread reports
    // ECONNRESET once the data sent before has been read.
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    ASSERT_EQ(::write(fds[1], "x", 1), 1);
    const std::string strText = "BU_: A\nBO_ 1 M: 8 A\n SG_ S : 0|8@1+";
    ASSERT_EQ(::write(fds[0], strText.data(), strText.size()), static_cast<ssize_t>(strText.size()));
    ::close(fds[0]);

    CArchive ar;
    ar.Attach(fds[1], 4);
    std::string_view line;
    Strings vec;
    while (ar.ReadString(line)) vec.emplace_back(line);
    // The last line had no end yet when reading failed: it is not handed out.
    EXPECT_EQ(vec, (Strings{"BU_: A", "BO_ 1 M: 8 A"}));
    EXPECT_TRUE(ar.IsError());
    EXPECT_EQ(ar.GetError(), "Connection reset by peer");
    EXPECT_FALSE(ar.ReadString(line));
}

TEST(Archive, AMappedFileThatShrinksWhileReadIsAnErrorNotACrash) {
    // As an editor truncates a file before it writes it again: the pages
    // past the new end fault when read, and reading goes on over zeros.
    std::string strText;
    for (int i = 0; strText.size() < 5 * 4096; ++i) strText += "BO_ " + std::to_string(i) + " M: 8 A\n";
    std::string strPath = WriteTempFile("velmora_archive_shrinks.dbc", strText);
    CArchive ar;
    std::string strError;
    ASSERT_TRUE(ar.Open(strPath, strError)) << strError;
    std::string_view data;
    ASSERT_TRUE(ar.MapWhole(data));
    ASSERT_EQ(::truncate(strPath.c_str(), 100), 0);
    std::size_t nSum = 0;
    for (char c : data) nSum += static_cast<unsigned char>(c);
    EXPECT_GT(nSum, 0u);
    EXPECT_TRUE(ar.IsError());
    EXPECT_EQ(ar.GetError(), "the file changed while it was read");
    std::remove(strPath.c_str());
}

}  // namespace
