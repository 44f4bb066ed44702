#include "DumpJson.h"

#include "JsonWriter.h"

namespace {

template <class List>
void WriteIndices(CJsonWriter& w, const List& vecIndex) {
    w.BeginArray();
    for (int32_t n : vecIndex) w.Int(n);
    w.EndArray();
}

void WriteAttributeValues(CJsonWriter& w, const std::vector<DBCAttribute>& vecAttr, const CTextDecoder& dec) {
    w.BeginArray();
    for (const DBCAttribute& attr : vecAttr) {
        w.BeginObject();
        w.Field("name", dec.Decode(attr.m_szName));
        w.Field("value", dec.Decode(attr.m_szValue));
        w.EndObject();
    }
    w.EndArray();
}

void WriteDefinitions(CJsonWriter& w, const std::vector<DBCAttribute>& vecDef, const CTextDecoder& dec) {
    w.BeginArray();
    for (const DBCAttribute& def : vecDef) {
        w.BeginObject();
        w.Field("name", dec.Decode(def.m_szName));
        w.Field("type", int64_t{def.m_nType});
        w.Field("type_text", dec.Decode(def.m_szType));
        w.Field("range", dec.Decode(def.m_szRange));
        w.Field("default", dec.Decode(def.m_szDefault));
        w.Field("value", dec.Decode(def.m_szValue));
        w.EndObject();
    }
    w.EndArray();
}

void WriteNode(CJsonWriter& w, const DBCNODE_T& node, const CTextDecoder& dec) {
    w.BeginObject();
    w.Field("name", dec.Decode(node.m_szName));
    w.Field("comment", dec.Decode(node.m_szComment));
    w.Field("tx_first", int64_t{node.m_nFirstTxMsg});
    w.Field("tx_count", int64_t{node.m_nTxMsgCount});
    w.Key("receives");
    w.BeginArray();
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

void WriteMessage(CJsonWriter& w, const DBCMSG_T& msg, const CTextDecoder& dec) {
    w.BeginObject();
    w.Field("id", msg.m_nID);
    w.Field("name", dec.Decode(msg.m_szName));
    w.Field("dlc", int64_t{msg.m_nDLC});
    w.Field("transmitter", int64_t{msg.m_nTxNode});
    w.Field("first_signal", int64_t{msg.m_nFirstSig});
    w.Field("signal_count", int64_t{msg.m_nSigCount});
    w.Field("comment", dec.Decode(msg.m_szComment));
    w.Key("attributes");
    WriteAttributeValues(w, msg.m_vecAttr, dec);
    w.EndObject();
}

void WriteSignal(CJsonWriter& w, const DBCSIG_T& sig, const CTextDecoder& dec) {
    w.BeginObject();
    w.Field("name", dec.Decode(sig.m_szName));
    w.Field("message", int64_t{sig.m_nMsg});
    w.Field("mux_type", int64_t{sig.m_nMuxType});
    w.Field("mux_value", int64_t{sig.m_nMuxValue});
    w.Field("start_bit", int64_t{sig.m_nStartBit});
    w.Field("length", int64_t{sig.m_nBitLen});
    w.Field("byte_order", int64_t{sig.m_nByteOrder});
    w.Field("value_type", int64_t{sig.m_nValueType});
    w.Field("factor", sig.m_dFactor);
    w.Field("offset", sig.m_dOffset);
    w.Field("min", sig.m_dMin);
    w.Field("max", sig.m_dMax);
    w.Field("unit", dec.Decode(sig.m_szUnit));
    w.Field("receivers", dec.Decode(sig.m_szReceiver));
    w.Key("rx_nodes");
    WriteIndices(w, sig.m_vecRxNode);
    w.Field("sig_val_type", int64_t{sig.m_nSigValType});
    w.Field("comment", dec.Decode(sig.m_szComment));
    w.Field("value_desc", dec.Decode(sig.m_szValueDesc));
    w.Key("attributes");
    WriteAttributeValues(w, sig.m_vecAttr, dec);
    w.EndObject();
}

}  // namespace

void WriteJson(std::ostream& os, const CDBCFileParsa& db, const CTextDecoder& dec) {
    CJsonWriter w(os);
    w.BeginObject();
    w.Key("nodes");
    w.BeginArray();
    for (const DBCNODE_T& node : db.m_vecNode) WriteNode(w, node, dec);
    w.EndArray();
    w.Key("messages");
    w.BeginArray();
    for (const DBCMSG_T& msg : db.m_vecMsg) WriteMessage(w, msg, dec);
    w.EndArray();
    w.Key("signals");
    w.BeginArray();
    for (const DBCSIG_T& sig : db.m_vecSig) WriteSignal(w, sig, dec);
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
    w.EndObject();
    w.Key("database_attributes");
    WriteAttributeValues(w, db.m_vecDbAttr, dec);
    w.Field("database_comment", dec.Decode(db.m_szDbComment));
    w.Key("diagnostics");
    w.BeginArray();
    for (const DBCDIAG_T& diag : db.m_vecDiag) {
        w.BeginObject();
        w.Field("line", int64_t{diag.m_nLine});
        w.Field("text", dec.Decode(diag.m_strText));
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}
