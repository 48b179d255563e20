/*
 * Joins the four parts with colons; an empty part still leaves its separator.
 */
#include "core/DataProblem.h"

std::string DataProblem::Line(const std::string& file, const std::string& record, const std::string& field, const std::string& message)
{
    return file + ": " + record + ": " + field + ": " + message;
}
