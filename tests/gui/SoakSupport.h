// What the soak test's own start hands the test (the seed and length asked
// for on its command line), and the ring of last actions that a dying
// process writes out.
#pragma once

#include <cstdint>

struct SoakOptions {
    uint64_t nSeed = 0;
    bool bSeedGiven = false;
    int nActions = 0;  // 0: as VELMORA_SOAK_ACTIONS says, or the short run
};
extern SoakOptions g_soakOptions;

constexpr int kSoakRingSize = 20;
// Notes a line in the ring of the last kSoakRingSize actions; a pending line
// (an action under way) is replaced by the next one noted.
void SoakNote(const char* szLine, bool bPending);
// From now on a crash or a sanitizer's report ends with szSeedLine and the ring on stderr.
void SoakInstallCrashReport(const char* szSeedLine);
