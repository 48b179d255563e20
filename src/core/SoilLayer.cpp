#include "core/SoilLayer.h"

#include "core/Map.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <memory>

void SoilLayer::Describe(engine::ClassBuilder<SoilLayer>& c)
{
    c.Name("SoilLayer").Field("tile", &SoilLayer::tile).Field("width", &SoilLayer::width).Field("height", &SoilLayer::height).Field("blockade", &SoilLayer::blockade);
}

// The tile with the key (kx, kz) lies at (kx / 2 - 1 / 4, kz / 2 - 1 / 4), so that ceil(2 t)
// gives its key back; key column by key column, each from low z to high, is key order.
void SoilLayer::Awake()
{
    engine::GameObject& soil = gameObject();
    if (!tile || soil.childCount() > 0)
        return;
    for (int kx = 0; kx < 2 * width; ++kx)
        for (int kz = 0; kz < 2 * height; ++kz) {
            const Vector3 at(0.5f * static_cast<float>(kx) - 0.25f, 0.0f, 0.5f * static_cast<float>(kz) - 0.25f);
            engine::GameObject& quarter = Lay(soil, *tile, at, tile->localRotation);
            const std::size_t cell = static_cast<std::size_t>(kx / 2) * static_cast<std::size_t>(height) + static_cast<std::size_t>(kz / 2);
            if (cell < blockade.size() && blockade[cell])
                quarter.tag = Map::blockadeTag;
        }
}

engine::GameObject& SoilLayer::Lay(engine::GameObject& soil, const engine::GameObject& tile, Vector3 at, Quaternion turn)
{
    std::unique_ptr<engine::GameObject> copy = engine::Scene::Copy(tile);
    copy->localPosition = at;
    copy->localRotation = turn;
    return soil.AddChild(std::move(copy));
}
