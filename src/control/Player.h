#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vectors.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine
{
class Collider;
class SpriteRenderer;
struct RaycastHit;
}
class Building;
class Contender;
class Data;
class Movement;
class UI;

// The user's commands: turns interpreted taps, gestures and HUD buttons into orders on the
// side it commands, owns the selection markers, the targeting mode of a chosen capability,
// the ghost of a building being placed and the rally-point marker, and keeps the HUD in step.
class Player : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Player>& c);

    // Selection.
    void ArmySelection(Vector3 point1, Vector3 point2, std::uint32_t layer); // everything in the box between two ground points
    void ArmySelectAll();
    void BuildingSelectAlll();
    void ArmySelectOne(Data& data);
    void ArmyDeselectAll();
    void GroupChoose(int id);
    void GroupUpdateTry(); // a group of the selection became empty
    void ObjectChoosen(engine::GameObject& object); // the user tapped this entity's object

    // Orders on the selection.
    void ArmyMarch(Vector3 point, bool attack);
    void ArmyAttack(engine::GameObject& object);
    void ArmyAttackTry(Data& data); // not at an immortal entity
    void ArmyFollow(engine::GameObject& object);

    // Training panel.
    void TrainingCancel(int id);
    void TrainingTryUpdate();

    // Targeting mode: the next tap on `layerCapability` aims the chosen capability.
    void CapabilityStart(int id, bool build);
    void CapabilityAction(const engine::RaycastHit& hit);
    void CapabilityEnd();
    bool AreaSelectionPossibility() const;

    // Building placement with the translucent ghost.
    void BuildStart();
    bool BuildUpdate(Vector3 point); // true when every tile of the ghost stands on free ground
    void BuildEnd();                 // the apply button
    void BuildCancel();
    void BuildingCommon();

    // Rally point.
    void WaypointStart();
    void WaypointSet(const engine::RaycastHit& hit);
    void WaypointEnd();

    void ResourcesUpdate(); // the resource line

    engine::Ref<engine::GameObject> buildingModel;      // the ghost's root while placing
    bool capabilityUse = false;                          // a capability waits for its target tap
    std::uint32_t layerCapability = 0;                   // what that tap is cast against
    bool waypointSet = false;                            // the pending target is the rally point
    engine::Ref<engine::GameObject> buildingTesterObject; // template; its first child is one footprint tile
    engine::Ref<Contender> contender;                    // the side commanded
    engine::Ref<engine::GameObject> selectionSprite;     // template of the marker under a selected entity
    engine::Ref<UI> ui;                                  // the HUD of this side
    engine::Ref<engine::GameObject> waypointTransform;   // the rally marker
    Vector3 positionAddition{0.0f};                      // half-cell offset of an even-sized ghost

private:
    // The common tail of every selection: markers, groups, the HUD.
    void SelectionEnd(std::span<const engine::Ref<Data>> entities);
    void SelectionMarkersRemove();
    void SelectionMarkersPlace();
    void GroupOrder(); // most capabilities first, ties by name
    void TilesLayOut(engine::GameObject& tester, int gridSize);
    bool TileBlocked(Vector3 tile);
    void WaypointMarkerPlace(Vector3 position);
    static engine::Routine WaypointFollow(Player* player, engine::Ref<Movement> movement);

    Building* placing = nullptr; // the ghost's type, paid for when it was chosen
    std::vector<engine::Ref<engine::SpriteRenderer>> tiles; // the ghost's footprint tiles
    std::vector<engine::Collider*> overlap;                 // reused by the area and tile queries, emptied after each
    std::vector<engine::Ref<Data>> picked;                  // reused by the area selection
};
