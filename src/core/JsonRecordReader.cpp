/*
 * Turns the fields of one JSON object into typed values and collects problems in a list shared
 * with the caller. A read goes through Find, which notes the name as asked and reports a missing
 * required field, and then through a Convert overload, which writes the target only when the type
 * fits. Object and Element give readers for nested data that add to the same problem list.
 * ReportUnknownFields compares the object's keys with the names asked for, so it belongs after the
 * last read.
 */
#include "core/JsonRecordReader.h"

#include "core/DataProblem.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

namespace
{
// Stream formatting keeps the message short: 0.5 prints as 0.5, where std::to_string would give
// 0.500000.
std::string NumberText(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string NumberText(int value) { return std::to_string(value); }
}

// The JSON object and the problem list are held by reference and must outlive the reader; the file
// and record names are copied.
JsonRecordReader::JsonRecordReader(const nlohmann::json& object, const std::string& file, std::string record, std::vector<std::string>& problems,
                                   std::string fieldPrefix)
    : object(object), file(file), record(std::move(record)), problems(problems), fieldPrefix(std::move(fieldPrefix))
{
}

// Readers handed out earlier by Object keep their copy of the former name, so set the name before
// opening nested objects.
void JsonRecordReader::SetRecord(std::string record)
{
    this->record = std::move(record);
}

template <class T>
bool JsonRecordReader::Bounded(const nlohmann::json* value, const std::string& field, T& out, T minimum, T maximum, bool required)
{
    // Find has already reported a missing required field, so this adds no second line.
    if (!value)
        return !required;
    // Convert returns nothing, so a grown problem list is the sign that it failed.
    const std::size_t before = problems.size();
    // The value goes into a local first, so one that is out of range never reaches `out`. With
    // limits 1 to 10, a 12 is reported and the default stays; 1 and 10 themselves pass.
    T read = out;
    Convert(*value, FieldPath(field), read);
    if (problems.size() != before)
        return false;
    if (read < minimum || read > maximum) {
        Problem(field, "must be from " + NumberText(minimum) + " to " + NumberText(maximum) + ", found " + NumberText(read));
        return false;
    }
    out = read;
    return true;
}

// The template body lives in this file while the header's inline overloads call it, so both number
// types are instantiated here; another type would need its own line.
template bool JsonRecordReader::Bounded<int>(const nlohmann::json*, const std::string&, int&, int, int, bool);
template bool JsonRecordReader::Bounded<float>(const nlohmann::json*, const std::string&, float&, float, float, bool);

// This only reports; the list keeps its surplus entries.
void JsonRecordReader::Limit(const std::string& field, std::size_t count, std::size_t maximum)
{
    if (count > maximum)
        Problem(field, std::to_string(count) + " entries, at most " + std::to_string(maximum));
}

std::optional<JsonRecordReader> JsonRecordReader::Object(const std::string& field, bool required)
{
    const nlohmann::json* value = Find(field, required);
    if (!value)
        return std::nullopt;
    if (!value->is_object()) {
        Problem(field, "expected an object, got " + Describe(*value));
        return std::nullopt;
    }
    // The prefix grows with the depth: inside "buildingInfo" a field "gold" is reported as
    // "buildingInfo.gold". The nested reader has its own set of asked names, so its unknown fields
    // are reported only by calling ReportUnknownFields on it as well.
    return JsonRecordReader(*value, file, record, problems, FieldPath(field) + ".");
}

std::vector<const nlohmann::json*> JsonRecordReader::Array(const std::string& field, bool required)
{
    std::vector<const nlohmann::json*> elements;
    const nlohmann::json* value = Find(field, required);
    if (!value)
        return elements;
    if (!value->is_array()) {
        Problem(field, "expected a list, got " + Describe(*value));
        return elements;
    }
    // The pointers lead into the parsed document, so they are valid only while it lives unchanged.
    for (const nlohmann::json& element : *value)
        elements.push_back(&element);
    return elements;
}

std::optional<JsonRecordReader> JsonRecordReader::Element(const nlohmann::json& element, const std::string& field, std::size_t index)
{
    const std::string name = field + "[" + std::to_string(index) + "]";
    if (!element.is_object()) {
        Problem(name, "expected an object, got " + Describe(element));
        return std::nullopt;
    }
    // The element is a record of its own, named like "units[2]" until SetRecord gives it a better
    // name, and its field paths start without a prefix.
    return JsonRecordReader(element, file, name, problems);
}

void JsonRecordReader::ReportUnknownFields()
{
    for (const auto& [key, value] : object.items())
        if (!asked.contains(key))
            Problem(key, "unknown field");
}

void JsonRecordReader::Problem(const std::string& field, const std::string& message)
{
    ProblemAt(FieldPath(field), message);
}

const nlohmann::json* JsonRecordReader::Find(const std::string& field, bool required)
{
    // The name is noted before the lookup, so a field that is absent or of the wrong type is not
    // reported as unknown too.
    asked.insert(field);
    const auto found = object.find(field);
    // An explicit null counts as present: it reaches the conversion and is reported there as a
    // wrong type, even for an optional field.
    if (found != object.end())
        return &*found;
    if (required)
        Problem(field, "missing");
    return nullptr;
}

std::string JsonRecordReader::FieldPath(const std::string& field) const
{
    return fieldPrefix + field;
}

void JsonRecordReader::Convert(const nlohmann::json& value, const std::string& path, int& out)
{
    // The type test comes first: 3.0 is a floating-point number to the parser and is refused, as
    // is 3000000000, which does not fit a 32-bit int.
    const bool whole = value.is_number_integer() && value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    if (!whole) {
        ProblemAt(path, "expected a whole number, got " + Describe(value));
        return;
    }
    out = value.get<int>();
}

void JsonRecordReader::Convert(const nlohmann::json& value, const std::string& path, float& out)
{
    // A double beyond the float range has no float value: converting it would be undefined.
    const bool representable = value.is_number() && std::isfinite(value.get<double>()) &&
                               std::abs(value.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
    if (!representable) {
        ProblemAt(path, "expected a number, got " + Describe(value));
        return;
    }
    out = static_cast<float>(value.get<double>());
}

void JsonRecordReader::Convert(const nlohmann::json& value, const std::string& path, bool& out)
{
    if (!value.is_boolean()) {
        ProblemAt(path, "expected true or false, got " + Describe(value));
        return;
    }
    out = value.get<bool>();
}

void JsonRecordReader::Convert(const nlohmann::json& value, const std::string& path, std::string& out)
{
    if (!value.is_string()) {
        ProblemAt(path, "expected a text, got " + Describe(value));
        return;
    }
    out = value.get<std::string>();
}

void JsonRecordReader::ProblemAt(const std::string& path, const std::string& message)
{
    problems.push_back(DataProblem::Line(file, record, path, message));
}

// Objects and lists are named by kind to keep the problem line short; other values are shown as
// JSON, so a text appears in its quotes.
std::string JsonRecordReader::Describe(const nlohmann::json& value)
{
    if (value.is_object())
        return "an object";
    if (value.is_array())
        return "a list";
    return value.dump();
}
