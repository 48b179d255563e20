#pragma once

namespace engine
{
// The clocks of the running scene. Game time is scaled and restarts with each scene load;
// real time only grows. Time scale 0 freezes physics steps and game-time waits.
class Time
{
public:
    static constexpr float fixedDeltaTime = 0.02f;

    static float time() { return static_cast<float>(gameTime); }
    static double timePrecise() { return gameTime; }
    static float deltaTime() { return frameDelta; }
    static float unscaledDeltaTime() { return unscaledDelta; }
    static float unscaledTime() { return static_cast<float>(realTime); }
    static double unscaledTimePrecise() { return realTime; }
    static float timeScale() { return scale; }
    static void SetTimeScale(float value) { scale = value < 0.0f ? 0.0f : value; }
    static long frameCount() { return frames; } // number of the current (or last) frame

    // Whether a moment of game or real time has come. Frame times are floats, so their sum
    // misses exact moments by a hair: a microsecond of slack keeps "after 1 s" at 1 s.
    static bool IsDue(double gameMoment) { return gameTime + slack >= gameMoment; }
    static bool IsRealDue(double realMoment) { return realTime + slack >= realMoment; }

    // Driven by the scene's frame loop.
    static void BeginFrame(float frameTime);
    static void ResetSceneClock();

private:
    static inline double gameTime = 0.0;
    static inline double realTime = 0.0;
    static inline float frameDelta = 0.0f;
    static inline float unscaledDelta = 0.0f;
    static inline float scale = 1.0f;
    static inline long frames = 0;
    static constexpr double slack = 1e-6;
};
}
