#pragma once

#include <string>

class SoundFile;

// The sound of the game window: the sounds of the data folder made at start-up and played on
// SDL's audio device with the stored volumes. Without a device the game plays on silent.
class GameAudio
{
public:
    GameAudio() = delete;

    // False, with the reason in `error`, when no sound device opens: the game stays silent.
    static bool Start(const SoundFile& sounds, std::string& error);
    // Back to silence, the device closed.
    static void Stop();
};
