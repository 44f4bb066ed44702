/*
 * Turns a loaded database, or a single object of it, into JSON. Most helpers write one complete
 * value; WriteDefinition and NameInFile write members into an object that their caller has opened,
 * so Key, Begin and End calls have to pair up across functions. Nodes, messages and signals are
 * passed by position, because the position is what the lookups in the database take and what other
 * records refer to. The database is only read, and one decoder is handed down to turn its stored
 * texts into output text.
 */
#include "DumpCheck.h"
#include "DumpJson.h"

#include "JsonWriter.h"
#include "SignalLayout.h"
#include "TextForms.h"

namespace {

// A text of the file as the panes and the exports show it: without its
// quotes, its escapes decoded. The raw form is in the text dump.
std::string Text(std::string_view raw, const CTextDecoder& dec) {
    return dec.DecodeQuoted(raw);
}

// The positions go out as stored, with no check against the list they point into; whoever reads
// the JSON looks them up in the arrays of the same document. An empty list gives [].
template <class List>
void WriteIndices(CJsonWriter& w, const List& vecIndex) {
    w.BeginArray();
    for (int32_t n : vecIndex) w.Int(n);
    w.EndArray();
}

// The result is an array of name and value pairs, not an object keyed by name, so the stored order
// is kept and two attributes of the same name would both come out.
void WriteAttributeValues(CJsonWriter& w, const std::vector<DBCAttribute>& vecAttr, const CTextDecoder& dec) {
    w.BeginArray();
    for (const DBCAttribute& attr : vecAttr) {
        w.BeginObject();
        w.Field("name", Text(attr.m_szName, dec));
        w.Field("value", Text(attr.m_szValue, dec));
        w.EndObject();
    }
    w.EndArray();
}

// Writes members only, without braces: the caller begins and ends the object. That lets WriteJson
// put a kind in front of the same members for relation attributes.
void WriteDefinition(CJsonWriter& w, const DBCAttribute& def, const CTextDecoder& dec) {
    w.Field("name", Text(def.m_szName, dec));
    w.Field("type", int64_t{def.m_nType});
    // Type and range are decoded as they stand, while name, default and value also lose their
    // quotes through Text.
    w.Field("type_text", dec.Decode(def.m_szType));
    w.Field("range", dec.Decode(def.m_szRange));
    w.Field("default", Text(def.m_szDefault, dec));
    w.Field("value", Text(def.m_szValue, dec));
}

void WriteDefinitions(CJsonWriter& w, const std::vector<DBCAttribute>& vecDef, const CTextDecoder& dec) {
    w.BeginArray();
    for (const DBCAttribute& def : vecDef) {
        w.BeginObject();
        WriteDefinition(w, def, dec);
        w.EndObject();
    }
    w.EndArray();
}

// The entries of a value-description list: [{"value":N,"text":"..."}].
void WriteValueDescs(CJsonWriter& w, std::string_view strList, const CTextDecoder& dec) {
    // The brackets are written outside the walk over the entries, so a list that yields no entry
    // comes out as [] and the key before it still has a value.
    w.BeginArray();
    // One entry at a time: a list may be a gigabyte long.
    ForEachValueDesc(strList, [&](const DBCVALUEDESC_T& entry) {
        w.BeginObject();
        w.Field("value", entry.m_nValue);
        w.Field("text", dec.DecodeUnescaped(entry.m_strText));
        w.EndObject();
    });
    w.EndArray();
}

// A number, or null where there is none.
void IntOrNull(CJsonWriter& w, bool bPresent, int64_t nValue) {
    // Only bPresent decides. Callers pass the field itself even when it holds a negative marker,
    // and the marker then never reaches the output.
    if (bPresent)
        w.Int(nValue);
    else
        w.Null();
}

// A name by position, or null for a position that names nothing.
template <class Record>
void NameOrNull(CJsonWriter& w, const std::vector<Record>& vec, int32_t n, const CTextDecoder& dec) {
    // A negative position is ruled out before the cast to an unsigned type. With three records,
    // positions 0 to 2 give a name, while -1 and 3 give null.
    if (n >= 0 && static_cast<std::size_t>(n) < vec.size())
        w.String(dec.Decode(vec[static_cast<std::size_t>(n)].m_szName));
    else
        w.Null();
}

// The name the file gives the object, where a long name replaced it; else its name.
void NameInFile(CJsonWriter& w, const CDBCFileParsa& db, int nKind, int nObject, std::string_view strName,
                const CTextDecoder& dec) {
    const std::string_view strInFile = db.NameInFile(nKind, nObject);
    // The member is written in both cases, so a reader can use it without testing for it first; it
    // equals the name when nothing was replaced.
    w.Field("name_in_file", dec.Decode(strInFile.empty() ? strName : strInFile));
}

// nNode has to be a valid position in m_vecNode, since it is used as an index without a check. The
// same position serves for the lookup of the name in the file.
void WriteNode(CJsonWriter& w, const CDBCFileParsa& db, int nNode, const CTextDecoder& dec) {
    const DBCNODE_T& node = db.m_vecNode[static_cast<std::size_t>(nNode)];
    w.BeginObject();
    w.Field("name", dec.Decode(node.m_szName));
    NameInFile(w, db, DBCOBJ_NODE, nNode, node.m_szName, dec);
    w.Field("comment", Text(node.m_szComment, dec));
    w.Field("tx_first", int64_t{node.m_nFirstTxMsg});
    w.Field("tx_count", int64_t{node.m_nTxMsgCount});
    w.Key("receives");
    w.BeginArray();
    // Received messages and their signals stay numbers here, unlike the transmitters in
    // WriteMessage, which are turned into names. A node that receives nothing gets an empty array.
    for (const NODE_ReceMSG_T& rx : node.m_vecReceMsg) {
        w.BeginObject();
        w.Field("message", int64_t{rx.m_nMsg});
        w.Key("signals");
        WriteIndices(w, rx.m_vecSig);
        w.EndObject();
    }
    w.EndArray();
    w.Key("attributes");
    WriteAttributeValues(w, node.m_vecAttr, dec);
    w.EndObject();
}

// nMsg has to be a valid position in m_vecMsg. It is needed besides the record itself because the
// name in the file, the bus format and the J1939 fields are all asked for by position.
void WriteMessage(CJsonWriter& w, const CDBCFileParsa& db, int nMsg, const CTextDecoder& dec) {
    const DBCMSG_T& msg = db.m_vecMsg[static_cast<std::size_t>(nMsg)];
    w.BeginObject();
    w.Field("id", msg.m_nID);
    w.Field("name", dec.Decode(msg.m_szName));
    NameInFile(w, db, DBCOBJ_MSG, nMsg, msg.m_szName, dec);
    w.Field("dlc", int64_t{msg.m_nDLC});
    // This is the stored position of one node, whatever its value; the transmitters array below
    // holds names instead.
    w.Field("transmitter", int64_t{msg.m_nTxNode});
    // The signals of a message are one unbroken run in the signals array: first_signal 10 with
    // signal_count 3 means positions 10, 11 and 12. WriteObjectJson walks them in just this way.
    w.Field("first_signal", int64_t{msg.m_nFirstSig});
    w.Field("signal_count", int64_t{msg.m_nSigCount});
    w.Field("comment", Text(msg.m_szComment, dec));
    w.Key("attributes");
    WriteAttributeValues(w, msg.m_vecAttr, dec);
    w.Key("transmitters");
    w.BeginArray();
    // A position that names no node keeps its place as null, so the array has as many elements as
    // the stored list.
    for (int32_t nNode : msg.m_vecTxNode) NameOrNull(w, db.m_vecNode, nNode, dec);
    w.EndArray();
    // The format is worked out for the message by BusFrameFormat instead of being copied from its
    // m_nFrameFormat field.
    w.Field("frame_format", FrameFormatKey(BusFrameFormat(db, nMsg)));
    w.Key("j1939");
    DBCJ1939_T j1939;
    // The fields of j1939 are read only after GetJ1939 has returned true; any other message gets
    // null under the same key.
    if (db.GetJ1939(nMsg, j1939)) {
        w.BeginObject();
        w.Field("priority", int64_t{j1939.m_nPriority});
        w.Field("pgn", int64_t{j1939.m_nPGN});
        w.Field("source_address", int64_t{j1939.m_nSourceAddr});
        w.Key("destination_address");
        // Only a PDU1 group is addressed to one destination. A PDU2 group is a broadcast, so its
        // destination is null and not some number that could pass for an address.
        IntOrNull(w, j1939.IsPdu1(), j1939.m_nDestAddr);
        w.EndObject();
    } else {
        w.Null();
    }
    w.Key("cycle_time");
    // A negative cycle time stands for none. Zero counts as present and is written as 0.
    IntOrNull(w, msg.m_nCycleTime >= 0, msg.m_nCycleTime);
    w.Key("send_type");
    if (!msg.m_szSendType.empty())
        w.String(dec.Decode(msg.m_szSendType));
    else
        w.Null();
    w.EndObject();
}

// nSig has to be a valid position in m_vecSig; besides the record, it leads to the name in the
// file, the multiplexor and the multiplexer ranges.
void WriteSignal(CJsonWriter& w, const CDBCFileParsa& db, int nSig, const CTextDecoder& dec) {
    const DBCSIG_T& sig = db.m_vecSig[static_cast<std::size_t>(nSig)];
    w.BeginObject();
    w.Field("name", dec.Decode(sig.m_szName));
    NameInFile(w, db, DBCOBJ_SIG, nSig, sig.m_szName, dec);
    w.Field("message", int64_t{sig.m_nMsg});
    w.Field("mux_type", int64_t{sig.m_nMuxType});
    w.Field("mux_value", int64_t{sig.m_nMuxValue});
    w.Field("start_bit", int64_t{sig.m_nStartBit});
    int64_t nLsb = 0, nMsb = 0;
    // Both ends follow from start bit, length and byte order taken together. Where GetSigEnds
    // returns false, lsb and msb become null, so the zeros they start with can't be mistaken for
    // bit 0.
    const bool bEnds = GetSigEnds(sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder, nLsb, nMsb);
    w.Key("lsb");
    bEnds ? w.Int(nLsb) : w.Null();
    w.Key("msb");
    bEnds ? w.Int(nMsb) : w.Null();
    w.Field("length", int64_t{sig.m_nBitLen});
    w.Field("byte_order", int64_t{sig.m_nByteOrder});
    w.Field("value_type", int64_t{sig.m_nValueType});
    w.Field("factor", sig.m_dFactor);
    w.Field("offset", sig.m_dOffset);
    w.Field("min", sig.m_dMin);
    w.Field("max", sig.m_dMax);
    w.Field("unit", Text(sig.m_szUnit, dec));
    w.Field("receivers", dec.Decode(sig.m_szReceiver));
    w.Key("rx_nodes");
    WriteIndices(w, sig.m_vecRxNode);
    w.Field("sig_val_type", int64_t{sig.m_nSigValType});
    w.Field("comment", Text(sig.m_szComment, dec));
    // The whole list as one string; value_descriptions further down holds the same list split into
    // entries.
    w.Field("value_desc", dec.Decode(sig.m_szValueDesc));
    w.Key("attributes");
    WriteAttributeValues(w, sig.m_vecAttr, dec);
    w.Key("multiplexer");
    // The multiplexor is given by name, and a position outside the signal list, such as -1, gives
    // null.
    NameOrNull(w, db.m_vecSig, db.GetMultiplexor(nSig), dec);
    w.Key("multiplexer_ranges");
    w.BeginArray();
    // Each range is a pair, low then high, even for a single value: 5 alone gives [5,5]. A signal
    // without ranges gets [].
    for (const DBCMUXRANGE_T& range : db.GetMuxRanges(nSig)) {
        w.BeginArray();
        w.Int(range.m_nLo);
        w.Int(range.m_nHi);
        w.EndArray();
    }
    w.EndArray();
    w.Key("value_descriptions");
    WriteValueDescs(w, sig.m_szValueDesc, dec);
    w.EndObject();
}

std::string_view AccessKey(int nAccess) {
    constexpr std::string_view kKeys[] = {"unrestricted", "read", "write", "read_write"};
    // Only the two lowest bits choose the key, which keeps the index inside the four entries for
    // any number: 2 gives write, and so does 6.
    return kKeys[nAccess & 3];
}

void WriteEnvVar(CJsonWriter& w, const CDBCFileParsa& db, const DBCENVVAR_T& var, const CTextDecoder& dec) {
    w.BeginObject();
    w.Field("name", dec.Decode(var.m_szName));
    w.Field("type", int64_t{var.m_nType});
    w.Field("min", var.m_dMin);
    w.Field("max", var.m_dMax);
    w.Field("unit", Text(var.m_szUnit, dec));
    w.Field("initial", var.m_dInitial);
    w.Field("id", var.m_nID);
    w.Field("access_type", AccessKey(var.m_nAccess));
    w.Key("access_nodes");
    w.BeginArray();
    for (int32_t nNode : var.m_vecAccessNode) NameOrNull(w, db.m_vecNode, nNode, dec);
    w.EndArray();
    w.Key("data_size");
    // Zero is a size like any other; a negative one marks a variable that has no data size.
    IntOrNull(w, var.m_nDataSize >= 0, var.m_nDataSize);
    w.Field("comment", Text(var.m_szComment, dec));
    w.Key("value_descriptions");
    WriteValueDescs(w, var.m_szValueDesc, dec);
    w.Key("attributes");
    WriteAttributeValues(w, var.m_vecAttr, dec);
    w.EndObject();
}

// Every relation gets the same members whatever it joins, and a reference that is not set comes
// out as null. The kind tells which of them to expect.
void WriteRelAttribute(CJsonWriter& w, const CDBCFileParsa& db, const DBCRELATTR_T& rel,
                       const CTextDecoder& dec) {
    w.BeginObject();
    w.Field("name", Text(rel.m_attr.m_szName, dec));
    w.Field("kind", RelKindKeyword(rel.m_nKind));
    w.Key("node");
    NameOrNull(w, db.m_vecNode, rel.m_nNode, dec);
    w.Key("message");
    // The message is given by its position, unlike the node, signal and environment variable,
    // which are given by name. Only the sign is tested here, not the upper bound.
    IntOrNull(w, rel.m_nMsg >= 0, rel.m_nMsg);
    w.Key("signal");
    NameOrNull(w, db.m_vecSig, rel.m_nSig, dec);
    w.Key("environment_variable");
    NameOrNull(w, db.m_vecEnvVar, rel.m_nEnvVar, dec);
    w.Field("value", Text(rel.m_attr.m_szValue, dec));
    w.EndObject();
}

}  // namespace

// Nodes, messages and signals are written whole and in the order of their vectors, because other
// records refer to them by position. Leaving out or sorting elements would make those numbers
// point to the wrong ones.
void WriteJson(std::ostream& os, const CDBCFileParsa& db, const CTextDecoder& dec) {
    CJsonWriter w(os);
    w.BeginObject();
    w.Field("version", Text(db.m_szVersion, dec));
    w.Key("bit_timing");
    // The sign of the baud rate alone tells whether there is a bit timing: 0 still gives an
    // object, a negative rate gives null.
    if (db.m_bitTiming.m_nBaudrate >= 0) {
        w.BeginObject();
        w.Field("baudrate", db.m_bitTiming.m_nBaudrate);
        w.Field("btr1", db.m_bitTiming.m_nBTR1);
        w.Field("btr2", db.m_bitTiming.m_nBTR2);
        w.EndObject();
    } else {
        w.Null();
    }
    w.Key("nodes");
    w.BeginArray();
    for (std::size_t n = 0; n < db.m_vecNode.size(); ++n) WriteNode(w, db, static_cast<int>(n), dec);
    w.EndArray();
    w.Key("messages");
    w.BeginArray();
    for (std::size_t m = 0; m < db.m_vecMsg.size(); ++m) WriteMessage(w, db, static_cast<int>(m), dec);
    w.EndArray();
    w.Key("signals");
    w.BeginArray();
    for (std::size_t s = 0; s < db.m_vecSig.size(); ++s) WriteSignal(w, db, static_cast<int>(s), dec);
    w.EndArray();
    w.Key("value_tables");
    w.BeginArray();
    for (const DBCVALTABLE_T& table : db.m_vecValTable) {
        w.BeginObject();
        w.Field("name", dec.Decode(table.m_szName));
        w.Key("values");
        WriteValueDescs(w, table.m_szValueDesc, dec);
        w.EndObject();
    }
    w.EndArray();
    w.Key("signal_groups");
    w.BeginArray();
    for (const DBCSIGGROUP_T& group : db.m_vecSigGroup) {
        w.BeginObject();
        w.Field("message", int64_t{group.m_nMsg});
        w.Field("name", dec.Decode(group.m_szName));
        w.Field("repetitions", int64_t{group.m_nRepetitions});
        w.Key("signals");
        w.BeginArray();
        for (int32_t nSig : group.m_vecSig) NameOrNull(w, db.m_vecSig, nSig, dec);
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    w.Key("environment_variables");
    w.BeginArray();
    for (const DBCENVVAR_T& var : db.m_vecEnvVar) WriteEnvVar(w, db, var, dec);
    w.EndArray();
    w.Key("attribute_definitions");
    w.BeginObject();
    w.Key("database");
    WriteDefinitions(w, db.m_vecDbAttrDef, dec);
    w.Key("node");
    WriteDefinitions(w, db.m_vecNodeAttrDef, dec);
    w.Key("message");
    WriteDefinitions(w, db.m_vecMsgAttrDef, dec);
    w.Key("signal");
    WriteDefinitions(w, db.m_vecSigAttrDef, dec);
    w.Key("environment_variable");
    WriteDefinitions(w, db.m_vecEvAttrDef, dec);
    w.Key("relation");
    // These can't go through WriteDefinitions, which takes plain attributes: a relation definition
    // wraps such an attribute together with its kind.
    w.BeginArray();
    for (const DBCRELATTR_T& def : db.m_vecRelAttrDef) {
        w.BeginObject();
        w.Field("kind", RelKindKeyword(def.m_nKind));
        WriteDefinition(w, def.m_attr, dec);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    w.Key("database_attributes");
    WriteAttributeValues(w, db.m_vecDbAttr, dec);
    w.Key("relation_attributes");
    w.BeginArray();
    for (const DBCRELATTR_T& rel : db.m_vecRelAttr) WriteRelAttribute(w, db, rel, dec);
    w.EndArray();
    w.Field("database_comment", Text(db.m_szDbComment, dec));
    w.Key("diagnostics");
    w.BeginArray();
    for (const DBCDIAG_T& diag : db.m_vecDiag) WriteProblemJson(w, db, diag, dec);
    w.EndArray();
    w.EndObject();
}

// ref.m_nIndex has to be valid for its kind, as the writers called here index without a check.
void WriteObjectJson(std::ostream& os, const CDBCFileParsa& db, const DBCOBJREF_T& ref, const CTextDecoder& dec) {
    CJsonWriter w(os);
    const std::size_t i = static_cast<std::size_t>(ref.m_nIndex);
    switch (ref.m_nKind) {
        case DBCOBJ_NODE:
            WriteNode(w, db, ref.m_nIndex, dec);
            break;
        case DBCOBJ_MSG: {
            // The message's own members, then its signals.
            w.BeginObject();
            w.Key("message");
            WriteMessage(w, db, ref.m_nIndex, dec);
            w.Key("signals");
            w.BeginArray();
            const DBCMSG_T& msg = db.m_vecMsg[i];
            // m_nFirstSig + k is the signal's position in the whole database, which WriteSignal
            // needs. A message with no signals leaves the array empty.
            for (int32_t k = 0; k < msg.m_nSigCount; ++k) WriteSignal(w, db, msg.m_nFirstSig + k, dec);
            w.EndArray();
            w.EndObject();
            break;
        }
        case DBCOBJ_SIG:
            WriteSignal(w, db, ref.m_nIndex, dec);
            break;
        default:
            // A kind without a writer still gives one valid JSON value.
            w.Null();
            break;
    }
    // The newline goes straight to the stream, past the writer, so whatever the writer still holds
    // has to be sent out first.
    w.Flush();
    os << '\n';
}
