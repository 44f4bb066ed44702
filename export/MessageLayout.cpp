#include "MessageLayout.h"

#include <algorithm>

#include "SignalLayout.h"

std::string LayoutKey(int n) {
    std::string key;
    for (++n; n > 0; n = (n - 1) / 26) key.insert(key.begin(), static_cast<char>('A' + (n - 1) % 26));
    return key;
}

std::string FormatLayoutGrid(int64_t nBytes, const std::vector<LayoutSignal>& vecSig,
                             const std::string& strIndent) {
    nBytes = std::clamp<int64_t>(nBytes, 0, kMaxLayoutBytes);
    std::size_t width = 1;  // cell text: key plus its marker
    for (const LayoutSignal& sig : vecSig) width = std::max(width, sig.strKey.size() + 1);

    // The cells are filled signal by signal, visiting only the bytes each one
    // reaches, so a long payload with many small signals stays cheap.
    std::vector<std::string> cells(static_cast<std::size_t>(nBytes) * 8, ".");
    auto cell = [&](int64_t nBit) -> std::string& { return cells[static_cast<std::size_t>(nBit)]; };
    for (const LayoutSignal& sig : vecSig) {
        if (sig.nBitLen <= 0 || sig.nStartBit < 0) continue;
        SigBitSpan span = GetSigBitSpan(sig.nStartBit, sig.nBitLen, sig.nByteOrder);
        int64_t lastByte = std::min(span.high / 8, nBytes - 1);
        for (int64_t byte = span.low / 8; byte <= lastByte; ++byte) {
            int from, to;
            if (!GetSigBitsInByte(sig.nStartBit, sig.nBitLen, sig.nByteOrder, byte, from, to)) continue;
            for (int bit = from; bit <= to; ++bit) {
                std::string& text = cell(byte * 8 + bit);
                text = text == "." ? sig.strKey : "*";
            }
        }
        // Single-bit signals need no marker: their one cell is both ends.
        if (span.lsb != span.msb) {
            if (span.lsb < nBytes * 8 && cell(span.lsb) == sig.strKey) cell(span.lsb) += '-';
            if (span.msb < nBytes * 8 && cell(span.msb) == sig.strKey) cell(span.msb) += '+';
        }
    }

    std::size_t label = std::to_string(std::max<int64_t>(nBytes - 1, 0)).size();
    auto pad = [](std::string text, std::size_t n) {
        text.resize(std::max(n, text.size()), ' ');
        return text;
    };
    // Trailing blanks of the last column are noise in diffs and terminals.
    auto endLine = [](std::string& text) {
        text.erase(text.find_last_not_of(' ') + 1);
        text += '\n';
    };
    std::string out = strIndent + pad("bit", label + 5);
    for (int bit = 7; bit >= 0; --bit) out += ' ' + pad(std::to_string(bit), width);
    endLine(out);
    for (int64_t byte = 0; byte < nBytes; ++byte) {
        std::string number = std::to_string(byte);
        out += strIndent + "byte " + std::string(label - number.size(), ' ') + number;
        for (int bit = 7; bit >= 0; --bit) out += ' ' + pad(cell(byte * 8 + bit), width);
        endLine(out);
    }
    return out;
}
