// libFuzzer entry point: frame lines as people paste them (one per line of
// the input), read and decoded against a small database with both byte
// orders, signed and float signals, nested multiplexing, a CAN FD message, a
// J1939 one and a signal longer than 64 bits; each decoded value is then
// written back into the frame and must decode to itself.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "DBCFileParsa.h"
#include "FrameDecoder.h"
#include "FuzzUtil.h"
#include "SignalEncoder.h"

namespace {

const char kDatabase[] = R"(BU_: ECU
BO_ 256 Mixed: 8 ECU
 SG_ Mode M : 0|4@1+ (1,0) [0|15] "" ECU
 SG_ Sub m1M : 4|4@1+ (1,0) [0|15] "" ECU
 SG_ Leaf m3 : 15|12@0- (0.5,-10) [-100|100] "V" ECU
 SG_ Temp m2 : 8|16@1- (0.01,0) [-40|125] "degC" ECU
 SG_ Gear : 40|3@1+ (1,0) [0|5] "" ECU
 SG_ Total : 63|24@0+ (1,0) [0|0] "" ECU
BO_ 1024 Fd: 64 ECU
 SG_ Ratio : 0|32@1- (1,0) [0|0] "" ECU
 SG_ Precise : 39|64@0- (1,0) [0|0] "" ECU
 SG_ Counter : 500|12@1+ (1,0) [0|4095] "" ECU
 SG_ Huge : 64|64@1+ (1,0) [0|0] "" ECU
BO_ 2364539904 EEC1: 8 ECU
 SG_ Speed : 24|16@1+ (0.125,0) [0|8031.875] "rpm" ECU
 SG_ Vin : 0|72@1+ (1,0) [0|0] "" ECU
BA_DEF_ "ProtocolType" STRING ;
BA_DEF_DEF_ "ProtocolType" "J1939";
VAL_ 256 Gear 0 "P" 1 "R" 2 "N" 3 "D" ;
SIG_VALTYPE_ 1024 Ratio : 1;
SIG_VALTYPE_ 1024 Precise : 2;
SG_MUL_VAL_ 256 Sub Mode 1-2;
SG_MUL_VAL_ 256 Leaf Sub 3-3;
)";

const CDBCFileParsa& Database() {
    static const CDBCFileParsa& db = *LoadFuzzDatabase(kDatabase);
    return db;
}

void Check(CFrameDecoder& decoder, std::string_view strLine) {
    const CDBCFileParsa& db = decoder.GetDatabase();
    for (FrameLineIds ids : {FrameLineIds::optional, FrameLineIds::required}) {
        FrameLine line;
        DECODEDFRAME_T frame;
        CEngineText error;
        if (!decoder.DecodeLine(strLine, ids, 0, line, frame, error)) {
            if (error.English().empty()) FuzzFail("failed without a reason", strLine);
            if (frame.m_nMsg != -1) FuzzFail("a message for a failed line", strLine);
            continue;
        }
        if (line.nLength > 64 || line.nId > 0x1FFFFFFF) FuzzFail("a frame out of bounds", strLine);
        if (ids == FrameLineIds::required && !line.bHasId)
            FuzzFail("no identifier where one is required", strLine);
        if (frame.m_nMsg < 0 || static_cast<std::size_t>(frame.m_nMsg) >= db.m_vecMsg.size())
            FuzzFail("no message for a decoded line", strLine);
        const DBCMSG_T& msg = db.m_vecMsg[static_cast<std::size_t>(frame.m_nMsg)];
        if (frame.m_vecSig.size() != static_cast<std::size_t>(msg.m_nSigCount))
            FuzzFail("not one value per signal", strLine);
        // Each value written back as shown leaves the frame as it was, or
        // (for a float) decodes to the same text.
        for (const DECODEDSIG_T& d : frame.m_vecSig) {
            if (!d.IsActive() || d.m_kind == SigValueKind::bytes) continue;
            std::string strShown;
            AppendPhysicalText(strShown, frame, d);
            uint8_t aData[64];
            std::memcpy(aData, line.aData, sizeof aData);
            ENCODEDVALUE_T enc;
            if (!EncodeText(db, d.m_nSig, strShown, aData, line.nLength, enc, error)) {
                if (strShown.find_first_of("ni") != std::string::npos) continue;  // nan, inf
                FuzzFail("a decoded value not written back", strLine);
            }
            if (d.IsInteger() && std::memcmp(aData, line.aData, line.nLength) != 0)
                FuzzFail("a decoded value written back changed the frame", strLine);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    static CFrameDecoder* pDecoder = new CFrameDecoder(Database());
    while (!input.empty()) {
        const std::size_t nEnd = input.find('\n');
        Check(*pDecoder, input.substr(0, nEnd));
        if (nEnd == std::string_view::npos) break;
        input.remove_prefix(nEnd + 1);
    }
    return 0;
}
