/*
 * Turns a loaded DBC database into indented, readable text. WriteSummary runs the writers for the
 * database, nodes, messages, tables and diagnostics in that order, and WriteObject calls the same
 * node, message and signal writers for a single item. The writers are handed positions in the
 * database's lists and follow the positions stored there, from nodes to messages and from messages
 * to signals, so the post-load steps must have run first. The database is only read, and names and
 * texts taken from it go through the decoder before they are printed.
 */
#include "DumpText.h"

#include <algorithm>
#include <charconv>
#include <span>

#include "DumpTables.h"
#include "MessageLayout.h"
#include "MuxChoice.h"
#include "SignalLayout.h"
#include "TextForms.h"

namespace {

// Continuation lines of a multi-line text, indented under its first line.
std::string Indent(std::string_view s, const std::string& strIndent) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' || s[i] == '\n') {
            // A CR LF pair is one line end: without the skip, "a\r\nb" would get an empty line
            // between a and b. A lone CR or LF also counts as a line end.
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            out += '\n' + strIndent;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The shortest text that reads back as the same double, so 0.1 stays "0.1" and no digits are lost
// to the stream's precision. The longest such text has 24 characters, which fits the buffer.
std::string Number(double d) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, d).ptr);
}

std::string Hex(uint64_t n) {
    char text[24];
    auto res = std::to_chars(text, text + sizeof text, n, 16);
    std::string out(text, res.ptr);
    // to_chars writes lowercase digits; in ASCII 0 to 9 sort below 'a', so the test changes
    // letters only.
    std::transform(out.begin(), out.end(), out.begin(), [](char c) { return c >= 'a' ? c - 'a' + 'A' : c; });
    return "0x" + out;
}

// An ENUM value is usually written as the position of its name in the
// definition's list; the name is what a reader wants to see.
std::string EnumName(const DBCAttribute& attr) {
    if (attr.m_nType != 2) return {};
    int index = 0;
    const char* end = attr.m_szValue.data() + attr.m_szValue.size();
    auto res = std::from_chars(attr.m_szValue.data(), end, index);
    // The number must fill the whole value, trailing spaces aside. "3x", an empty value or a
    // quoted name is no position, and the empty result makes the caller add nothing.
    if (res.ec != std::errc() ||
        std::string_view(res.ptr, end).find_first_not_of(' ') != std::string_view::npos)
        return {};
    std::string_view range = attr.m_szRange;
    // Walks the list one entry at a time; a comma inside quotes does not end an entry. With
    // "Off","On, slow" and index 1, the first pass cuts off "Off" and the second returns On, slow.
    // A negative index or one past the end runs the list out and gives an empty name.
    for (int i = 0; !range.empty(); ++i) {
        bool quoted = false;
        std::size_t end = 0;
        while (end < range.size() && (quoted || range[end] != ',')) quoted ^= range[end++] == '"';
        std::string_view name = range.substr(0, end);
        // For an entry of blanks only, find_first_not_of gives npos, which min cuts to the entry's
        // size; below, npos + 1 wraps to 0. Both trims then leave an empty name rather than
        // running out of bounds.
        name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
        name.remove_suffix(name.size() - (name.find_last_not_of(' ') + 1));
        if (i == index) return std::string(Unquote(name));
        // Steps over the comma as well; the last entry has none, so the step is limited to what is
        // left.
        range.remove_prefix(std::min(end + 1, range.size()));
    }
    return {};
}

void WriteAttributes(std::ostream& os, const std::vector<DBCAttribute>& vecAttr, const CTextDecoder& dec,
                     const std::string& strIndent) {
    if (vecAttr.empty()) return;
    os << strIndent << "attributes:\n";
    for (const DBCAttribute& attr : vecAttr) {
        os << strIndent << "  " << dec.Decode(Unquote(attr.m_szName)) << " = " << dec.Decode(attr.m_szValue);
        std::string name = EnumName(attr);
        // The stored value stays visible beside the name, as in "State = 1 (On)".
        if (!name.empty()) os << " (" << dec.Decode(name) << ")";
        os << '\n';
    }
}

void WriteComment(std::ostream& os, std::string_view strComment, const CTextDecoder& dec,
                  const std::string& strIndent) {
    if (strComment.empty()) return;
    // Line ends within the comment are followed by two more spaces than the comment itself has, so
    // its text cannot be mistaken for the next item.
    os << strIndent << "comment: " << Indent(dec.Decode(Unquote(strComment)), strIndent + "  ") << '\n';
}

// nMsg is a position in m_vecMsg, not a CAN identifier, and must be valid because it is used as a
// subscript unchecked.
std::string MessageTitle(const CDBCFileParsa& db, int nMsg, const CTextDecoder& dec) {
    const DBCMSG_T& msg = db.m_vecMsg[static_cast<std::size_t>(nMsg)];
    return FormatMessageId(msg.m_nID) + ' ' + dec.Decode(msg.m_szName);
}

void WriteDatabase(std::ostream& os, const CDBCFileParsa& db, const CTextDecoder& dec) {
    os << "Database\n  text encoding: " << dec.GetName() << '\n';
    // Tested after unquoting, so that a version stored as a pair of quotes with nothing between
    // them prints no line.
    if (!Unquote(db.m_szVersion).empty()) os << "  version: " << dec.Decode(Unquote(db.m_szVersion)) << '\n';
    if (!db.m_bitTiming.m_szText.empty())
        os << "  bit timing: " << dec.Decode(db.m_bitTiming.m_szText) << '\n';
    WriteComment(os, db.m_szDbComment, dec, "  ");
    WriteAttributes(os, db.m_vecDbAttr, dec, "  ");
    // Pointers avoid copying the lists; the order here is the order of the output.
    const std::pair<const char*, const std::vector<DBCAttribute>*> kinds[] = {
        {"database", &db.m_vecDbAttrDef},
        {"node", &db.m_vecNodeAttrDef},
        {"message", &db.m_vecMsgAttrDef},
        {"signal", &db.m_vecSigAttrDef},
        {"environment variable", &db.m_vecEvAttrDef}};
    // Shared by all the kinds: the heading appears once, before the first definition found, and
    // not at all when every list is empty.
    bool any = false;
    for (const auto& [kind, defs] : kinds) {
        for (const DBCAttribute& def : *defs) {
            if (!any) os << "  attribute definitions:\n";
            any = true;
            os << "    " << kind << ' ' << dec.Decode(Unquote(def.m_szName)) << ' '
               << dec.Decode(def.m_szType);
            if (!def.m_szRange.empty()) os << ' ' << dec.Decode(def.m_szRange);
            if (!def.m_szDefault.empty()) os << ", default " << dec.Decode(def.m_szDefault);
            os << '\n';
        }
    }
}

void WriteNode(std::ostream& os, const CDBCFileParsa& db, std::size_t n, const CTextDecoder& dec) {
    const DBCNODE_T& node = db.m_vecNode[n];
    os << "  " << dec.Decode(node.m_szName);
    // Declared nodes come first in the list. With m_nDeclaredNodes at 3, positions 0 to 2 are
    // declared and position 3 is the first to be marked.
    if (static_cast<int64_t>(n) >= db.m_nDeclaredNodes) os << " (not declared by BU_)";
    os << '\n';
    WriteComment(os, node.m_szComment, dec, "    ");
    WriteAttributes(os, node.m_vecAttr, dec, "    ");
    // These messages are one unbroken run in m_vecMsg, so a first position and a count describe
    // them. Reordering the messages without updating both would list the wrong ones.
    if (node.m_nTxMsgCount > 0) {
        os << "    sends:\n";
        for (int i = 0; i < node.m_nTxMsgCount; ++i)
            os << "      " << MessageTitle(db, node.m_nFirstTxMsg + i, dec) << '\n';
    }
    // Messages of another node that BO_TX_BU_ gives this one as well.
    bool bAlso = false;
    for (std::size_t m = 0; m < db.m_vecMsg.size(); ++m) {
        const CIndexList<2>& vecTx = db.m_vecMsg[m].m_vecTxNode;
        // The search starts at the second transmitter, as the first is not an additional one. The
        // size test must come first: begin() + 1 is not valid on an empty list.
        if (vecTx.size() < 2 ||
            std::find(vecTx.begin() + 1, vecTx.end(), static_cast<int32_t>(n)) == vecTx.end())
            continue;
        if (!bAlso) os << "    also sends:\n";
        bAlso = true;
        os << "      " << MessageTitle(db, static_cast<int>(m), dec) << '\n';
    }
    if (!node.m_vecReceMsg.empty()) {
        os << "    receives:\n";
        for (const NODE_ReceMSG_T& rx : node.m_vecReceMsg) {
            os << "      " << MessageTitle(db, rx.m_nMsg, dec) << ':';
            for (std::size_t i = 0; i < rx.m_vecSig.size(); ++i)
                os << (i ? ", " : " ")
                   << dec.Decode(db.m_vecSig[static_cast<std::size_t>(rx.m_vecSig[i])].m_szName);
            os << '\n';
        }
    }
}

void WriteNodes(std::ostream& os, const CDBCFileParsa& db, const CTextDecoder& dec) {
    os << "\nNodes (" << db.m_vecNode.size() << ")\n";
    for (std::size_t n = 0; n < db.m_vecNode.size(); ++n) WriteNode(os, db, n, dec);
}

// nSig is a position in the database-wide signal list. The first line comes out like "Temp m3 :
// 8|8@1+ (0.5,-40) [-40|87.5] degC Gateway".
void WriteSignal(std::ostream& os, const CDBCFileParsa& db, int nSig, const CTextDecoder& dec) {
    const DBCSIG_T& sig = db.m_vecSig[static_cast<std::size_t>(nSig)];
    // The definition reads as the SG_ line that declares it.
    os << "    " << dec.Decode(sig.m_szName);
    if (sig.m_nMuxType == 1) os << " M";
    // A signal that is selected by one multiplexor and itself selects others gets both marks, as
    // in "m3M".
    if (sig.m_nMuxType == 2) os << " m" << sig.m_nMuxValue << (db.IsMultiplexor(nSig) ? "M" : "");
    // The cast makes the byte order print as a digit even if its field has a character type.
    os << " : " << sig.m_nStartBit << '|' << sig.m_nBitLen << '@' << int(sig.m_nByteOrder)
       << (sig.m_nValueType ? '-' : '+') << " (" << Number(sig.m_dFactor) << ',' << Number(sig.m_dOffset)
       << ") [" << Number(sig.m_dMin) << '|' << Number(sig.m_dMax) << "] " << dec.Decode(sig.m_szUnit) << ' '
       << dec.Decode(sig.m_szReceiver) << '\n';
    // A big-endian start bit is its most significant bit, a little-endian
    // one its least: both ends spare the reader working out the other.
    int64_t nLsb = 0, nMsb = 0;
    // When the ends cannot be worked out the line is left out. For 8|8@1 it reads lsb 8, msb 15,
    // with the start bit the least significant.
    if (GetSigEnds(sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder, nLsb, nMsb))
        os << "      lsb " << nLsb << ", msb " << nMsb << " (the start bit is the "
           << (sig.m_nByteOrder ? "least" : "most") << " significant)\n";
    if (std::string_view strInFile = db.NameInFile(DBCOBJ_SIG, nSig); !strInFile.empty())
        os << "      name in file: " << dec.Decode(strInFile) << '\n';
    // Other signals have an empty condition, which would leave a bare "when".
    if (sig.m_nMuxType == 2) os << "      when " << FormatMuxCondition(db, nSig, dec) << '\n';
    std::vector<int32_t> vecGroups = db.GetSigGroupsOf(nSig);
    // Puts all groups on one line: the label goes before the first, the line end after the last,
    // and a signal without groups prints nothing.
    for (std::size_t i = 0; i < vecGroups.size(); ++i)
        os << (i ? ", " : "      groups: ")
           << dec.Decode(db.m_vecSigGroup[static_cast<std::size_t>(vecGroups[i])].m_szName)
           << (i + 1 == vecGroups.size() ? "\n" : "");
    if (sig.m_nSigValType == 1) os << "      value type: IEEE float\n";
    if (sig.m_nSigValType == 2) os << "      value type: IEEE double\n";
    WriteComment(os, sig.m_szComment, dec, "      ");
    if (!sig.m_szValueDesc.empty()) {
        // One entry at a time: a list may be a gigabyte long.
        bool bAny = false;
        ForEachValueDesc(sig.m_szValueDesc, [&](const DBCVALUEDESC_T& entry) {
            if (!bAny) os << "      values:\n";
            bAny = true;
            os << "        " << entry.m_nValue << " = " << dec.Decode(entry.m_strText) << '\n';
        });
        // If not one entry could be read from the text, it is shown as stored instead of vanishing
        // from the output.
        if (!bAny) os << "      values: " << dec.Decode(sig.m_szValueDesc) << '\n';
    }
    WriteAttributes(os, sig.m_vecAttr, dec, "      ");
}

// The message's line: identifier, name, length and senders.
void WriteMessageHead(std::ostream& os, const CDBCFileParsa& db, std::size_t m, const CTextDecoder& dec) {
    const DBCMSG_T& msg = db.m_vecMsg[m];
    os << MessageTitle(db, static_cast<int>(m), dec) << ", " << msg.m_nDLC << " bytes, ";
    if (msg.m_vecTxNode.empty()) os << "no transmitter";
    for (std::size_t i = 0; i < msg.m_vecTxNode.size(); ++i)
        os << (i ? ", " : "sent by ")
           << dec.Decode(db.m_vecNode[static_cast<std::size_t>(msg.m_vecTxNode[i])].m_szName);
    os << '\n';
}

void WriteMessage(std::ostream& os, const CDBCFileParsa& db, std::size_t m, const CTextDecoder& dec) {
    const DBCMSG_T& msg = db.m_vecMsg[m];
    WriteMessageHead(os, db, m, dec);
    WriteMessageInfo(os, db, static_cast<int>(m), dec);
    WriteComment(os, msg.m_szComment, dec, "  ");
    WriteAttributes(os, msg.m_vecAttr, dec, "  ");
    // Without signals there is neither a layout nor a signal list to show, so the message ends
    // here.
    if (msg.m_nSigCount == 0) return;
    os << FormatMessageLayout(db, static_cast<int>(m), dec) << "  signals:\n";
    // A message's signals lie side by side in m_vecSig, starting at m_nFirstSig.
    for (int i = 0; i < msg.m_nSigCount; ++i) WriteSignal(os, db, msg.m_nFirstSig + i, dec);
}

void WriteMessages(std::ostream& os, const CDBCFileParsa& db, const CTextDecoder& dec) {
    os << "\nMessages (" << db.m_vecMsg.size() << ")\n";
    for (std::size_t m = 0; m < db.m_vecMsg.size(); ++m) {
        os << '\n';
        WriteMessage(os, db, m, dec);
    }
}

}  // namespace

std::string FormatMessageId(int64_t nID) {
    // Handled before the bit test, since a small negative number has bit 31 set too: -5 must give
    // "-0x5", not an extended identifier. Subtracting as unsigned also works for the lowest
    // int64_t, whose plain negation would overflow.
    if (nID < 0) return '-' + Hex(0 - static_cast<uint64_t>(nID));
    // Only bit 31 is removed: 0x98FEF100 becomes "0x18FEF100 (ext)".
    if (nID & 0x80000000) return Hex(static_cast<uint64_t>(nID) & ~uint64_t{0x80000000}) + " (ext)";
    return Hex(static_cast<uint64_t>(nID));
}

// Two numberings meet here: positions within the message, which keys and grids use, and positions
// in the database, which the multiplexing calls use; m_nFirstSig is the difference. Since a key
// depends only on the position within the message, a signal has the same key in every grid and in
// the legend.
std::string FormatMessageLayout(const CDBCFileParsa& db, int nMsg, const CTextDecoder& dec) {
    const DBCMSG_T& msg = db.m_vecMsg[static_cast<std::size_t>(nMsg)];
    auto sigAt = [&](int i) -> const DBCSIG_T& {
        return db.m_vecSig[static_cast<std::size_t>(msg.m_nFirstSig + i)];
    };

    auto grid = [&](const std::vector<int>& vecSig, const char* pszIndent) {
        std::vector<LayoutSignal> sigs;
        for (int i : vecSig) {
            const DBCSIG_T& sig = sigAt(i);
            sigs.push_back({LayoutKey(i), sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder});
        }
        return FormatLayoutGrid(msg.m_nDLC, sigs, pszIndent);
    };
    // Signals of different branches share bits by design, so each branch
    // gets its own grid (MuxChoice.h says what a branch is).
    const std::vector<MUXBRANCH_T> vecBranch = GetMuxBranches(db, nMsg);
    std::string out = "  layout:\n";
    if (vecBranch.empty()) {
        // A negative count would become a huge size in the cast, hence the lower bound of 0.
        std::vector<int> vecAll(static_cast<std::size_t>(std::max(msg.m_nSigCount, 0)));
        for (std::size_t i = 0; i < vecAll.size(); ++i) vecAll[i] = static_cast<int>(i);
        out += grid(vecAll, "    ");
    }
    // Each branch's grid: the signals it selects, the multiplexors that
    // lead to it, and the signals that are always present.
    // The signals always present, found once: a message may have thousands
    // of branches.
    std::vector<int> vecPlain;
    if (!vecBranch.empty())
        for (int i = 0; i < msg.m_nSigCount; ++i)
            if (!db.FindMux(msg.m_nFirstSig + i)) vecPlain.push_back(i);
    for (const MUXBRANCH_T& branch : vecBranch) {
        std::vector<int> vecSig = vecPlain;
        // Climbs from the branch's own multiplexor through those that select it, until
        // GetMultiplexor gives a negative number, so a nested branch shows the whole chain.
        for (int n = branch.m_nMuxSig; n >= 0; n = db.GetMultiplexor(n)) vecSig.push_back(n - msg.m_nFirstSig);
        for (int32_t nSig : branch.m_vecSig) vecSig.push_back(nSig - msg.m_nFirstSig);
        // A signal can arrive by more than one of these routes. unique removes only neighbouring
        // duplicates, so the sort has to come first; a signal listed twice would clash with itself
        // in the grid.
        std::sort(vecSig.begin(), vecSig.end());
        vecSig.erase(std::unique(vecSig.begin(), vecSig.end()), vecSig.end());
        // Must precede grid(), which subscripts the signal list with these positions unchecked.
        std::erase_if(vecSig, [&](int i) { return i < 0 || i >= msg.m_nSigCount; });
        std::string strValues;
        for (const DBCMUXRANGE_T& range : branch.m_vecRange)
            strValues += (strValues.empty() ? "" : ", ") + FormatMuxRange(range);
        out += "    when " + dec.Decode(db.m_vecSig[static_cast<std::size_t>(branch.m_nMuxSig)].m_szName) +
               (branch.IsSingleValue() ? " = " : " in ") + strValues + ":\n" + grid(vecSig, "      ");
    }
    if (msg.m_nDLC > kMaxLayoutBytes)
        out += "    (bytes from " + std::to_string(kMaxLayoutBytes) + " on not shown)\n";

    // The legend names every signal once, whichever branches show it, and repeats the condition
    // that selects it.
    for (int i = 0; i < msg.m_nSigCount; ++i) {
        const DBCSIG_T& sig = sigAt(i);
        const int nSig = msg.m_nFirstSig + i;
        out += "    " + LayoutKey(i) + "  " + dec.Decode(sig.m_szName);
        if (db.IsMultiplexor(nSig)) out += " (multiplexor)";
        if (sig.m_nMuxType == 2) out += " (when " + FormatMuxCondition(db, nSig, dec) + ")";
        // In a message of 8 bytes, a little-endian signal at bit 56 with 16 bits ends in a ninth
        // byte and is noted. Signals without a length or with a negative start have no reach to
        // compare.
        if (sig.m_nBitLen > 0 && sig.m_nStartBit >= 0 &&
            GetSigByteReach(sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder) > msg.m_nDLC)
            out += " (reaches beyond the message's " + std::to_string(msg.m_nDLC) + " bytes)";
        out += '\n';
    }
    out +=
        "    (KEY- marks a signal's least significant bit, KEY+ its most significant, * a bit of two "
        "signals)\n";
    return out;
}

std::string FormatCounts(const CDBCFileParsa& db, uint64_t nReaderProblems, uint64_t nProblems) {
    // Counts values set on the database, nodes, messages and signals; attribute definitions and
    // relation attributes are not included.
    std::size_t attrs = db.m_vecDbAttr.size();
    for (const DBCNODE_T& node : db.m_vecNode) attrs += node.m_vecAttr.size();
    for (const DBCMSG_T& msg : db.m_vecMsg) attrs += msg.m_vecAttr.size();
    for (const DBCSIG_T& sig : db.m_vecSig) attrs += sig.m_vecAttr.size();
    return "nodes=" + std::to_string(db.m_vecNode.size()) +
           " messages=" + std::to_string(db.m_vecMsg.size()) +
           " signals=" + std::to_string(db.m_vecSig.size()) + " attribute_values=" + std::to_string(attrs) +
           " reader_problems=" + std::to_string(nReaderProblems) + " problems=" + std::to_string(nProblems);
}

void WriteObject(std::ostream& os, const CDBCFileParsa& db, const DBCOBJREF_T& ref, const CTextDecoder& dec) {
    // Which list this position belongs to depends on the kind, so it is used only inside the
    // matching case.
    const std::size_t i = static_cast<std::size_t>(ref.m_nIndex);
    switch (ref.m_nKind) {
        case DBCOBJ_NODE:
            WriteNode(os, db, i, dec);
            break;
        case DBCOBJ_MSG:
            WriteMessage(os, db, i, dec);
            break;
        case DBCOBJ_SIG:
            WriteMessageHead(os, db, static_cast<std::size_t>(db.m_vecSig[i].m_nMsg), dec);
            WriteSignal(os, db, ref.m_nIndex, dec);
            break;
        // Other kinds of object write nothing.
        default:
            break;
    }
}

void WriteSummary(std::ostream& os, const CDBCFileParsa& db, const CTextDecoder& dec) {
    WriteDatabase(os, db, dec);
    WriteNodes(os, db, dec);
    WriteMessages(os, db, dec);
    WriteTables(os, db, dec);
    // Returns early when there are no diagnostics, so a section added below this line would be
    // missing for such files.
    if (db.m_vecDiag.empty()) return;
    os << "\nDiagnostics (" << db.m_vecDiag.size() << ")\n";
    for (const DBCDIAG_T& diag : db.m_vecDiag)
        os << "  line " << diag.m_nLine << ": " << dec.Decode(diag.Text()) << '\n';
}
