#include "control/Player.h"

#include "control/UI.h"
#include "core/ArmyGroup.h"
#include "core/Building.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Extends.h"
#include "core/General.h"
#include "core/Info.h"
#include "core/Main.h"
#include "core/Map.h"
#include "core/StatisticCommon.h"
#include "core/Waypoint.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ModelRenderer.h"
#include "engine/PhysicsWorld.h"
#include "engine/RaycastHit.h"
#include "engine/SpriteRenderer.h"
#include "magic/CapabilityTarget.h"
#include "units/Creation.h"
#include "units/Fabrication.h"
#include "units/FogOfWar.h"
#include "units/Grid.h"
#include "units/Movement.h"
#include "core/Sounds.h"

#include <algorithm>

namespace
{
constexpr const char* waypointFollow = "WaypointFollow";
constexpr int waypointLayer = 2;         // General.layer entry of the rally point: unit or ground
constexpr float selectionHeight = 5.0f;  // half-height of the area selection's box, centred at 5
constexpr float blockadeRadius = 0.45f;  // how near an obstacle may come to a footprint tile
constexpr float tileDepth = -0.01f;      // tiles lie just above the ground under the tester's turn
const Vector3 ghostParking(-100.0f, -100.0f, -100.0f); // until the first tap moves the ghost
constexpr float ghostAlpha = 0.45f;
const engine::Colour tileFree(0.2f, 0.8f, 0.2f, 0.5f);
const engine::Colour tileBlocked(0.8f, 0.2f, 0.2f, 0.5f);

// Without a bound catalogue no layer holds anything.
bool LayerHolds(std::uint32_t General::*mask, const engine::GameObject& object)
{
    return Info::general && Extends::Contains((*Info::general).*mask, object.layer);
}

std::size_t CapabilityCount(const ArmyGroup& group)
{
    return group.statistic ? group.statistic->capability.size() : 0;
}

// Instantiate takes the template's local values as world ones; under a moved or turned parent
// the copy has to be put back into the parent's frame.
engine::GameObject& CopyUnder(const engine::GameObject& original, engine::GameObject& parent, Vector3 localPosition)
{
    engine::GameObject& copy = engine::GameObject::Instantiate(original, &parent);
    copy.localPosition = localPosition;
    copy.localRotation = original.localRotation;
    return copy;
}

// The ghost is see-through, so the footprint's tiles show under it and it never passes for a
// real building; team parts keep their side's colour.
void SeeThrough(engine::GameObject& model)
{
    std::vector<engine::ModelRenderer*> renderers;
    model.GetComponentsInChildren(renderers);
    for (engine::ModelRenderer* renderer : renderers) {
        renderer->castShadows = false;
        for (engine::ModelPart& part : renderer->parts.Edit()) {
            if (part.teamColour)
                part.colour = renderer->MaterialColour();
            part.teamColour = false;
            part.colour.w = ghostAlpha;
        }
    }
}
}

void Player::Describe(engine::ClassBuilder<Player>& c)
{
    c.Name("Player")
        .Field("buildingTesterObject", &Player::buildingTesterObject)
        .Field("contender", &Player::contender)
        .Field("selectionSprite", &Player::selectionSprite)
        .Field("ui", &Player::ui)
        .Field("waypointTransform", &Player::waypointTransform);
}

// Selection.

void Player::ArmySelection(Vector3 point1, Vector3 point2, std::uint32_t layer)
{
    CapabilityEnd();
    const Vector3 centre = (point1 + point2) * 0.5f;
    const Vector3 half = glm::abs(point1 - centre);
    if (const engine::PhysicsWorld* world = scene() ? engine::PhysicsWorld::Of(*scene()) : nullptr)
        world->OverlapBox(Vector3(centre.x, selectionHeight, centre.z), Vector3(half.x, selectionHeight, half.z), Quaternion(1.0f, 0.0f, 0.0f, 0.0f), layer, overlap);
    // An entity with several volumes on these layers still counts once.
    picked.clear();
    for (engine::Collider* collider : overlap) {
        Data* data = collider->gameObject().GetComponent<Data>();
        if (data && std::find(picked.begin(), picked.end(), data) == picked.end())
            picked.emplace_back(data);
    }
    overlap.clear();
    SelectionEnd(picked);
}

void Player::ArmySelectAll()
{
    SelectionEnd(contender->armyUnit);
}

void Player::BuildingSelectAlll()
{
    SelectionEnd(contender->armyBuilding);
}

void Player::ArmySelectOne(Data& data)
{
    const engine::Ref<Data> one(data);
    SelectionEnd(std::span<const engine::Ref<Data>>(&one, 1));
}

void Player::ArmyDeselectAll()
{
    SelectionEnd({});
}

void Player::SelectionEnd(std::span<const engine::Ref<Data>> entities)
{
    SelectionMarkersRemove();
    contender->ArmySelection(entities);
    if (ui)
        ui->TrainingStart(contender->ArmyGroupMembershipData(), *contender);
    if (contender->group.size() > 1) {
        GroupOrder();
        if (ui)
            ui->GroupStart(*contender);
    } else if (ui) {
        ui->GroupEnd();
    }
    if (contender->group.empty()) {
        if (ui)
            ui->CapabilityCommon(false);
        return;
    }
    SelectionMarkersPlace();
    Sounds::Everywhere(Sounds::select);
    if (ui)
        ui->CapabilityUpdate(*contender, 0, false);
}

void Player::SelectionMarkersRemove()
{
    for (const ArmyGroup& group : contender->group)
        for (const engine::Ref<Data>& member : group.group)
            if (member && member->selectionSprite) {
                engine::GameObject::Destroy(*member->selectionSprite);
                member->selectionSprite.Reset();
            }
}

void Player::SelectionMarkersPlace()
{
    if (!selectionSprite)
        return;
    for (const ArmyGroup& group : contender->group)
        for (const engine::Ref<Data>& member : group.group)
            if (member)
                Creation::ArmySelectionSpriteNew(*member, *selectionSprite);
}

void Player::GroupOrder()
{
    std::stable_sort(contender->group.begin(), contender->group.end(), [](const ArmyGroup& a, const ArmyGroup& b) {
        const std::size_t countA = CapabilityCount(a);
        const std::size_t countB = CapabilityCount(b);
        if (countA != countB)
            return countA > countB;
        return a.statistic && b.statistic && a.statistic->Name < b.statistic->Name;
    });
}

// A group button beyond the groups left (a stale shortcut) chooses nothing.
void Player::GroupChoose(int id)
{
    if (ui && id >= 0 && id < static_cast<int>(contender->group.size()))
        ui->CapabilityUpdate(*contender, id, false);
}

void Player::GroupUpdateTry()
{
    if (ui && contender->group.empty()) {
        ui->GroupEnd();
        ui->TrainingEnd();
        ui->CapabilityCommon(false);
    } else if (ui && ui->IsGroupActive()) {
        ui->GroupUpdate(*contender);
        ui->CapabilityUpdate(*contender, 0, false);
    }
    CapabilityEnd();
}

// An object on the tap layers without an entity (scenery) answers nothing.
void Player::ObjectChoosen(engine::GameObject& object)
{
    Data* target = object.GetComponent<Data>();
    if (!target || !target->contender)
        return;
    const bool ally = Info::SameTeam(*target, *contender);
    if (!LayerHolds(&General::layerUnit, object)) {
        if (Info::SameContender(*target, *contender))
            ArmySelectOne(*target);
        else if (!ally)
            ArmyAttackTry(*target);
    } else if (ally) {
        ArmyFollow(object);
    } else {
        ArmyAttackTry(*target);
    }
}

// Orders.

void Player::ArmyMarch(Vector3 point, bool attack)
{
    contender->ArmyMarch(point, attack);
    Sounds::Everywhere(Sounds::order);
}

void Player::ArmyAttack(engine::GameObject& object)
{
    contender->ArmyAttack(object);
    Sounds::Everywhere(Sounds::order);
}

void Player::ArmyAttackTry(Data& data)
{
    if (!data.immortality)
        ArmyAttack(data.gameObject());
}

void Player::ArmyFollow(engine::GameObject& object)
{
    contender->ArmyFollow(object);
    Sounds::Everywhere(Sounds::order);
}

// Training panel.

void Player::TrainingCancel(int id)
{
    if (ui && ui->fabrication)
        ui->fabrication->ProductionCancel(id);
}

void Player::TrainingTryUpdate()
{
    if (ui)
        ui->TrainingStart(contender->ArmyGroupMembershipData(), *contender);
}

// Targeting mode.

// A new targeting mode first gives up a placement still shown, with its refund: otherwise a
// second construction would move the first one's ghost, and an ability's tap would too.
void Player::CapabilityStart(int id, bool build)
{
    if (buildingModel)
        BuildCancel();
    if (ui)
        ui->CapabilityOptionsStart(build);
    if (Info::general && id >= 0 && static_cast<std::size_t>(id) < Info::general->layer.size())
        layerCapability = Info::general->layer[static_cast<std::size_t>(id)];
    capabilityUse = true;
    waypointSet = false;
    if (build)
        BuildStart();
}

void Player::CapabilityAction(const engine::RaycastHit& hit)
{
    if (buildingModel) {
        BuildUpdate(hit.point);
        return;
    }
    CapabilityTarget target(hit.point);
    if (hit.collider && LayerHolds(&General::layerArmy, hit.collider->gameObject())) {
        engine::GameObject& object = hit.collider->gameObject();
        target.transform = object;
        target.point = object.position();
    }
    contender->CapabilityAction(target);
    CapabilityEnd();
}

void Player::CapabilityEnd()
{
    if (!capabilityUse)
        return;
    capabilityUse = false;
    waypointSet = false;
    if (ui)
        ui->CapabilityOptionsEnd();
    if (buildingModel)
        BuildCancel();
}

bool Player::AreaSelectionPossibility() const
{
    return !capabilityUse || waypointSet;
}

// Construction placement.

void Player::BuildStart()
{
    placing = contender->construction;
    const int gridSize = placing ? placing->gridSize : 0;
    engine::GameObject& ghost = engine::GameObject::Create("BuildingModel");
    buildingModel = ghost;
    if (placing && placing->prefab && placing->prefab->childCount() > 0) {
        const engine::GameObject& model = placing->prefab->GetChild(0);
        SeeThrough(CopyUnder(model, ghost, model.localPosition));
    }
    positionAddition = Vector3(0.5f, 0.0f, 0.5f) * static_cast<float>((gridSize + 1) % 2);
    tiles.clear();
    if (buildingTesterObject) {
        engine::GameObject& tester = CopyUnder(*buildingTesterObject, ghost, -positionAddition);
        TilesLayOut(tester, gridSize);
    }
    ghost.SetPosition(ghostParking);
}

// The same footprint the grid marks for a building of that size.
void Player::TilesLayOut(engine::GameObject& tester, int gridSize)
{
    if (tester.childCount() == 0)
        return;
    engine::GameObject& tile = tester.GetChild(0);
    const int c = -(gridSize / 3);
    for (int i = c; i < c + gridSize; ++i)
        for (int d = c; d < c + gridSize; ++d)
            if (auto* sprite = CopyUnder(tile, tester, Vector3(i, d, tileDepth)).GetComponent<engine::SpriteRenderer>())
                tiles.emplace_back(sprite);
    engine::GameObject::DestroyImmediate(tile);
}

bool Player::BuildUpdate(Vector3 point)
{
    if (!buildingModel)
        return false;
    buildingModel->SetPosition(Main::Vector3Round(point + positionAddition) - positionAddition);
    bool free = true;
    for (const engine::Ref<engine::SpriteRenderer>& tile : tiles) {
        if (!tile)
            continue;
        const bool blocked = TileBlocked(tile->gameObject().position());
        tile->SetColour(blocked ? tileBlocked : tileFree);
        free = free && !blocked;
    }
    return free;
}

// The tile's cell is asked for by its rounded centre: the turned tester's float error must
// not tip a tile into the cell below. Obstacles are looked for around the tile itself.
bool Player::TileBlocked(Vector3 tile)
{
    const Vector3 position = Main::Vector3Round(tile);
    if (Info::grid && Info::grid->GridCheck(position))
        return true;
    if (Info::fogOfWar && Info::fogOfWar->Check(position))
        return true;
    if (placing && placing->requireRottenSoil && Info::map && !Info::map->RottenSoilCheck(position))
        return true;
    const engine::PhysicsWorld* world = scene() ? engine::PhysicsWorld::Of(*scene()) : nullptr;
    const bool obstacle = world && Info::general && world->OverlapSphere(tile, blockadeRadius, Info::general->layerBuildingBlockade, overlap) > 0;
    overlap.clear();
    return obstacle;
}

// The building raised is the ghost's own type: a later choice may have changed the side's
// `construction` without being paid.
void Player::BuildEnd()
{
    if (!buildingModel)
        return;
    if (!BuildUpdate(buildingModel->position())) {
        UI::Communique("Can't build here", *contender);
        return;
    }
    contender->construction = placing;
    if (placing)
        contender->BuildStart(buildingModel->position());
    BuildingCommon();
    CapabilityEnd();
}

void Player::BuildCancel()
{
    Building* paid = placing;
    BuildingCommon();
    if (!paid)
        return;
    contender->resources.Pay(paid->buildingInfo, -1);
    ResourcesUpdate();
}

void Player::BuildingCommon()
{
    if (buildingModel)
        engine::GameObject::Destroy(*buildingModel);
    buildingModel.Reset();
    tiles.clear();
    placing = nullptr;
}

// Rally point.

void Player::WaypointStart()
{
    CapabilityStart(waypointLayer, false);
    waypointSet = true;
    if (ui)
        ui->CapabilityOptionsEnd();
}

void Player::WaypointSet(const engine::RaycastHit& hit)
{
    StopRoutine(waypointFollow);
    engine::Ref<Movement> movement;
    if (hit.collider) {
        const engine::GameObject& object = hit.collider->gameObject();
        const Data* data = object.GetComponent<Data>();
        if (data && data->contender && LayerHolds(&General::layerUnit, object) && Info::SameTeam(*data, *contender))
            movement = data->movement;
    }
    WaypointMarkerPlace(hit.point);
    contender->WaypointSet(Waypoint(hit.point, movement));
    if (movement)
        StartRoutine(waypointFollow, WaypointFollow(this, movement));
}

void Player::WaypointEnd()
{
    CapabilityEnd();
}

void Player::WaypointMarkerPlace(Vector3 position)
{
    if (waypointTransform)
        waypointTransform->SetPosition(position);
}

// The marker rides on the unit while it walks and goes back to the tapped place once it is gone.
engine::Routine Player::WaypointFollow(Player* player, engine::Ref<Movement> movement)
{
    while (movement) {
        co_await engine::NextPhysicsStep{};
        if (!movement || !movement->move)
            continue;
        const Data* data = movement->data.Get();
        player->WaypointMarkerPlace(data && data->collider ? data->collider->Bounds().center : movement->gameObject().position());
    }
    if (player->contender && player->contender->waypoint)
        player->WaypointMarkerPlace(Extends::ToVector3(player->contender->waypoint->point));
}

void Player::ResourcesUpdate()
{
    if (ui)
        ui->ResourcesUpdate(contender->resources, contender->foodLimit);
}
