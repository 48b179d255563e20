/*
 * Keeps a symmetric 32 by 32 table of bits, one word per layer, and fills it from JSON. A load
 * runs from file to text to parsed data to a reader that checks the entries and writes into a
 * scratch matrix, which replaces this one only on success. A bad entry is reported and skipped, so
 * one load can list several problems.
 */
#include "engine/LayerCollisionMatrix.h"

#include "engine/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine
{
namespace
{
std::string Problem(const std::string& file, const std::string& record, const std::string& field, const std::string& message)
{
    return file + ": " + record + ": " + field + ": " + message;
}

// Holds references to the file name and the problem list, so both must outlive it. The names and
// the matrix given to Read have to belong together, because pairs are resolved through the
// matrix's own name lookup.
class MatrixReader
{
public:
    MatrixReader(const std::string& file, std::vector<std::string>& problems) : file(file), problems(problems) {}

    bool Read(const nlohmann::json& data, std::array<std::string, LayerCollisionMatrix::layerCount>& names, LayerCollisionMatrix& matrix)
    {
        // The list may already hold problems from earlier loads, so success means it did not grow:
        // 3 before and 3 after is a success.
        const std::size_t before = problems.size();
        if (!data.is_object()) {
            problems.push_back(Problem(file, "-", "-", "expected an object"));
            return false;
        }
        if (ListOf(data, "layers"))
            for (std::size_t i = 0; i < data["layers"].size(); ++i)
                ReadLayer(data["layers"][i], "layers[" + std::to_string(i) + "]", names);
        // Pairs come after the layers because they refer to the names stored above. Without a
        // layer list they are still read, and well-formed ones then report unknown layers.
        if (ListOf(data, "collisions"))
            for (std::size_t i = 0; i < data["collisions"].size(); ++i)
                ReadPair(data["collisions"][i], "collisions[" + std::to_string(i) + "]", matrix);
        return problems.size() == before;
    }

private:
    bool ListOf(const nlohmann::json& data, const char* key)
    {
        if (data.contains(key) && data[key].is_array())
            return true;
        problems.push_back(Problem(file, key, "-", "expected a list"));
        return false;
    }

    void ReadLayer(const nlohmann::json& entry, const std::string& record, std::array<std::string, LayerCollisionMatrix::layerCount>& names)
    {
        if (!entry.is_object()) {
            problems.push_back(Problem(file, record, "-", "expected an object"));
            return;
        }
        // A missing key becomes null and fails the type check below, so it gets the same message
        // as a wrong type.
        const nlohmann::json number = entry.value("number", nlohmann::json());
        // The type test has to come first, since converting text to int would throw.
        if (!number.is_number_integer() || number.get<int>() < 0 || number.get<int>() >= LayerCollisionMatrix::layerCount) {
            problems.push_back(Problem(file, record, "number", "expected a whole number from 0 to 31"));
            return;
        }
        const nlohmann::json name = entry.value("name", nlohmann::json());
        // An empty string marks a layer without a name, so it can't be accepted as one.
        if (!name.is_string() || name.get<std::string>().empty()) {
            problems.push_back(Problem(file, record, "name", "expected a name"));
            return;
        }
        const int layer = number.get<int>();
        if (!names[static_cast<std::size_t>(layer)].empty()) {
            problems.push_back(Problem(file, record, "number", "layer " + std::to_string(layer) + " is already named"));
            return;
        }
        // Names must be unique because the lookup answers the first match, leaving a second layer
        // unreachable by name.
        if (std::find(names.begin(), names.end(), name.get<std::string>()) != names.end()) {
            problems.push_back(Problem(file, record, "name", std::string("\"").append(name.get<std::string>()).append("\" names two layers")));
            return;
        }
        names[static_cast<std::size_t>(layer)] = name.get<std::string>();
    }

    void ReadPair(const nlohmann::json& entry, const std::string& record, LayerCollisionMatrix& matrix)
    {
        // Asking a non-object for a key would throw, so such an entry becomes null and is reported
        // below.
        const nlohmann::json pair = entry.is_object() ? entry.value("pair", nlohmann::json()) : nlohmann::json();
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            problems.push_back(Problem(file, record, "pair", "expected two layer names"));
            return;
        }
        int layers[2];
        for (int side = 0; side < 2; ++side) {
            const std::string name = pair[static_cast<std::size_t>(side)].get<std::string>();
            layers[side] = matrix.NameToLayer(name);
            if (layers[side] < 0) {
                problems.push_back(Problem(file, record, "pair", "unknown layer \"" + name + "\""));
                return;
            }
        }
        // Naming the same layer twice lets it meet itself, and repeating a pair changes nothing.
        matrix.Set(layers[0], layers[1], true);
    }

    const std::string& file;
    std::vector<std::string>& problems;
};
}

LayerCollisionMatrix::LayerCollisionMatrix() { rows.fill(~0u); }

bool LayerCollisionMatrix::Collides(int first, int second) const
{
    // The shift binds tighter than the mask. Layer 33 wraps to 1, so Collides(33, 2) tests bit 2
    // of row 1.
    return (rows[static_cast<std::size_t>(Wrap(first))] >> Wrap(second) & 1u) != 0;
}

void LayerCollisionMatrix::Set(int first, int second, bool collide)
{
    // Symmetric: a pair meets both ways or not at all.
    const int a = Wrap(first);
    const int b = Wrap(second);
    auto& rowA = rows[static_cast<std::size_t>(a)];
    auto& rowB = rows[static_cast<std::size_t>(b)];
    if (collide) {
        // For layers 3 and 5, row 3 gains bit 5 (32) and row 5 gains bit 3 (8). With equal layers
        // both references name one word, and the second step repeats the first.
        rowA |= 1u << b;
        rowB |= 1u << a;
    } else {
        rowA &= ~(1u << b);
        rowB &= ~(1u << a);
    }
}

int LayerCollisionMatrix::NameToLayer(std::string_view name) const
{
    // Without this check an empty name would match the first unnamed layer.
    if (name.empty())
        return -1;
    for (std::size_t layer = 0; layer < names.size(); ++layer)
        if (names[layer] == name)
            return static_cast<int>(layer);
    return -1;
}

// An unnamed layer answers an empty string. The reference points into this matrix, so a later
// successful load changes the text behind it.
const std::string& LayerCollisionMatrix::LayerToName(int layer) const { return names[static_cast<std::size_t>(Wrap(layer))]; }

bool LayerCollisionMatrix::LoadFile(const std::string& file, std::vector<std::string>& problems)
{
    std::ifstream stream(file);
    if (!stream) {
        problems.push_back(Problem(file, "-", "-", "cannot open file"));
        return false;
    }
    std::stringstream text;
    text << stream.rdbuf();
    return LoadText(file, text.str(), problems);
}

bool LayerCollisionMatrix::LoadText(const std::string& file, const std::string& text, std::vector<std::string>& problems)
{
    nlohmann::json data;
    if (!JsonText::Parse(file, text, data, problems))
        return false;
    LayerCollisionMatrix loaded;
    // The constructor lets every pair meet, so the rows are cleared before the listed pairs are
    // added.
    loaded.rows.fill(0u);
    if (!MatrixReader(file, problems).Read(data, loaded.names, loaded))
        return false;
    *this = loaded;
    return true;
}
}
