#pragma once

namespace engine { class GameObject; }
class Initializer;

// A battle with the computer on both sides, set up before the bootstrap runs: the user's side
// in the scene gives way to a copy of the computer side's template on the user's team (it keeps
// side number 0 and has no Player), and each side plays its own profile. A side given no
// profile keeps its planners off and stays idle.
class ComputerMatch
{
public:
    ComputerMatch() = delete;

    static constexpr int none = -1; // a side without planners

    // Profiles are 0 Passive, 1 Normal, 2 Aggressive, or `none`, for side 0 and side 1.
    static void Prepare(Initializer& initializer, int ai0, int ai1);

private:
    // A copy of the computer side's template playing `aiType`, under `parent` when given.
    static engine::GameObject& ComputerSide(const engine::GameObject& model, int aiType, engine::GameObject* parent);
};
