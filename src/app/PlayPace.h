#pragma once

#include "engine/FramePace.h"

// The window's pace while the user plays: a frame of real time per drawn frame; between two
// frames the battle being recorded, if any, notes the frame.
class PlayPace : public engine::FramePace
{
public:
    bool NextFrame(float realTime, int index, float& frameTime) override;
};
