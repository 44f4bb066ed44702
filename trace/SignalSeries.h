// A signal's (time, physical value) series over a log, and a min/max pyramid
// over it, so that a plot asks for one value pair per pixel column and its
// cost follows the width drawn, not the number of samples.
//
// A multiplexed signal has a sample only in the frames whose multiplexors
// select it; a frame too short for the signal gives none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "LogStore.h"

class CDBCFileParsa;

// What one pixel column of a plot shows: the samples whose times fall in it.
struct SERIESCOLUMN_T {
    uint64_t m_nCount = 0;  // 0: nothing to draw in this column
    double m_dMin = 0, m_dMax = 0;
    double m_dFirst = 0, m_dLast = 0;  // to join the column to its neighbours
};

class CSignalSeries {
public:
    std::vector<int64_t> m_vecTime;  // nanoseconds, in time order
    std::vector<double> m_vecValue;  // physical values

    std::size_t size() const { return m_vecTime.size(); }

    // Builds the pyramid; the series must not change afterwards.
    void BuildPyramid();

    // Splits [nFrom, nTo) into nColumns columns of equal time and gives each
    // the samples' minimum, maximum, first and last value. Uses the pyramid
    // when built: O(nColumns × log samples).
    void Query(int64_t nFrom, int64_t nTo, int nColumns, std::vector<SERIESCOLUMN_T>& rOut) const;
    // The minimum and maximum of the samples [nBegin, nEnd).
    void Range(std::size_t nBegin, std::size_t nEnd, double& rMin, double& rMax) const;

private:
    static constexpr std::size_t kFan = 16;  // samples (or entries) summarised by one entry above
    // m_vecLevel[k] summarises blocks of kFan^(k+1) samples: min and max.
    std::vector<std::vector<double>> m_vecLevelMin, m_vecLevelMax;
};

// Builds the series of signal nSig over the frames of every pair of rStore
// that decodes as the signal's message (or only of pair nPair when it is not
// -1). False, with a reason, for a signal that is not a number of at most
// 64 bits.
// A long series is built on one thread per core, at least nMinRange frames
// on each (tests cut short ones into ranges with a small one).
bool BuildSignalSeries(const CLogStore& rStore, const CDBCFileParsa& db, int nSig, int nPair,
                       CSignalSeries& rOut, std::string& strError,
                       std::size_t nMinRange = std::size_t{1} << 20);

// The pairs of rStore that decode as message nMsg of db.
std::vector<uint32_t> PairsOfMessage(const CLogStore& rStore, const CDBCFileParsa& db, int nMsg);
