// A template file with every component class of the game known, copied into a scene when it loads.
#include "app/GameClasses.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TemplateLibrary.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = (GameClasses::Register(), true);
    (void)registered;
    engine::TemplateLibrary templates;
    std::vector<std::string> problems;
    if (!templates.LoadText("template.json", std::string(reinterpret_cast<const char*>(data), size), problems))
        return 0;
    engine::Scene scene;
    for (const auto& [name, made] : templates.All())
        scene.Instantiate(*made, Vector3(0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    return 0;
}
