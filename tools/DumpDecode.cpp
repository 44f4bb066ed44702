#include "DumpDecode.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <new>
#include <string_view>
#include <thread>
#include <vector>

#include "FrameDecoder.h"
#include "JsonWriter.h"
#include "LogPieces.h"
#include "ParallelWork.h"
#include "Prefetch.h"
#include "SignalLayout.h"
#include "StreamBuffers.h"
#include "TerminalText.h"
#include "TextDecoder.h"
#include "TextForms.h"

namespace {

// " out of range [MIN|MAX]" with two numbers of AppendNumber.
constexpr std::size_t kMaxRangeText = 20 + 2 * kMaxNumberText;

class CDecodePrinter {
public:
    // dec: the file's texts' decoder, which this printer alone may use.
    CDecodePrinter(const DumpFile& file, const CTextDecoder& dec, bool bJson, std::ostream& out)
        : m_db(file.db),
          m_dec(dec),
          m_bJson(bJson),
          m_out(out),
          m_decoder(file.db),
          m_lineDec(true, ""),
          m_vecTextOf(file.db.m_vecMsg.size(), -1) {}
    ~CDecodePrinter() { Flush(); }

    // Decodes one line; false when it could not be.
    bool Line(std::string_view strLine, int64_t nLine, bool bTooLong) {
        CEngineText error;
        const bool bOk =
            !bTooLong && m_decoder.DecodeLine(strLine, FrameLineIds::required, -1, m_line, m_frame, error);
        const std::string strError =
            bTooLong ? "line longer than " + std::to_string(kMaxLine) + " bytes" : error.English();
        if (m_bJson)
            Json(strLine, bOk, strError);
        else if (bOk)
            Text();
        else
            TextError(strLine, nLine, bTooLong, strError);
        return bOk;
    }

    bool Flush() { return m_out.Flush(); }
    // What is printed waits until Release (COutBuffer::Hold).
    void Hold() { m_out.Hold(); }
    std::size_t Held() const { return m_out.Held(); }
    bool Release() { return m_out.Release(); }

    // Fetches ahead what the lines after line nLine will read, from the
    // bytes that follow it. A log spread over thousands of messages finds
    // little of it in the caches: frame by frame, the decoder's tables, the
    // message's plan and its texts would each be waited for in turn. Each
    // frame takes the next step for the three after it, so that by its turn
    // all is there. A guess only: what it fetches changes nothing.
    void Hint(std::string_view strAhead, int64_t nLine) {
        // The third line ahead is read here; the nearer ones were, for the lines before.
        std::string_view strThird;
        for (int k = 0; k < 3; ++k) {
            const std::size_t nEnd = strAhead.find('\n');
            if (nEnd == std::string_view::npos) return;
            strThird = strAhead.substr(0, nEnd);
            strAhead.remove_prefix(nEnd + 1);
        }
        AheadId& third = m_aAhead[(nLine + 3) % kAhead];
        third.nLine = nLine + 3;
        third.bValid = PeekFrameId(strThird, third.nId, third.bExtended);
        for (int k = 0; k <= 3; ++k) {
            const AheadId& a = m_aAhead[(nLine + k) % kAhead];
            if (a.nLine != nLine + k || !a.bValid) continue;
            // The frame k lines ahead takes step 3 - k.
            const int nStep = 3 - k;
            const int nMsg = m_decoder.Prefetch(a.nId, a.bExtended, nStep);
            if (nMsg >= 0) PrefetchText(nMsg, nStep);
        }
    }

private:
    // The texts of a message and its signals that every frame of it prints,
    // in UTF-8, put together once, side by side in one string.
    struct SigText {
        // Where its texts end: "  NAME = " / {"name":"NAME","raw": before
        // nUnit, " UNIT" / ,"unit":"UNIT","text": before nEnd. The first
        // starts where the one before it ends.
        uint32_t nUnit = 0;
        uint32_t nEnd = 0;
    };
    struct MsgText {
        std::string strAll;     // ends in kPadding spare characters, for PutPadded
        uint32_t nHeadEnd = 0;  // "NAME (0x" / ,"message":"NAME","id": at the start
        std::vector<SigText> vecSig;

        // Offsets instead of stored views: strAll moves while it grows, and so may the whole
        // MsgText when m_vecText does.
        std::string_view Piece(uint32_t nFrom, uint32_t nTo) const {
            return {strAll.data() + nFrom, nTo - nFrom};
        }
        std::string_view Head() const { return Piece(0, nHeadEnd); }
        // For a message Body with Page and Temp in text form, "Body (0x" ends at 8, "  Page = " at
        // 17 and, with no unit, again at 17. "  Temp = " ends at 26 and its unit, a space and
        // three bytes of UTF-8, at 30. Head(1) is then 17 to 26 and Unit(1) 26 to 30.
        std::string_view Head(std::size_t i) const {
            return Piece(i == 0 ? nHeadEnd : vecSig[i - 1].nEnd, vecSig[i].nUnit);
        }
        std::string_view Unit(std::size_t i) const { return Piece(vecSig[i].nUnit, vecSig[i].nEnd); }
    };

    // The identifier of a frame line of the common forms ("123#...", as
    // candump writes them), without reading the rest of it.
    static bool PeekFrameId(std::string_view strLine, uint32_t& rId, bool& rExtended) {
        const std::size_t nHash = strLine.find('#');
        if (nHash == std::string_view::npos) return false;
        std::size_t nBegin = nHash;
        uint32_t nId = 0;
        while (nBegin > 0 && std::isxdigit(static_cast<unsigned char>(strLine[nBegin - 1]))) --nBegin;
        if (nBegin == nHash || nHash - nBegin > 8) return false;
        std::from_chars(strLine.data() + nBegin, strLine.data() + nHash, nId, 16);
        rId = nId;
        rExtended = nHash - nBegin == 8 || nId > 0x7FF;
        return true;
    }

    // Step 1 of the texts fetches where a message's are, 2 their record, 3 the texts.
    void PrefetchText(int nMsg, int nStep) const {
        const int32_t* pText = &m_vecTextOf[static_cast<std::size_t>(nMsg)];
        if (nStep == 1) {
            __builtin_prefetch(pText);
            return;
        }
        if (nStep < 2 || *pText < 0) return;
        const MsgText& text = m_vecText[static_cast<std::size_t>(*pText)];
        if (nStep == 2) {
            __builtin_prefetch(&text);
            return;
        }
        PrefetchRange(text.strAll.data(), text.strAll.size());
        PrefetchRange(text.vecSig.data(), text.vecSig.size() * sizeof(SigText));
    }

    // The reference holds until a call that builds another message's texts, since growing
    // m_vecText can move its elements.
    const MsgText& GetText(int nMsg) {
        // The texts last used for each message, by a hash of its position:
        // the texts of a log's few hundred messages are found without
        // reading m_vecTextOf, which has an entry for each of the file's.
        TextSlot& slot = m_vecTextSlot[(static_cast<uint32_t>(nMsg) * 2654435761u) >> (32 - kTextSlotBits)];
        // Two messages can fall on the same slot, so the slot's own number is compared. The later
        // one replaces the earlier, which costs a lookup in m_vecTextOf but no rebuilding. A fresh
        // slot holds -1 and matches no message.
        if (slot.nMsg != nMsg) {
            int32_t& nText = m_vecTextOf[static_cast<std::size_t>(nMsg)];
            if (nText < 0) {
                // The size before the append is the position of the new element, so this has to
                // come first.
                nText = static_cast<int32_t>(m_vecText.size());
                BuildText(nMsg, m_vecText.emplace_back());
            }
            slot = {nMsg, nText};
        }
        const MsgText& text = m_vecText[static_cast<std::size_t>(slot.nText)];
        // All of it at once, rather than each part as the frame reaches it.
        PrefetchRange(text.strAll.data(), text.strAll.size());
        PrefetchRange(text.vecSig.data(), text.vecSig.size() * sizeof(SigText));
        return text;
    }

    void BuildText(int nMsg, MsgText& text) {
        std::string& s = text.strAll;
        const DBCMSG_T& msg = m_db.m_vecMsg[static_cast<std::size_t>(nMsg)];
        // The decoder lists every signal of the message, in order.
        const int32_t nFirst = std::max(msg.m_nFirstSig, 0);
        const auto nSigs = static_cast<int32_t>(m_db.m_vecSig.size());
        const int32_t nEnd = static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{msg.m_nFirstSig} + msg.m_nSigCount, nFirst, nSigs));
        // A message of all its signals is planned at once: one allocation each.
        // Its pieces around the names and units: "  " " = " " " as text,
        // {"name":"" ,"raw": ,"unit":"" ,"text": as JSON.
        const std::size_t nAround = m_bJson ? 40 : 8;
        std::size_t nReserve = msg.m_szName.size() + nAround + kPadding;
        for (int32_t i = nFirst; i < nEnd; ++i) {
            const DBCSIG_T& sig = m_db.m_vecSig[static_cast<std::size_t>(i)];
            nReserve += sig.m_szName.size() + sig.m_szUnit.size() + nAround;
        }
        s.reserve(nReserve);
        text.vecSig.reserve(static_cast<std::size_t>(nEnd - nFirst));
        if (m_bJson) {
            s = ",\"message\":";
            AppendJsonText(s, msg.m_szName);
            s += ",\"id\":";
        } else {
            AppendText(s, msg.m_szName);
            s += " (0x";
        }
        text.nHeadEnd = static_cast<uint32_t>(s.size());
        auto At = [&s] { return static_cast<uint32_t>(s.size()); };
        std::string strUnitBuffer;
        for (int32_t i = nFirst; i < nEnd; ++i) {
            const DBCSIG_T& sig = m_db.m_vecSig[static_cast<std::size_t>(i)];
            SigText& t = text.vecSig.emplace_back();
            const std::string_view strUnit = ReaderText(sig.m_szUnit, strUnitBuffer);
            if (m_bJson) {
                s += "{\"name\":";
                AppendJsonText(s, sig.m_szName);
                s += ",\"raw\":";
                t.nUnit = At();
                s += ",\"unit\":";
                AppendJsonText(s, strUnit);
                s += ",\"text\":";
            } else {
                s += "  ";
                AppendText(s, sig.m_szName);
                s += " = ";
                t.nUnit = At();
                if (!strUnit.empty() && GetSigValueKind(sig) != SigValueKind::bytes) {
                    s += ' ';
                    AppendText(s, strUnit);
                }
            }
            t.nEnd = At();
        }
        s.append(kPadding, '\0');
    }

    // A text of the file in UTF-8, appended to s: the text of most files
    // needs no decoding, and then no copy of its own.
    // A text of the file, its controls escaped for the terminal.
    void AppendText(std::string& s, std::string_view strText) const {
        if (!IsAscii(strText))
            s += termtext::Escaped(m_dec.Decode(strText));
        else if (termtext::HasControl(strText))
            s += termtext::Escaped(strText);
        else
            s += strText;
    }
    void AppendJsonText(std::string& s, std::string_view strText) const {
        if (IsAscii(strText))
            CJsonWriter::AppendString(s, strText);
        else
            CJsonWriter::AppendString(s, m_dec.Decode(strText));
    }

    // " out of range [MIN|MAX]", seldom needed.
    char* PutOutOfRange(char* p, const DECODEDSIG_T& d) {
        const DBCSIG_T& sig = m_db.m_vecSig[static_cast<std::size_t>(d.m_nSig)];
        std::string s = " out of range [";
        AppendNumber(s, sig.m_dMin);
        s += '|';
        AppendNumber(s, sig.m_dMax);
        s += ']';
        return Put(p, s);
    }

    // "  NAME not present: needs N bytes, the frame has M".
    void TextMissing(const DECODEDSIG_T& d) {
        const DBCSIG_T& sig = m_db.m_vecSig[static_cast<std::size_t>(d.m_nSig)];
        m_out.Append("  " + termtext::Escaped(m_dec.Decode(sig.m_szName)) + " not present: needs " +
                     std::to_string(std::max<int64_t>(
                         GetSigByteReach(sig.m_nStartBit, std::max(sig.m_nBitLen, 1), sig.m_nByteOrder), 0)) +
                     " bytes, the frame has " + std::to_string(m_line.nLength) + "\n");
    }

    // A value description's text in UTF-8.
    std::string_view ValueText(std::string_view s) {
        // The result is either the argument itself or a view of m_strScratch, which the next call
        // of this method or of LineText may overwrite. Use it before then.
        if (m_db.m_bUtf8 || IsAscii(s)) return s;
        m_strScratch = m_dec.Decode(s);
        return m_strScratch;
    }

    void Text() {
        const MsgText& text = GetText(m_frame.m_nMsg);
        char* p = m_out.Room(text.nHeadEnd + 16);
        p = PutPadded(p, text.Head());
        p = WriteHexNumber(p, m_line.nId);
        m_out.Done(Put(p, "):\n"));
        for (std::size_t i = 0; i < m_frame.m_vecSig.size(); ++i) {
            const DECODEDSIG_T& d = m_frame.m_vecSig[i];
            if (d.m_state == SigState::inactive) continue;
            if (d.m_state == SigState::notPresent) {
                TextMissing(d);
                continue;
            }
            std::string_view strValue = ValueText(d.m_strValueText);
            if (termtext::HasControl(strValue)) strValue = m_strEscaped = termtext::Escaped(strValue);
            const std::string_view strBytes = d.m_kind == SigValueKind::bytes ? m_frame.Bytes(d) : "";
            const std::string_view strHead = text.Head(i), strUnit = text.Unit(i);
            p = m_out.Room(strHead.size() + strUnit.size() + strValue.size() + 4 * strBytes.size() +
                           2 * kMaxNumberText + kMaxRangeText + 24);
            p = PutPadded(p, strHead);
            if (d.m_kind != SigValueKind::bytes) {
                p = WritePhysicalNumber(p, d);
                p = PutPadded(p, strUnit);
            } else if (IsPrintable(strBytes)) {
                *p++ = '"';
                p = Put(p, strBytes);
                *p++ = '"';
            } else {
                p = WriteHex(Put(p, "0x"), strBytes);
            }
            if (!strValue.empty()) {
                p = Put(p, " (");
                p = Put(p, strValue);
                *p++ = ')';
            }
            p = Put(p, " raw=");
            p = d.m_kind == SigValueKind::bytes ? WriteHex(Put(p, "0x"), strBytes) : WriteRawNumber(p, d);
            if (!d.m_bInRange) p = PutOutOfRange(p, d);
            *p++ = '\n';
            m_out.Done(p);
        }
    }

    void TextError(std::string_view strLine, int64_t nLine, bool bTooLong, const std::string& strError) {
        std::string s;
        if (nLine > 0) s = "line " + std::to_string(nLine) + ": ";
        if (!bTooLong) {
            s += "cannot decode '";
            s += termtext::Escaped(LineText(strLine));
            s += "': ";
        }
        s += strError;
        s += '\n';
        m_out.Append(s);
    }

    // An input line in UTF-8, bytes that are not replaced.
    std::string_view LineText(std::string_view strLine) {
        // The input has its own decoder, since its encoding has nothing to do with the database
        // file's.
        if (IsAscii(strLine)) return strLine;
        m_strScratch = m_lineDec.Decode(strLine);
        return m_strScratch;
    }

    void JsonString(std::string_view s) {
        // Reserves for the longest escaped form of the text, then commits just what was written.
        m_out.Done(CJsonWriter::WriteString(m_out.Room(CJsonWriter::MaxStringText(s.size())), s));
    }

    void Json(std::string_view strLine, bool bOk, const std::string& strError) {
        m_out.Append("{\"line\":");
        JsonString(LineText(strLine));
        if (!bOk) {
            m_out.Append(",\"error\":");
            JsonString(strError);
            m_out.Append("}\n");
            return;
        }
        const MsgText& text = GetText(m_frame.m_nMsg);
        char* p = m_out.Room(text.nHeadEnd + 64);
        p = PutPadded(p, text.Head());
        p = std::to_chars(p, p + 16, m_line.nId).ptr;
        if (m_line.cDirection) p = Put(p, m_line.cDirection == 'R' ? ",\"direction\":\"received\"" : ",\"direction\":\"transmitted\"");
        m_out.Done(Put(p, ",\"signals\":["));
        bool bFirst = true;
        for (std::size_t i = 0; i < m_frame.m_vecSig.size(); ++i) {
            const DECODEDSIG_T& d = m_frame.m_vecSig[i];
            if (d.m_state == SigState::inactive) continue;
            const bool bPresent = d.m_state == SigState::active;
            const bool bBytes = d.m_kind == SigValueKind::bytes;
            const std::string_view strBytes = bPresent && bBytes ? m_frame.Bytes(d) : "";
            const std::string_view strHead = text.Head(i), strUnit = text.Unit(i);
            p = m_out.Room(strHead.size() + strUnit.size() + 2 * strBytes.size() + 2 * kMaxNumberText + 48);
            if (!bFirst) *p++ = ',';
            bFirst = false;
            p = PutPadded(p, strHead);
            if (!bPresent) {
                p = Put(p, "null");
            } else if (bBytes) {
                *p++ = '"';
                p = WriteHex(Put(p, "0x"), strBytes);
                *p++ = '"';
            } else {
                p = NullForNonNumber(p, WriteRawNumber(p, d));
            }
            p = Put(p, ",\"physical\":");
            p = bPresent && !bBytes ? NullForNonNumber(p, WritePhysicalNumber(p, d)) : Put(p, "null");
            p = PutPadded(p, strUnit);
            m_out.Done(p);
            if (bPresent && !d.m_strValueText.empty())
                JsonString(ValueText(d.m_strValueText));
            else if (bPresent && bBytes && IsPrintable(strBytes))
                JsonString(strBytes);
            else
                m_out.Append("null");
            m_out.Append(!bPresent      ? ",\"in_range\":null}"
                         : d.m_bInRange ? ",\"in_range\":true}"
                                        : ",\"in_range\":false}");
        }
        m_out.Append("]}\n");
    }

    // "nan", "inf" and "-inf" are no JSON numbers.
    static char* NullForNonNumber(char* pBegin, char* pEnd) {
        // Looks at the number just written and overwrites it in place, returning the new end.
        // "null" is one character longer than "nan", which fits because the callers reserve
        // kMaxNumberText for each number.
        const std::string_view s(pBegin, static_cast<std::size_t>(pEnd - pBegin));
        return s == "nan" || s == "inf" || s == "-inf" ? Put(pBegin, "null") : pEnd;
    }

    const CDBCFileParsa& m_db;
    const CTextDecoder& m_dec;
    const bool m_bJson;
    COutBuffer m_out;
    CFrameDecoder m_decoder;
    // Repairs input lines that are not UTF-8 for the output.
    CTextDecoder m_lineDec;
    std::string m_strEscaped;  // a value text with its controls escaped
    FrameLine m_line;
    DECODEDFRAME_T m_frame;
    // Position in m_vecText of each message's texts, -1 until first printed.
    std::vector<int32_t> m_vecTextOf;
    std::vector<MsgText> m_vecText;
    struct TextSlot {
        int32_t nMsg = -1;
        int32_t nText = -1;
    };
    static constexpr int kTextSlotBits = 16;
    std::vector<TextSlot> m_vecTextSlot = std::vector<TextSlot>(std::size_t{1} << kTextSlotBits);
    std::string m_strScratch;
    // The identifiers of the lines ahead that Hint read, by line number.
    struct AheadId {
        int64_t nLine = -1;
        uint32_t nId = 0;
        bool bExtended = false;
        bool bValid = false;
    };
    static constexpr int kAhead = 4;
    AheadId m_aAhead[kAhead];
};

// Prints one piece, and writes it in its turn; false when some line could
// not be decoded. What a piece printed goes out with it: a log read as it
// is recorded shows its frames as they come.
bool PrintPiece(const LogPiece& piece, CDecodePrinter& printer, CLogPieces& pieces, std::ostream& out) {
    bool bAll = true, bTurn = false;
    printer.Hold();
    const std::string_view strText = piece.strText;
    for (const LogPiece::Line& l : piece.vecLine) {
        printer.Hint(strText.substr(l.nBegin + l.nLength + 1), l.nLine);
        bAll = printer.Line(strText.substr(l.nBegin, l.nLength), l.nLine, l.bTooLong) && bAll;
        if (!bTurn && printer.Held() > kMaxHeld) {
            if (!pieces.WaitTurn(piece.nIndex)) return bAll;
            bTurn = true;
            printer.Release();
        }
    }
    if (!bTurn && !pieces.WaitTurn(piece.nIndex)) return bAll;
    printer.Release();
    out.flush();
    pieces.PassTurn();
    return bAll;
}

}  // namespace

int RunDecode(const DumpFile& file, const std::string& strLine, bool bJson, std::istream& in,
              std::ostream& out) {
    if (strLine != "-") {
        CDecodePrinter printer(file, *file.pDecoder, bJson, out);
        const bool bOk = printer.Line(strLine, 0, false);
        if (!printer.Flush()) return kExitOutputFailed;
        return bOk ? 0 : kExitSomeUndecoded;
    }
    // A log of more than a piece is printed by two threads, a piece each in
    // turn: each has its own printer (a decoder keeps what it learnt of the
    // messages it met, and the text decoder its converter), and the pieces
    // are written in the log's order, so the output is one thread's. Only
    // the thread whose turn it is uses the output: the input, tied to it,
    // would flush it as it reads.
    CLogPieces pieces(in);
    std::ostream* pTied = in.tie(nullptr);
    bool abAll[2] = {true, true};
    std::exception_ptr apFailed[2];
    std::thread second;
    {
        CDecodePrinter printer(file, *file.pDecoder, bJson, out);
        try {
            LogPiece piece;
            for (bool bFirst = true; pieces.Next(piece); bFirst = false) {
                if (bFirst && piece.bFull && UsableProcessors() > 1) {
                    second = std::thread([&] {
                        try {
                            const CTextDecoder dec(file.db.m_bUtf8, file.pDecoder->GetName());
                            CDecodePrinter printerSecond(file, dec, bJson, out);
                            LogPiece pieceSecond;
                            while (pieces.Next(pieceSecond))
                                abAll[1] = PrintPiece(pieceSecond, printerSecond, pieces, out) && abAll[1];
                        } catch (const std::bad_alloc&) {
                            apFailed[1] = std::current_exception();
                            pieces.Abandon();
                        }
                    });
                }
                abAll[0] = PrintPiece(piece, printer, pieces, out) && abAll[0];
            }
        } catch (const std::bad_alloc&) {
            apFailed[0] = std::current_exception();
            pieces.Abandon();
        }
        if (second.joinable()) second.join();
    }
    in.tie(pTied);
    for (const std::exception_ptr& pFailed : apFailed)
        if (pFailed) std::rethrow_exception(pFailed);
    // Every piece was written in its turn.
    if (!out) return kExitOutputFailed;
    return abAll[0] && abAll[1] ? 0 : kExitSomeUndecoded;
}
