/*
 * Turns the sound data file into recipes by name and a table from ability to sound, then fills a
 * sound bank from the recipes. Load reads the recipes first, because the required names and the
 * spell families are both looked up among them. A fault adds a problem line and reading goes on,
 * so one run can report many; only a file that JsonFile cannot read ends the load early.
 */
#include "core/SoundFile.h"

#include "core/DataProblem.h"
#include "core/JsonFile.h"
#include "core/JsonRecordReader.h"
#include "core/Sounds.h"

#include <nlohmann/json.hpp>

namespace
{
void Check(bool holds, JsonRecordReader& reader, const std::string& field, const std::string& message)
{
    if (!holds)
        reader.Problem(field, message);
}

void ReadLayer(JsonRecordReader& reader, engine::SoundRecipe::Layer& layer)
{
    std::string wave;
    reader.Required("wave", wave);
    // An empty name is not looked up, so this line reports only a written name that matches no
    // wave.
    if (!wave.empty() && !engine::SoundRecipe::WaveFromName(wave, layer.wave))
        reader.Problem("wave", "\"" + wave + "\" is none of sine, triangle, square, saw, noise");
    reader.Optional("frequency", layer.frequency);
    reader.Optional("frequencyEnd", layer.frequencyEnd);
    reader.Optional("start", layer.start);
    reader.Required("length", layer.length);
    reader.Optional("attack", layer.attack);
    reader.Optional("decay", layer.decay);
    reader.Optional("gain", layer.gain);
    reader.Optional("lowpass", layer.lowpass);
    reader.Optional("vibrato", layer.vibrato);
    reader.ReportUnknownFields();
    // The ranges are checked after all fields are read, since some limits depend on two of them.
    Check(layer.frequency > 0.0f && layer.frequency < 20000.0f, reader, "frequency", "must be above 0 and below 20000 Hz");
    Check(layer.frequencyEnd >= 0.0f && layer.frequencyEnd < 20000.0f, reader, "frequencyEnd", "must be from 0 to below 20000 Hz");
    Check(layer.start >= 0.0f, reader, "start", "must not be negative");
    // The end of the layer counts, not its length alone: start 28 with length 3 ends at 31 and is
    // refused, though 3 s would fit by itself.
    Check(layer.length > 0.0f && layer.start + layer.length <= SoundFile::longestSound, reader, "length",
          "must be above 0, the layer ending within " + std::to_string(static_cast<int>(SoundFile::longestSound)) + " s");
    Check(layer.attack >= 0.0f && layer.attack <= layer.length, reader, "attack", "must be from 0 to the layer's length");
    Check(layer.decay >= 0.0f, reader, "decay", "must not be negative");
    Check(layer.gain >= 0.0f && layer.gain <= 1.0f, reader, "gain", "must be from 0 to 1");
    Check(layer.lowpass >= 0.0f, reader, "lowpass", "must not be negative");
    Check(layer.vibrato >= 0.0f, reader, "vibrato", "must not be negative");
}

engine::SoundRecipe ReadRecipe(const nlohmann::json& value, const std::string& file, const std::string& name, std::vector<std::string>& problems)
{
    engine::SoundRecipe recipe;
    if (!value.is_object()) {
        problems.push_back(DataProblem::Line(file, name, "layers", "expected an object with a list of layers"));
        // Load stores even this empty recipe under its name, so the sound is not reported a second
        // time as missing.
        return recipe;
    }
    JsonRecordReader reader(value, file, name, problems);
    const std::vector<const nlohmann::json*> layers = reader.Array("layers", true);
    reader.ReportUnknownFields();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // The index is the position in the file, so it stays right for later layers when a
        // malformed one is skipped.
        const std::string field = "layers[" + std::to_string(i) + "]";
        if (!layers[i]->is_object()) {
            reader.Problem(field, "expected an object");
            continue;
        }
        // The prefix makes a problem in the first layer's gain read "layers[0].gain".
        JsonRecordReader layerReader(*layers[i], file, name, problems, field + ".");
        ReadLayer(layerReader, recipe.layers.emplace_back());
    }
    // This covers a list that is written but empty; an absent field gets no line here, as Array
    // was already told that it is required.
    if (layers.empty() && value.contains("layers"))
        reader.Problem("layers", "needs at least one layer");
    return recipe;
}
}

bool SoundFile::Load(const std::string& file, std::vector<std::string>& problems)
{
    nlohmann::json data;
    if (!JsonFile::Read(file, "sounds", data, problems))
        return false;
    // The list may already hold lines from other files, so success means that none were added
    // after this point.
    const std::size_t before = problems.size();
    JsonRecordReader top(data, file, "sounds", problems);
    const std::optional<JsonRecordReader> soundList = top.Object("sounds", true);
    const std::optional<JsonRecordReader> familyList = top.Object("spellFamilies", true);
    top.ReportUnknownFields();
    // The guard matters because indexing a non-const json object with a missing key would insert
    // that key.
    if (soundList)
        for (const auto& [name, value] : data["sounds"].items())
            sounds[name] = ReadRecipe(value, file, name, problems);
    // Runs even without a sound list, and then reports every required name not already loaded.
    for (const std::string_view name : Sounds::Required())
        if (!sounds.contains(std::string(name)))
            problems.push_back(DataProblem::Line(file, std::string(name), "sound", "missing, but the game plays it"));
    if (familyList)
        for (const auto& [ability, value] : data["spellFamilies"].items()) {
            if (!value.is_string())
                problems.push_back(DataProblem::Line(file, "spellFamilies", ability, "expected the name of a sound"));
            else if (!sounds.contains(value.get<std::string>()))
                problems.push_back(DataProblem::Line(file, "spellFamilies", ability, std::string("\"").append(value.get<std::string>()).append("\" names no sound")));
            else
                spellFamilies[ability] = value.get<std::string>();
        }
    return problems.size() == before;
}

engine::SoundBank SoundFile::Bank() const
{
    engine::SoundBank bank;
    for (const auto& [name, recipe] : sounds)
        bank.Add(name, recipe);
    return bank;
}
