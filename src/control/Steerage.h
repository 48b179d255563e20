#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vectors.h"

#include <cstdint>
#include <functional>

namespace engine
{
class Camera;
class RectTransform;
struct RaycastHit;
}
class Player;

// The battle's input: tells a one-finger pan from a tap and a quick two-finger tap from a
// held area selection on a touch screen, runs the mouse-and-keyboard path on a desktop,
// casts rays into the scene for Player, moves the camera rig within the map and draws the
// selection rectangle. The HUD's buttons are bound to its public operations.
class Steerage : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Steerage>& c);

    void Start() override;
    void Update() override;

    // HUD buttons.
    void ArmySelectAll();
    void BuildingSelecAll(); // then the next tap sets the rally point
    void ButtonApply();
    void ButtonCancel();
    void CapabilityBeginning(engine::GameObject* button); // by the button's index among its siblings
    void CapabilityEntry(int entry);                      // starts that entry of the side's capability list
    void ConstructionMenu();
    void GroupChoose(int id);
    void TrainingCancel(int id);

    // Upper limits of the rig's x and z: the map's size less 6.
    inline static Vector2 cameraPositionMax{50.0f, 50.0f};

    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::GameObject> cameraObject; // the rig that moves
    engine::Ref<Player> player;
    engine::Ref<engine::RectTransform> areaSelection; // the selection rectangle on the HUD
    std::uint32_t layerArmy = 0;
    std::uint32_t layerClick = 0;
    std::uint32_t layerTerrain = 0;
    bool multiCheck = true; // no two-finger gesture in progress
    float multiStart = 0.0f;
    int okres = 0; // frames to wait before a one-finger tap counts
    Vector2 positionOld{0.0f};
    float propX = 1.0f;
    float propY = 1.0f;
    // A replayed match: called every frame in place of reading the input, it gives this
    // frame's recorded commands (PlayerCommand) where the input would have given them.
    std::function<void(Steerage&)> replay;

private:
    void TouchSingle();
    void TouchMulti();
    void Cursor(Vector2 point, bool alt);
    void CameraPosition(Vector3 position);
    void SelectionEdition(Vector2 point1, Vector2 point2, bool result);
    Vector3 SelectionPoint(Vector2 point) const;
    void SelectionEnd();
    bool Hit(Vector2 pozycja, std::uint32_t maska, engine::RaycastHit& hit) const;
    bool UI() const; // the pointer is over a HUD element
    void Myszka();
    void MyszkaZaznaczanie();

    void SelectionRectangle(Vector2 min, Vector2 max); // lays the HUD rectangle over a screen area

    // Desktop additions: the wheel's zoom and the keyboard's shortcuts for the HUD buttons.
    void Zoom(float notches);
    void Shortcuts();
    bool PanelShows(int entry) const;

    Vector3 cameraOffset{0.0f}; // the camera's place on the rig at start, the zoom's unit
    float zoom = 1.0f;
};
