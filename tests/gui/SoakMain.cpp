// The soak test's start, and its report from a dying process: a crash or a
// sanitizer's report ends the run before any test code runs again, so the
// last actions are kept where a signal handler can still write them out.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "SoakSupport.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

SoakOptions g_soakOptions;

namespace {

char g_ring[kSoakRingSize][240];
int g_nRingNext = 0;
char g_szSeedLine[96];

void WriteRing() {
    auto put = [](const char* s) { (void)!write(STDERR_FILENO, s, strlen(s)); };
    put(g_szSeedLine);
    put("last actions:\n");
    for (int i = 0; i < kSoakRingSize; ++i) {
        const char* line = g_ring[(g_nRingNext + i) % kSoakRingSize];
        if (!*line) continue;
        put("  ");
        put(line);
        put("\n");
    }
}

extern "C" void OnFatalSignal(int nSignal) {
    WriteRing();
    std::signal(nSignal, SIG_DFL);
    std::raise(nSignal);
}

}  // namespace

void SoakNote(const char* szLine, bool bPending) {
    std::snprintf(g_ring[g_nRingNext], sizeof g_ring[0], "%s", szLine);
    if (!bPending) g_nRingNext = (g_nRingNext + 1) % kSoakRingSize;
}

void SoakInstallCrashReport(const char* szSeedLine) {
    std::snprintf(g_szSeedLine, sizeof g_szSeedLine, "%s", szSeedLine);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(WriteRing);
#else
    for (int s : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(s, OnFatalSignal);
#endif
}

// The soak's options are taken out before the application sees its command
// line, which then holds no file to open.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            size_t len = strlen(name);
            if (arg == name && i + 1 < argc) return argv[++i];
            if (arg.compare(0, len, name) == 0 && arg.size() > len && arg[len] == '=')
                return argv[i] + len + 1;
            return nullptr;
        };
        if (const char* v = value("--seed")) {
            g_soakOptions.nSeed = std::strtoull(v, nullptr, 10);
            g_soakOptions.bSeedGiven = true;
        } else if (const char* v = value("--actions")) {
            g_soakOptions.nActions = std::atoi(v);
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    return RUN_ALL_TESTS();
}
