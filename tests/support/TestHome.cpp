#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
// The suite plays real matches and opens the real menu, which keep replays and settings: in a
// folder of this run's own, removed at the end, never in the home of whoever runs the tests.
class TestHome : public ::testing::Environment
{
public:
    void SetUp() override
    {
        folder = std::make_unique<TemporaryDirectory>();
        ::setenv("XDG_DATA_HOME", (folder->Path() / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder->Path() / "config").c_str(), 1);
    }
    void TearDown() override { folder.reset(); }

private:
    std::unique_ptr<TemporaryDirectory> folder;
};

[[maybe_unused]] ::testing::Environment* const home = ::testing::AddGlobalTestEnvironment(new TestHome);
}
