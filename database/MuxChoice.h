// Which signals of a multiplexed message are present when its multiplexor
// has a given value: the choices a view of the message offers, and the one
// rule that decides what each choice shows.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class CDBCFileParsa;

// Every signal (no value), or the multiplexor at one value.
using MuxChoice = std::optional<int64_t>;

// The multiplexor values that signals of message nMsg are multiplexed at,
// ascending and each once; empty for a message without multiplexed signals.
std::vector<int64_t> GetMuxValues(const CDBCFileParsa& db, int nMsg);

// The multiplexor of message nMsg as an index into the signals, -1 when the
// message has none.
int GetMuxSignal(const CDBCFileParsa& db, int nMsg);

// Whether signal nSig is present under a choice: every signal for no
// value; for a value the plain signals, the multiplexor and the signals
// multiplexed at that value.
bool IsSignalActive(const CDBCFileParsa& db, int nSig, MuxChoice choice);
