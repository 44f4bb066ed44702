// What refers to an object of the database: the messages and nodes that use
// a signal, the messages a node sends and receives, the signals whose value
// descriptions are a value table.
#pragma once

#include <vector>

#include "DBCFileParsa.h"
#include "SearchEngine.h"

// The objects that use object nObject of kind nKind (DBCSearchKind), as
// search results in the database's order:
// - a signal: its message (field sfCarrier) and its receiving nodes
//   (sfReceiver); m_nItem is the signal;
// - a node: the messages it sends (sfTx), then those it receives (sfRx);
//   m_nItem is the node;
// - a message: the nodes that send it (sfTx), then those that receive any
//   of its signals (sfRx); m_nItem is the node;
// - a value table: the signals whose value descriptions equal it (sfValue).
// Empty for other kinds and for an index out of range.
std::vector<DBCSEARCHHIT_T> FindUsedBy(const CDBCFileParsa& db, int nKind, int nObject);
