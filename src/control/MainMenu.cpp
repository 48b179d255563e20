#include "control/MainMenu.h"

#include "engine/GameObject.h"
#include "engine/Input.h"

#include <algorithm>

void MainMenu::Update()
{
    if (!block && engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Return();
}

void MainMenu::WindowShow(engine::GameObject& window)
{
    window.SetActive(true);
    if (windowOld && windowOld.Get() != &window) {
        windowOld->SetActive(false);
        const bool stacked = std::any_of(activity.begin(), activity.end(), [&](const auto& entry) { return entry.Get() == &window; });
        if (!stacked)
            activity.push_back(windowOld);
    }
    windowOld = &window;
}

void MainMenu::WindowShow(int id)
{
    if (canvas && id >= 0 && id < canvas->childCount())
        WindowShow(canvas->GetChild(id));
}

void MainMenu::Return()
{
    if (activity.empty())
        return;
    // Shown while still on the stack, so the window it replaces is not pushed.
    if (engine::GameObject* previous = activity.back().Get())
        WindowShow(*previous);
    activity.pop_back();
    block = false;
}
