// What the message page says about a message's frame beside its attributes:
// frame format, identifier as sent on the bus, cycle time, send type and
// transmitters, and for a J1939 parameter group its priority, PGN and
// addresses.
#pragma once

#include <QString>

class CDBCFileParsa;

// The frame format and identifier on the bus; cycle time, send type and
// transmitters; the J1939 fields of a parameter group: a line each. Empty
// for a position outside the message list.
QString MessageInfoText(const CDBCFileParsa& db, int nMsg);
// The name of a frame format (DBCFrameFormat).
QString FrameFormatText(int nFormat);
