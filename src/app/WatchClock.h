#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"

// The pace of a watched match: game time runs `speed` times faster than real time, and after
// `seconds` of game time (when above 0) the program quits, as a window closed by hand would.
class WatchClock : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<WatchClock>& c) { c.Name("WatchClock").Field("speed", &WatchClock::speed).Field("seconds", &WatchClock::seconds); }

    void Start() override;
    void Update() override;

    float speed = 1.0f;
    float seconds = 0.0f;
};
