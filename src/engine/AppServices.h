#pragma once

#include "engine/AdSdk.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace engine
{
// What the game asks of the application around it: scenes, quitting, the browser, the
// network, audio and advertising.
class AppServices
{
public:
    // Set by the scene manager; receives 0 (main menu) or 1 (battle) and answers whether that
    // scene will load.
    static inline std::function<bool(int)> sceneLoader;

    // False when nothing loads scenes (the headless tools) or the index has no scene: then
    // nothing changes.
    static bool LoadScene(int index);

    static void Quit() { quitRequested = true; }
    // Whether the game asked to quit since the last call: the loop that ends on it takes the
    // request, so a later loop (another window in the same process) starts afresh.
    static bool TakeQuitRequest() { return std::exchange(quitRequested, false); }

    // Opens the address in the system browser, without a shell between; only http: and https:
    // addresses are opened. False when refused or when the browser could not be started.
    static bool OpenURL(const std::string& address);
    static bool IsOpenableAddress(const std::string& address);

    // True when some network interface besides loopback is up and has an address, unless a
    // fixed answer was set (tests, and headless matches that must not depend on the machine).
    static bool IsNetworkReachable();
    static void SetNetworkReachable(std::optional<bool> answer) { networkAnswer = answer; }

    // Silences the shared Audio, or lets it be heard again where it stopped.
    static void PauseAudio(bool paused);
    static bool IsAudioPaused() { return audioPaused; }

    // The build's advertising SDK; one that never loads an advertisement unless another is set.
    static AdSdk& Advertising();
    static void SetAdvertising(std::unique_ptr<AdSdk> sdk) { advertising = std::move(sdk); }

private:
    static inline bool quitRequested = false;
    static inline bool audioPaused = false;
    static inline std::optional<bool> networkAnswer;
    static inline std::unique_ptr<AdSdk> advertising;
};
}
