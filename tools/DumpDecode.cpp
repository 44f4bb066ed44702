#include "DumpDecode.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "FrameDecoder.h"
#include "JsonWriter.h"
#include "SignalLayout.h"
#include "TextForms.h"

namespace {

constexpr std::size_t kMaxLine = 4096;
constexpr std::size_t kFlushAt = std::size_t{1} << 16;

// The lines of a stream through one buffer of fixed size.
class CLineReader {
public:
    explicit CLineReader(std::istream& in) : m_in(in), m_vecBuf(kMaxLine * 16) {}

    // The next line without its line end; false at the end of the stream.
    // rTooLong is set for a line longer than kMaxLine, which is skipped.
    bool Next(std::string_view& rLine, bool& rTooLong) {
        rTooLong = false;
        for (;;) {
            const char* pBegin = m_vecBuf.data() + m_nBegin;
            const char* pEnd = m_vecBuf.data() + m_nEnd;
            const char* pNewline =
                std::char_traits<char>::find(pBegin, static_cast<std::size_t>(pEnd - pBegin), '\n');
            if (pNewline) {
                m_nBegin = static_cast<std::size_t>(pNewline - m_vecBuf.data()) + 1;
                if (m_bSkipping || static_cast<std::size_t>(pNewline - pBegin) > kMaxLine) {
                    m_bSkipping = false;
                    rTooLong = true;
                    rLine = {};
                    return true;
                }
                rLine = Chomp({pBegin, static_cast<std::size_t>(pNewline - pBegin)});
                return true;
            }
            if (m_nEnd - m_nBegin > kMaxLine) {
                m_bSkipping = true;
                m_nBegin = m_nEnd;
            }
            if (m_bEof) {
                if (m_nEnd == m_nBegin && !m_bSkipping) return false;
                rTooLong = m_bSkipping;
                m_bSkipping = false;
                rLine = rTooLong ? std::string_view() : Chomp({pBegin, m_nEnd - m_nBegin});
                m_nBegin = m_nEnd;
                return true;
            }
            Refill();
        }
    }

private:
    static std::string_view Chomp(std::string_view s) {
        if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
        return s;
    }

    void Refill() {
        // The start of a line moves to the front, the rest fills up.
        std::copy(m_vecBuf.begin() + static_cast<std::ptrdiff_t>(m_nBegin),
                  m_vecBuf.begin() + static_cast<std::ptrdiff_t>(m_nEnd), m_vecBuf.begin());
        m_nEnd -= m_nBegin;
        m_nBegin = 0;
        m_in.read(m_vecBuf.data() + m_nEnd, static_cast<std::streamsize>(m_vecBuf.size() - m_nEnd));
        m_nEnd += static_cast<std::size_t>(m_in.gcount());
        if (!m_in) m_bEof = true;
    }

    std::istream& m_in;
    std::vector<char> m_vecBuf;
    std::size_t m_nBegin = 0, m_nEnd = 0;
    bool m_bEof = false;
    bool m_bSkipping = false;
};

class CDecodePrinter {
public:
    CDecodePrinter(const DumpFile& file, bool bJson, std::ostream& out)
        : m_db(file.db),
          m_dec(*file.pDecoder),
          m_bJson(bJson),
          m_out(out),
          m_decoder(file.db),
          m_lineDec(true, "") {}
    ~CDecodePrinter() { Flush(); }

    // Decodes one line; false when it could not be.
    bool Line(std::string_view strLine, int64_t nLine, bool bTooLong) {
        std::string strError;
        const bool bOk =
            !bTooLong && m_decoder.DecodeLine(strLine, FrameLineIds::required, -1, m_line, m_frame, strError);
        if (bTooLong) strError = "line longer than " + std::to_string(kMaxLine) + " bytes";
        if (m_bJson)
            Json(strLine, bOk, strError);
        else if (bOk)
            Text();
        else
            TextError(strLine, nLine, bTooLong, strError);
        if (m_buf.size() >= kFlushAt) Flush();
        return bOk;
    }

    bool Flush() {
        m_out.write(m_buf.data(), static_cast<std::streamsize>(m_buf.size()));
        m_buf.clear();
        return static_cast<bool>(m_out);
    }

private:
    // A text of the database in UTF-8.
    std::string_view Utf8(std::string_view s, std::string& strScratch) const {
        if (m_db.m_bUtf8) return s;
        strScratch = m_dec.Decode(s);
        return strScratch;
    }

    void AppendId(uint32_t nId) {
        char buf[16];
        m_buf += "0x";
        char* p = std::to_chars(buf, buf + sizeof buf, nId, 16).ptr;
        for (char* q = buf; q < p; ++q) m_buf += static_cast<char>(*q >= 'a' ? *q - 'a' + 'A' : *q);
    }

    const DBCSIG_T& Sig(const DECODEDSIG_T& d) const {
        return m_db.m_vecSig[static_cast<std::size_t>(d.m_nSig)];
    }

    void Text() {
        m_buf += Utf8(m_db.m_vecMsg[static_cast<std::size_t>(m_frame.m_nMsg)].m_szName, m_strScratch);
        m_buf += " (";
        AppendId(m_line.nId);
        m_buf += "):\n";
        for (const DECODEDSIG_T& d : m_frame.m_vecSig) {
            if (d.m_state == SigState::inactive) continue;
            const DBCSIG_T& sig = Sig(d);
            m_buf += "  ";
            m_buf += Utf8(sig.m_szName, m_strScratch);
            if (d.m_state == SigState::notPresent) {
                m_buf += " not present: needs ";
                m_buf += std::to_string(std::max<int64_t>(
                    GetSigByteReach(sig.m_nStartBit, std::max(sig.m_nBitLen, 1), sig.m_nByteOrder), 0));
                m_buf += " bytes, the frame has ";
                m_buf += std::to_string(m_line.nLength);
                m_buf += '\n';
                continue;
            }
            m_buf += " = ";
            const bool bQuoted = d.m_kind == SigValueKind::bytes && IsPrintable(m_frame.Bytes(d));
            if (bQuoted) m_buf += '"';
            AppendPhysicalText(m_buf, m_db, m_frame, d);
            if (bQuoted) m_buf += '"';
            const std::string_view strUnit = Unquote(sig.m_szUnit);
            if (!strUnit.empty() && d.m_kind != SigValueKind::bytes) {
                m_buf += ' ';
                m_buf += Utf8(strUnit, m_strScratch);
            }
            if (!d.m_strValueText.empty()) {
                m_buf += " (";
                m_buf += Utf8(d.m_strValueText, m_strScratch);
                m_buf += ')';
            }
            m_buf += " raw=";
            AppendRawText(m_buf, m_frame, d);
            if (!d.m_bInRange) {
                m_buf += " out of range [";
                AppendNumber(m_buf, sig.m_dMin);
                m_buf += '|';
                AppendNumber(m_buf, sig.m_dMax);
                m_buf += ']';
            }
            m_buf += '\n';
        }
    }

    void TextError(std::string_view strLine, int64_t nLine, bool bTooLong, const std::string& strError) {
        if (nLine > 0) m_buf += "line " + std::to_string(nLine) + ": ";
        if (!bTooLong) {
            m_buf += "cannot decode '";
            m_buf += m_lineDec.Decode(strLine);
            m_buf += "': ";
        }
        m_buf += strError;
        m_buf += '\n';
    }

    void Json(std::string_view strLine, bool bOk, const std::string& strError) {
        m_buf += "{\"line\":";
        CJsonWriter::AppendString(m_buf, m_lineDec.Decode(strLine));
        if (!bOk) {
            m_buf += ",\"error\":";
            CJsonWriter::AppendString(m_buf, strError);
            m_buf += "}\n";
            return;
        }
        m_buf += ",\"message\":";
        CJsonWriter::AppendString(
            m_buf, Utf8(m_db.m_vecMsg[static_cast<std::size_t>(m_frame.m_nMsg)].m_szName, m_strScratch));
        m_buf += ",\"id\":";
        m_buf += std::to_string(m_line.nId);
        m_buf += ",\"signals\":[";
        bool bFirst = true;
        for (const DECODEDSIG_T& d : m_frame.m_vecSig) {
            if (d.m_state == SigState::inactive) continue;
            const DBCSIG_T& sig = Sig(d);
            m_buf += bFirst ? "{\"name\":" : ",{\"name\":";
            bFirst = false;
            CJsonWriter::AppendString(m_buf, Utf8(sig.m_szName, m_strScratch));
            const bool bPresent = d.m_state == SigState::active;
            m_buf += ",\"raw\":";
            const std::size_t nAt = m_buf.size();
            if (!bPresent) {
                m_buf += "null";
            } else if (d.m_kind == SigValueKind::bytes) {
                std::string strHex;
                AppendRawText(strHex, m_frame, d);
                CJsonWriter::AppendString(m_buf, strHex);
            } else {
                AppendRawText(m_buf, m_frame, d);
                NullForNonNumber(nAt);
            }
            m_buf += ",\"physical\":";
            const std::size_t nPhysical = m_buf.size();
            if (bPresent && d.m_kind != SigValueKind::bytes) {
                AppendPhysicalText(m_buf, m_db, m_frame, d);
                NullForNonNumber(nPhysical);
            } else {
                m_buf += "null";
            }
            m_buf += ",\"unit\":";
            CJsonWriter::AppendString(m_buf, Utf8(Unquote(sig.m_szUnit), m_strScratch));
            m_buf += ",\"text\":";
            if (bPresent && !d.m_strValueText.empty())
                CJsonWriter::AppendString(m_buf, Utf8(d.m_strValueText, m_strScratch));
            else if (bPresent && d.m_kind == SigValueKind::bytes && IsPrintable(m_frame.Bytes(d)))
                CJsonWriter::AppendString(m_buf, m_frame.Bytes(d));
            else
                m_buf += "null";
            m_buf += ",\"in_range\":";
            m_buf += !bPresent ? "null" : d.m_bInRange ? "true" : "false";
            m_buf += '}';
        }
        m_buf += "]}\n";
    }

    // "nan", "inf" and "-inf" are no JSON numbers.
    void NullForNonNumber(std::size_t nAt) {
        const std::string_view s(m_buf.data() + nAt, m_buf.size() - nAt);
        if (s == "nan" || s == "inf" || s == "-inf") {
            m_buf.resize(nAt);
            m_buf += "null";
        }
    }

    const CDBCFileParsa& m_db;
    const CTextDecoder& m_dec;
    const bool m_bJson;
    std::ostream& m_out;
    CFrameDecoder m_decoder;
    // Repairs input lines that are not UTF-8 for the output.
    CTextDecoder m_lineDec;
    FrameLine m_line;
    DECODEDFRAME_T m_frame;
    std::string m_buf;
    std::string m_strScratch;
};

bool IsBlank(std::string_view s) {
    return s.find_first_not_of(" \t\r") == std::string_view::npos;
}

}  // namespace

int RunDecode(const DumpFile& file, const std::string& strLine, bool bJson, std::istream& in,
              std::ostream& out) {
    CDecodePrinter printer(file, bJson, out);
    bool bAll = true;
    if (strLine != "-") {
        bAll = printer.Line(strLine, 0, false);
    } else {
        CLineReader reader(in);
        std::string_view line;
        bool bTooLong = false;
        for (int64_t nLine = 1; reader.Next(line, bTooLong); ++nLine) {
            // Blank lines separate nothing in a log; they are no frames.
            if (!bTooLong && IsBlank(line)) continue;
            bAll = printer.Line(line, nLine, bTooLong) && bAll;
        }
    }
    if (!printer.Flush()) return kExitOutputFailed;
    return bAll ? 0 : kExitSomeUndecoded;
}
