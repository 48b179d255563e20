#pragma once

#include "engine/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Component;

// Runs a scene's routines and its calls scheduled by operation name. Entries belong to a
// component and end with it.
class Scheduler
{
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    void Start(Component& owner, std::string name, Routine routine);
    void Stop(const Component& owner, std::string_view name);
    void StopAll(const Component& owner);
    bool IsRunning(const Component& owner, std::string_view name) const;

    void Invoke(Component& owner, std::string name, float delay);
    void CancelInvoke(const Component& owner, std::string_view name);
    void CancelAllInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;

    // Frame phases, in the order the scene runs them.
    void ResumePhysicsStep();
    void ResumeFrame(); // game-time, real-time, next-frame and while waits, then due calls
    void ResumeEndOfFrame();

    // Called by the awaitables of the routine being resumed.
    static void Wait(std::coroutine_handle<> handle, WaitKind kind, double until = 0.0, std::function<bool()> predicate = {});
    static void Continue(std::coroutine_handle<> handle);

    std::size_t RoutineCount() const { return routines.size(); }

private:
    struct Entry
    {
        Component* owner = nullptr;
        std::string name;
        Routine routine;
        std::coroutine_handle<> current; // innermost frame to resume
        WaitKind kind = WaitKind::None;
        double until = 0.0;
        long frame = 0; // frame in which a next-frame wait was made
        std::function<bool()> predicate;
        bool stopped = false;
    };
    struct Call
    {
        Component* owner;
        std::string name;
        double due;
        bool cancelled = false;
    };

    void Resume(Entry& entry);
    void ResumeWhere(const std::function<bool(const Entry&)>& due);
    void Compact();
    void CompactWhenIdle();
    static bool IsDue(const Entry& entry);

    std::vector<std::unique_ptr<Entry>> routines;
    std::vector<Call> calls;
    std::vector<Call> dueCalls; // reused buffer for the calls run this frame
    Entry* running = nullptr;
    bool iterating = false;
    static inline Entry* resuming = nullptr;
};
}
