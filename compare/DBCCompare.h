// What changed between two versions of a database: every added, removed,
// renamed and changed object and field, matched the way the bus sees them.
//
// Messages are matched by identifier (the extended flag included), signals by
// name within matched messages, everything else by name. A message that moved
// to a new identifier but kept its name and signals, and a signal that kept
// its bits and scaling under a new name, are reported as renamed rather than
// removed and added. Formatting, statement order and white space never make
// a difference: numbers are compared as numbers, lists of names as sets,
// value descriptions entry by entry, texts after decoding.
//
// An attribute value is compared as the value in effect: an explicit value
// equal to its definition's default is no change. An object that gives an
// attribute no value in either database follows its definition, whose
// changed default is reported once, on the definition.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DBCFileParsa.h"
#include "TextDecoder.h"

enum DBCDiffChange : uint8_t {
    dcAdded = 0,
    dcRemoved = 1,
    dcChanged = 2,
    dcRenamed = 3,
};

enum DBCDiffKind : uint8_t {
    dkDatabase = 0,
    dkNode = 1,
    dkMessage = 2,
    dkSignal = 3,
    dkSigGroup = 4,
    dkValueTable = 5,
    dkEnvVar = 6,
    dkAttrDef = 7,
    dkRelAttr = 8,  // a relation attribute's value, for one node and one object
};

// Kinds of change a comparison can leave out, as bits of a mask.
enum DBCDiffTopic : uint32_t {
    dtComments = 1u << 0,     // comments of every object
    dtAttributes = 1u << 1,   // attribute values, relation attributes included
    dtDefinitions = 1u << 2,  // attribute definitions and their defaults
    dtValueDescs = 1u << 3,   // value descriptions of signals and environment variables
    dtNodes = 1u << 4,        // nodes, and the transmitters and receivers of messages and signals
    dtValueTables = 1u << 5,
    dtSigGroups = 1u << 6,
    dtEnvVars = 1u << 7,
};

// "added", "removed", "changed", "renamed".
std::string_view DiffChangeKey(int nChange);
// "database", "node", "message", "signal", "signal_group", "value_table",
// "env_var", "attribute_definition", "relation_attribute".
std::string_view DiffKindKey(int nKind);
// The sign a line of differences starts with: + - ~ >.
char DiffChangeSign(int nChange);

// The names of the topics, in bit order: "comments", "attributes",
// "definitions", "values", "nodes", "value-tables", "signal-groups", "env-vars".
const std::vector<std::string_view>& DiffTopicNames();
// The mask of a comma-separated list of topic names. False, with the first
// unknown name in rBad, when a name is not one of them.
bool ParseDiffTopics(std::string_view strList, uint32_t& rMask, std::string& rBad);

struct DBCDIFF_T {
    uint8_t m_nChange = dcChanged;  // DBCDiffChange
    uint8_t m_nKind = dkMessage;    // DBCDiffKind
    // The DBCDiffTopic bits it belongs to: its object's kind (a node, a value
    // table...) and what it is about (a comment, an attribute...); 0 for the
    // fields of messages and signals.
    uint32_t m_nTopic = 0;
    // The object's position in each database's list of its kind (m_vecNode,
    // m_vecMsg, m_vecSig, ...); -1 on the side that lacks it. Attribute
    // definitions and relation attributes leave them -1.
    int32_t m_nOld = -1;
    int32_t m_nNew = -1;
    // The message of a message, signal or signal group on each side; else -1.
    int32_t m_nOldMsg = -1;
    int32_t m_nNewMsg = -1;
    // The message's identifier as written (bit 31 for extended), in the new
    // database when it has the message; -1 for objects of no message.
    int64_t m_nMsgID = -1;
    std::string m_strObject;  // "Engine_Data", "Engine_Data.RPM", "ECM", ...; UTF-8
    std::string
        m_strField;  // "cycle time", "value 3", "attribute GenSigStartValue"; empty when added or removed
    std::string m_strOld;  // UTF-8; empty when there is none
    std::string m_strNew;
};

// One database of a comparison, with the decoder of its texts.
struct DBCDiffSide {
    const CDBCFileParsa& db;
    const CTextDecoder& dec;
};

// The differences from oldSide to newSide, both loaded with their post-load
// steps run, leaving out the topics in nIgnore. Grouped by object: the
// database, nodes, messages by identifier (each followed by its signals and
// signal groups), value tables, environment variables, attribute
// definitions, relation attributes. Takes time linear in the sizes of both.
std::vector<DBCDIFF_T> CompareDatabases(const DBCDiffSide& oldSide, const DBCDiffSide& newSide,
                                        uint32_t nIgnore = 0);

// A message identifier as a user reads it on the bus: "0x1A0", or eight
// digits for an extended one ("0x18FEF100").
std::string FormatBusId(int64_t nID);
