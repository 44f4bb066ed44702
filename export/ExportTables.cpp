/*
 * Turns a parsed database into six tables whose cells are made only when a writer asks for a row.
 * The two build functions at the end make one Context, which holds references to the database and
 * the decoder and the identifier text of each message, and the row fillers share it through a
 * shared_ptr. Each table's row count is fixed when it is built, so the database must not change
 * until the last row is written. Fillers set cells by column position and rely on
 * CExportTable::FillRow having cleared them: a cell left alone comes out blank.
 */
#include "ExportTables.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>

#include "CommMatrix.h"
#include "DBCFileParsa.h"
#include "SignalLayout.h"
#include "TextDecoder.h"
#include "TextForms.h"

namespace {

// Maps the rows of a table with a variable number of rows per object (value
// descriptions per signal, attributes per object) to the object and the item
// in it. Writers ask for the rows in order, so the last answer is the
// starting point of the next; other rows are found by binary search.
class CRowIndex {
public:
    // m_vecStart holds the first row of each object plus the total at the end. Counts 2, 0 and 3
    // give 0, 2, 2, 5.
    void Add(uint32_t nCount) {
        if (m_vecStart.empty()) m_vecStart.push_back(0);
        m_vecStart.push_back(m_vecStart.back() + nCount);
    }
    std::size_t Rows() const { return m_vecStart.empty() ? 0 : m_vecStart.back(); }
    // The object (the position of its Add) and the item within it.
    void Find(std::size_t nRow, std::size_t& rObject, std::size_t& rItem) const {
        // Rows of the object found last need no search. nRow must be below Rows(), which
        // CExportTable::FillRow checks before it calls a filler.
        std::size_t o = m_nLast;
        if (!(o + 1 < m_vecStart.size() && m_vecStart[o] <= nRow && nRow < m_vecStart[o + 1])) {
            // The last start not above nRow: with starts 0, 2, 2, 5, row 2 gives object 2, item 0,
            // passing over object 1, which has no rows.
            o = static_cast<std::size_t>(std::upper_bound(m_vecStart.begin(), m_vecStart.end(), nRow) -
                                         m_vecStart.begin()) -
                1;
            // Objects without items share their start with the next one.
            while (o + 1 < m_vecStart.size() && m_vecStart[o + 1] <= nRow) ++o;
        }
        m_nLast = o;
        rObject = o;
        rItem = nRow - m_vecStart[o];
    }

private:
    std::vector<uint64_t> m_vecStart;
    // Find changes this though it is const, and copies of a table share the index, so their rows
    // are to be filled from one thread at a time.
    mutable std::size_t m_nLast = 0;
};

struct Context {
    Context(const CDBCFileParsa& d, const CTextDecoder& t) : db(d), dec(t) {
        // Every row of a signal, value description or attribute names its
        // message's identifier: written once per message, not per row.
        vecMsgId.reserve(db.m_vecMsg.size());
        for (const DBCMSG_T& msg : db.m_vecMsg) vecMsgId.push_back(BusIdText(msg.m_nID));
    }
    const CDBCFileParsa& db;
    const CTextDecoder& dec;
    // Same index as db.m_vecMsg; filled once in the constructor and not changed after, as the
    // tables hold a const Context.
    std::vector<std::string> vecMsgId;

    // Does not check n: call it with a message's own position, or after Msg(n) gave a pointer.
    const std::string& MsgId(int64_t n) const { return vecMsgId[static_cast<std::size_t>(n)]; }

    // A text of the database into a cell, decoded where it needs it.
    void Text(ExportCell& cell, std::string_view raw) const {
        // ASCII reads the same in UTF-8, so such bytes go in as they are; the rest passes through
        // the decoder.
        if (db.m_bUtf8 || IsAscii(raw))
            cell.SetText(raw);
        else
            cell.SetText(dec.Decode(raw));
    }
    // A text inside quotes (a value description's, a label), its escapes decoded.
    void Unescaped(ExportCell& cell, std::string_view text) const {
        std::string strBuffer;
        // Escapes are resolved on the raw bytes, then the result is decoded. SetText copies it
        // into the cell, so strBuffer may end here.
        Text(cell, Unescape(text, strBuffer));
    }
    // A quoted text (a comment, a unit, an attribute string) as a reader wants it.
    void Quoted(ExportCell& cell, std::string_view raw) const { Unescaped(cell, Unquote(raw)); }
    // Null when a signal's message index is negative or past the end; the fillers then leave the
    // message columns blank.
    const DBCMSG_T* Msg(int64_t n) const {
        return n >= 0 && static_cast<std::size_t>(n) < db.m_vecMsg.size()
                   ? &db.m_vecMsg[static_cast<std::size_t>(n)]
                   : nullptr;
    }
    // Names of a list of nodes, separated by blanks.
    template <class List>
    void NodeNames(ExportCell& cell, const List& list) const {
        // Joins the raw names and decodes them in one go. Indexes that name no node are skipped,
        // so the list may come out shorter or empty.
        std::string names;
        for (int32_t n : list)
            if (n >= 0 && static_cast<std::size_t>(n) < db.m_vecNode.size())
                names.append(names.empty() ? "" : " ")
                    .append(db.m_vecNode[static_cast<std::size_t>(n)].m_szName);
        Text(cell, names);
    }
};

// A receiver list as written ("A,B" or "A, B") with blanks between the names.
std::string_view Receivers(std::string_view s, std::string& rBuffer) {
    rBuffer.clear();
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ',' || s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t end = i;
        while (end < s.size() && s[end] != ',' && s[end] != ' ' && s[end] != '\t') ++end;
        // Separators in a row or at the ends add nothing: ", A,,B " becomes "A B".
        if (end > i) rBuffer.append(rBuffer.empty() ? "" : " ").append(s.substr(i, end - i));
        i = end;
    }
    return rBuffer;
}

// An attribute's value as a reader wants it: an enumeration's label, a
// number as a number, a string without its quotes.
void AttrValue(const Context& c, ExportCell& cell, const DBCAttribute& attr, std::string_view value) {
    // Type 2 stores its value as an index into the labels of m_szRange. A value that is not a
    // whole integer, or an index without a label, falls through and is written as text.
    if (attr.m_nType == 2) {
        int64_t nIndex = -1;
        const char* end = value.data() + value.size();
        auto res = std::from_chars(value.data(), end, nIndex);
        // from_chars stops at the first character it cannot use, so the end test turns down a text
        // such as "3x".
        if (res.ec == std::errc() && res.ptr == end) {
            std::string_view label = EnumLabel(attr.m_szRange, nIndex);
            if (!label.empty()) return c.Unescaped(cell, label);
        }
    }
    if (attr.m_nType >= 3 && attr.m_nType <= 5) {
        double d = 0;
        const char* end = value.data() + value.size();
        // from_chars takes no 0x prefix, so it is stepped over: "0x1F" is read as "1F" and gives
        // 31. A type 5 value without the prefix is read as decimal.
        auto res =
            attr.m_nType == 5 && value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')
                ? std::from_chars(value.data() + 2, end, d, std::chars_format::hex)
                : std::from_chars(value.data(), end, d);
        if (res.ec == std::errc() && res.ptr == end) return cell.SetNumber(d);
    }
    c.Quoted(cell, value);
}

CExportTable Messages(std::shared_ptr<const Context> c) {
    return {"messages",
            {"message_id", "message", "length", "frame_format", "cycle_time", "send_type", "transmitters",
             "signals", "comment"},
            c->db.m_vecMsg.size(),
            [c](std::size_t m, std::vector<ExportCell>& v) {
                const DBCMSG_T& msg = c->db.m_vecMsg[m];
                v[0].SetText(c->MsgId(static_cast<int64_t>(m)));
                c->Text(v[1], msg.m_szName);
                v[2].SetNumber(msg.m_nDLC);
                v[3].SetText(FrameFormatKey(BusFrameFormat(c->db, static_cast<int>(m))));
                // A negative cycle time leaves the cell blank instead of showing it as a number; 0
                // is written.
                if (msg.m_nCycleTime >= 0) v[4].SetNumber(msg.m_nCycleTime);
                c->Text(v[5], msg.m_szSendType);
                c->NodeNames(v[6], msg.m_vecTxNode);
                v[7].SetNumber(msg.m_nSigCount);
                c->Quoted(v[8], msg.m_szComment);
            }};
}

// WriteHtmlReport picks columns of this table by number through kReportSignalColumns, so a change
// of their order reaches the report too.
CExportTable Signals(std::shared_ptr<const Context> c) {
    return {
        "signals",
        {"message_id", "message", "signal", "start_bit", "lsb", "msb", "length", "byte_order", "signed",
         "value_type", "factor", "offset", "minimum", "maximum", "unit", "receivers", "multiplexing",
         "comment"},
        c->db.m_vecSig.size(),
        [c, buffer = std::string()](std::size_t s, std::vector<ExportCell>& v) mutable {
            const DBCSIG_T& sig = c->db.m_vecSig[s];
            if (const DBCMSG_T* pMsg = c->Msg(sig.m_nMsg)) {
                v[0].SetText(c->MsgId(sig.m_nMsg));
                c->Text(v[1], pMsg->m_szName);
            }
            c->Text(v[2], sig.m_szName);
            v[3].SetNumber(sig.m_nStartBit);
            int64_t nLsb = 0, nMsb = 0;
            // Without valid ends the lsb and msb cells stay blank, while the start bit and length
            // still show what the file says.
            if (GetSigEnds(sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder, nLsb, nMsb)) {
                v[4].SetNumber(static_cast<double>(nLsb));
                v[5].SetNumber(static_cast<double>(nMsb));
            }
            v[6].SetNumber(sig.m_nBitLen);
            v[7].SetText(sig.m_nByteOrder ? "little_endian" : "big_endian");
            v[8].SetText(sig.m_nValueType ? "signed" : "unsigned");
            v[9].SetText(sig.m_nSigValType == 1 ? "float" : sig.m_nSigValType == 2 ? "double" : "integer");
            v[10].SetNumber(sig.m_dFactor);
            v[11].SetNumber(sig.m_dOffset);
            v[12].SetNumber(sig.m_dMin);
            v[13].SetNumber(sig.m_dMax);
            c->Quoted(v[14], sig.m_szUnit);
            c->Text(v[15], Receivers(sig.m_szReceiver, buffer));
            if (sig.m_nMuxType != 0) v[16].SetText(MultiplexingText(c->db, static_cast<int>(s)));
            c->Quoted(v[17], sig.m_szComment);
        }};
}

CExportTable Nodes(std::shared_ptr<const Context> c) {
    return {"nodes",
            {"node", "sends", "receives", "comment"},
            c->db.m_vecNode.size(),
            [c, sends = NodeSendCounts(c->db)](std::size_t n, std::vector<ExportCell>& v) {
                const DBCNODE_T& node = c->db.m_vecNode[n];
                c->Text(v[0], node.m_szName);
                v[1].SetNumber(sends[n]);
                v[2].SetNumber(static_cast<double>(node.m_vecReceMsg.size()));
                c->Quoted(v[3], node.m_szComment);
            }};
}

CExportTable ValueDescriptions(std::shared_ptr<const Context> c) {
    // The lists are parsed once to count their entries, and each again when
    // its rows are written (the last one is kept for its next row).
    auto index = std::make_shared<CRowIndex>();
    std::vector<DBCVALUEDESC_T> vec;
    for (const DBCSIG_T& sig : c->db.m_vecSig) {
        if (sig.m_szValueDesc.empty()) {
            // A signal without descriptions still takes its place, so that an object's number in
            // the index is the signal's position in m_vecSig.
            index->Add(0);
            continue;
        }
        ParseValueDescs(sig.m_szValueDesc, vec);
        index->Add(static_cast<uint32_t>(vec.size()));
    }
    struct Cache {
        std::size_t nSig = static_cast<std::size_t>(-1);
        std::vector<DBCVALUEDESC_T> vec;
    };
    return {"value_descriptions",
            {"message_id", "message", "signal", "value", "description"},
            index->Rows(),
            [c, index, cache = Cache()](std::size_t nRow, std::vector<ExportCell>& v) mutable {
                std::size_t s = 0, i = 0;
                index->Find(nRow, s, i);
                const DBCSIG_T& sig = c->db.m_vecSig[s];
                if (cache.nSig != s) {
                    ParseValueDescs(sig.m_szValueDesc, cache.vec);
                    cache.nSig = s;
                }
                // Keeps the access in range should the list hold fewer entries now than when it
                // was counted; the row then stays blank.
                if (i >= cache.vec.size()) return;
                if (const DBCMSG_T* pMsg = c->Msg(sig.m_nMsg)) {
                    v[0].SetText(c->MsgId(sig.m_nMsg));
                    c->Text(v[1], pMsg->m_szName);
                }
                c->Text(v[2], sig.m_szName);
                v[3].SetNumber(static_cast<double>(cache.vec[i].m_nValue));
                c->Unescaped(v[4], cache.vec[i].m_strText);
            }};
}

CExportTable Attributes(std::shared_ptr<const Context> c) {
    // Objects in the order database, nodes, messages, signals, environment
    // variables; each with the values its file gives it.
    const CDBCFileParsa& db = c->db;
    auto index = std::make_shared<CRowIndex>();
    // The database takes object 0 even without attributes, so the nodes start at 1. This order
    // must match the chain of branches in the filler.
    index->Add(static_cast<uint32_t>(db.m_vecDbAttr.size()));
    for (const DBCNODE_T& n : db.m_vecNode) index->Add(static_cast<uint32_t>(n.m_vecAttr.size()));
    for (const DBCMSG_T& m : db.m_vecMsg) index->Add(static_cast<uint32_t>(m.m_vecAttr.size()));
    for (const DBCSIG_T& s : db.m_vecSig) index->Add(static_cast<uint32_t>(s.m_vecAttr.size()));
    for (const DBCENVVAR_T& e : db.m_vecEnvVar) index->Add(static_cast<uint32_t>(e.m_vecAttr.size()));
    return {"attributes",
            {"object_type", "message_id", "message", "object", "attribute", "value"},
            index->Rows(),
            [c, index](std::size_t nRow, std::vector<ExportCell>& v) {
                const CDBCFileParsa& db = c->db;
                std::size_t o = 0, i = 0;
                index->Find(nRow, o, i);
                const std::vector<DBCAttribute>* pAttrs = &db.m_vecDbAttr;
                // Each test takes the size of the group before it off o, which leaves a position
                // within the next group. With 2 nodes and 3 messages, object 4 becomes 3, then 1
                // after the nodes: the message at position 1.
                if (o == 0) {
                    v[0].SetText("database");
                } else if ((o -= 1) < db.m_vecNode.size()) {
                    v[0].SetText("node");
                    c->Text(v[3], db.m_vecNode[o].m_szName);
                    pAttrs = &db.m_vecNode[o].m_vecAttr;
                } else if ((o -= db.m_vecNode.size()) < db.m_vecMsg.size()) {
                    const DBCMSG_T& msg = db.m_vecMsg[o];
                    v[0].SetText("message");
                    v[1].SetText(c->MsgId(static_cast<int64_t>(o)));
                    c->Text(v[2], msg.m_szName);
                    c->Text(v[3], msg.m_szName);
                    pAttrs = &msg.m_vecAttr;
                } else if ((o -= db.m_vecMsg.size()) < db.m_vecSig.size()) {
                    const DBCSIG_T& sig = db.m_vecSig[o];
                    v[0].SetText("signal");
                    if (const DBCMSG_T* pMsg = c->Msg(sig.m_nMsg)) {
                        v[1].SetText(c->MsgId(sig.m_nMsg));
                        c->Text(v[2], pMsg->m_szName);
                    }
                    c->Text(v[3], sig.m_szName);
                    pAttrs = &sig.m_vecAttr;
                } else {
                    // o is counted from the first signal here, since the failed test above took
                    // off the messages but not the signals.
                    const DBCENVVAR_T& env = db.m_vecEnvVar[o - db.m_vecSig.size()];
                    v[0].SetText("environment_variable");
                    c->Text(v[3], env.m_szName);
                    pAttrs = &env.m_vecAttr;
                }
                if (i >= pAttrs->size()) return;
                const DBCAttribute& attr = (*pAttrs)[i];
                c->Quoted(v[4], attr.m_szName);
                AttrValue(*c, v[5], attr, attr.m_szValue);
            }};
}

CExportTable Matrix(std::shared_ptr<const Context> c) {
    // std::function copies its callable along with itself; the shared_ptr lets such copies use one
    // matrix.
    auto matrix = std::make_shared<CCommMatrix>(c->db);
    std::vector<std::string> vecColumns = {"message_id", "message", "length", "cycle_time"};
    for (const DBCNODE_T& node : c->db.m_vecNode) {
        ExportCell cell;
        c->Text(cell, node.m_szName);
        vecColumns.push_back(cell.strText);
    }
    return {"communication_matrix", std::move(vecColumns), c->db.m_vecMsg.size(),
            [c, matrix](std::size_t m, std::vector<ExportCell>& v) {
                const DBCMSG_T& msg = c->db.m_vecMsg[m];
                v[0].SetText(c->MsgId(static_cast<int64_t>(m)));
                c->Text(v[1], msg.m_szName);
                v[2].SetNumber(msg.m_nDLC);
                if (msg.m_nCycleTime >= 0) v[3].SetNumber(msg.m_nCycleTime);
                // Node columns follow the four fixed ones: node 2 goes to v[6], under the heading
                // pushed for it above. Changing the fixed columns means changing this 4.
                matrix->ForEachCell(static_cast<int>(m), [&v](int32_t n, const COMMCELL_T& cell) {
                    if (!cell.IsEmpty())
                        v[4 + static_cast<std::size_t>(n)].SetText(CCommMatrix::CellText(cell));
                });
            }};
}

}  // namespace

std::string BusIdText(int64_t nID) {
    // Taking off bits 29 to 31 turns 0x98FEF100 into 0x18FEF100. Either of bits 29 and 30 is
    // enough to keep the whole number, as in 0xC0000000.
    auto nValue = static_cast<uint32_t>(nID);
    // Bits 29 and 30 set as well mark no bus identifier (the message of
    // independent signals): those keep all their bits.
    if ((nValue & 0x80000000u) && !(nValue & 0x60000000u)) nValue &= 0x1FFFFFFFu;
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", nValue);
    return buf;
}

std::vector<int32_t> NodeSendCounts(const CDBCFileParsa& db) {
    std::vector<int32_t> vecCount(db.m_vecNode.size(), 0);
    for (const DBCMSG_T& msg : db.m_vecMsg)
        for (std::size_t i = 0; i < msg.m_vecTxNode.size(); ++i) {
            const int32_t n = msg.m_vecTxNode[i];
            // vecCount has one entry per node; a transmitter index outside it stands for no node
            // of the database and is not counted.
            if (n < 0 || static_cast<std::size_t>(n) >= vecCount.size()) continue;
            // A node named twice sends the message once.
            bool bSeen = false;
            // Looks back over the earlier entries: in 2, 0, 2 the second 2 is found at j = 0 and
            // not counted.
            for (std::size_t j = 0; j < i && !bSeen; ++j) bSeen = msg.m_vecTxNode[j] == n;
            if (!bSeen) ++vecCount[static_cast<std::size_t>(n)];
        }
    return vecCount;
}

std::string MultiplexingText(const CDBCFileParsa& db, int nSig) {
    const DBCSIG_T& sig = db.m_vecSig[static_cast<std::size_t>(nSig)];
    if (sig.m_nMuxType == 1) return "M";
    // A signal that is both switched by a value and a multiplexor itself gets both marks: value 3
    // gives "m3M".
    if (sig.m_nMuxType == 2)
        return "m" + std::to_string(sig.m_nMuxValue) + (db.IsMultiplexor(nSig) ? "M" : "");
    return {};
}

std::vector<CExportTable> BuildExportTables(const CDBCFileParsa& db, const CTextDecoder& dec) {
    auto c = std::make_shared<const Context>(db, dec);
    std::vector<CExportTable> vec;
    vec.push_back(Messages(c));
    vec.push_back(Signals(c));
    vec.push_back(Nodes(c));
    vec.push_back(ValueDescriptions(c));
    vec.push_back(Attributes(c));
    vec.push_back(Matrix(c));
    return vec;
}

CExportTable BuildExportTable(const CDBCFileParsa& db, const CTextDecoder& dec, const std::string& strName) {
    auto c = std::make_shared<const Context>(db, dec);
    // Only the table asked for is built, so a caller that wants just the signals does not pay for
    // parsing value lists or building the matrix.
    if (strName == "messages") return Messages(c);
    if (strName == "signals") return Signals(c);
    if (strName == "nodes") return Nodes(c);
    if (strName == "value_descriptions") return ValueDescriptions(c);
    if (strName == "attributes") return Attributes(c);
    if (strName == "communication_matrix") return Matrix(c);
    return {};
}
