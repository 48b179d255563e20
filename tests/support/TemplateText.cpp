/*
 * Opens every level first, then closes as many; a depth of 0 leaves the root alone.
 */
#include "support/TemplateText.h"

std::string TemplateText::Nested(int depth)
{
    std::string text = R"({"name": "Deep", "children": [)";
    for (int i = 0; i < depth; ++i)
        text += R"({"name": "Level", "children": [)";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text + "]}";
}
