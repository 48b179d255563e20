/*
 * Records each sound request with the pause state of that moment, so counts can separate what was
 * asked for from what would be heard.
 */
#include "support/RecordingAudio.h"

#include <algorithm>
#include <memory>

RecordingAudio& RecordingAudio::Install()
{
    auto audio = std::make_unique<RecordingAudio>();
    // Taken before the move, which empties the pointer. The shared audio then owns the object, so
    // this reference ends when it is replaced.
    RecordingAudio& installed = *audio;
    engine::Audio::SetShared(std::move(audio));
    return installed;
}

void RecordingAudio::Remove() { engine::Audio::SetShared(nullptr); }

void RecordingAudio::Play(std::string_view sound, std::optional<Vector3> position) { requests.push_back({std::string(sound), position, paused}); }

int RecordingAudio::Count(std::string_view sound) const
{
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const Request& request) { return request.sound == sound; }));
}

int RecordingAudio::HeardCount(std::string_view sound) const
{
    return static_cast<int>(
        std::count_if(requests.begin(), requests.end(), [&](const Request& request) { return request.sound == sound && !request.paused; }));
}

const RecordingAudio::Request* RecordingAudio::Last(std::string_view sound) const
{
    const auto found = std::find_if(requests.rbegin(), requests.rend(), [&](const Request& request) { return request.sound == sound; });
    // Points into requests, so a later Play may invalidate it.
    return found == requests.rend() ? nullptr : &*found;
}
