// Reads what a frame says: the message a frame identifier stands for, and the
// value of each of that message's signals in the frame's payload bytes.
//
// Raw values are unsigned or two's-complement integers of 1 to 64 bits, or
// IEEE floats (32 bits) and doubles (64 bits) as SIG_VALTYPE_ declares; the
// physical value is raw × factor + offset. A multiplexed signal is in a frame
// when the multiplexor that selects it (itself decoded from the frame, and in
// the frame) has one of its values, up the whole chain of nested
// multiplexors. A signal longer than 64 bits is kept as its bytes. Nothing is
// read past the bytes given: a signal that reaches beyond them is not present.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "BitField.h"
#include "DBCText.h"
#include "FrameLine.h"
#include "TextForms.h"

class CDBCFileParsa;
struct DBCSIG_T;

// How a signal's raw bits are read.
enum class SigValueKind : uint8_t {
    unsignedInt,
    signedInt,
    float32,  // SIG_VALTYPE_ 1 with 32 bits
    float64,  // SIG_VALTYPE_ 2 with 64 bits
    bytes,    // longer than 64 bits: a text or a byte string
    invalid,  // a length below 1
};
// A float or double declared with a length other than 32 or 64 bits is read
// as the integer its value type says.
SigValueKind GetSigValueKind(const DBCSIG_T& sig);

enum class SigState : uint8_t {
    active,      // in the frame, with the value below
    notPresent,  // in the frame but reaching past the bytes given (or of no valid length)
    inactive,    // multiplexed, and not selected in this frame
};

struct DECODEDSIG_T {
    int32_t m_nSig = -1;  // index in m_vecSig
    SigState m_state = SigState::inactive;
    SigValueKind m_kind = SigValueKind::unsignedInt;
    bool m_bInRange = true;  // physical within [min, max]; always for a signal without a range
    // Factor and offset are integers: the physical value is shown exactly
    // from the raw one, whatever digits m_dPhysical lost.
    bool m_bExact = false;
    // Decimals the factor and offset show (an integer raw value's physical
    // value has no more); -1 when unknown or not an integer.
    int8_t m_nDecimals = -1;
    // The physical value is m_nScaled / 10^m_nDecimals exactly, as the
    // decimal factor and offset make it: its text needs no double.
    bool m_bScaled = false;
    uint64_t m_nRaw = 0;     // the field's bits (a float's or double's IEEE bits)
    double m_dPhysical = 0;  // raw × factor + offset
    int64_t m_nScaled = 0;   // see m_bScaled
    double m_dFactor = 1;    // the signal's, kept so that its texts need no database
    double m_dOffset = 0;
    // The value description of the raw value (the file's bytes, escapes
    // decoded); empty without one.
    std::string_view m_strValueText;
    uint32_t m_nFirstByte = 0;  // bytes kind: where its bytes are in DECODEDFRAME_T::m_strBytes
    uint32_t m_nByteCount = 0;

    bool IsActive() const { return m_state == SigState::active; }
    bool IsInteger() const {
        return m_kind == SigValueKind::unsignedInt || m_kind == SigValueKind::signedInt;
    }
    int64_t RawSigned() const { return static_cast<int64_t>(m_nRaw); }
    // The raw value as a number: the integer, or the float's or double's value.
    double RawNumber() const;
};

struct DECODEDFRAME_T {
    int32_t m_nMsg = -1;
    // Every signal of the message, in signal order; multiplexed signals not
    // selected by this frame are there as inactive.
    std::vector<DECODEDSIG_T> m_vecSig;
    // The bytes of signals longer than 64 bits, most significant first for
    // big-endian signals and least significant first for little-endian ones:
    // the order they have in the payload when they start on a byte boundary.
    std::string m_strBytes;

    std::string_view Bytes(const DECODEDSIG_T& d) const {
        return {m_strBytes.data() + d.m_nFirstByte, d.m_nByteCount};
    }
};

// Decodes frames of one database, which must outlive it and stay unchanged.
// What it learns of a message (where its signals lie, their value
// descriptions parsed and sorted) is kept from the first frame of that
// message on, so a decoder is not to be used from several threads at once.
class CFrameDecoder {
public:
    explicit CFrameDecoder(const CDBCFileParsa& db);
    ~CFrameDecoder();
    CFrameDecoder(const CFrameDecoder&) = delete;
    CFrameDecoder& operator=(const CFrameDecoder&) = delete;

    const CDBCFileParsa& GetDatabase() const { return m_db; }

    // The message for a frame identifier of 11 or 29 bits; -1 when none.
    // An extended identifier finds the message of that 29-bit identifier,
    // else a J1939 message of its parameter group whatever the priority,
    // source and destination addresses. A standard one finds the message of
    // that identifier, else the extended message with the same number (an
    // identifier typed short may mean either; candump writes extended ones
    // with all eight digits).
    int FindMessage(uint32_t nId, bool bExtended) const;

    // Decodes message nMsg's signals in the nBytes bytes at pData into rOut.
    void Decode(int nMsg, const uint8_t* pData, std::size_t nBytes, DECODEDFRAME_T& rOut);

    // Reads a frame line (FrameLine.h), finds its message and decodes it. A
    // line without an identifier decodes as message nDefaultMsg. False with a
    // text saying what was wrong for a malformed line, an identifier of no
    // message, a remote request (no data) and bare bytes without a message.
    bool DecodeLine(std::string_view strLine, FrameLineIds ids, int nDefaultMsg, FrameLine& rFrame,
                    DECODEDFRAME_T& rOut, CEngineText& rError);

    // Brings what decoding a frame of this identifier reads into the cache,
    // a step at a time, for a caller that knows the frames to come: step 0
    // for a frame a few lines ahead, then 1 and 2 as it comes nearer, each
    // following what the step before fetched. A log of many messages would
    // otherwise wait for memory at each of those steps of every frame. Only
    // identifiers decoded before are known; returns the message when the
    // step knows it, else -1.
    int Prefetch(uint32_t nId, bool bExtended, int nStep) const;

private:
    struct SigPlan;
    struct SigMore;
    struct MsgPlan;
    const MsgPlan& GetPlan(int nMsg);
    void DecodeWith(const MsgPlan& plan, const uint8_t* pData, std::size_t nBytes, DECODEDFRAME_T& rOut);
    std::string_view FindValueText(const MsgPlan& plan, std::size_t nAtSig, int64_t nValue) const;
    void BuildPlan(int nMsg, MsgPlan& plan);
    // The decimals of a factor or an offset's shortest form.
    int CachedDecimalsOf(double d);

    const CDBCFileParsa& m_db;
    // J1939 messages by parameter group number, the first of each.
    std::unordered_map<int32_t, int32_t> m_mapPgn;
    // Position in m_vecPlan of each message's plan, -1 until it is first decoded.
    std::vector<int32_t> m_vecPlanOf;
    std::vector<MsgPlan> m_vecPlan;
    // Value descriptions of planned signals whose values lie too far apart
    // for m_vecDescAt, each signal's sorted by value.
    std::vector<DBCVALUEDESC_T> m_vecDesc;
    // The message and plan last found for a frame identifier, by a hash of
    // the identifier and its format (DecodeLine).
    struct IdSlot {
        uint32_t nKey = 0;  // (identifier << 1 | extended) + 1; 0 for an empty slot
        int32_t nMsg = -1;
        int32_t nPlan = -1;
    };
    static constexpr int kIdSlotBits = 16;
    std::vector<IdSlot> m_vecIdSlot = std::vector<IdSlot>(std::size_t{1} << kIdSlotBits);
    static uint32_t IdKey(uint32_t nId, bool bExtended) { return (nId << 1 | (bExtended ? 1 : 0)) + 1; }
    static std::size_t SlotIndex(uint32_t nKey) { return (nKey * 2654435761u) >> (32 - kIdSlotBits); }
    // The texts of m_vecDesc by value, empty for a value without one (SigPlan).
    std::vector<std::string_view> m_vecDescAt;
    // The value descriptions whose escapes were decoded, for the views above.
    CDBCTextPool m_unescaped;
    std::string m_strUnescape;
    // The value descriptions of the signal being planned, and what fewer
    // signals need of the message being planned.
    std::vector<DBCVALUEDESC_T> m_vecDescScratch;
    std::vector<SigMore> m_vecMoreScratch;
    static constexpr std::size_t kKeptScratch = 4096;
    struct DecimalsSlot {
        uint64_t nBits = 0;  // of the double
        int16_t nDecimals = 0;
        bool bSet = false;
    };
    static constexpr int kDecimalsBits = 6;
    DecimalsSlot m_aDecimals[std::size_t{1} << kDecimalsBits] = {};
};

// ---- Texts of decoded values, for printing and showing ----

// The raw value: the integer, the float's or double's shortest form, or the
// bytes of a long signal in hex ("0x" in front). Appended to out.
void AppendRawText(std::string& out, const DECODEDFRAME_T& frame, const DECODEDSIG_T& d);
// The physical value. For an integer raw value it has no more decimals than
// the factor or offset (10001 × 0.01 − 100 shows as 0.01, not as the double's
// 0.0100000000000051) and is exact for integer factor and offset; for floats
// and doubles it has 15 significant digits, "nan", "inf" or "-inf". A long
// signal's bytes as text when every byte is printable ASCII, else in hex.
void AppendPhysicalText(std::string& out, const DECODEDFRAME_T& frame, const DECODEDSIG_T& d);
// A double to 15 significant digits, the shortest that shows them.
void AppendNumber(std::string& out, double d);

// The same texts written straight into a buffer, for printing many frames:
// the raw and the physical value of a signal that is not a long one (nothing
// for those), each at most kMaxNumberText characters. Return the end; p must
// have room for kMaxNumberText characters, which may be written past the end.
constexpr std::size_t kMaxNumberText = 48;
char* WriteRawNumber(char* p, const DECODEDSIG_T& d);
char* WritePhysicalNumber(char* p, const DECODEDSIG_T& d);
// Bytes as hex digits in pairs, no separators.
void AppendHex(std::string& out, std::string_view strBytes);
// The same written at p, which has room for two characters a byte; returns the end.
char* WriteHex(char* p, std::string_view strBytes);
// A number in upper-case hex without "0x" (at most 16 characters); returns the end.
char* WriteHexNumber(char* p, uint64_t n);
// Whether every byte is printable ASCII (and there is at least one).
bool IsPrintable(std::string_view strBytes);
