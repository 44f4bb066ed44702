// What the diagram's tooltips say about the node, message or signal under the
// pointer, read from the database the diagram was built from.
#pragma once

#include <QCoreApplication>
#include <QString>

class CDBCFileParsa;
class CEntity;

class CEntityTips {
    Q_DECLARE_TR_FUNCTIONS(CEntityTips)

public:
    // Node: name, comment, the messages it sends and receives. Message: its
    // identifier as on the bus, name, length, transmitter, signal count.
    // Signal: name, start bit, length, byte order, receivers. Rich text; empty
    // for the bus and for anything the database no longer has.
    static QString TipFor(const CDBCFileParsa& db, const CEntity& entity);

    // How many names a tooltip lists before it says how many more there are.
    static constexpr int kMaxNames = 8;
};
