/*
 * Decides for each frame whether it runs and how much time it covers. Index 0 opens a drawn
 * picture: it reads the keys and refreshes the line on the screen, while higher indexes are
 * further frames for the same picture. A live match takes its frame times from real time or a
 * fixed step, a replay from its log. Pause, step and speed are shared by both paths.
 */
#include "app/WatchPace.h"

#include "app/MatchLog.h"
#include "core/Info.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/UIText.h"

#include <iostream>
#include <sstream>

namespace
{
constexpr float liveFrame = 1.0f / 60.0f;  // a live frame run by a step or as fast as possible
constexpr double drawnFrameBudget = 1.0 / 30.0; // wall seconds of frames per picture at the fastest
const std::array<const char*, 5> speedNames{"1x", "2x", "4x", "8x", "fastest"};
}

bool WatchPace::NextFrame(float realTime, int index, float& frameTime)
{
    if (index == 0) {
        drawnStart = Clock::now();
        ReadKeys();
        ShowKeys();
    }
    if (paused && !stepping)
        return false;
    const bool given = log ? ReplayFrame(index, realTime, frameTime) : LiveFrame(index, realTime, frameTime);
    // Only a frame that was really given uses up the step; a refusal leaves it owed.
    if (given && paused)
        stepping = false;
    return given;
}

void WatchPace::ReadKeys()
{
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::Space))
        paused = !paused;
    // Space is read first, so Space and N pressed together in a running match pause it and ask for
    // one step at once.
    if (Input::GetKeyDown(KeyCode::N) && paused)
        stepping = true;
    // The number keys are taken as consecutive codes: key 3 is Alpha1 + 2, which chooses index 2,
    // the 4x speed.
    for (int chosen = 0; chosen <= fastest; ++chosen)
        if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + chosen)))
            SpeedChoose(chosen);
}

// A live match takes the speed as its time scale, unless it is over (frozen for good).
void WatchPace::SpeedChoose(int chosen)
{
    speed = chosen;
    // What was owed at the old speed is dropped, so a replay starts the new one from zero.
    owed = 0.0;
    // At the fastest the scale goes back to 1, because LiveFrame then gains speed by running more
    // frames, not longer ones. A replay leaves the scale alone, as its speed comes from `owed`.
    if (!log && !Info::gameEnd)
        engine::Time::SetTimeScale(speed == fastest ? 1.0f : speeds[static_cast<std::size_t>(speed)]);
}

bool WatchPace::LiveFrame(int index, float realTime, float& frameTime)
{
    // A step gives one fixed frame per picture, and the fastest speed gives as many fixed frames
    // as the time budget allows. At other speeds there is one frame per picture, as long as the
    // real time passed.
    if (paused || speed == fastest) {
        frameTime = liveFrame;
        return paused ? index == 0 : FitsInDrawnFrame(index);
    }
    frameTime = realTime;
    return index == 0;
}

bool WatchPace::ReplayFrame(int index, float realTime, float& frameTime)
{
    if (!log->HasFrame())
        return false;
    // Real time is added once per picture. Starting from zero at 4x, a picture of 0.02 s adds 0.08
    // s; recorded frames of 0.03 s bring that to 0.05, 0.02 and -0.01, so three run and the
    // overshoot is taken from the next picture.
    if (index == 0 && !paused)
        owed += static_cast<double>(realTime) * (speed == fastest ? 0.0 : speeds[static_cast<std::size_t>(speed)]);
    const bool due = paused ? index == 0 : (speed == fastest ? FitsInDrawnFrame(index) : owed > 0.0);
    if (!due)
        return false;
    // The battle is compared before the next frame is taken from the log. After a difference the
    // replay plays on, and `reported` keeps the message to a single line.
    if (const engine::Scene* battle = engine::SceneManager::Instance() ? engine::SceneManager::Instance()->Current() : nullptr) {
        if (!log->Sample(*battle) && !reported) {
            reported = true;
            std::cerr << "rotsoil watch: the replay no longer matches this program: the battle differs at game second " << log->FirstDifference() << '\n';
        }
    }
    frameTime = log->NextFrame(0.0f);
    if (!paused && speed != fastest)
        owed -= frameTime;
    return true;
}

bool WatchPace::FitsInDrawnFrame(int index) const
{
    // The first frame runs whatever the clock says, so a slow machine still moves on with each
    // picture. The budget is tested before a frame, so the last one may run past it.
    return index == 0 || std::chrono::duration<double>(Clock::now() - drawnStart).count() < drawnFrameBudget;
}

bool WatchPace::Finished() const { return log && !log->HasFrame(); }

std::string WatchPace::KeysLine() const
{
    std::string line = "Space pause   N step   1 1x   2 2x   3 4x   4 8x   5 fastest      ";
    line += paused ? "paused" : SpeedName();
    if (Finished())
        line += ", replay over";
    return line;
}

// A live match shows its time scale, which `watch --speed` may have set to any value.
std::string WatchPace::SpeedName() const
{
    if (log || speed == fastest)
        return speedNames[static_cast<std::size_t>(speed)];
    if (Info::gameEnd)
        return "match over";
    std::ostringstream name;
    name << engine::Time::timeScale() << 'x';
    return name.str();
}

// The line sits at the bottom left of the battle's canvas; a new battle gets a new one.
void WatchPace::ShowKeys()
{
    engine::SceneManager* scenes = engine::SceneManager::Instance();
    engine::Scene* battle = scenes ? scenes->Current() : nullptr;
    // While the battle has no canvas, keysLine stays empty and the search is made again at the
    // next picture.
    if (!keysLine && battle)
        if (engine::GameObject* canvas = battle->Find("Canvas")) {
            engine::GameObject& line = battle->CreateObject("WatchKeys", canvas);
            auto& place = line.AddComponent<engine::RectTransform>();
            // Anchors and pivot at zero tie the line's lower left corner to the canvas's, which
            // makes the position below an inset of 20 across and 12 up.
            place.anchorMin = place.anchorMax = place.pivot = Vector2(0.0f, 0.0f);
            place.sizeDelta = Vector2(1400.0f, 44.0f);
            place.SetAnchoredPosition(Vector2(20.0f, 12.0f));
            auto& text = line.AddComponent<engine::UIText>();
            text.fontSize = 26;
            text.alignment = engine::TextAnchor::LowerLeft;
            keysLine = text;
        }
    if (keysLine)
        keysLine->SetText(KeysLine());
}
