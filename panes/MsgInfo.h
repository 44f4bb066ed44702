// What the message page says about a message's frame beside its attributes:
// frame format, identifier as sent on the bus, cycle time, send type and
// transmitters, for a J1939 parameter group its priority, PGN and
// addresses, and the file's own name of a message that a long name renamed.
#pragma once

#include <QString>

class CDBCFileParsa;

// The frame format and identifier on the bus; the name in the file;
// cycle time, send type and transmitters; the J1939 fields of a parameter
// group: a line each. Empty for a position outside the message list.
QString MessageInfoText(const CDBCFileParsa& db, int nMsg);
// "Name in file: NAME" for an object (DBCObjectKind and position) whose long
// name replaced the name its statement gives; empty for any other.
QString NameInFileText(const CDBCFileParsa& db, int nKind, int nObject);
// The name of a frame format (DBCFrameFormat).
QString FrameFormatText(int nFormat);
