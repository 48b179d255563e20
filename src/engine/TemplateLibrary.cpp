/*
 * Turns JSON documents into object trees kept by name, in two passes. Take checks the document,
 * has BuildTree create the objects and components, and stores the tree in templates; LoadFields
 * then walks the same JSON again and fills in the component fields. The passes are separate
 * because a field may refer to an object or another template that has to exist first. Pending
 * carries the JSON and the root from one pass to the other. Failures are appended to the caller's
 * problems list, and its growth decides the result of a load.
 */
#include "engine/TemplateLibrary.h"

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/JsonMath.h"
#include "engine/JsonText.h"

#include <algorithm>
#include <filesystem>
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

// Lives for one LoadFields call and holds references only, so the tree and the library must
// outlast it.
class TreeResolver : public ReferenceResolver
{
public:
    TreeResolver(GameObject& root, const TemplateLibrary& library) : root(root), library(library) {}

    GameObject* Resolve(const std::string& path) override
    {
        if (path.empty() || path == ".")
            return &root;
        // "@Archer" looks up "Archer" in the library, which gives null when no such template is
        // loaded.
        if (path.front() == '@')
            return library.Find(path.substr(1));
        return root.Find(path);
    }

private:
    GameObject& root;
    const TemplateLibrary& library;
};

// The member `key` of a template object, or an empty list when it has none; read in place,
// since copying each level's children would cost the square of the tree's size.
const nlohmann::json& ListMember(const nlohmann::json& data, const char* key)
{
    // Static because a reference to it is returned and must stay valid after the call.
    static const nlohmann::json none = nlohmann::json::array();
    const auto found = data.find(key);
    return found == data.end() ? none : *found;
}

// Reads an optional member of the expected type; a wrong type is a problem, absence is not.
template <class T>
bool ReadOptional(const nlohmann::json& data, const char* key, T& value, std::string& error)
{
    if (!data.contains(key))
        return true;
    // The value is assigned only after the conversion succeeds, so a failed read leaves the
    // caller's default in place.
    try {
        value = data.at(key).get<T>();
        return true;
    } catch (const nlohmann::json::exception&) {
        error = "wrong value " + data.at(key).dump();
        return false;
    }
}
}

bool TemplateLibrary::LoadFolder(const std::string& folder, std::vector<std::string>& problems)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        problems.push_back(Problem(folder, "-", "-", "no such folder"));
        return false;
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path().string());
    // Directory order is unspecified. Sorting makes problems come out in a stable order, and of
    // two files claiming one name the first by path is kept.
    std::sort(files.begin(), files.end());

    // The list may already hold problems from earlier loads, so success means that this call added
    // none.
    const std::size_t before = problems.size();
    std::vector<Pending> parsed;
    for (const std::string& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        Parse(file, text.str(), parsed, problems);
    }
    // Starts only when the trees of all files are stored, so a file early in the order can refer
    // to "@Name" from a later one.
    for (const Pending& pending : parsed)
        LoadFields(pending, problems);
    return problems.size() == before;
}

bool TemplateLibrary::LoadFile(const std::string& file, std::vector<std::string>& problems)
{
    std::ifstream in(file);
    if (!in) {
        problems.push_back(Problem(file, "-", "-", "cannot open file"));
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(file, text.str(), problems);
}

bool TemplateLibrary::LoadText(const std::string& file, const std::string& text, std::vector<std::string>& problems)
{
    nlohmann::json data;
    return JsonText::Parse(file, text, data, problems) && LoadJson(file, std::move(data), problems);
}

// With a single document there is no later one to wait for: "@Name" finds templates loaded before
// this call, or the template itself. Problems in fields make the result false, but the tree stays
// in the library.
bool TemplateLibrary::LoadJson(const std::string& file, nlohmann::json data, std::vector<std::string>& problems)
{
    const std::size_t before = problems.size();
    std::vector<Pending> parsed;
    if (Take(file, std::move(data), parsed, problems))
        LoadFields(parsed.front(), problems);
    return problems.size() == before;
}

bool TemplateLibrary::Parse(const std::string& file, const std::string& text, std::vector<Pending>& parsed, std::vector<std::string>& problems)
{
    nlohmann::json data;
    return JsonText::Parse(file, text, data, problems) && Take(file, std::move(data), parsed, problems);
}

// Either the tree is both stored and queued in parsed, or neither happens and a problem has been
// added.
bool TemplateLibrary::Take(const std::string& file, nlohmann::json data, std::vector<Pending>& parsed, std::vector<std::string>& problems)
{
    if (!data.is_object()) {
        problems.push_back(Problem(file, "-", "-", "expected an object"));
        return false;
    }
    // The file name without its extension serves when the document has no "name":
    // "units/Archer.json" gives "Archer".
    std::string name = std::filesystem::path(file).stem().string();
    std::string error;
    if (!ReadOptional(data, "name", name, error)) {
        problems.push_back(Problem(file, name, "name", error));
        return false;
    }
    if (templates.count(name)) {
        // Replacing it would leave the templates that refer to it pointing at nothing.
        problems.push_back(Problem(file, name, "name", "a template of this name is already loaded"));
        return false;
    }
    std::unique_ptr<GameObject> root = BuildTree(file, data, name, 0, problems);
    if (!root)
        return false;
    root->name = name;
    // The raw pointer is taken before ownership moves to the map. It stays valid, since moving a
    // unique_ptr doesn't move the object it owns.
    parsed.push_back({file, std::move(data), root.get()});
    templates[name] = std::move(root);
    return true;
}

// Builds an object and its descendants without reading component fields. A problem at any depth
// returns null through every level, so a partly built tree is freed and never stored. The record
// is the path of names from the root, used in messages.
std::unique_ptr<GameObject> TemplateLibrary::BuildTree(const std::string& file, const nlohmann::json& data, const std::string& record, int depth,
                                                       std::vector<std::string>& problems)
{
    if (!data.is_object()) {
        problems.push_back(Problem(file, record, "-", "expected an object"));
        return nullptr;
    }
    // The root has depth 0, so 32 is the last depth accepted and a node at 33 fails the whole
    // tree.
    if (depth > deepestNesting) {
        problems.push_back(Problem(file, record, "children", "nested more than " + std::to_string(deepestNesting) + " levels deep"));
        return nullptr;
    }
    // "Tower/Model/Arm" gives "Arm". Without a slash rfind returns npos, and adding 1 wraps to 0,
    // so the whole record is kept.
    auto object = std::make_unique<GameObject>(record.substr(record.rfind('/') + 1));
    bool active = true;
    std::string error;
    // The chain stops at the first wrong member, so error describes that one and isn't
    // overwritten.
    const bool read = ReadOptional(data, "name", object->name, error) && ReadOptional(data, "tag", object->tag, error) &&
                      ReadOptional(data, "layer", object->layer, error) && ReadOptional(data, "active", active, error) &&
                      ReadOptional(data, "position", object->localPosition, error) &&
                      ReadOptional(data, "rotation", object->localRotation, error) && ReadOptional(data, "scale", object->localScale, error);
    if (!read) {
        problems.push_back(Problem(file, record, "-", error));
        return nullptr;
    }
    object->SetActive(active);

    const nlohmann::json& components = ListMember(data, "components");
    if (!components.is_array()) {
        problems.push_back(Problem(file, record, "components", "expected a list"));
        return nullptr;
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        const nlohmann::json& entry = components[i];
        const std::string where = "components[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            problems.push_back(Problem(file, record, where, "expected an object with a \"type\" name"));
            return nullptr;
        }
        const ClassInfo* info = ComponentRegistry::Find(entry["type"].get<std::string>());
        if (!info) {
            problems.push_back(Problem(file, record, where + ".type", "unknown component \"" + entry["type"].get<std::string>() + "\""));
            return nullptr;
        }
        // One component is added per entry, in list order; LoadFields later pairs the two by
        // index.
        object->AddComponent(*info);
    }

    const nlohmann::json& children = ListMember(data, "children");
    if (!children.is_array()) {
        problems.push_back(Problem(file, record, "children", "expected a list"));
        return nullptr;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        const nlohmann::json& child = children[i];
        const bool named = child.is_object() && child.contains("name") && child["name"].is_string();
        // An unnamed child is called after its index, as in "child2", so its record still tells
        // which entry is meant.
        const std::string childName = named ? child["name"].get<std::string>() : "child" + std::to_string(i);
        std::unique_ptr<GameObject> built = BuildTree(file, child, record + "/" + childName, depth + 1, problems);
        if (!built)
            return nullptr;
        built->parentObject = object.get();
        object->children.push_back(std::move(built));
    }
    return object;
}

// Walks the JSON and the built objects side by side. Unlike BuildTree it carries on after a
// problem, so one load reports the wrong fields of the whole tree.
void TemplateLibrary::LoadFields(const Pending& pending, std::vector<std::string>& problems)
{
    TreeResolver resolver(*pending.root, *this);
    // A std::function rather than a plain lambda, because the body has to call itself by name.
    std::function<void(GameObject&, const nlohmann::json&, const std::string&)> load = [&](GameObject& object, const nlohmann::json& data, const std::string& record) {
        const nlohmann::json& components = ListMember(data, "components");
        for (std::size_t i = 0; i < components.size(); ++i) {
            // Indexing without a check relies on BuildTree having refused any tree with a bad
            // entry, so that entry i made component i.
            Component& component = *object.components[i];
            static const nlohmann::json noFields = nlohmann::json::object();
            const auto found = components[i].find("fields");
            const nlohmann::json& fields = found == components[i].end() ? noFields : *found;
            if (!fields.is_object()) {
                problems.push_back(Problem(pending.file, record, component.Class().name, "fields: expected an object"));
                // Skips this component alone; its siblings and the children are still loaded.
                continue;
            }
            for (const auto& [key, value] : fields.items()) {
                const Field* field = component.Class().FindField(key);
                std::string error;
                if (!field)
                    problems.push_back(Problem(pending.file, record, component.Class().name + "." + key, "no such field"));
                else if (!field->load(component, value, resolver, error))
                    problems.push_back(Problem(pending.file, record, component.Class().name + "." + key, error));
            }
        }
        const nlohmann::json& children = ListMember(data, "children");
        for (std::size_t i = 0; i < children.size(); ++i)
            load(*object.children[i], children[i], record + "/" + object.children[i]->name);
    };
    load(*pending.root, pending.data, pending.root->name);
}

// The library keeps ownership of the returned object; an unknown name gives null.
GameObject* TemplateLibrary::Find(const std::string& name) const
{
    auto found = templates.find(name);
    return found == templates.end() ? nullptr : found->second.get();
}
}
