#include "control/Steerage.h"

#include "control/Player.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RaycastHit.h"
#include "engine/RectTransform.h"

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

void Steerage::Start() {}
void Steerage::Update() {}
void Steerage::ArmySelectAll() {}
void Steerage::BuildingSelecAll() {}
void Steerage::ButtonApply() {}
void Steerage::ButtonCancel() {}
void Steerage::CapabilityBeginning(engine::GameObject*) {}
void Steerage::ConstructionMenu() {}
void Steerage::GroupChoose(int) {}
void Steerage::TrainingCancel(int) {}
void Steerage::TouchSingle() {}
void Steerage::TouchMulti() {}
void Steerage::Cursor(Vector2, bool) {}
void Steerage::CameraPosition(Vector3) {}
void Steerage::SelectionEdition(Vector2, Vector2, bool) {}
Vector3 Steerage::SelectionPoint(Vector2) const { return Vector3(0.0f); }
void Steerage::SelectionEnd() {}
bool Steerage::Hit(Vector2, std::uint32_t, engine::RaycastHit&) const { return false; }
bool Steerage::UI() const { return false; }
void Steerage::Myszka() {}
void Steerage::MyszkaZaznaczanie() {}
