// Joining the parts of a log that threads read on their own into one
// CLogStore, in file order: their channels and pairs numbered as the store
// numbers them, times carried on from part to part, problems at the lines of
// the whole file; then the frames put in time order and indexed by pair.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "LogChunk.h"
#include "LogStore.h"

// Parts that hold their frames in arrays of their own: the frames are
// copied after the first part's. nFirstLine: the file's line of the first
// part's first line.
void MergeParts(std::vector<CLogChunk>& vecPart, uint64_t nFirstLine, CLogStore& rStore);

// Gives each part room for vecBound[k] frames (CLogChunk::SetWindow): the
// first part at the start of rStore.m_vecFrame, which has room for them
// all, the others in arrays of their own, returned (the first empty).
std::vector<CBigArray<LOGFRAME_T>> OpenWindows(std::vector<CLogChunk>& vecPart,
                                               const std::vector<std::size_t>& vecBound, CLogStore& rStore);

// Parts read into the room OpenWindows gave them: the frames of the others
// are put behind the first part's, their pages moved rather than copied;
// each part's frames are worked on by as many threads as there are parts,
// each taking at least nMinRange of them.
void MergeWindows(std::vector<CLogChunk>& vecPart, std::vector<CBigArray<LOGFRAME_T>>& vecOwn,
                  uint64_t nFirstLine, CLogStore& rStore, std::size_t nMinRange);

// Each pair's frames, in time order (CLogStore::m_vecIndex), worked out on
// up to nThreads threads, each for at least nMinRange frames.
void BuildIndex(CLogStore& rStore, unsigned nThreads, std::size_t nMinRange);

// The threads to read with: nWanted, or for 0 one per core this process may run on.
unsigned ReadingThreads(int nWanted);

// fn(k) for k in [0, nCount), each on a thread of its own (0 on this one)
// where threads can be had, returning when all are done; the first exception
// is thrown again here.
void OnThreads(std::size_t nCount, const std::function<void(std::size_t)>& fn);
