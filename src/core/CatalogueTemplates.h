#pragma once

#include <string>
#include <vector>

namespace engine { class TemplateLibrary; }
class General;

// Ties the template names of the catalogue to loaded templates, and checks that each template
// carries what the binding and the rules read from it. One line "file: record: field: message"
// per problem.
class CatalogueTemplates
{
public:
    CatalogueTemplates() = delete;

    // `files` holds the data file of each race, `generalFile` the file of the general records.
    static void Resolve(General& general, const std::vector<std::string>& files, const std::string& generalFile, const engine::TemplateLibrary& templates,
                        std::vector<std::string>& problems);
    // On resolved records: every type's template has its entity core with a body volume of a
    // shape the size is read from and its model as first child; units move; fighters have an
    // "attack" clip and a detection volume; heroes cast; abilities that place a spell object
    // find it in their template.
    static void Check(const General& general, const std::vector<std::string>& files, std::vector<std::string>& problems);
};
