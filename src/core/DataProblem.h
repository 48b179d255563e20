#pragma once

#include <string>

// The one shape of every complaint about data: "file: record: field: what is wrong".
class DataProblem
{
public:
    DataProblem() = delete;

    static std::string Line(const std::string& file, const std::string& record, const std::string& field, const std::string& message);
};
