#pragma once

#include <string>

// Template files written in code, for tests of the loaders.
class TemplateText
{
public:
    // A chain of `depth` children below one root.
    static std::string Nested(int depth);
};
