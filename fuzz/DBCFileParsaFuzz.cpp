// libFuzzer entry point: the DBC reader and its post-load steps over arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "Archive.h"
#include "DBCFileParsa.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    CArchive ar(reinterpret_cast<const char*>(data), size);
    CDBCFileParsa db;
    // The viewer would show a message box; reading the text lets ASan check
    // that the reader hands over valid memory.
    std::size_t shown = 0;
    db.SetMessageBox([&](const std::string& strText) { shown += strText.size(); });
    if (db.Load(ar)) db.RunPostLoad();
    return 0;
}
