#include "app/SimulateCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

// Two idle sides on Wasteland: each main building binds to its gold mine when it is placed
// and draws 5 gold every 3 s, so 31 s bring ten draws on top of the 240 gold each side starts with.
TEST(SimulateCommandTest, IdleSidesGatherFiftyGoldInThirtyOneSeconds)
{
    SimulateCommand::Options options;
    options.skirmish.map = "Wasteland";
    options.ai0 = "none";
    options.ai1 = "none";
    options.seconds = 31.0;
    options.json = true;
    options.dataDir = ROTSOIL_DATA_DIR;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(SimulateCommand::Run(options, out, err), 0) << err.str();

    const nlohmann::json report = nlohmann::json::parse(out.str());
    ASSERT_EQ(report["sides"].size(), 2u);
    for (const nlohmann::json& side : report["sides"]) {
        EXPECT_EQ(side["gold"], 290) << side.dump();
        EXPECT_EQ(side["wood"], 50) << side.dump();
    }
}
