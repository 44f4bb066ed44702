// libFuzzer entry point: names of nodes, messages and signals as a person
// types them (one per line of the input), looked up in a small database with
// repeated names, a standard and an extended frame of one identifier and
// dotted names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "DBCObjectRef.h"
#include "FuzzUtil.h"

namespace {

const char kDatabase[] = R"(BU_: Body Chassis Vector__XXX
BO_ 256 Door: 8 Body
 SG_ Open : 0|1@1+ (1,0) [0|1] "" Chassis
BO_ 2147483904 DoorExt: 8 Chassis
 SG_ Open : 0|1@1+ (1,0) [0|1] "" Body
BO_ 2566844672 Brake: 8 Chassis
 SG_ Force : 0|16@1+ (1,0) [0|0] "" Body,Vector__XXX
BO_ 7 Door: 8 Chassis
 SG_ Lock : 0|2@1+ (1,0) [0|0] "" Body
BO_ 8 With.Dot: 8 Body
 SG_ x.y : 0|8@1+ (1,0) [0|0] "" Chassis
)";

const CDBCFileParsa& Database() {
    static const CDBCFileParsa* db = LoadFuzzDatabase(kDatabase);
    return *db;
}

// What was found is what was named: the right kind, in range, and for a name
// the object of that name.
void Check(const CDBCFileParsa& db, std::string_view strRef) {
    DBCOBJREF_T ref = FindObjectRef(db, strRef);
    if ((ref.m_nKind == DBCOBJ_NONE) != (ref.m_nError != DBCREF_OK)) FuzzFail("found and failed", strRef);
    if (ref.m_nKind == DBCOBJ_NONE) {
        if (ref.m_nIndex != -1) FuzzFail("an index without an object", strRef);
        return;
    }
    std::string_view name = strRef.substr(strRef.find(':') + 1);
    size_t size = ref.m_nKind == DBCOBJ_NODE  ? db.m_vecNode.size()
                  : ref.m_nKind == DBCOBJ_MSG ? db.m_vecMsg.size()
                                              : db.m_vecSig.size();
    if (ref.m_nIndex < 0 || static_cast<size_t>(ref.m_nIndex) >= size) FuzzFail("index out of range", strRef);
    if (ref.m_nKind == DBCOBJ_NODE && db.m_vecNode[ref.m_nIndex].m_szName != name)
        FuzzFail("another node", strRef);
    if (ref.m_nKind == DBCOBJ_SIG) {
        const DBCSIG_T& sig = db.m_vecSig[ref.m_nIndex];
        std::string full = db.m_vecMsg[sig.m_nMsg].m_szName.str() + "." + sig.m_szName.str();
        if (full != name) FuzzFail("another signal", strRef);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const CDBCFileParsa& db = Database();
    ForEachFuzzLine(data, size, [&](std::string_view strRef) { Check(db, strRef); });
    return 0;
}
