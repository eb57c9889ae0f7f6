// Every fuzz target's properties on its stored seeds (tests/fuzz/corpus/<target>/) and on every
// input a fuzzing run found (tests/fuzz/found/<target>/), so a finding stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/fuzz/property.h"

namespace {

namespace fs = std::filesystem;

// Thrown by the failure handler so a broken property aborts only the current input, which is then
// reported while the loop moves on to the rest.
struct PropertyFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the file in binary mode so that fuzz inputs reach the check byte for byte, with no newline
// translation.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

TEST(FuzzReplay, EveryTargetHoldsOnItsSeedsAndReproducers) {
    // Installed before any check runs, so every property failure becomes a catchable exception
    // rather than the fuzzing behaviour.
    fuzz::setFailureHandler([](const std::string& what) { throw PropertyFailed(what); });
    ASSERT_FALSE(fuzz::targets().empty());
    for (const fuzz::Target& target : fuzz::targets()) {
        std::size_t seeds = 0;
        for (const char* kind : {"corpus", "found"}) {
            const fs::path folder = fs::path(TESSARIN_FUZZ_DIR) / kind / target.name;
            // A target without a corpus or found folder is skipped, but it still fails the seed
            // check below.
            if (!fs::is_directory(folder)) continue;
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (!entry.is_regular_file()) continue;
                // Only corpus files count as seeds; found reproducers are replayed without
                // counting.
                seeds += std::string(kind) == "corpus";
                try {
                    target.check(contents(entry.path()));
                } catch (const PropertyFailed& e) {
                    ADD_FAILURE() << target.name << " on " << entry.path() << ": " << e.what();
                }
            }
        }
        EXPECT_GT(seeds, 0u) << target.name << " has no seed";
    }
    // Cleared so that later tests do not inherit a handler that throws.
    fuzz::setFailureHandler(nullptr);
}
