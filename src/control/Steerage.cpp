#include "control/Steerage.h"

#include "control/Player.h"
#include "control/PlayerCommand.h"
#include "control/UI.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Engine.h"
#include "core/General.h"
#include "core/Info.h"
#include "core/Map.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PhysicsWorld.h"
#include "engine/RaycastHit.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

namespace
{
constexpr float rigHeight = 6.0f;
constexpr float rigMinX = 6.0f;
constexpr float rigMinZ = 0.0f;
constexpr float panThreshold = 0.15f; // scaled movement per second of frame below which a finger rests
constexpr float panSpeed = -20.0f;    // the scene follows the finger
constexpr float panFactorFallback = 0.1f;
// Per frame at 60 frames a second; a faster or slower display moves the camera as far per
// second, so the view does not race on a 144 Hz screen.
constexpr float keyboardSpeed = 0.75f;
constexpr float keyboardFrameRate = 60.0f;
constexpr float areaSelectionDelay = 0.2f;
constexpr int okresPan = 4;
constexpr int okresTap = 10;
constexpr int okresSelection = 5;
// A left press and release closer than this many pixels is a click, not a rectangle.
constexpr float clickDistance = 8.0f;
constexpr float zoomStep = 0.1f; // of the start offset, per notch of the wheel
constexpr float zoomNearest = 0.6f;
constexpr float zoomFarthest = 1.6f;
constexpr int capabilityKeys = 8; // the panel's 2 rows of 4

bool Ended(const engine::Touch& touch) { return touch.phase == TouchPhase::Ended; }
bool Canceled(const engine::Touch& touch) { return touch.phase == TouchPhase::Canceled; }

// std::clamp wants low <= high; a map too small for the margins pins the rig to the low side.
float Limit(float value, float low, float high) { return std::max(low, std::min(value, high)); }
}

void Steerage::Describe(engine::ClassBuilder<Steerage>& c)
{
    c.Name("Steerage")
        .Field("camera", &Steerage::camera)
        .Field("cameraObject", &Steerage::cameraObject)
        .Field("player", &Steerage::player)
        .Field("areaSelection", &Steerage::areaSelection)
        .Operation("ArmySelectAll", &Steerage::ArmySelectAll)
        .Operation("BuildingSelecAll", &Steerage::BuildingSelecAll)
        .Operation("ButtonApply", &Steerage::ButtonApply)
        .Operation("ButtonCancel", &Steerage::ButtonCancel)
        .Operation("CapabilityBeginning", &Steerage::CapabilityBeginning)
        .Operation("ConstructionMenu", &Steerage::ConstructionMenu)
        .Operation("GroupChoose", &Steerage::GroupChoose)
        .Operation("TrainingCancel", &Steerage::TrainingCancel);
}

// Runs after the catalogue binding and the battle bootstrap, which the scene's builder does
// before the first frame.
void Steerage::Start()
{
    if (const General* general = Info::general.Get()) {
        layerArmy = general->layerArmy;
        layerTerrain = general->layerTerrain;
        layerClick = general->layerArmy | general->layerIgnor;
    }
    propX = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    propY = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
    // The limits are taken here rather than by the bootstrap, which stays free of the control
    // classes.
    if (const Map* map = Info::map.Get())
        cameraPositionMax = Vector2(static_cast<float>(map->width) - 6.0f, static_cast<float>(map->height) - 6.0f);
    // The rig stands at its moving height from the start, so the first move does not lift
    // the view.
    const Contender* side = player ? player->contender.Get() : nullptr;
    if (cameraObject && side)
        cameraObject->SetPosition(Vector3(side->positionStart.x, rigHeight, side->positionStart.y - 4.0f));
    if (camera)
        cameraOffset = camera->gameObject().localPosition;
}

// Every command below is recorded as it is given (PlayerCommand), for a match recorded. The
// HUD's buttons are clicked by the event system, whose turn comes right after this one in the
// battle's frame, with nothing between that could see the difference: a replay gives them here.
void Steerage::Update()
{
    if (replay) {
        replay(*this);
        return;
    }
    if (Info::gameEnd || !player)
        return;
    const int touches = Input::touchCount();
    if (touches == 2)
        TouchMulti();
    else if (touches == 1)
        TouchSingle();
    else {
        if (okres > 0)
            --okres;
        // A touch screen's frames never run the mouse: one build serves both.
        if (touches == 0)
            Myszka();
    }
    Shortcuts();
}

void Steerage::ArmySelectAll()
{
    if (!player)
        return;
    PlayerCommand::Record(PlayerCommand::Plain("units"));
    player->ArmySelectAll();
}

void Steerage::BuildingSelecAll()
{
    if (!player)
        return;
    PlayerCommand::Record(PlayerCommand::Plain("buildings"));
    player->BuildingSelectAlll();
    player->WaypointStart();
}

void Steerage::ButtonApply()
{
    if (!player)
        return;
    PlayerCommand::Record(PlayerCommand::Plain("apply"));
    player->BuildEnd();
}

void Steerage::ButtonCancel()
{
    if (!player)
        return;
    PlayerCommand::Record(PlayerCommand::Plain("cancel"));
    player->CapabilityEnd();
}

void Steerage::CapabilityBeginning(engine::GameObject* button)
{
    if (button)
        CapabilityEntry(button->GetSiblingIndex());
}

// An entry beyond the side's list (a stale button) starts nothing.
void Steerage::CapabilityEntry(int entry)
{
    if (!player || !player->contender || entry < 0 || static_cast<std::size_t>(entry) >= player->contender->capability.size())
        return;
    PlayerCommand::Record(PlayerCommand::Entry(entry));
    player->contender->CapabilityBeginning(entry);
}

void Steerage::ConstructionMenu()
{
    if (!player)
        return;
    PlayerCommand::Record(PlayerCommand::Plain("construction"));
    player->ArmyDeselectAll();
    player->CapabilityEnd();
    if (player->ui && player->contender)
        player->ui->CapabilityUpdate(*player->contender, 0, true);
}

void Steerage::GroupChoose(int id)
{
    if (!player)
        return;
    PlayerCommand::Record(PlayerCommand::Group(id));
    player->GroupChoose(id);
}

void Steerage::TrainingCancel(int id)
{
    if (!player)
        return;
    PlayerCommand::Record(PlayerCommand::Dequeue(id));
    player->TrainingCancel(id);
}

void Steerage::TouchSingle()
{
    const engine::Touch& touch = Input::GetTouch(0);
    const Vector3 viewport = engine::Camera::ScreenToViewportPoint(Vector3(touch.deltaPosition, 0.0f));
    const Vector2 delta(viewport.x * propX, viewport.y * propY);
    // The frame's real length: a paused game still lets the user look around.
    const float frameTime = engine::Time::unscaledDeltaTime();
    const bool moved = touch.phase == TouchPhase::Moved;
    if (moved && (okres == okresPan || glm::length(delta) > frameTime * panThreshold)) {
        okres = okresPan;
        float factor = frameTime / touch.deltaTime;
        if (factor == 0.0f || !std::isfinite(factor))
            factor = panFactorFallback;
        CameraPosition(Vector3(delta.x * factor * panSpeed, 0.0f, delta.y * factor * panSpeed));
    } else if (Ended(touch) && okres <= 0) {
        Cursor(touch.position, false);
        okres = okresTap;
    }
}

void Steerage::TouchMulti()
{
    const engine::Touch& first = Input::GetTouch(0);
    const engine::Touch& second = Input::GetTouch(1);
    if (multiCheck) {
        if (UI())
            return;
        multiStart = engine::Time::time();
        multiCheck = false;
    }
    // The system took the fingers away: the gesture ends without a tap or a selection.
    if (Canceled(first) || Canceled(second)) {
        SelectionEnd();
        return;
    }
    const bool ended = Ended(first) || Ended(second);
    if (player->AreaSelectionPossibility() && engine::Time::time() - multiStart > areaSelectionDelay) {
        SelectionEdition(first.position, second.position, ended);
        return;
    }
    if (ended) {
        Cursor((first.position + second.position) * 0.5f, true);
        SelectionEnd();
    }
}

void Steerage::Cursor(Vector2 point, bool alt)
{
    if (UI())
        return;
    engine::RaycastHit hit;
    if (player->capabilityUse) {
        if (!Hit(point, player->layerCapability, hit))
            return;
        if (alt) {
            ButtonCancel();
        } else if (player->waypointSet) {
            PlayerCommand::Record(PlayerCommand::Rally(hit));
            player->WaypointSet(hit);
        } else {
            PlayerCommand::Record(PlayerCommand::Aim(hit));
            player->CapabilityAction(hit);
        }
        return;
    }
    if (Hit(point, layerClick, hit) && hit.point.y > 0.0f) {
        PlayerCommand::Record(PlayerCommand::Tap(hit.collider->gameObject()));
        player->ObjectChoosen(hit.collider->gameObject());
        return;
    }
    if (Hit(point, layerTerrain, hit)) {
        PlayerCommand::Record(PlayerCommand::March(hit.point, alt));
        player->ArmyMarch(hit.point, alt);
    }
}

void Steerage::CameraPosition(Vector3 position)
{
    if (!cameraObject)
        return;
    const Vector3 p = cameraObject->position() + position;
    cameraObject->SetPosition(Vector3(Limit(p.x, rigMinX, cameraPositionMax.x), rigHeight, Limit(p.z, rigMinZ, cameraPositionMax.y)));
}

void Steerage::SelectionEdition(Vector2 point1, Vector2 point2, bool result)
{
    const Vector2 min = glm::min(point1, point2);
    const Vector2 max = glm::max(point1, point2);
    SelectionRectangle(min, max);
    if (!result)
        return;
    const Vector3 corner1 = SelectionPoint(min);
    const Vector3 corner2 = SelectionPoint(max);
    PlayerCommand::Record(PlayerCommand::Area(corner1, corner2, layerArmy));
    player->ArmySelection(corner1, corner2, layerArmy);
    SelectionEnd();
}

// Lays the rectangle over the screen area from min to max whatever the canvas's scale, the
// rectangle's anchors or pivot; screen pixels are canvas units only at the reference size.
void Steerage::SelectionRectangle(Vector2 min, Vector2 max)
{
    if (!areaSelection)
        return;
    engine::GameObject& rectangle = areaSelection->gameObject();
    engine::UIPlacement parent;
    if (!rectangle.parent() || !engine::UIPlacement::Of(*rectangle.parent(), parent)) {
        areaSelection->SetAnchoredPosition((min + max) * 0.5f - Engine::screenHalf);
        areaSelection->sizeDelta = max - min;
        return;
    }
    const engine::RectTransform& layout = *areaSelection;
    const Vector2 scale = parent.scale * Vector2(rectangle.localScale);
    const Vector2 spanLow = parent.rect.min() + layout.anchorMin * parent.rect.size();
    const Vector2 span = (layout.anchorMax - layout.anchorMin) * parent.rect.size();
    const Vector2 pivotOnScreen = min + (max - min) * layout.pivot;
    areaSelection->SetAnchoredPosition((pivotOnScreen - parent.origin) / parent.scale - (spanLow + span * layout.pivot));
    areaSelection->sizeDelta = (max - min) / scale - span;
}

Vector3 Steerage::SelectionPoint(Vector2 point) const
{
    engine::RaycastHit hit;
    return Hit(point, layerTerrain, hit) ? hit.point : Vector3(0.0f);
}

void Steerage::SelectionEnd()
{
    multiCheck = true;
    if (areaSelection)
        areaSelection->sizeDelta = Vector2(0.0f);
    okres = okresSelection;
}

bool Steerage::Hit(Vector2 pozycja, std::uint32_t maska, engine::RaycastHit& hit) const
{
    const engine::Scene* scene = gameObject().scene();
    const engine::PhysicsWorld* world = scene ? engine::PhysicsWorld::Of(*scene) : nullptr;
    if (!camera || !world)
        return false;
    const engine::Ray ray = camera->ScreenPointToRay(pozycja);
    return world->Raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(), maska, hit);
}

bool Steerage::UI() const { return engine::EventSystem::IsPointerOverUI(); }

void Steerage::Myszka()
{
    MyszkaZaznaczanie();
    if (Input::GetMouseButtonUp(1))
        Cursor(Input::mousePosition(), Input::GetKey(KeyCode::R));
    // Still keys leave the rig alone, so the start placement stands until the user moves.
    const Vector3 move(Input::GetAxis("Horizontal"), 0.0f, Input::GetAxis("Vertical"));
    if (move != Vector3(0.0f))
        CameraPosition(move * keyboardSpeed * (engine::Time::unscaledDeltaTime() * keyboardFrameRate));
    Zoom(Input::mouseScrollDelta().y);
}

// A left click without a drag is a tap, as a finger's would be: it picks a building, gives a
// march or follow order, aims a chosen capability or sets the rally point. A left drag draws
// the selection rectangle; the right button's click is a tap too, with R held for the
// alternative (attack-move, or cancel while aiming).
void Steerage::MyszkaZaznaczanie()
{
    const Vector2 pointer = Input::mousePosition();
    if (!player->AreaSelectionPossibility()) {
        if (!Input::GetMouseButtonUp(0))
            return;
        if (!multiCheck) // a drag begun before the aiming leaves no rectangle behind
            SelectionEnd();
        Cursor(pointer, false);
        return;
    }
    if (Input::GetMouseButtonDown(0) && !UI()) {
        positionOld = pointer;
        multiCheck = false;
    }
    if (Input::GetMouseButton(0) && !multiCheck)
        SelectionEdition(positionOld, pointer, false);
    if (!Input::GetMouseButtonUp(0))
        return;
    if (multiCheck)
        SelectionEnd();
    else if (glm::length(pointer - positionOld) < clickDistance) {
        SelectionEnd();
        Cursor(pointer, false);
    } else
        SelectionEdition(positionOld, pointer, true);
}

// The wheel moves the camera along its start offset from the rig: nearer to look closely,
// farther to see more of the map. The rig's height stays 6.
void Steerage::Zoom(float notches)
{
    if (notches == 0.0f || !camera)
        return;
    zoom = Limit(zoom - notches * zoomStep, zoomNearest, zoomFarthest);
    camera->gameObject().localPosition = cameraOffset * zoom;
}

// Keys for the HUD's buttons; the HUD shows each key on its button. Nothing while the pause
// menu hides the HUD.
void Steerage::Shortcuts()
{
    if (Info::controller && Info::controller->pause)
        return;
    for (int entry = 0; entry < capabilityKeys; ++entry)
        if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + entry)) && PanelShows(entry))
            CapabilityEntry(entry);
    if (Input::GetKeyDown(KeyCode::Q))
        ArmySelectAll();
    if (Input::GetKeyDown(KeyCode::E))
        BuildingSelecAll();
    if (Input::GetKeyDown(KeyCode::B))
        ConstructionMenu();
    // The apply button is shown only while a building is being placed.
    if (Input::GetKeyDown(KeyCode::Return) && player->buildingModel)
        ButtonApply();
    if (Input::GetKeyDown(KeyCode::X) || Input::GetKeyDown(KeyCode::Backspace))
        ButtonCancel();
}

// Whether the capability panel shows a button for the entry. The side's list outlives a
// hidden panel, so the panel decides; a HUD laid out without a panel goes by the list.
bool Steerage::PanelShows(int entry) const
{
    const Contender* side = player->contender.Get();
    if (!side || static_cast<std::size_t>(entry) >= side->capability.size())
        return false;
    const ::UI* hud = player->ui.Get();
    if (!hud || !hud->capabilityParent)
        return true;
    const engine::GameObject& panel = *hud->capabilityParent;
    return panel.activeInHierarchy() && entry < panel.childCount();
}
