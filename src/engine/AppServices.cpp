#include "engine/AppServices.h"

#include "engine/Audio.h"
#include "engine/NullAdSdk.h"

#include <cctype>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine
{
namespace
{
bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

bool HasSpaceOrControl(const std::string& text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7f)
            return true;
    }
    return false;
}

// xdg-open may wait until the browser closes: it is reaped on a thread of its own, never in
// the frame. Without a thread it stays a zombie until the game ends, the lesser harm.
void ReapAside(pid_t child)
{
    try {
        std::thread([child] {
            int status = 0;
            waitpid(child, &status, 0);
        }).detach();
    } catch (const std::system_error&) {
    }
}

bool IsOutsideInterface(const ifaddrs& entry)
{
    if (!entry.ifa_addr || (entry.ifa_addr->sa_family != AF_INET && entry.ifa_addr->sa_family != AF_INET6))
        return false;
    const unsigned flags = entry.ifa_flags;
    return (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
}
}

bool AppServices::LoadScene(int index)
{
    return sceneLoader && sceneLoader(index);
}

// Besides the scheme, an address needs "//" and something after it, and may hold no blank or
// control character: nothing that a browser would read as a second argument or a local file.
bool AppServices::IsOpenableAddress(const std::string& address)
{
    if (HasSpaceOrControl(address))
        return false;
    for (const std::string scheme : {"http://", "https://"})
        if (StartsWithIgnoringCase(address, scheme) && address.size() > scheme.size())
            return true;
    return false;
}

bool AppServices::OpenURL(const std::string& address)
{
    if (!IsOpenableAddress(address))
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0); // keep the browser off the terminal
    std::string program = "xdg-open";
    std::string argument = address;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const bool started = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (started)
        ReapAside(child);
    return started;
}

// A cheap local answer: whether the device has a network at all. Asking a server would stall
// the frame, and the advertising SDK copes with a network that fails later.
bool AppServices::IsNetworkReachable()
{
    if (networkAnswer)
        return *networkAnswer;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return false;
    bool reachable = false;
    for (const ifaddrs* entry = interfaces; entry && !reachable; entry = entry->ifa_next)
        reachable = IsOutsideInterface(*entry);
    freeifaddrs(interfaces);
    return reachable;
}

void AppServices::PauseAudio(bool paused)
{
    audioPaused = paused;
    Audio::Shared().SetPaused(paused);
}

AdSdk& AppServices::Advertising()
{
    if (!advertising)
        advertising = std::make_unique<NullAdSdk>();
    return *advertising;
}
}
