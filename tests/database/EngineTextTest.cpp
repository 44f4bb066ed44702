// An engine's text as its template and arguments: the English made from them.
#include <gtest/gtest.h>

#include "EngineText.h"

TEST(EngineText, EnglishPutsEachArgumentInItsPlaceOnce) {
    const std::string strLong = std::string(200, 'x') + std::string(1, '\0') + "y";  // a size of two bytes
    const struct {
        CEngineText text;
        std::string strEnglish;
    } cases[] = {
        {{"empty file"}, "empty file"},
        {{"signal '%1' reaches beyond the %2 bytes of message %3", "Speed", 8, int64_t{-1}},
         "signal 'Speed' reaches beyond the 8 bytes of message -1"},
        // A translation may put them in another order; an argument that
        // looks like a place stays as it is.
        {{"%2, then %1", "%2", "b"}, "b, then %2"},
        {{"'%1' is not a hex byte", strLong}, "'" + strLong + "' is not a hex byte"},
        // An engine's text within another, with arguments of its own.
        {{"CM_ for %1 without text", CEngineText("signal '%1' in message %2", "S1", 100)},
         "CM_ for signal 'S1' in message 100 without text"},
        {{"%1 does not fit: %2", CEngineText::Verbatim("300"),
          CEngineText("the signal holds %1 to %2", "0", "255")},
         "300 does not fit: the signal holds 0 to 255"},
        // Places without an argument, and signs that are no places.
        {{"%1 of %3 at 100% or %", "a"}, "a of %3 at 100% or %"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text.English(), c.strEnglish) << c.text.Template();
}

TEST(EngineText, ArgumentsSayWhetherTheyAreTheEnginesOwn) {
    const CEngineText text("%1 %2", "Speed", CEngineText("raw %1", 7));
    CEngineText::Arg arg;
    ASSERT_TRUE(CEngineText::ArgAt(text.Args(), 0, arg));
    EXPECT_EQ(arg.strText, "Speed");
    EXPECT_FALSE(arg.bEngine);
    ASSERT_TRUE(CEngineText::ArgAt(text.Args(), 1, arg));
    EXPECT_TRUE(arg.bEngine);
    EXPECT_EQ(arg.strText, "raw %1");
    EXPECT_EQ(arg.strText.data()[arg.strText.size()], '\0');  // a template for QCoreApplication::translate
    ASSERT_TRUE(CEngineText::ArgAt(arg.strArgs, 0, arg));
    EXPECT_EQ(arg.strText, "7");
    EXPECT_FALSE(CEngineText::ArgAt(text.Args(), 2, arg));
}
