// The lines of a log shared out between threads a piece at a time, and the
// turns in which the pieces are written: velmora-dump --decode prints a long
// log on two threads, in the log's order.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "StreamBuffers.h"

inline bool IsBlank(std::string_view s) {
    return s.find_first_not_of(" \t\r") == std::string_view::npos;
}

// A piece of a log: some thousand lines, read in turn, printed by whichever
// thread took it and written out in turn. The first pieces are smaller, so
// that the first frames are out soon, and a short log takes one thread.
constexpr std::size_t kFirstPieceLines = 256, kPieceLines = 4096;
constexpr std::size_t kPieceBytes = std::size_t{1} << 18;
// What a thread prints of a piece before its turn to write; past this it
// waits for its turn and writes as it goes.
constexpr std::size_t kMaxHeld = std::size_t{1} << 23;

struct LogPiece {
    struct Line {
        uint32_t nBegin = 0, nLength = 0;  // in strText
        int64_t nLine = 0;                 // in the log, from 1
        bool bTooLong = false;
    };
    std::string strText;  // the lines, each followed by a line end
    std::vector<Line> vecLine;
    std::size_t nIndex = 0;  // pieces before it in the log
    bool bFull = false;      // it ended at a bound, not at the end of the log
};

// The lines of a log shared out between threads a piece at a time, and the
// turns in which the pieces are written.
class CLogPieces {
public:
    explicit CLogPieces(std::istream& in) : m_reader(in) {}

    // The next piece; false at the end of the log, or once abandoned.
    bool Next(LogPiece& rPiece) {
        std::lock_guard lock(m_mutexRead);
        rPiece.strText.clear();
        rPiece.vecLine.clear();
        rPiece.bFull = false;
        if (m_bAbandoned) return false;
        std::string_view line;
        bool bTooLong = false;
        while (!(rPiece.bFull = rPiece.vecLine.size() >= m_nLines || rPiece.strText.size() >= kPieceBytes) &&
               m_reader.Next(line, bTooLong)) {
            const int64_t nLine = ++m_nLine;
            // Blank lines separate nothing in a log; they are no frames.
            if (!bTooLong && IsBlank(line)) continue;
            rPiece.vecLine.push_back({static_cast<uint32_t>(rPiece.strText.size()),
                                      static_cast<uint32_t>(line.size()), nLine, bTooLong});
            rPiece.strText += line;
            rPiece.strText += '\n';
        }
        if (rPiece.vecLine.empty()) return false;
        rPiece.nIndex = m_nPieces++;
        m_nLines = std::min(2 * m_nLines, kPieceLines);
        return true;
    }

    // False once abandoned.
    bool WaitTurn(std::size_t nIndex) {
        std::unique_lock lock(m_mutexTurn);
        m_cvTurn.wait(lock, [&] { return m_nTurn == nIndex || m_bAbandoned; });
        return !m_bAbandoned;
    }
    void PassTurn() {
        {
            std::lock_guard lock(m_mutexTurn);
            ++m_nTurn;
        }
        m_cvTurn.notify_all();
    }
    // A thread that cannot go on (out of memory) lets the other stop too.
    void Abandon() {
        {
            std::scoped_lock lock(m_mutexRead, m_mutexTurn);
            m_bAbandoned = true;
        }
        m_cvTurn.notify_all();
    }

private:
    std::mutex m_mutexRead;
    CLineReader m_reader;
    int64_t m_nLine = 0;
    std::size_t m_nLines = kFirstPieceLines;  // the bound of the next piece
    std::size_t m_nPieces = 0;
    std::mutex m_mutexTurn;
    std::condition_variable m_cvTurn;
    std::size_t m_nTurn = 0;
    bool m_bAbandoned = false;  // guarded by both mutexes
};
