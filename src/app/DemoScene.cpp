/*
 * Stages a fixed battlefield with two armies, their bases, effects, fog and a sample interface.
 * Build first makes sure both team materials exist and reads the map layout, then calls one helper
 * for each layer of the picture. The small builders create an object or component, set its common
 * fields and return a reference, so that callers can adjust the rest. Variety comes from a hash of
 * cell and unit indexes instead of random numbers, so the same data and unit count lay out the
 * same scene. An unreadable map leaves open soil without scenery.
 */
#include "app/DemoScene.h"

#include "app/DemoMissile.h"
#include "app/DemoUnit.h"

#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Light.h"
#include "engine/MaterialLibrary.h"
#include "engine/ModelRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using engine::Colour;
using engine::GameObject;
using engine::ModelPart;
using engine::PrimitiveShape;

// Cells along one side of the square ground and fog. The layout that was read may be smaller,
// since Cell answers for whatever it lacks.
constexpr int mapSize = 50;
// The turn takes local y to world z and local z to world down, which the fog tiles rely on for
// their positions.
const Quaternion flat = glm::angleAxis(glm::radians(90.0f), Vector3(1.0f, 0.0f, 0.0f)); // x-y plane onto the ground
// The camera, armies, arrows and spells are placed relative to this point and move with it; the
// buildings and the fogged areas have coordinates of their own.
const Vector3 battleCentre(26.0f, 0.0f, 29.0f);
// Soil also measures its rotten ground from the last two positions, so moving one of those
// buildings moves the rot around it.
const Vector3 guildhall(8.5f, 0.0f, 8.5f), barracks(14.5f, 0.0f, 21.5f), mausoleum(40.5f, 0.0f, 40.5f), crypt(31.0f, 0.0f, 38.0f);

Quaternion Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), Vector3(0.0f, 1.0f, 0.0f)); }

// Small repeatable noise for colour and placement variety.
float Noise(int x, int z)
{
    // The arithmetic is unsigned because its overflow wraps by definition, where signed overflow
    // would be undefined. The low 16 bits over 65535 give a value from 0 to 1, both included;
    // Noise(0, 0) is exactly 0.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xffff) / 65535.0f;
}

// The part's rotation stays at its default; callers that need a turned part set it afterwards.
ModelPart Part(PrimitiveShape shape, Vector3 size, Vector3 offset, Colour colour, engine::Joint joint = engine::Joint::None)
{
    ModelPart part;
    part.shape = shape;
    part.size = size;
    part.offset = offset;
    part.colour = colour;
    part.joint = joint;
    return part;
}

// The part's own colour is plain white, and the flag marks it for the team colour. Which team that
// is comes from the material name passed to Model.
ModelPart TeamPart(PrimitiveShape shape, Vector3 size, Vector3 offset)
{
    ModelPart part = Part(shape, size, offset, Colour(1.0f));
    part.teamColour = true;
    return part;
}

std::vector<std::string> ReadLayout(const std::string& mapFile)
{
    std::ifstream in(mapFile);
    // With exceptions turned off, a missing or malformed file yields a discarded value, which is
    // not an object, so the function returns no rows.
    const nlohmann::json map = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> rows;
    if (map.is_object() && map.contains("layout") && map["layout"].is_array())
        for (const auto& row : map["layout"])
            if (row.is_string())
                rows.push_back(row.get<std::string>());
    return rows;
}

// Rows are indexed by z and characters by x. The row number is checked before that row's length is
// read, and rows may differ in length. Outside the layout the answer is open ground, so callers
// can ask for neighbours of edge cells or for all 50 by 50 cells.
char Cell(const std::vector<std::string>& layout, int x, int z)
{
    if (z < 0 || z >= static_cast<int>(layout.size()) || x < 0 || x >= static_cast<int>(layout[static_cast<std::size_t>(z)].size()))
        return '.';
    return layout[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)];
}

// Position and rotation are local, so with a parent they are relative to it. An empty material
// name goes with models that have no team parts.
GameObject& Model(engine::Scene& scene, const std::string& name, Vector3 position, Quaternion rotation, std::vector<ModelPart> parts,
                  const std::string& material = "", GameObject* parent = nullptr)
{
    GameObject& object = scene.CreateObject(name, parent);
    object.localPosition = position;
    object.localRotation = rotation;
    auto& renderer = object.AddComponent<engine::ModelRenderer>();
    renderer.parts = std::move(parts);
    renderer.material = material;
    return object;
}

engine::SpriteRenderer& Sprite(GameObject& object, const std::string& shape, Colour colour, Vector2 size = Vector2(1.0f))
{
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = shape;
    sprite.colour = colour;
    sprite.size = size;
    return sprite;
}

void Lighting(engine::Scene& scene)
{
    // The point looked at doubles as the light's direction because the sun is left where it was
    // created. With no stored option the default 0 keeps shadows on.
    GameObject& sun = scene.CreateObject("Sun");
    // From the upper left, a little behind the viewer: shadows fall to the right, in sight.
    sun.LookAt(Vector3(0.6f, -0.75f, -0.3f));
    auto& light = sun.AddComponent<engine::Light>();
    // The stored option "option0" = 1 is the menu's shadows "Off".
    light.shadows = engine::Settings().GetInt("option0", 0) != 1;
}

void CameraRig(engine::Scene& scene)
{
    GameObject& rig = scene.CreateObject("Camera");
    rig.tag = "MainCamera";
    // From 7.5 up, a pitch of 52 degrees meets the ground 7.5 / tan 52, about 5.9, ahead. The rig
    // stands 6.2 back, so the view centres about 0.3 short of battleCentre.
    rig.localPosition = battleCentre + Vector3(0.0f, 7.5f, -6.2f);
    rig.localRotation = glm::angleAxis(glm::radians(52.0f), Vector3(1.0f, 0.0f, 0.0f));
    rig.AddComponent<engine::Camera>().fieldOfView = 55.0f;
}

// Four quarter tiles a cell, as the map lays its soil; near the undead base one rotten tile a cell.
void Soil(engine::Scene& scene, const std::vector<std::string>& layout)
{
    GameObject& ground = scene.CreateObject("Ground");
    // Cells are centred on whole coordinates, so the map runs from -0.5 to 49.5 and its middle is
    // 24.5. The sheet lies 0.02 lower than the tiles so that the two do not compete for the same
    // depth.
    ground.localPosition = Vector3(mapSize * 0.5f - 0.5f, -0.02f, mapSize * 0.5f - 0.5f);
    ground.localRotation = flat;
    // 90 units wide, the sheet reaches 20 beyond each edge of the map and fills the view there.
    ground.localScale = Vector3(mapSize + 40.0f, mapSize + 40.0f, 1.0f);
    Sprite(ground, "square", Colour(0.33f, 0.36f, 0.22f, 1.0f));

    GameObject& soil = scene.CreateObject("Soil");
    // Rotten soil spreads in a diamond around each undead building.
    const auto rotten = [](int x, int z) {
        // Adding the x and z distances is what makes the diamond. For the mausoleum at 40.5, cell
        // (40, 30) gives 0.5 + 10.5 = 11 and is rotten, while (40, 29) gives 12 and is not.
        const auto within = [x, z](Vector3 building, float reach) { return std::abs(x - building.x) + std::abs(z - building.z) <= reach; };
        return within(mausoleum, 11.0f) || within(crypt, 6.0f);
    };
    for (int x = 0; x < mapSize; ++x)
        for (int z = 0; z < mapSize; ++z) {
            // A rotten cell gets one full tile and leaves the loop body early, so the quarter
            // tiles and their "Blockade" tag are for ordinary soil only.
            if (rotten(x, z)) {
                GameObject& tile = scene.CreateObject("RS", &soil);
                tile.localPosition = Vector3(x, 0.0f, z);
                tile.localRotation = flat;
                const float shade = 0.85f + 0.15f * Noise(x, z);
                Sprite(tile, "square", Colour(0.13f * shade, 0.045f * shade, 0.17f * shade, 1.0f));
                continue;
            }
            // Everything but '.' counts as blocked, and all four quarters of the cell then carry
            // the tag.
            const bool blocked = Cell(layout, x, z) != '.';
            for (int q = 0; q < 4; ++q) {
                GameObject& tile = scene.CreateObject("Soil", &soil);
                // q / 2 picks the half along x and q % 2 the half along z: q = 3 lands at x +
                // 0.25, z + 0.25. Centres are 0.5 apart and tiles 0.49 wide, which leaves a thin
                // seam between them.
                tile.localPosition = Vector3(x - 0.25f + 0.5f * (q / 2), 0.0f, z - 0.25f + 0.5f * (q % 2));
                tile.localRotation = flat;
                tile.tag = blocked ? "Blockade" : "";
                // Sampling on a grid twice as fine gives each quarter its own shade, between 0.88
                // and 1.
                const float shade = 0.88f + 0.12f * Noise(2 * x + q / 2, 2 * z + q % 2);
                Sprite(tile, "square", Colour(0.46f * shade, 0.42f * shade, 0.27f * shade, 1.0f), Vector2(0.49f));
            }
        }
}

// Fogged cells far from the player's base, dark and translucent over everything below.
void Fog(engine::Scene& scene)
{
    GameObject& fog = scene.CreateObject("Fog");
    fog.localPosition = Vector3(0.0f, 1.6f, 0.0f);
    fog.localRotation = flat;
    for (int x = 0; x < mapSize; ++x)
        for (int z = 0; z < mapSize; ++z) {
            // The name is the cell's index, counted along z first: cell x = 2, z = 3 is "103". It
            // is unique as long as z stays below mapSize.
            GameObject& tile = scene.CreateObject(std::to_string(z + x * mapSize), &fog);
            // The parent is already turned flat, so the cell's z goes into local y and the tile
            // needs no rotation of its own.
            tile.localPosition = Vector3(x, z, 0.0f);
            // A tile exists for every cell, and the inactive ones are the cells in sight. The last
            // condition fogs the far corner, including the mausoleum's cell (40, 40), whose sum is
            // 80.
            tile.SetActive((z > 32 && x < 25) || z > 42 || x + z > 78);
            auto& sprite = Sprite(tile, "square", Colour(0.02f, 0.02f, 0.05f, 0.78f));
            sprite.shaded = false;
        }
}

std::vector<ModelPart> TreeParts(float size)
{
    // Sizes and offsets are scaled together, so a tree of any size stands on the ground. At size 1
    // the trunk spans 0 to 0.7 and the lower cone starts at 0.6, which hides the joint.
    return {Part(PrimitiveShape::Cylinder, Vector3(0.18f, 0.7f, 0.18f) * size, Vector3(0.0f, 0.35f, 0.0f) * size, Colour(0.36f, 0.24f, 0.14f, 1.0f)),
            Part(PrimitiveShape::Cone, Vector3(0.95f, 0.9f, 0.95f) * size, Vector3(0.0f, 1.05f, 0.0f) * size, Colour(0.16f, 0.38f, 0.17f, 1.0f)),
            Part(PrimitiveShape::Cone, Vector3(0.7f, 0.75f, 0.7f) * size, Vector3(0.0f, 1.55f, 0.0f) * size, Colour(0.2f, 0.45f, 0.2f, 1.0f))};
}

void Scenery(engine::Scene& scene, const std::vector<std::string>& layout)
{
    // The loops follow the layout's own size, not mapSize, so an empty layout adds no scenery.
    for (int z = 0; z < static_cast<int>(layout.size()); ++z)
        for (int x = 0; x < static_cast<int>(layout[static_cast<std::size_t>(z)].size()); ++x) {
            // A gold mine fills a block of 'G' cells but is built once, at the cell with no 'G'
            // before it along x or z. For a block from (10, 10) to (11, 11) only (10, 10) passes,
            // and the added 0.5 centres the model at (10.5, 10.5).
            const char cell = Cell(layout, x, z);
            const Vector3 at(x, 0.0f, z);
            // Noise with its arguments swapped gives a second value for the same cell, so a tree's
            // size, from 0.85 to 1.15, does not follow its angle except where x equals z.
            if (cell == 'T')
                Model(scene, "Tree", at, Yaw(Noise(x, z) * 360.0f), TreeParts(0.85f + 0.3f * Noise(z, x)));
            else if (cell == '#')
                Model(scene, "Rock", at, Yaw(Noise(x, z) * 360.0f),
                      {Part(PrimitiveShape::Sphere, Vector3(0.9f, 0.55f, 0.8f), Vector3(0.0f, 0.15f, 0.0f), Colour(0.45f, 0.44f, 0.42f, 1.0f)),
                       Part(PrimitiveShape::Box, Vector3(0.4f, 0.35f, 0.45f), Vector3(0.25f, 0.3f, 0.1f), Colour(0.5f, 0.49f, 0.46f, 1.0f))});
            else if (cell == 'G' && Cell(layout, x - 1, z) != 'G' && Cell(layout, x, z - 1) != 'G')
                Model(scene, "GoldMine", at + Vector3(0.5f, 0.0f, 0.5f), Yaw(0.0f),
                      {Part(PrimitiveShape::Sphere, Vector3(1.9f, 1.0f, 1.9f), Vector3(0.0f, 0.2f, 0.0f), Colour(0.42f, 0.38f, 0.33f, 1.0f)),
                       Part(PrimitiveShape::Box, Vector3(0.6f, 0.5f, 0.3f), Vector3(0.0f, 0.25f, -0.8f), Colour(0.12f, 0.1f, 0.08f, 1.0f)),
                       Part(PrimitiveShape::Cone, Vector3(0.35f, 0.35f, 0.35f), Vector3(0.45f, 0.85f, -0.2f), Colour(0.95f, 0.78f, 0.2f, 1.0f)),
                       Part(PrimitiveShape::Cone, Vector3(0.3f, 0.3f, 0.3f), Vector3(-0.3f, 0.8f, 0.2f), Colour(0.95f, 0.8f, 0.25f, 1.0f))});
        }
}

void Bases(engine::Scene& scene)
{
    const Colour stone(0.7f, 0.66f, 0.58f, 1.0f), wood(0.5f, 0.34f, 0.2f, 1.0f);
    // Offsets are the centres of the parts, so a wall 1.6 high sits at 0.8 to touch the ground,
    // and the roof, 1.5 high at 2.35, begins at 1.6 where the wall ends. Changing a height means
    // moving the parts above it.
    Model(scene, "Guildhall", guildhall, Yaw(0.0f),
          {Part(PrimitiveShape::Box, Vector3(3.2f, 1.6f, 3.2f), Vector3(0.0f, 0.8f, 0.0f), stone),
           TeamPart(PrimitiveShape::Cone, Vector3(3.9f, 1.5f, 3.9f), Vector3(0.0f, 2.35f, 0.0f)),
           Part(PrimitiveShape::Cylinder, Vector3(0.9f, 2.8f, 0.9f), Vector3(1.4f, 1.4f, 1.4f), stone),
           TeamPart(PrimitiveShape::Cone, Vector3(1.1f, 1.0f, 1.1f), Vector3(1.4f, 3.3f, 1.4f)),
           Part(PrimitiveShape::Box, Vector3(0.8f, 1.0f, 0.1f), Vector3(0.0f, 0.5f, 1.6f), wood)},
          "TeamBlue");
    Model(scene, "Barracks", barracks, Yaw(20.0f),
          {Part(PrimitiveShape::Box, Vector3(2.4f, 1.2f, 1.8f), Vector3(0.0f, 0.6f, 0.0f), wood),
           TeamPart(PrimitiveShape::Box, Vector3(2.6f, 0.3f, 2.0f), Vector3(0.0f, 1.35f, 0.0f))},
          "TeamBlue");
    const Colour bone(0.78f, 0.75f, 0.66f, 1.0f), dark(0.2f, 0.16f, 0.22f, 1.0f);
    Model(scene, "Mausoleum", mausoleum, Yaw(45.0f),
          {Part(PrimitiveShape::Box, Vector3(3.0f, 1.9f, 3.0f), Vector3(0.0f, 0.95f, 0.0f), dark),
           TeamPart(PrimitiveShape::Box, Vector3(3.3f, 0.35f, 3.3f), Vector3(0.0f, 2.05f, 0.0f)),
           Part(PrimitiveShape::Cone, Vector3(0.5f, 1.6f, 0.5f), Vector3(1.3f, 2.9f, 1.3f), bone),
           Part(PrimitiveShape::Cone, Vector3(0.5f, 1.6f, 0.5f), Vector3(-1.3f, 2.9f, -1.3f), bone),
           Part(PrimitiveShape::Sphere, Vector3(1.2f, 1.2f, 1.2f), Vector3(0.0f, 2.6f, 0.0f), bone)},
          "TeamRed");
    Model(scene, "Crypt", crypt, Yaw(-30.0f),
          {Part(PrimitiveShape::Box, Vector3(2.2f, 1.1f, 2.2f), Vector3(0.0f, 0.55f, 0.0f), dark),
           TeamPart(PrimitiveShape::Cone, Vector3(2.4f, 1.3f, 2.4f), Vector3(0.0f, 1.75f, 0.0f))},
          "TeamRed");
}

std::vector<ModelPart> SoldierParts(bool undead, bool archer)
{
    const Colour skin = undead ? Colour(0.86f, 0.83f, 0.72f, 1.0f) : Colour(0.93f, 0.76f, 0.6f, 1.0f);
    const Colour legs = undead ? Colour(0.62f, 0.6f, 0.52f, 1.0f) : Colour(0.3f, 0.26f, 0.22f, 1.0f);
    const Colour steel(0.72f, 0.74f, 0.78f, 1.0f), wood(0.45f, 0.3f, 0.16f, 1.0f);
    // The legs end at 0.36, the body spans 0.36 to 0.76 and the head starts there. The body has no
    // joint and stays still relative to the model while the limbs and head can move.
    std::vector<ModelPart> parts{
        Part(PrimitiveShape::Box, Vector3(0.13f, 0.36f, 0.13f), Vector3(-0.09f, 0.18f, 0.0f), legs, engine::Joint::LegLeft),
        Part(PrimitiveShape::Box, Vector3(0.13f, 0.36f, 0.13f), Vector3(0.09f, 0.18f, 0.0f), legs, engine::Joint::LegRight),
        TeamPart(PrimitiveShape::Box, Vector3(0.36f, 0.4f, 0.24f), Vector3(0.0f, 0.56f, 0.0f)),
        Part(PrimitiveShape::Sphere, Vector3(0.24f), Vector3(0.0f, 0.88f, 0.0f), skin, engine::Joint::Head),
        Part(PrimitiveShape::Box, Vector3(0.1f, 0.36f, 0.1f), Vector3(-0.24f, 0.56f, 0.0f), skin, engine::Joint::ArmLeft),
        Part(PrimitiveShape::Box, Vector3(0.1f, 0.36f, 0.1f), Vector3(0.24f, 0.56f, 0.0f), skin, engine::Joint::ArmRight)};
    // A weapon takes the joint of the arm that holds it, so both move together: the bow is on the
    // left, the blade on the right.
    if (archer)
        parts.push_back(Part(PrimitiveShape::Box, Vector3(0.05f, 0.7f, 0.05f), Vector3(-0.3f, 0.5f, 0.12f), wood, engine::Joint::ArmLeft));
    else {
        parts.push_back(Part(PrimitiveShape::Box, Vector3(0.05f, 0.66f, 0.05f), Vector3(0.3f, 0.41f, 0.1f), steel, engine::Joint::ArmRight));
        // TeamPart takes neither a rotation nor a joint, so both are set through back(), which
        // must happen before another part is added. The quarter turn lays the cylinder on its side
        // as a shield.
        parts.push_back(TeamPart(PrimitiveShape::Cylinder, Vector3(0.3f, 0.05f, 0.3f), Vector3(-0.31f, 0.55f, 0.05f)));
        parts.back().rotation = glm::angleAxis(glm::radians(90.0f), Vector3(0.0f, 0.0f, 1.0f));
        parts.back().joint = engine::Joint::ArmLeft;
    }
    return parts;
}

// `health` is a share from 0 to 1, used both as the length of the fill and as the blend from red
// to green.
void HealthBar(engine::Scene& scene, GameObject& unit, float health)
{
    GameObject& bar = scene.CreateObject("HealthBar", &unit);
    bar.localPosition = Vector3(0.0f, 1.2f, 0.0f);
    auto& back = Sprite(bar, "square", Colour(0.08f, 0.08f, 0.08f, 0.9f), Vector2(0.62f, 0.1f));
    back.billboard = true;
    back.shaded = false;
    GameObject& fill = scene.CreateObject("Fill", &bar);
    // The fill starts at the left end, half of its full width of 0.58 from the middle, and a
    // little off the backing's plane so that it is not hidden. The backing is 0.04 larger both
    // ways, which leaves a border of 0.02.
    fill.localPosition = Vector3(-0.29f, 0.0f, -0.01f);
    fill.localScale = Vector3(health, 1.0f, 0.0f);
    auto& inside = Sprite(fill, "square", glm::mix(Colour(0.8f, 0.0f, 0.0f, 1.0f), Colour(0.0f, 0.8f, 0.0f, 1.0f), health), Vector2(0.58f, 0.06f));
    // With the pivot on the left edge, scaling shortens the bar from the right: at health 0.5 it
    // is 0.29 long and ends at the middle.
    inside.pivot = Vector2(0.0f, 0.5f);
    inside.shaded = false;
}

void SelectionRing(engine::Scene& scene, GameObject& unit)
{
    GameObject& ring = scene.CreateObject("Selection", &unit);
    // Raised slightly above the soil, which lies at height 0, so that the ring is not lost in it.
    ring.localPosition = Vector3(0.0f, 0.03f, 0.0f);
    ring.localRotation = flat;
    Sprite(ring, "ring", Colour(0.3f, 1.0f, 0.35f, 0.9f), Vector2(0.8f)).shaded = false;
}

void Army(engine::Scene& scene, int count, bool undead)
{
    const int perRow = 8;
    for (int i = 0; i < count; ++i) {
        // Ranks fill from the front, eight to a row: unit 10 is in row 1, column 2. Every third
        // row, starting with row 2, is archers.
        const int row = i / perRow, column = i % perRow;
        const bool archer = row % 3 == 2;
        // The sign puts the armies on opposite sides of the centre. Their front rows stand 0.9
        // from it, hence 1.8 apart before the jitter, and each further row is 1.2 farther back.
        const float side = undead ? 1.0f : -1.0f;
        const Vector3 jitter(Noise(i, 7) - 0.5f, 0.0f, Noise(i, 8) - 0.5f);
        // Odd rows shift by 0.55, about half a column, so soldiers stand in the gaps of the row
        // ahead. The jitter moves each one by at most 0.2 along either axis.
        const Vector3 at = battleCentre + Vector3((column - perRow * 0.5f) * 1.15f + (row % 2) * 0.55f, 0.0f, side * (0.9f + row * 1.2f)) + jitter * 0.4f;
        GameObject& unit = scene.CreateObject(undead ? "Skeleton" : "Swordsman");
        unit.localPosition = at;
        // The undead turn half round to face the humans, and each soldier is off by up to 5
        // degrees either way.
        unit.localRotation = Yaw(undead ? 180.0f + 10.0f * (Noise(i, 1) - 0.5f) : 10.0f * (Noise(i, 2) - 0.5f));
        // The body is a child of the unit, and the health bar and ring are attached to the unit
        // instead, so they are not part of the animated model.
        GameObject& model = Model(scene, "Model", Vector3(0.0f), Yaw(0.0f), SoldierParts(undead, archer), undead ? "TeamRed" : "TeamBlue", &unit);
        auto& animation = model.AddComponent<engine::Animation>();
        // The attack lasts between 1 and 1.3 seconds depending on the unit, which keeps the
        // fighters from striking in step.
        animation.clips = {{"stand", 2.0f, true}, {"walk", 0.8f, true}, {"attack", 1.0f + 0.3f * Noise(i, 3), false}, {"death", 1.5f, false}};
        auto& behaviour = unit.AddComponent<DemoUnit>();
        // Only the front row of each army is set to fight.
        behaviour.fighting = row < 1;
        behaviour.reach = 1.5f + 2.0f * Noise(i, 4);
        // Health runs from 0.35 to 1. The armies use different noise columns, so soldiers with the
        // same index do not show the same health.
        HealthBar(scene, unit, 0.35f + 0.65f * Noise(i, undead ? 5 : 6));
        // Rings go to columns 2 to 5 of the first two human rows, at most eight units.
        if (!undead && row < 2 && column > 1 && column < 6)
            SelectionRing(scene, unit);
        // The last undead soldier shows the death clip. Play names a clip, so it has to come after
        // the list of clips is filled.
        if (undead && i == count - 1)
            animation.Play("death");
    }
}

void Missiles(engine::Scene& scene)
{
    for (int i = 0; i < 4; ++i) {
        GameObject& arrow = Model(scene, "Arrow", Vector3(0.0f), Yaw(0.0f),
                                  {Part(PrimitiveShape::Box, Vector3(0.04f, 0.04f, 0.55f), Vector3(0.0f), Colour(0.5f, 0.35f, 0.2f, 1.0f)),
                                   Part(PrimitiveShape::Cone, Vector3(0.08f, 0.12f, 0.08f), Vector3(0.0f, 0.0f, 0.3f), Colour(0.7f, 0.7f, 0.72f, 1.0f))});
        // Index 1 is the arrowhead and depends on the order of the list above. The turn points the
        // cone along z, the direction of the shaft.
        arrow.GetComponent<engine::ModelRenderer>()->parts[1].rotation = glm::angleAxis(glm::radians(90.0f), Vector3(1.0f, 0.0f, 0.0f));
        auto& flight = arrow.AddComponent<DemoMissile>();
        // The arrows start just behind the first row of archers, which is 3.3 from the centre, and
        // land around the second undead row at 2.1. The start position given to Model does not
        // matter, because DemoMissile sets it anew on each update.
        flight.from = battleCentre + Vector3(-3.0f + 2.0f * i, 0.8f, -3.6f);
        flight.to = battleCentre + Vector3(-2.5f + 1.7f * i, 0.6f, 2.2f);
        // Flights of 0.9, 1.1, 1.3 and 1.5 seconds keep the four arrows from launching together
        // again and again.
        flight.flight = 0.9f + 0.2f * i;
        auto& trail = arrow.AddComponent<engine::ParticleSystem>();
        trail.startColour = Colour(0.95f, 0.9f, 0.75f, 0.6f);
        trail.startSize = 0.12f;
        trail.startSpeed = 0.1f;
        trail.startLifetime = 0.35f;
        trail.emissionRate = 60.0f;
        trail.radius = 0.02f;
    }
}

void Spells(engine::Scene& scene)
{
    GameObject& wall = scene.CreateObject("WallOfColdFire");
    wall.localPosition = battleCentre + Vector3(3.5f, 0.1f, 1.2f);
    // Emission rate times lifetime gives the particles alive at once: about 90 * 0.9 = 81 here and
    // 70 * 0.7 = 49 for the explosion below. Raising either value adds to the drawing work.
    auto& flames = wall.AddComponent<engine::ParticleSystem>();
    flames.startColour = Colour(0.35f, 0.6f, 1.0f, 0.8f);
    flames.startSize = 0.45f;
    flames.startSpeed = 1.4f;
    flames.startLifetime = 0.9f;
    flames.emissionRate = 90.0f;
    flames.radius = 0.7f;
    flames.spread = 0.25f;

    GameObject& burst = scene.CreateObject("Explosion");
    burst.localPosition = battleCentre + Vector3(-3.0f, 0.2f, 2.5f);
    auto& sparks = burst.AddComponent<engine::ParticleSystem>();
    sparks.startColour = Colour(1.0f, 0.55f, 0.15f, 0.9f);
    sparks.startSize = 0.35f;
    sparks.startSpeed = 2.2f;
    sparks.startLifetime = 0.7f;
    sparks.emissionRate = 70.0f;
    sparks.spread = 1.2f;
    sparks.gravity = 2.0f;
}

GameObject& Widget(engine::Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size)
{
    GameObject& widget = scene.CreateObject(name, &parent);
    auto& layout = widget.AddComponent<engine::RectTransform>();
    // One value serves as both anchors and the pivot, so `position` is measured from a point of
    // the parent to the same point of the widget. With (0, 1) and (20, -20) the top left corner
    // sits 20 right of and 20 below the parent's. Equal anchors also make sizeDelta the whole
    // size.
    layout.anchorMin = layout.anchorMax = layout.pivot = anchor;
    layout.sizeDelta = size;
    layout.SetAnchoredPosition(position);
    return widget;
}

engine::UIText& Label(GameObject& widget, const std::string& text, int size, Colour colour, engine::TextAnchor alignment)
{
    auto& label = widget.AddComponent<engine::UIText>();
    label.text = text;
    label.fontSize = size;
    label.colour = colour;
    label.alignment = alignment;
    // Text does not catch the pointer, so a click on it reaches the widget underneath.
    label.raycastTarget = false;
    return label;
}

engine::UIImage& Image(GameObject& widget, const std::string& sprite, Colour colour)
{
    auto& image = widget.AddComponent<engine::UIImage>();
    image.sprite = sprite;
    image.colour = colour;
    return image;
}

void Hud(engine::Scene& scene)
{
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    const Colour panel(0.08f, 0.07f, 0.06f, 0.72f), parchment(0.95f, 0.9f, 0.78f, 1.0f);

    GameObject& resources = Widget(scene, canvas, "Resources", Vector2(0.0f, 1.0f), Vector2(20.0f, -20.0f), Vector2(640.0f, 70.0f));
    Image(resources, "rounded", panel);
    GameObject& counts = Widget(scene, resources, "Text", Vector2(0.5f), Vector2(0.0f), Vector2(600.0f, 60.0f));
    Label(counts, "Gold 240    Wood 50    Food 12/20", 34, parchment, engine::TextAnchor::MiddleLeft);

    GameObject& capabilities = Widget(scene, canvas, "Capabilities", Vector2(1.0f, 0.0f), Vector2(-20.0f, 20.0f), Vector2(500.0f, 260.0f));
    Image(capabilities, "rounded", panel);
    const char* names[8] = {"Swordsman", "Archer", "Lancer", "Cannon", "Cleric", "Sky Rider", "Guard Tower", "Sanctuary"};
    for (int i = 0; i < 8; ++i) {
        // Four buttons to a row, 120 apart and 110 wide, leave gaps of 10. Button 6 is in column 2
        // of row 1, at (254, -134). The last column ends at 484 and the second row at 244, inside
        // the panel of 500 by 260.
        GameObject& button = Widget(scene, capabilities, names[i], Vector2(0.0f, 1.0f), Vector2(14.0f + (i % 4) * 120.0f, -14.0f - (i / 4) * 120.0f),
                                    Vector2(110.0f));
        Image(button, names[i], parchment);
        button.AddComponent<engine::UIButton>();
    }
    // Child 4 is the fifth button, "Cleric", as long as the buttons are the panel's first children
    // and keep the order of `names`.
    GameObject& cooldown = Widget(scene, capabilities.GetChild(4), "Cooldown", Vector2(0.5f), Vector2(0.0f), Vector2(110.0f));
    auto& shade = Image(cooldown, "rounded", Colour(0.0f, 0.0f, 0.0f, 0.6f));
    shade.fillMethod = engine::FillMethod::Radial360;
    shade.fillOrigin = 2;
    shade.fillAmount = 0.4f;
    // The shade covers the whole button and would otherwise take the clicks meant for it.
    shade.raycastTarget = false;

    GameObject& queue = Widget(scene, canvas, "Queue", Vector2(0.5f, 0.0f), Vector2(0.0f, 20.0f), Vector2(520.0f, 150.0f));
    Image(queue, "rounded", panel);
    // The first three slots alternate between the first two names, and the fourth shows a faint
    // frame as an empty place.
    for (int i = 0; i < 4; ++i) {
        GameObject& slot = Widget(scene, queue, "Slot", Vector2(0.0f, 1.0f), Vector2(16.0f + i * 124.0f, -14.0f), Vector2(100.0f));
        Image(slot, i < 3 ? names[i % 2] : "frame", i < 3 ? parchment : Colour(1.0f, 1.0f, 1.0f, 0.3f));
    }
    GameObject& belt = Widget(scene, queue, "Belt", Vector2(0.0f, 0.0f), Vector2(16.0f, 12.0f), Vector2(488.0f, 18.0f));
    Image(belt, "square", Colour(0.2f, 0.2f, 0.2f, 0.9f));
    // Progress is as large as the belt, and its length comes from the fill amount: 0.62 of 488 is
    // about 303.
    GameObject& progress = Widget(scene, belt, "Progress", Vector2(0.0f), Vector2(0.0f), Vector2(488.0f, 18.0f));
    auto& fill = Image(progress, "square", Colour(0.35f, 0.8f, 0.3f, 1.0f));
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.fillAmount = 0.62f;

    GameObject& message = Widget(scene, canvas, "Communique", Vector2(0.5f), Vector2(0.0f, 300.0f), Vector2(900.0f, 60.0f));
    Label(message, "Not enough gold", 40, Colour(1.0f, 0.86f, 0.35f, 0.9f), engine::TextAnchor::MiddleCenter);
}

void TeamColours(const std::string& dataDir)
{
    std::vector<std::string> ignored; // the demo draws with what it finds
    engine::MaterialLibrary::LoadFile(dataDir + "/materials.json", ignored);
    // The colours here are fallbacks: a definition loaded from the file is kept, and only a
    // missing name is added.
    if (!engine::MaterialLibrary::Has("TeamBlue"))
        engine::MaterialLibrary::Define("TeamBlue", Colour(0.18f, 0.36f, 0.92f, 1.0f));
    if (!engine::MaterialLibrary::Has("TeamRed"))
        engine::MaterialLibrary::Define("TeamRed", Colour(0.85f, 0.14f, 0.1f, 1.0f));
}
}

void DemoScene::Build(engine::Scene& scene, int unitCount, const std::string& dataDir)
{
    // Runs before the models are made, since those refer to the team materials by name.
    TeamColours(dataDir);
    const std::vector<std::string> layout = ReadLayout(dataDir + "/maps/wasteland.json");
    Lighting(scene);
    CameraRig(scene);
    Soil(scene, layout);
    Scenery(scene, layout);
    Bases(scene);
    // The humans get the odd unit: 41 splits into 21 and 20. With a count of 1 the undead army is
    // empty and its loop does nothing.
    Army(scene, unitCount - unitCount / 2, false);
    Army(scene, unitCount / 2, true);
    Missiles(scene);
    Spells(scene);
    Fog(scene);
    Hud(scene);
}
