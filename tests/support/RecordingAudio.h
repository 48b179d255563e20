#pragma once

#include "engine/Audio.h"

#include <optional>
#include <string>
#include <vector>

// An Audio that keeps every request, and whether it came while the audio was paused (when it
// would not be heard). Install() puts a fresh one in place of the shared audio; Remove()
// restores the silent one.
class RecordingAudio : public engine::Audio
{
public:
    struct Request
    {
        std::string sound;
        std::optional<Vector3> position;
        bool paused = false; // asked for while paused: nobody hears it
    };

    static RecordingAudio& Install();
    static void Remove();

    void Play(std::string_view sound, std::optional<Vector3> position) override;
    void PlayMusic(std::string_view music) override { this->music.emplace_back(music); }
    void SetVolumes(const Volumes& volumes) override { this->volumes = volumes; }
    void SetPaused(bool paused) override { this->paused = paused; }

    int Count(std::string_view sound) const;          // requests of that sound
    int HeardCount(std::string_view sound) const;     // of those, made while not paused
    const Request* Last(std::string_view sound) const; // the latest of that sound, or nullptr

    std::vector<Request> requests;
    std::vector<std::string> music; // loops asked for, in order
    Volumes volumes;
    bool paused = false;
};
