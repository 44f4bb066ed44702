/*
 * Prints parts of a database as indented text for people to read. WriteTables gives the value
 * tables, environment variables and relation attributes, each section left out together with its
 * heading when it has nothing to show. WriteMessageInfo adds the frame details of one message, and
 * the mux functions return strings for the caller to place. References are resolved through
 * NameAt, which puts "?" for a position outside its list.
 */
#include "DumpTables.h"

#include <charconv>

#include "TextForms.h"

namespace {

std::string Number(double d) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, d).ptr);
}

// Pads with zeros up to nDigits but never cuts: 0xFE with four digits gives 0x00FE, and 0x1F004
// stays 0x1F004. to_chars writes small letters; decimal digits sort below 'a' and pass through the
// loop unchanged.
std::string Hex(uint64_t n, int nDigits) {
    char text[24];
    auto res = std::to_chars(text, text + sizeof text, n, 16);
    std::string out(text, res.ptr);
    for (char& c : out) c = c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c;
    if (static_cast<int>(out.size()) < nDigits)
        out.insert(0, static_cast<std::size_t>(nDigits) - out.size(), '0');
    return "0x" + out;
}

void WriteValues(std::ostream& os, std::string_view strList, const CTextDecoder& dec, const char* pszIndent) {
    for (const DBCVALUEDESC_T& entry : ParseValueDescs(strList))
        os << pszIndent << entry.m_nValue << " = " << dec.Decode(entry.m_strText) << '\n';
}

template <class Record>
std::string NameAt(const std::vector<Record>& vec, int32_t n, const CTextDecoder& dec) {
    return n >= 0 && static_cast<std::size_t>(n) < vec.size()
               ? dec.Decode(vec[static_cast<std::size_t>(n)].m_szName)
               : std::string("?");
}

void WriteValueTables(std::ostream& os, const CDBCFileParsa& db, const CTextDecoder& dec) {
    if (db.m_vecValTable.empty()) return;
    os << "\nValue tables (" << db.m_vecValTable.size() << ")\n";
    for (const DBCVALTABLE_T& table : db.m_vecValTable) {
        os << "  " << dec.Decode(table.m_szName) << '\n';
        WriteValues(os, table.m_szValueDesc, dec, "    ");
    }
}

void WriteEnvVars(std::ostream& os, const CDBCFileParsa& db, const CTextDecoder& dec) {
    if (db.m_vecEnvVar.empty()) return;
    constexpr const char* kTypes[] = {"integer", "float", "string"};
    // Indexed with the two lowest bits of m_nAccess, so these four entries cover every number.
    constexpr const char* kAccess[] = {"unrestricted", "read", "write", "read and write"};
    os << "\nEnvironment variables (" << db.m_vecEnvVar.size() << ")\n";
    for (const DBCENVVAR_T& var : db.m_vecEnvVar) {
        os << "  " << dec.Decode(var.m_szName) << ": ";
        // The data size is looked at before the type: a variable that has one is shown as data
        // whatever its type number. Types outside 0 to 2 have no entry in kTypes and are printed
        // as numbers.
        if (var.m_nDataSize >= 0)
            os << "data of " << var.m_nDataSize << " bytes";
        else if (var.m_nType >= 0 && var.m_nType <= 2)
            os << kTypes[var.m_nType];
        else
            os << "type " << var.m_nType;
        os << " [" << Number(var.m_dMin) << '|' << Number(var.m_dMax) << "] " << dec.Decode(var.m_szUnit)
           << ", initial " << Number(var.m_dInitial) << ", id " << var.m_nID << ", access "
           << kAccess[var.m_nAccess & 3];
        if (!var.m_szAccessNodes.empty()) os << " by " << dec.Decode(var.m_szAccessNodes);
        os << '\n';
        if (!var.m_szComment.empty()) os << "    comment: " << dec.Decode(Unquote(var.m_szComment)) << '\n';
        if (!var.m_szValueDesc.empty()) {
            os << "    values:\n";
            WriteValues(os, var.m_szValueDesc, dec, "      ");
        }
        // Only the name loses its quotes; the value is printed as stored, so a quoted text can be
        // told from a number.
        for (const DBCAttribute& attr : var.m_vecAttr)
            os << "    attribute " << dec.Decode(Unquote(attr.m_szName)) << " = "
               << dec.Decode(attr.m_szValue) << '\n';
    }
}

void WriteRelAttributes(std::ostream& os, const CDBCFileParsa& db, const CTextDecoder& dec) {
    // The count in the heading is that of the values. With definitions alone the section still
    // appears, headed by a count of 0.
    if (db.m_vecRelAttrDef.empty() && db.m_vecRelAttr.empty()) return;
    os << "\nRelation attributes (" << db.m_vecRelAttr.size() << ")\n";
    for (const DBCRELATTR_T& def : db.m_vecRelAttrDef) {
        os << "  definition " << RelKindKeyword(def.m_nKind) << ' '
           << dec.Decode(Unquote(def.m_attr.m_szName)) << ' ' << dec.Decode(def.m_attr.m_szType);
        if (!def.m_attr.m_szRange.empty()) os << ' ' << dec.Decode(def.m_attr.m_szRange);
        if (!def.m_attr.m_szDefault.empty()) os << ", default " << dec.Decode(def.m_attr.m_szDefault);
        os << '\n';
    }
    for (const DBCRELATTR_T& rel : db.m_vecRelAttr) {
        os << "  " << dec.Decode(Unquote(rel.m_attr.m_szName)) << " of node "
           << NameAt(db.m_vecNode, rel.m_nNode, dec);
        // The kind decides which references are read. rkNodeEnv pairs the node with an environment
        // variable; otherwise a message is named, and rkNodeSig adds a signal to it.
        if (rel.m_nKind == rkNodeEnv) {
            os << " and environment variable " << NameAt(db.m_vecEnvVar, rel.m_nEnvVar, dec);
        } else {
            os << " and message " << NameAt(db.m_vecMsg, rel.m_nMsg, dec);
            if (rel.m_nKind == rkNodeSig) os << ", signal " << NameAt(db.m_vecSig, rel.m_nSig, dec);
        }
        os << " = " << dec.Decode(rel.m_attr.m_szValue) << '\n';
    }
}

}  // namespace

// The range 3 to 3 gives "3", and 3 to 7 gives "3..7"; both ends belong to the range.
std::string FormatMuxRange(const DBCMUXRANGE_T& range) {
    std::string out = std::to_string(range.m_nLo);
    if (range.m_nHi != range.m_nLo) out += ".." + std::to_string(range.m_nHi);
    return out;
}

// Returns an empty string for a signal without ranges, which callers can take as no condition.
std::string FormatMuxCondition(const CDBCFileParsa& db, int nSig, const CTextDecoder& dec) {
    std::span<const DBCMUXRANGE_T> ranges = db.GetMuxRanges(nSig);
    if (ranges.empty()) return {};
    int nMux = db.GetMultiplexor(nSig);
    std::string out = nMux >= 0 ? NameAt(db.m_vecSig, nMux, dec) : std::string("(no multiplexor)");
    // The equals sign is used only for one range holding one value. For a multiplexor called Mode,
    // the range 3 to 3 gives "Mode = 3", while 1 to 1 with 4 to 6 gives "Mode in 1, 4..6".
    out += ranges.size() == 1 && ranges[0].m_nLo == ranges[0].m_nHi ? " = " : " in ";
    for (std::size_t i = 0; i < ranges.size(); ++i) out += (i ? ", " : "") + FormatMuxRange(ranges[i]);
    return out;
}

std::string FormatFrameFormat(int nFormat) {
    switch (nFormat) {
        case ffExtended:
            return "CAN extended";
        case ffFdStandard:
            return "CAN FD standard";
        case ffFdExtended:
            return "CAN FD extended";
        case ffJ1939:
            return "J1939 PG";
        // Any number without a case of its own is also shown as a standard frame.
        default:
            return "CAN standard";
    }
}

void WriteMessageInfo(std::ostream& os, const CDBCFileParsa& db, int nMsg, const CTextDecoder& dec) {
    // nMsg has to be a valid position in m_vecMsg. IsFdByLength is asked before the stored format
    // is used, so a message that is FD by its length is shown as such whatever its m_nFrameFormat
    // says.
    const DBCMSG_T& msg = db.m_vecMsg[static_cast<std::size_t>(nMsg)];
    os << "  frame: "
       << (IsFdByLength(db, nMsg) ? "CAN FD (by its length)" : FormatFrameFormat(msg.m_nFrameFormat));
    if (msg.m_nCycleTime >= 0) os << ", cycle time " << msg.m_nCycleTime << " ms";
    if (!msg.m_szSendType.empty()) os << ", send type " << dec.Decode(msg.m_szSendType);
    os << '\n';
    DBCJ1939_T j1939;
    // The group number is padded to four hex digits and also given in decimal, so 61444 prints as
    // 0xF004 (61444). It can need a fifth digit, as a PGN has 18 bits; addresses fit in two.
    if (db.GetJ1939(nMsg, j1939)) {
        os << "  J1939: priority " << j1939.m_nPriority << ", PGN "
           << Hex(static_cast<uint64_t>(j1939.m_nPGN), 4) << " (" << j1939.m_nPGN << "), source address "
           << Hex(static_cast<uint64_t>(j1939.m_nSourceAddr), 2);
        if (j1939.IsPdu1())
            os << ", destination " << Hex(static_cast<uint64_t>(j1939.m_nDestAddr), 2);
        else
            os << ", broadcast";
        os << '\n';
    }
    // An empty answer means there is no separate name in the file, and the line is left out.
    if (std::string_view strInFile = db.NameInFile(DBCOBJ_MSG, nMsg); !strInFile.empty())
        os << "  name in file: " << dec.Decode(strInFile) << '\n';
}

void WriteTables(std::ostream& os, const CDBCFileParsa& db, const CTextDecoder& dec) {
    WriteValueTables(os, db, dec);
    WriteEnvVars(os, db, dec);
    WriteRelAttributes(os, db, dec);
}
