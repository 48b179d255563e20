#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <vector>

// Reads the typed fields of one record of a data file. Every problem (a missing field, a
// wrong type, a field nobody asked for) becomes one line "file: record: field: message" and
// leaves the target at its default, so one pass reports everything.
class JsonRecordReader
{
public:
    JsonRecordReader(const nlohmann::json& object, const std::string& file, std::string record, std::vector<std::string>& problems,
                     std::string fieldPrefix = "");

    // Problems found afterwards name the record by this, normally its `Name`.
    void SetRecord(std::string record);

    template <class T>
    void Required(const std::string& field, T& out)
    {
        if (const nlohmann::json* value = Find(field, true))
            Convert(*value, FieldPath(field), out);
    }

    template <class T>
    void Optional(const std::string& field, T& out)
    {
        if (const nlohmann::json* value = Find(field, false))
            Convert(*value, FieldPath(field), out);
    }

    // A number that must lie in [minimum, maximum]. A value outside is reported and leaves
    // `out` as it was; answers whether the field is sound (an absent optional field is).
    bool Required(const std::string& field, int& out, int minimum, int maximum) { return Bounded(Find(field, true), field, out, minimum, maximum, true); }
    bool Optional(const std::string& field, int& out, int minimum, int maximum) { return Bounded(Find(field, false), field, out, minimum, maximum, false); }
    bool Required(const std::string& field, float& out, float minimum, float maximum) { return Bounded(Find(field, true), field, out, minimum, maximum, true); }
    bool Optional(const std::string& field, float& out, float minimum, float maximum) { return Bounded(Find(field, false), field, out, minimum, maximum, false); }
    // Reports a list field holding more than `maximum` entries.
    void Limit(const std::string& field, std::size_t count, std::size_t maximum);

    // A nested object whose fields are named "field.inner"; empty when absent or not an object.
    std::optional<JsonRecordReader> Object(const std::string& field, bool required);
    // The elements of an array field; empty when absent or not an array.
    std::vector<const nlohmann::json*> Array(const std::string& field, bool required);
    // A reader for element `index` of array `field`; empty (and reported) when not an object.
    std::optional<JsonRecordReader> Element(const nlohmann::json& element, const std::string& field, std::size_t index);

    void ReportUnknownFields();
    void Problem(const std::string& field, const std::string& message);

private:
    const nlohmann::json* Find(const std::string& field, bool required);
    std::string FieldPath(const std::string& field) const;

    template <class T>
    bool Bounded(const nlohmann::json* value, const std::string& field, T& out, T minimum, T maximum, bool required);

    void Convert(const nlohmann::json& value, const std::string& path, int& out);
    void Convert(const nlohmann::json& value, const std::string& path, float& out);
    void Convert(const nlohmann::json& value, const std::string& path, bool& out);
    void Convert(const nlohmann::json& value, const std::string& path, std::string& out);
    template <class T>
    void Convert(const nlohmann::json& value, const std::string& path, std::vector<T>& out)
    {
        if (!value.is_array()) {
            ProblemAt(path, "expected a list, got " + Describe(value));
            return;
        }
        out.assign(value.size(), T{});
        for (std::size_t i = 0; i < value.size(); ++i)
            Convert(value[i], path + "[" + std::to_string(i) + "]", out[i]);
    }

    void ProblemAt(const std::string& path, const std::string& message);
    static std::string Describe(const nlohmann::json& value);

    const nlohmann::json& object;
    std::string file;
    std::string record;
    std::vector<std::string>& problems;
    std::string fieldPrefix; // "buildingInfo." for the fields of a nested object
    std::set<std::string> asked;
};
