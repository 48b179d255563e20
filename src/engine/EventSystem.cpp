/*
 * Turns the mouse and touches into hover, press and click calls on buttons. RaycastAll gathers
 * hits from the active canvases, ButtonAt climbs from the front hit to its button, and Update
 * hands the pointers to Hover, Begin and End. A press is remembered per pointer between frames, so
 * several fingers can each hold a button. The queries share one Scratch list, whose contents last
 * only until the next query.
 */
#include "engine/EventSystem.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"

#include <algorithm>

namespace engine
{
namespace
{
constexpr int mousePointer = -1;

void CollectHits(const GameObject& object, const UIPlacement& placement, Vector2 point, std::vector<GameObject*>& hits)
{
    for (const auto& component : object.Components()) {
        const auto* graphic = dynamic_cast<const UIGraphic*>(component.get());
        // One entry per object is enough, so the first graphic that takes the pointer ends the
        // loop.
        if (graphic && graphic->enabled && graphic->raycastTarget && placement.ScreenRect().Contains(point)) {
            hits.push_back(const_cast<GameObject*>(&object));
            break;
        }
    }
    // Children are tested even when the parent was missed, as they may stick out of its rectangle.
    // An inactive child cuts off its whole subtree.
    for (int i = 0; i < object.childCount(); ++i) {
        const GameObject& child = object.GetChild(i);
        if (child.activeSelf())
            CollectHits(child, placement.Child(child), point, hits);
    }
}

UIButton* HandlerOf(GameObject* object)
{
    // A disabled button is passed over and the climb goes on. One that is merely not interactable
    // ends it, and ButtonAt then answers null instead of trying a button further up.
    for (; object; object = object->parent())
        if (auto* button = object->GetComponent<UIButton>(); button && button->enabled)
            return button;
    return nullptr;
}
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<GameObject*>& hits)
{
    hits.clear();
    static std::vector<Canvas*> canvases; // reused: the game asks every frame
    Canvas::InDrawOrder(canvases);
    for (const Canvas* canvas : canvases)
        if (canvas->IsActiveAndEnabled())
            CollectHits(canvas->gameObject(), UIPlacement::OfCanvas(*canvas), screenPoint, hits);
    std::reverse(hits.begin(), hits.end());
}

std::vector<GameObject*>& EventSystem::Scratch()
{
    static std::vector<GameObject*> hits;
    return hits;
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint)
{
    RaycastAll(screenPoint, Scratch());
    return !Scratch().empty();
}

bool EventSystem::IsPointerOverUI()
{
    return IsPointerOverUI(Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition());
}

UIButton* EventSystem::ButtonAt(Vector2 screenPoint)
{
    std::vector<GameObject*>& hits = Scratch();
    RaycastAll(screenPoint, hits);
    UIButton* button = hits.empty() ? nullptr : HandlerOf(hits.front());
    return button && button->interactable ? button : nullptr;
}

void EventSystem::Update()
{
    Hover();
    // Down is handled before up, so a click that starts and ends within one frame still counts.
    if (Input::GetMouseButtonDown(0))
        Begin(mousePointer, Input::mousePosition());
    if (Input::GetMouseButtonUp(0))
        End(mousePointer, Input::mousePosition(), true);
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& touch = Input::GetTouch(i);
        if (touch.phase == TouchPhase::Began)
            Begin(touch.fingerId, touch.position);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            End(touch.fingerId, touch.position, touch.phase == TouchPhase::Ended);
    }
}

void EventSystem::Hover()
{
    // Hover follows the mouse only: a finger is not over anything between touches, and with no
    // mouse at all (a headless match) there is nothing to look for.
    if (!Input::mousePresent())
        return;
    UIButton* now = ButtonAt(Input::mousePosition());
    if (now == hovered.Get())
        return;
    if (UIButton* left = hovered.Get())
        left->PointerExit();
    hovered = Ref<UIButton>(now);
    if (now)
        now->PointerEnter();
}

void EventSystem::Begin(int pointer, Vector2 point)
{
    // Drops a press of this pointer that never got its End, which keeps at most one entry per
    // pointer.
    std::erase_if(presses, [pointer](const Press& press) { return press.pointer == pointer; });
    if (UIButton* button = ButtonAt(point))
        presses.push_back(Press{pointer, Ref<UIButton>(button)});
}

void EventSystem::End(int pointer, Vector2 point, bool click)
{
    const auto found = std::find_if(presses.begin(), presses.end(), [pointer](const Press& press) { return press.pointer == pointer; });
    if (found == presses.end())
        return;
    // The entry is gone before Click runs, and also when no click follows: a cancelled touch, or a
    // press on one button released over another, just ends the press.
    const Ref<UIButton> pressed = found->button;
    presses.erase(found);
    if (click && pressed && pressed == ButtonAt(point))
        pressed->Click();
}
}
