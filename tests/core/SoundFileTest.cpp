/*
 * Checks the sounds file from both sides: the shipped one must load and yield usable samples for
 * each sound the game requires, and small faulty ones must be refused with one exact message. The
 * faulty files are built by FileText, which fills in the required sounds so that the single
 * planted fault is all there is to report.
 */
#include "core/SoundFile.h"
#include "core/Sounds.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// A sounds file with the `extra` sounds, then every sound the game plays made of one short
// tone, and the given families.
std::string FileText(const std::string& extra, const std::string& families)
{
    // Both arguments are the inside of a JSON object, without outer braces or a trailing comma;
    // either may be empty.
    std::string text = "{\"sounds\": {" + extra;
    // The text ends in an opening brace just when `extra` is empty and no sound has been added
    // yet. Then the first entry takes no comma, while later ones follow a closing brace and get
    // one.
    for (const std::string_view name : Sounds::Required())
        text += std::string(text.back() == '{' ? "" : ", ") + "\"" + std::string(name) + "\": {\"layers\": [{\"wave\": \"sine\", \"length\": 0.1}]}";
    return text + "}, \"spellFamilies\": {" + families + "}}";
}
}

TEST(SoundFileTest, TheShippedSoundsCoverTheGameAndAreMadeWithinFullScale)
{
    SoundFile file;
    std::vector<std::string> problems;
    ASSERT_TRUE(file.Load(SoundFile::PathIn(ROTSOIL_DATA_DIR), problems)) << problems.front();
    const engine::SoundBank bank = file.Bank();
    for (const std::string_view name : Sounds::Required()) {
        SCOPED_TRACE(name);
        const engine::SoundBank::Samples samples = bank.Find(name);
        ASSERT_TRUE(samples);
        EXPECT_FALSE(samples->empty());
        // The comparison is by magnitude, so a trough of -0.9 outranks a crest of 0.5; the outer
        // abs then drops the sign of the sample found.
        const float peak = std::abs(*std::max_element(samples->begin(), samples->end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
        EXPECT_GT(peak, 0.05f) << "heard at all";
        EXPECT_LT(peak, 1.0f) << "room left before full scale";
    }
    // A family has to point at a sound that exists in the bank, or its spells would have nothing
    // to play.
    for (const auto& [ability, sound] : file.spellFamilies)
        EXPECT_TRUE(bank.Has(sound)) << ability;
}

TEST(SoundFileTest, EveryFaultIsOneLineNamingTheSoundAndField)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::string problem; // after "FILE: "
    };
    const std::string fine = "{\"wave\": \"sine\", \"length\": 0.1}";
    const std::string hitMissing = [] {
        std::string text = FileText("", "");
        const std::size_t at = text.find("\"Hit\"");
        // Cuts from the name to the end of the five characters that close the entry and separate
        // it from the next. This relies on another sound following Hit.
        return text.erase(at, text.find("}]}, ", at) + 5 - at); // the first sound, with the comma after it
    }();
    const Case cases[] = {
        {"an unknown wave", FileText("\"Odd\": {\"layers\": [{\"wave\": \"hum\", \"length\": 0.1}]}", ""),
         "Odd: layers[0].wave: \"hum\" is none of sine, triangle, square, saw, noise"},
        {"a layer without length", FileText("\"Odd\": {\"layers\": [" + fine + ", {\"wave\": \"noise\"}]}", ""), "Odd: layers[1].length: missing"},
        {"too loud", FileText("\"Odd\": {\"layers\": [{\"wave\": \"saw\", \"length\": 0.1, \"gain\": 2}]}", ""), "Odd: layers[0].gain: must be from 0 to 1"},
        {"a misspelt field", FileText("\"Odd\": {\"layers\": [{\"wave\": \"saw\", \"lenght\": 0.1, \"length\": 0.1}]}", ""), "Odd: layers[0].lenght: unknown field"},
        {"a family naming no sound", FileText("", "\"Blizzard\": \"Snow\""), "spellFamilies: Blizzard: \"Snow\" names no sound"},
        {"a sound the game plays is missing", hitMissing, "Hit: sound: missing, but the game plays it"},
    };
    // Each case gets a folder of its own, so no file is left over from the case before.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TemporaryDirectory folder;
        const std::string path = (folder.Path() / SoundFile::fileName).string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(path) << each.text;
        SoundFile file;
        std::vector<std::string> problems;
        EXPECT_FALSE(file.Load(path, problems));
        // Equality with a one-element list also fails on a second, follow-up message for the same
        // fault.
        EXPECT_EQ(problems, std::vector<std::string>{path + ": " + each.problem});
    }
}
