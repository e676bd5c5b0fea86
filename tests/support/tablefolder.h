// tablefolder.h: where the tests find the 3-4-piece Syzygy tables, and
// whether tests that need them can run: the build has libfathom, the
// folder is there, and the engine under test is this build's own.
#pragma once

#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tablebase/tablebase.h"

// $ZORVIK_SYZYGY, else shared/syzygy beside the checkout or beside its
// parent (a worktree); "" when none of them is a folder.
inline std::string tableFolder() {
    const char* given = std::getenv("ZORVIK_SYZYGY");
    std::string candidates[] = {given ? given : "", std::string(ZORVIK_SOURCE_DIR) + "/../shared/syzygy",
                                std::string(ZORVIK_SOURCE_DIR) + "/../../shared/syzygy"};
    for (const std::string& c : candidates) {
        struct stat st;
        if (!c.empty() && stat((c + "/KQvK.rtbw").c_str(), &st) == 0) return c;
    }
    return "";
}

// The tables of the test folder, loaded at the first call, for tests that only probe.
inline const Tablebases& testTables() {
    static Tablebases tables;
    if (tables.largest() == 0) tables.load(tableFolder());
    return tables;
}

// Skips the test unless the tables can be probed (another engine binary,
// as the Windows check runs, may have been built without them).
#define SKIP_WITHOUT_TABLES()                                                          \
    do {                                                                               \
        if (!Tablebases::available()) GTEST_SKIP() << "built without libfathom";       \
        if (tableFolder().empty()) GTEST_SKIP() << "no Syzygy tables (ZORVIK_SYZYGY)"; \
        const char* other = std::getenv("ZORVIK_TEST_ENGINE");                          \
        if (other && *other) GTEST_SKIP() << "another engine binary";                  \
    } while (0)
