// The search engine: what each kind of query word finds in a small database,
// in which order, on decoded texts, and what a bad query says.
#include <gtest/gtest.h>

#include <atomic>

#include "SearchEngine.h"
#include "SearchRegex.h"
#include "TestUtil.h"
#include "UsedBy.h"

namespace {

using Strings = std::vector<std::string>;

// Messages in the order the tree lists them (grouped by sending node).
const char* const kNetwork = R"(VERSION ""
BU_: Engine Gateway Dash
VAL_TABLE_ GearTable 0 "Park" 1 "Reverse" 2 "Neutral" ;
VAL_TABLE_ Onoff 0 "Off" 1 "On" ;
BO_ 416 EngineData: 8 Engine
 SG_ EngineSpeed : 0|16@1+ (0.25,0) [0|16000] "rpm" Dash,Gateway
 SG_ Gear : 16|3@1+ (1,0) [0|7] "" Dash
BO_ 2566844672 EEC1: 8 Engine
 SG_ WheelSpeed : 0|16@1+ (1,0) [0|0] "km/h" Dash
BO_ 2364539927 EEC2: 8 Gateway
 SG_ Pedal : 0|8@1+ (1,0) [0|100] "%" Engine
BO_ 1056 Speedometer: 8 Dash
 SG_ Speed : 0|8@1+ (1,0) [0|255] "km/h" Gateway
BO_ 2147484064 Ext1A0: 8 Gateway
 SG_ Raw : 0|8@1+ (1,0) [0|255] "" Vector__XXX
EV_ EngineTemp: 0 [-40|215] "degC" 0 0 DUMMY_NODE_VECTOR0 Engine;
CM_ "Test network";
CM_ BU_ Gateway "Forwards speed to the dash";
CM_ SG_ 416 Gear "Selected gear";
BA_DEF_ BO_ "GenMsgCycleTime" INT 0 10000;
BA_DEF_ BO_ "VFrameFormat" ENUM "StandardCAN","ExtendedCAN","reserved","J1939PG";
BA_DEF_ SG_ "SystemSignalLongSymbol" STRING;
BA_DEF_ BU_ "Supplier" STRING;
BA_DEF_DEF_ "GenMsgCycleTime" 100;
BA_DEF_DEF_ "VFrameFormat" "StandardCAN";
BA_DEF_DEF_ "SystemSignalLongSymbol" "";
BA_DEF_DEF_ "Supplier" "";
BA_ "GenMsgCycleTime" BO_ 416 20;
BA_ "VFrameFormat" BO_ 2566844672 3;
BA_ "VFrameFormat" BO_ 2364539927 3;
BA_ "SystemSignalLongSymbol" SG_ 2364539927 Pedal "AcceleratorPedalPosition";
BA_ "Supplier" BU_ Dash "Acme Instruments";
VAL_ 416 Gear 0 "Park" 1 "Reverse" 2 "Neutral" ;
VAL_ 1056 Speed 255 "Signal not available" ;
SIG_GROUP_ 416 SpeedGroup 1 : EngineSpeed Gear;
)";

// Keeps a parsed database together with an engine built on it. The engine is created only after
// the text is loaded, and as the later member it is destroyed before the database.
struct Fixture {
    CDBCFileParsa db;
    std::unique_ptr<CSearchEngine> pEngine;
    // The second argument names the encoding for texts of a file that is not UTF-8. The GBK test
    // passes CP936; the other tests rely on the default.
    Fixture(const std::string& strText, const std::string& strLegacy = "WINDOWS-1252") {
        LoadText(db, strText, true);
        pEngine = std::make_unique<CSearchEngine>(db, strLegacy);
    }
    // Each result as "kind name field".
    Strings Find(const std::string& strQuery, std::size_t nKeep = 100) {
        // A query that does not parse is reported with its message, but the search still runs, so
        // the caller's own comparison fails too and names the query.
        CSearchQuery query = CSearchQuery::Parse(strQuery);
        EXPECT_EQ(query.GetError(), seNone) << strQuery << ": " << query.ErrorText().English();
        DBCSEARCHOUTCOME_T outcome = pEngine->Run(query, nKeep);
        Strings vec;
        // The engine returns kinds, object indexes and fields as numbers; they become keys and
        // names here so that expectations can be read. The database itself has an empty name,
        // which leaves two spaces in "database  comment".
        for (const DBCSEARCHHIT_T& hit : outcome.m_vecHit)
            vec.push_back(std::string(SearchKindKey(hit.m_nKind)) + " " +
                          pEngine->Name(hit.m_nKind, hit.m_nObject) + " " +
                          std::string(SearchFieldKey(hit.m_nField)));
        return vec;
    }
};

TEST(Search, QueriesFindTheirObjectsInOrder) {
    Fixture f(kNetwork);
    // The expectations below only hold if the whole text was understood. The streamed front() is
    // evaluated only when the assertion fails, so an empty list is never asked for its first
    // entry.
    ASSERT_TRUE(f.db.m_vecDiag.empty()) << Diags(f.db).front();
    struct Case {
        const char* pszQuery;
        Strings vecWant;
    };
    // EngineData is 416, or 0x1A0, and Ext1A0 is 0x80000000 + 0x1A0, so plain 0x1A0 finds both and
    // 0x800001A0 only the second. Order follows the sending nodes Engine, Gateway, Dash: among
    // messages with a cycle time of 100, EEC2 and Ext1A0 of Gateway come before Speedometer of
    // Dash, though Speedometer stands earlier in the text than Ext1A0.
    const Case cases[] = {
        // Ranks: exact name, name prefix, inside a name, other fields; file order within.
        {"speed",
         {"signal Speed name", "siggroup SpeedGroup name", "message Speedometer name",
          "signal EngineSpeed name", "signal WheelSpeed name", "node Gateway comment"}},
        {"SPEED sig:wheel", {"signal WheelSpeed name"}},
        // An object whose name and another field both match is found once, by its name.
        {"gear", {"signal Gear name", "valuetable GearTable name"}},
        // Every word must match; the weakest word names the field.
        {"gear selected", {"signal Gear comment"}},
        // Identifiers as on the bus: hex both ways, decimal, with and without the extended flag.
        {"0x1a0", {"message EngineData id", "message Ext1A0 id"}},
        {"1A0h", {"message EngineData id", "message Ext1A0 id"}},
        {"416", {"message EngineData id", "message Ext1A0 id"}},
        {"0x800001A0", {"message Ext1A0 id"}},
        {"0x18FEF100", {"message EEC1 id"}},
        {"id:0x420 sig:", {"signal Speed id"}},
        {"id:1a0 msg:engine", {"message EngineData name"}},
        // J1939 parameter groups, whatever the priority and source address.
        {"pgn:0xF004", {"message EEC2 pgn", "signal AcceleratorPedalPosition pgn"}},
        {"pgn:65265 sig:", {"signal WheelSpeed pgn"}},
        {"pgn:0x1A0", {}},
        // A number that is no message's identifier finds a J1939 message by
        // its parameter group, whatever the priority and source address.
        {"0x18FEF1FE", {"message EEC1 pgn"}},
        {"0x0CF004AA", {"message EEC2 pgn"}},
        {"0x18FEF2FE", {}},
        {"id:0x18FEF1FE", {}},
        // Name prefixes, long names.
        {"node:a", {"node Gateway name", "node Dash name"}},
        {"msg:EEC", {"message EEC1 name", "message EEC2 name"}},
        {"acceleratorpedal", {"signal AcceleratorPedalPosition name"}},
        {"sig:Pedal", {"signal AcceleratorPedalPosition name"}},
        // The file's own name of a signal a long name renamed.
        {"sig:/^pedal$/i", {"signal AcceleratorPedalPosition name_in_file"}},
        {"/^Pedal$/", {"signal AcceleratorPedalPosition name_in_file"}},
        // Fields.
        {"comment:network", {"database  comment"}},
        {"comment:", {"database  comment", "node Gateway comment", "signal Gear comment"}},
        {"unit:km/h", {"signal WheelSpeed unit", "signal Speed unit"}},
        {"unit:degc", {"envvar EngineTemp unit"}},
        {"value:reverse", {"valuetable GearTable value", "signal Gear value"}},
        {"available", {"signal Speed value"}},
        {"instruments", {"node Dash attribute"}},
        // Attributes by value, given or by default, enumerations by label or index.
        {"attr:GenMsgCycleTime=20", {"message EngineData attribute"}},
        {"attr:genmsgcycletime=100 msg:",
         {"message EEC1 attribute", "message EEC2 attribute", "message Ext1A0 attribute",
          "message Speedometer attribute"}},
        {"attr:VFrameFormat=J1939PG", {"message EEC1 attribute", "message EEC2 attribute"}},
        {"attr:VFrameFormat=3 eec1", {"message EEC1 name"}},
        {"attr:Supplier", {"node Dash attribute"}},
        {"attr:NoSuchAttribute", {}},
        // Sending and receiving nodes.
        {"tx:engine",
         {"message EngineData tx", "signal EngineSpeed tx", "signal Gear tx", "message EEC1 tx",
          "signal WheelSpeed tx"}},
        {"rx:gateway sig:", {"signal EngineSpeed rx", "signal Speed rx"}},
        {"rx:engine speed", {}},
        // Regular expressions over names.
        {"/^E.C\\d$/", {"message EEC1 name", "message EEC2 name"}},
        {"/speed$/i", {"signal Speed name", "signal EngineSpeed name", "signal WheelSpeed name"}},
        {"sig:/^[A-Z][a-z]{3}$/", {"signal Gear name"}},
        {"\"gear data\"", {}},
        {"nothing-like-this", {}},
    };
    // Whole lists are compared, so a missing hit, an extra one, a wrong field and a wrong order
    // each fail the case.
    for (const Case& c : cases) EXPECT_EQ(f.Find(c.pszQuery), c.vecWant) << c.pszQuery;
}

// Queries are UTF-8 while the first two files hold other encodings, so a byte comparison would
// find none of these texts. The literals are broken after \xB0 and \xDF because a hex escape
// swallows every hex digit that follows, and the C or e would become part of it.
TEST(Search, TextsAreComparedDecodedAndCaseFolded) {
    // A Windows-1252 file: '\xB0' is the degree sign, '\xE4' a small a with diaeresis.
    Fixture cp1252(
        "BU_: Kombi\nBO_ 1 Geschwindigkeit: 8 Kombi\n"
        " SG_ Temp\xE4ratur : 0|8@1+ (1,0) [0|0] \"\xB0"
        "C\" Kombi\n"
        "CM_ BO_ 1 \"Gr\xFC\xDF"
        "e\";\n");
    // If the text were taken for UTF-8, the encoding handed to the engine would not be put to the
    // test.
    ASSERT_FALSE(cp1252.db.m_bUtf8);
    EXPECT_EQ(cp1252.Find("°c"), Strings{"signal Tempäratur unit"});
    EXPECT_EQ(cp1252.Find("TEMPÄR"), Strings{"signal Tempäratur name"});
    // The word matches the start of the comment's only word, with the capital G folded and both
    // non-ASCII letters decoded.
    EXPECT_EQ(cp1252.Find("grüß"), Strings{"message Geschwindigkeit comment"});
    // A GBK file: 速度 is "speed".
    Fixture gbk(
        "BU_: A\nBO_ 1 M: 8 A\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" A\nCM_ SG_ 1 S \"\xCB\xD9\xB6\xC8\";\n",
        "CP936");
    // The comment's four bytes decode to the two characters of the query.
    EXPECT_EQ(gbk.Find("速度"), Strings{"signal S comment"});
    // UTF-8 files compare Greek and Cyrillic whatever their case.
    Fixture utf8(
        "BU_: A\nBO_ 1 M: 8 A\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" A\nCM_ SG_ 1 S \"Δρόμος Скорость\";\n");
    // The comment ends its Greek word in a final sigma and the query in a capital one. Lowering
    // the capital gives the other small sigma, so case folding has to bring all three forms
    // together for this to match.
    EXPECT_EQ(utf8.Find("δΡΌΜΟΣ скорОСТЬ"), Strings{"signal S comment"});
}

TEST(Search, ResultsTellWhereTheMatchIs) {
    Fixture f(kNetwork);
    CSearchQuery query = CSearchQuery::Parse("value:neutral");
    DBCSEARCHOUTCOME_T outcome = f.pEngine->Run(query, 10);
    // Asserted rather than expected, because the second hit is read by index below. The first is
    // the value table, the second the signal with the same labels.
    ASSERT_EQ(outcome.m_vecHit.size(), 2u);
    DBCSEARCHCONTEXT_T context = f.pEngine->Describe(outcome.m_vecHit[1]);
    // Position and length refer to this composed text, not to the label alone: "Neutral" starts at
    // 4, after "2 = ", and is 7 long.
    EXPECT_EQ(context.m_strText, "2 = Neutral");
    EXPECT_EQ(context.m_strText.substr(context.m_nPos, context.m_nLen), "Neutral");
    // For a signal the identifier is that of the message carrying it, here EngineData.
    EXPECT_EQ(f.pEngine->MessageId(skSignal, outcome.m_vecHit[1].m_nObject), 416);

    outcome = f.pEngine->Run(CSearchQuery::Parse("attr:GenMsgCycleTime=20"), 10);
    ASSERT_EQ(outcome.m_vecHit.size(), 1u);
    // For an attribute the text joins its name and the value, so the reader sees what was
    // compared.
    EXPECT_EQ(f.pEngine->Describe(outcome.m_vecHit[0]).m_strText, "GenMsgCycleTime = 20");

    // A long text is cut around the match.
    Fixture lng("BU_: A\nBO_ 1 M: 8 A\nCM_ BO_ 1 \"" + std::string(200, 'x') + "needle" +
                std::string(200, 'y') + "\";\n");
    outcome = lng.pEngine->Run(CSearchQuery::Parse("needle"), 10);
    ASSERT_EQ(outcome.m_vecHit.size(), 1u);
    context = lng.pEngine->Describe(outcome.m_vecHit[0]);
    // The comment has 200 + 6 + 200 = 406 characters, so a text below 120 proves the cut. The
    // match position must then count from the start of the shortened text, which the next check
    // needs to find the word again.
    EXPECT_LT(context.m_strText.size(), 120u);
    EXPECT_EQ(context.m_strText.substr(context.m_nPos, context.m_nLen), "needle");

    // The bus form drops the extended flag in bit 31: 0x98FEF100 becomes 0x18FEF100. A standard
    // identifier only changes its notation, 416 being 0x1A0.
    EXPECT_EQ(CSearchEngine::BusIdText(0x98FEF100), "0x18FEF100");
    EXPECT_EQ(CSearchEngine::BusIdText(416), "0x1A0");
}

TEST(Search, CountsBeyondWhatItKeepsAndStopsWhenCancelled) {
    Fixture f(kNetwork);
    const CSearchQuery query = CSearchQuery::Parse("e");
    // The limit of 1000 lies far above the number of objects in this database, so the size of this
    // list is the true total the limited run has to report.
    DBCSEARCHOUTCOME_T all = f.pEngine->Run(query, 1000);
    ASSERT_GT(all.m_vecHit.size(), 5u);
    std::size_t nFirst = 0;
    // The callback receives the first results before the run returns. With room for 3 it must
    // already be given 3, while counting goes on to the full total.
    DBCSEARCHOUTCOME_T some = f.pEngine->Run(
        query, 3, true, nullptr, [&](const DBCSEARCHOUTCOME_T& first) { nFirst = first.m_vecHit.size(); });
    EXPECT_EQ(nFirst, 3u);
    EXPECT_TRUE(some.m_bCounted);
    EXPECT_EQ(some.m_nTotal, all.m_vecHit.size());
    EXPECT_EQ(some.m_vecHit.size(), 3u);
    // Keeping fewer results must not change which come first: the three kept are the first three
    // of the full list.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(some.m_vecHit[i].m_nObject, all.m_vecHit[i].m_nObject);

    // Many objects, so that the search looks at the flag.
    std::string strMany = "BU_: A\n";
    for (int m = 1; m <= 600; ++m)
        strMany += "BO_ " + std::to_string(m) + " M" + std::to_string(m) + ": 8 A\n";
    Fixture many(strMany);
    // The flag is set before the search starts, so the outcome does not depend on how fast the
    // machine is.
    std::atomic<bool> bCancel{true};
    DBCSEARCHOUTCOME_T cancelled = many.pEngine->Run(CSearchQuery::Parse("m"), 10, true, &bCancel);
    EXPECT_TRUE(cancelled.m_bCancelled);
}

TEST(Search, UsedByNamesWhatRefersToAnObject) {
    Fixture f(kNetwork);
    // Turns a name into the index FindUsedBy expects, then writes each reference as kind, name,
    // field and described text.
    auto UsedBy = [&](int nKind, std::string_view strName) {
        // Stays -1 if no object has the name.
        int nObject = -1;
        // The last branch takes whatever is not a signal, node or message as a value table, so a
        // further kind needs a branch of its own.
        const std::size_t nCount = nKind == skSignal    ? f.db.m_vecSig.size()
                                   : nKind == skNode    ? f.db.m_vecNode.size()
                                   : nKind == skMessage ? f.db.m_vecMsg.size()
                                                        : f.db.m_vecValTable.size();
        for (std::size_t i = 0; i < nCount; ++i)
            if (f.pEngine->Name(nKind, static_cast<int>(i)) == strName) nObject = static_cast<int>(i);
        Strings vec;
        for (const DBCSEARCHHIT_T& hit : FindUsedBy(f.db, nKind, nObject))
            vec.push_back(
                std::string(SearchKindKey(hit.m_nKind)) + " " + f.pEngine->Name(hit.m_nKind, hit.m_nObject) +
                " " + std::string(SearchFieldKey(hit.m_nField)) + " " + f.pEngine->Describe(hit).m_strText);
        return vec;
    };
    // A signal is referred to by the message that carries it and by its receivers, and the text
    // repeats the signal's name.
    EXPECT_EQ(UsedBy(skSignal, "EngineSpeed"),
              (Strings{"message EngineData carrier EngineSpeed", "node Gateway receiver EngineSpeed",
                       "node Dash receiver EngineSpeed"}));
    // A node's references are messages, the sent ones first. EngineData and Speedometer are listed
    // as received because one of their signals, EngineSpeed and Speed, names Gateway as receiver.
    EXPECT_EQ(UsedBy(skNode, "Gateway"),
              (Strings{"message EEC2 tx Gateway", "message Ext1A0 tx Gateway",
                       "message EngineData rx Gateway", "message Speedometer rx Gateway"}));
    // Dash receives two signals of this message, EngineSpeed and Gear, but is listed once.
    EXPECT_EQ(UsedBy(skMessage, "EngineData"),
              (Strings{"node Engine tx Engine", "node Gateway rx Gateway", "node Dash rx Dash"}));
    // The values of Gear name no table but hold the same three pairs as GearTable. This reference
    // has no describing text, hence the space at the end. No signal has the two pairs of Onoff, so
    // that table is unused.
    EXPECT_EQ(UsedBy(skValueTable, "GearTable"), (Strings{"signal Gear value "}));
    EXPECT_TRUE(UsedBy(skValueTable, "Onoff").empty());
    // An index past the last signal gives an empty list.
    EXPECT_TRUE(FindUsedBy(f.db, skSignal, 999).empty());
}

TEST(SearchQuery, BadQueriesSayWhy) {
    struct Case {
        // The members are std::string because some queries and messages are put together at run
        // time.
        std::string pszQuery;
        DBCSearchError nError;
        std::string pszText;
    };
    std::string strWords;
    // The words run from w0 to w64, one more than the 64 allowed. They are all different because a
    // repeated word is kept only once and would not test the limit.
    for (int i = 0; i < 65; ++i) strWords += "w" + std::to_string(i) + " ";
    // Positions in the messages count from 1: in the query speed "gear the quote has index 6 and
    // is reported as character 7. The same holds for find("w64") + 1. A long pattern is quoted
    // only up to 80 characters, the parenthesis and 79 letters, followed by an ellipsis.
    const Case cases[] = {
        {std::string(1001, 'a'), seTooLong, "query longer than 1000 characters"},
        {strWords, seTooManyWords, "query of more than 64 words (at character " +
                                       std::to_string(strWords.find("w64") + 1) + ")"},
        {"speed \"gear", seUnterminatedQuote, "'\"' without its closing quote (at character 7)"},
        {"/abc", seUnterminatedRegex, "regular expression without its closing '/' (at character 1)"},
        {"/abc/x", seRegexFlag, "unknown regular expression flag 'x' (at character 6)"},
        {"/(a/", seRegex, "invalid regular expression /(a/: '(' without its ')' (at character 2)"},
        {"/a**/", seRegex, "invalid regular expression /a**/: nothing to repeat (at character 4)"},
        {"/(a)\\1/", seRegex,
         "invalid regular expression /(a)\\1/: back-references are not supported (at character 5)"},
        {"id:xyz", seNeedNumber, "'id:' needs a number such as 0x1A0, 1A0h or 416 (at character 1)"},
        {"pgn:", seNeedNumber, "'pgn:' needs a number such as 0x1A0, 1A0h or 416 (at character 1)"},
        {"tx:", seNeedName, "'tx:' needs a name (at character 1)"},
        {"attr:=1", seNeedName, "'attr:' needs a name (at character 1)"},
        {"/(" + std::string(200, 'a') + "/", seRegex,
         "invalid regular expression /(" + std::string(79, 'a') +
             "…/: '(' without its ')' (at character 2)"},
    };
    for (const Case& c : cases) {
        CSearchQuery query = CSearchQuery::Parse(c.pszQuery);
        EXPECT_EQ(query.GetError(), c.nError) << c.pszQuery;
        EXPECT_EQ(query.ErrorText().English(), c.pszText) << c.pszQuery;
        // After an error no usable words remain, so a query that failed halfway does not leave its
        // first words behind to be searched.
        EXPECT_TRUE(query.IsEmpty()) << c.pszQuery;
    }
    // An unknown prefix is part of a plain word; known ones ignore case.
    EXPECT_EQ(CSearchQuery::Parse("foo:bar").Terms().at(0).m_nType, DBCSEARCHTERM_T::ttText);
    // Both queries have the same shape, and only the known prefix turns the term into a search by
    // name.
    EXPECT_EQ(CSearchQuery::Parse("SIG:x").Terms().at(0).m_nType, DBCSEARCHTERM_T::ttName);
    EXPECT_TRUE(CSearchQuery::Parse("  \"\" ").IsEmpty());
}

TEST(Search, AMessageFoundByItsParameterGroupSaysSo) {
    Fixture f(kNetwork);
    // EEC1 is 0x18FEF100. The number searched differs only in its last byte, the source address,
    // so no identifier matches but the parameter group 0xFEF1 does.
    const DBCSEARCHOUTCOME_T outcome = f.pEngine->Run(CSearchQuery::Parse("0x18FEF1FE"), 10);
    ASSERT_EQ(outcome.m_vecHit.size(), 1u);
    const DBCSEARCHCONTEXT_T context = f.pEngine->Describe(outcome.m_vecHit[0]);
    // The number the user typed appears nowhere in the message, so the text gives the reason for
    // the hit. The marked part is the group number, 6 characters after the 7 of "by PGN ".
    EXPECT_EQ(context.m_strText, "by PGN 0xFEF1");
    EXPECT_EQ(context.m_strText.substr(context.m_nPos, context.m_nLen), "0xFEF1");
}

TEST(SearchQuery, ControlCharactersSeparateWordsAndEveryWordMovesOn) {
    // Strings with a NUL inside are built with their length, since the constructor from a plain
    // literal would stop at the first NUL. The length 11 of the attr row includes the literal's
    // own terminator, which acts as one more separator. In the last row /e/ and /e/i stay two
    // words, as the flag makes them different.
    const std::pair<std::string, Strings> cases[] = {
        {std::string("a\0b", 3), {"a", "b"}},
        {std::string("\0", 1), {}},
        {std::string("attr:X=a\0b", 11), {"X", "b"}},
        {std::string("id:1\0\0", 6), {"1"}},
        {"\x1b[1mname\x7f", {"[1mname"}},
        {"\"a\x01b\"", {"a\x01b"}},  // quoted: as typed
        {std::string(1000, '\0'), {}},
        {"sig:x sig:x /e/ /e/ /e/i", {"x", "e", "e"}},  // a word given again is one
    };
    for (const auto& [strQuery, vecWords] : cases) {
        const CSearchQuery query = CSearchQuery::Parse(strQuery);
        EXPECT_EQ(query.GetError(), seNone) << query.ErrorText().English();
        Strings vecGot;
        // Only the bare word is compared: the prefix of sig:x, the slashes of /e/ and the value
        // after the = of attr:X=a are not part of it.
        for (const DBCSEARCHTERM_T& term : query.Terms()) vecGot.push_back(term.m_strWord);
        EXPECT_EQ(vecGot, vecWords);
    }
}

TEST(Search, ManyWordsFindWhatTheirNarrowestFinds) {
    Fixture f(kNetwork);
    // Words that every object or none has, in any number, change nothing of
    // the results but their count.
    std::string strMany = "speed";
    // Adds 20 copies each of two patterns. As repeated words count once, the long query has to
    // behave like the short one with each pattern written a single time.
    for (int i = 0; i < 40; ++i) strMany += i % 2 ? " /e/" : " /./";
    EXPECT_EQ(f.Find(strMany), f.Find("speed /e/ /./"));
    EXPECT_EQ(f.Find("speed gear /e/ /e/ /e/"), f.Find("speed gear /e/"));
    // A word that a name does not hold is still looked for in the other fields.
    EXPECT_EQ(f.Find("/a/ forwards /a/"), (Strings{"node Gateway comment"}));
    // Only the comment of Gateway holds "forwards", and a pattern is tried on names. Gateway has
    // an a but no x, so the query above finds it and this one does not.
    EXPECT_EQ(f.Find("/x/ forwards"), Strings());
}

// A large database's search shares the messages with a second thread: the
// results, their order, the count and the first results handed out early
// are those of one thread, whether the words rank by name or only filter,
// whatever is kept, counted or not, and wherever the cut falls.
TEST(Search, TwoThreadsFindWhatOneFinds) {
    // The text grows in two strings, because one pass over the messages also produces comments,
    // values and attributes that have to stand after all messages in the file.
    std::string strText = "BU_: Engine Gateway Dash\n";
    std::string strAfter =
        "EV_ SpeedLimit: 0 [0|255] \"km/h\" 0 0 DUMMY_NODE_VECTOR0 Dash;\n"
        "CM_ EV_ SpeedLimit \"Speed of the zone\";\n"
        "BA_DEF_ BO_ \"GenMsgCycleTime\" INT 0 10000;\n"
        "BA_DEF_ SG_ \"SendMode\" ENUM \"Cyclic\",\"OnChange\";\n"
        "BA_DEF_DEF_ \"GenMsgCycleTime\" 100;\nBA_DEF_DEF_ \"SendMode\" \"Cyclic\";\n";
    const char* const aNode[] = {"Engine", "Gateway", "Dash"};
    // Builds 200 messages with 3 signals each. The remainders by 7, 5, 4, 6, 9 and 3 spread names,
    // comments, values and attributes unevenly, so hits of each sort lie scattered over the whole
    // range. Identifiers start at 256, which makes 0x101 the message with m = 1.
    for (int m = 0; m < 200; ++m) {
        const std::string strId = std::to_string(256 + m);
        strText += "BO_ " + strId + " Msg" + std::to_string(m) + (m % 7 == 0 ? "Speed" : "") + ": 8 " +
                   aNode[m % 3] + "\n";
        for (int s = 0; s < 3; ++s) {
            // For m = 5 the middle signal becomes Speed5_1 and the others Sig5_0 and Sig5_2.
            const std::string strSig =
                (s == 1 && m % 5 == 0 ? "Speed" : "Sig") + std::to_string(m) + "_" + std::to_string(s);
            // Signal s starts at bit 8 * s, so the three take a byte each and do not overlap. The
            // receiver moves on with m and s, which gives each node signals to receive.
            strText += " SG_ " + strSig + " : " + std::to_string(8 * s) + "|8@1+ (1,0) [0|255] \"" +
                       (s == 2 ? "km/h" : "") + "\" " + aNode[(m + s + 1) % 3] + "\n";
            if ((m + s) % 4 == 0)
                strAfter += "CM_ SG_ " + strId + " " + strSig + " \"speed of wheel " + strSig + "\";\n";
            if ((m + s) % 6 == 1) strAfter += "VAL_ " + strId + " " + strSig + " 0 \"Off\" 1 \"On\" ;\n";
            // The value 1 is the index of "OnChange" in the enumeration, which the query
            // attr:SendMode=OnChange looks up by its label.
            if ((m + s) % 9 == 2) strAfter += "BA_ \"SendMode\" SG_ " + strId + " " + strSig + " 1;\n";
        }
        // The values given are 0, 10, 20 or 30, never the default of 100, so the query for 100
        // finds only messages without a value of their own.
        if (m % 3 == 0)
            strAfter += "BA_ \"GenMsgCycleTime\" BO_ " + strId + " " + std::to_string(10 * (m % 4)) + ";\n";
        // The group refers to signal 0, whose name always starts with Sig; only signal 1 is ever
        // called Speed.
        if (m % 4 == 1)
            strAfter += "SIG_GROUP_ " + strId + " SpeedGroup" + std::to_string(m) + " 1 : Sig" +
                        std::to_string(m) + "_0;\n";
    }
    // Both fixtures parse the same text, so object indexes agree and hits can be compared number
    // by number.
    Fixture one(strText + strAfter), two(strText + strAfter);
    // With 0 this engine stays on one thread and serves as the reference for the other.
    one.pEngine->SetSplitFrom(0);
    const char* const aQuery[] = {"speed",
                                  "e",
                                  "zzzz",
                                  "on",
                                  "comment:",
                                  "sig:speed",
                                  "speedgroup",
                                  "0x101",
                                  "attr:GenMsgCycleTime=100",
                                  "attr:SendMode=OnChange",
                                  "tx:Dash speed",
                                  "rx:Engine",
                                  "unit:km",
                                  "value:on",
                                  "wheel sig",
                                  "msg:"};
    // Compares the rank and the place of the match as well as the object, so an equal list of
    // names is not enough.
    auto Same = [](const DBCSEARCHHIT_T& a, const DBCSEARCHHIT_T& b) {
        return a.m_nKind == b.m_nKind && a.m_nObject == b.m_nObject && a.m_nField == b.m_nField &&
               a.m_nItem == b.m_nItem && a.m_nPos == b.m_nPos && a.m_nLen == b.m_nLen &&
               a.m_nRank == b.m_nRank;
    };
    // Two thresholds are tried: 1, and 700, which is still below the 800 messages and signals
    // built above.
    for (const std::size_t nSplitFrom : {std::size_t{1}, std::size_t{700}}) {
        two.pEngine->SetSplitFrom(nSplitFrom);
        for (const char* pszQuery : aQuery) {
            const CSearchQuery query = CSearchQuery::Parse(pszQuery);
            // 0 keeps nothing, 1 and 7 cut most result lists short, and 10000 is more than there
            // are objects.
            for (const std::size_t nKeep :
                 {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{10000}}) {
                for (const bool bCount : {true, false}) {
                    // The loops make 2 * 16 * 4 * 2 = 256 comparisons, so a failure has to name
                    // its combination.
                    SCOPED_TRACE(std::string(pszQuery) + " keep " + std::to_string(nKeep) +
                                 (bCount ? " counted" : "") + " split from " + std::to_string(nSplitFrom));
                    // One list per engine, with an entry for each call of the callback, so the
                    // number of early deliveries is compared as well as their sizes.
                    std::vector<std::size_t> vecFirst[2];
                    const DBCSEARCHOUTCOME_T a =
                        one.pEngine->Run(query, nKeep, bCount, nullptr, [&](const DBCSEARCHOUTCOME_T& first) {
                            vecFirst[0].push_back(first.m_vecHit.size());
                        });
                    const DBCSEARCHOUTCOME_T b =
                        two.pEngine->Run(query, nKeep, bCount, nullptr, [&](const DBCSEARCHOUTCOME_T& first) {
                            vecFirst[1].push_back(first.m_vecHit.size());
                        });
                    EXPECT_EQ(a.m_nTotal, b.m_nTotal);
                    EXPECT_EQ(a.m_bCounted, b.m_bCounted);
                    EXPECT_FALSE(b.m_bCancelled);
                    EXPECT_EQ(vecFirst[0], vecFirst[1]);
                    // The loop below reads both lists up to the length of the first, so unequal
                    // lengths have to end the test here.
                    ASSERT_EQ(a.m_vecHit.size(), b.m_vecHit.size());
                    for (std::size_t i = 0; i < a.m_vecHit.size(); ++i)
                        EXPECT_TRUE(Same(a.m_vecHit[i], b.m_vecHit[i])) << "hit " << i;
                }
            }
        }
    }
    // The query must find something for the comparison to mean anything.
    EXPECT_GT(one.pEngine->Run(CSearchQuery::Parse("speed"), 10000).m_nTotal, 40u);
    std::atomic<bool> bCancel{true};
    // The loop above left the threshold at 700; with 1 the cancelled search is sure to be past it.
    two.pEngine->SetSplitFrom(1);
    EXPECT_TRUE(two.pEngine->Run(CSearchQuery::Parse("e"), 10, true, &bCancel).m_bCancelled);
}

// The pattern matcher against std::regex's ECMAScript reading, on patterns
// it can run, and in linear time on one that makes a backtracking matcher
// take exponential time.
TEST(SearchRegex, MatchesLikeEcmaScriptInLinearTime) {
    // Positions and lengths are in bytes of UTF-8, not in characters: the single letter found in
    // GRÄDE is 2 long, and the 8 Cyrillic letters are 16 long.
    struct Case {
        const char* pszPattern;
        bool bIgnoreCase;
        const char* pszText;
        int nPos;  // -1 no match
        int nLen;
    };
    // The longest match at the leftmost place is reported, so even the lazy x{2,3}? takes 3 of the
    // 4 letters. An underscore is a word character, which is why \bSpeed is not found in
    // Engine_Speed. The empty pattern matches at 0 with length 0, while a dot needs a character
    // and finds none in an empty text.
    const Case cases[] = {
        {"b+", false, "aabbbc", 2, 3},
        {"a|ab", false, "xab", 1, 2},  // the longest of the leftmost
        {"^Eng", false, "EngineSpeed", 0, 3},
        {"^Eng", false, "MyEngine", -1, 0},
        {"speed$", true, "EngineSPEED", 6, 5},
        {"\\bSpeed", false, "Engine_Speed", -1, 0},
        {"\\bSpeed", false, "Engine Speed", 7, 5},
        {"[^a-z]{2}", false, "abCDe", 2, 2},
        {"x{2,3}?", false, "xxxx", 0, 3},
        {"(?:ab)+", false, "ababa", 0, 4},
        {"\\x41\\u0042\\u{43}", false, "zABC", 1, 3},
        {"ä", true, "GRÄDE", 2, 2},
        {"[а-я]+", true, "ABC Скорость", 4, 16},
        {".", false, "", -1, 0},
        {"", false, "abc", 0, 0},
    };
    for (const Case& c : cases) {
        CSearchRegex::Error nError;
        std::size_t nErrorPos;
        auto pRegex = CSearchRegex::Compile(c.pszPattern, c.bIgnoreCase, nError, nErrorPos);
        ASSERT_TRUE(pRegex) << c.pszPattern;
        std::size_t nPos = 0, nLen = 0;
        const bool bFound = pRegex->Find(c.pszText, nPos, nLen);
        EXPECT_EQ(bFound, c.nPos >= 0) << c.pszPattern << " in " << c.pszText;
        // Search answers only whether there is a match, Find also where; the two must agree on
        // every case.
        EXPECT_EQ(pRegex->Search(c.pszText), c.nPos >= 0) << c.pszPattern << " in " << c.pszText;
        // Without this guard an expected -1 would be cast to a huge unsigned number and add
        // misleading failures to the one already reported.
        if (bFound && c.nPos >= 0) {
            EXPECT_EQ(nPos, static_cast<std::size_t>(c.nPos)) << c.pszPattern << " in " << c.pszText;
            EXPECT_EQ(nLen, static_cast<std::size_t>(c.nLen)) << c.pszPattern << " in " << c.pszText;
        }
    }
    CSearchRegex::Error nError;
    std::size_t nErrorPos;
    auto pRegex = CSearchRegex::Compile("(a+)+b", false, nError, nErrorPos);
    ASSERT_TRUE(pRegex);
    // There is no b, so the match must fail. A backtracking matcher would first try every way of
    // dividing the 100000 letters between the two nested repeats.
    EXPECT_FALSE(pRegex->Search(std::string(100000, 'a')));
    // Written out, the nested counts would need 1000 * 1000 = 1000000 letters. The pattern is
    // refused when it is compiled, before any text is searched, and the error tells that size is
    // the reason.
    EXPECT_FALSE(CSearchRegex::Compile("(a{1000}){1000}", false, nError, nErrorPos));
    EXPECT_EQ(nError, CSearchRegex::reTooLarge);
}

}  // namespace
