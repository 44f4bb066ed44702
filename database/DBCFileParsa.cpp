#include "DBCFileParsa.h"

CDBCFileParsa::CDBCFileParsa() = default;
CDBCFileParsa::~CDBCFileParsa() = default;
