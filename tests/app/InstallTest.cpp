#include "support/ProgramRun.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// An installed game is its binary in <prefix>/bin and the data in <prefix>/share/rotsoil/data;
// it must find that data from any working folder, not the source tree it was built from.
TEST(InstallTest, AnInstalledBinaryReadsTheDataInstalledBesideIt)
{
    TemporaryDirectory prefix;
    fs::create_directories(prefix.Path() / "bin");
    fs::copy_file(ROTSOIL_BINARY, prefix.Path() / "bin" / "rotsoil");
    const fs::path data = prefix.Path() / "share" / "rotsoil" / "data";
    fs::create_directories(data.parent_path());
    fs::copy(ROTSOIL_DATA_DIR, data, fs::copy_options::recursive);

    const std::string binary = (prefix.Path() / "bin" / "rotsoil").string();
    const ProgramRun help = ProgramRun::Of("cd / && " + binary + " validate --help");
    EXPECT_NE(help.output.find(data.string()), std::string::npos) << help.output;
    const ProgramRun check = ProgramRun::Of("cd / && " + binary + " validate");
    EXPECT_EQ(check.status, 0) << check.output;

    fs::remove(data / "races" / "undead.json"); // it is that copy the game reads
    EXPECT_EQ(ProgramRun::Of("cd / && " + binary + " validate").status, 1);
}
}
