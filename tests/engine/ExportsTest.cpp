// The game finds the engine's functions by name: all 132 must be there, and
// nothing else may leak out of the library.
#include "tests/engine/EngineHarness.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>

namespace {

// Expands the header's VOSTREL_FUNCTIONS list with a macro that keeps only each entry's name,
// turned into a string, in the list's order.
std::vector<std::string> HeaderNames()
{
    std::vector<std::string> names;
#define VOSTREL_TEST_NAME(ret, name, params) names.push_back(#name);
    VOSTREL_FUNCTIONS(VOSTREL_TEST_NAME)
#undef VOSTREL_TEST_NAME
    return names;
}

} // namespace

TEST(Exports, EveryNameOfTheListResolves)
{
    const std::vector<std::string> names = HeaderNames();
    // Pins the list's own length, since a shorter list would still resolve in full and pass the
    // loop below.
    ASSERT_EQ(names.size(), 132u);
    for (const std::string &name : names) {
        EXPECT_NE(dlsym(LibraryHandle(), name.c_str()), nullptr) << name;
    }
}

TEST(Exports, TheLibraryExportsExactlyTheListedFunctions)
{
    // nm lists the dynamic symbols that the built library defines; the path is quoted in single
    // quotes for the shell.
    const std::string command =
        "nm -D --defined-only '" + std::string(TRELLWICK_BUILD_DIR) + "/Data/Vostrel.qvd'";
    std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
    ASSERT_TRUE(pipe);
    std::set<std::string> exported;
    char line[512];
    while (std::fgets(line, sizeof line, pipe.get())) {
        std::istringstream fields(line);
        std::string address, type, name;
        // Each nm line is an address, a one-letter type and a name.
        fields >> address >> type >> name;
        if (type != "A") { // linker markers such as _end
            exported.insert(name);
        }
    }
    const std::vector<std::string> names = HeaderNames();
    // Compared as sets, so order and duplicates do not matter, but an extra symbol and a missing
    // one both fail.
    EXPECT_EQ(exported, std::set<std::string>(names.begin(), names.end()));
}
