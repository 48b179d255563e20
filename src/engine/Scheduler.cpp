/*
 * Drives coroutines and delayed named calls for components. Start runs a routine to its first
 * wait; the awaitable then reaches Wait, which files the wait in the entry that the static
 * `resuming` points to. Three passes, one per frame phase, pick the entries whose wait is over and
 * resume their innermost coroutine. Stopping only marks entries, and they are erased once this
 * scheduler has no pass or routine under way.
 */
#include "engine/Scheduler.h"

#include "engine/Component.h"
#include "engine/Time.h"

#include <algorithm>

namespace engine
{
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> self) noexcept
{
    // A finished nested routine hands control straight back to the one that awaited it, and the
    // entry's innermost handle moves outward with it. The outermost routine has no continuation;
    // the no-op coroutine returns control to Resume.
    std::coroutine_handle<> next = self.promise().continuation;
    if (!next)
        return std::noop_coroutine();
    Scheduler::Continue(next);
    return next;
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting)
{
    // Returning the handle runs the inner routine at once, without going through a pass. Its
    // continuation must be set first, since the inner routine may finish before it ever waits.
    handle.promise().continuation = awaiting;
    Scheduler::Continue(handle);
    return handle;
}

void WaitSeconds::await_suspend(std::coroutine_handle<> handle) const
{
    Scheduler::Wait(handle, WaitKind::GameSeconds, Time::timePrecise() + seconds);
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<> handle) const
{
    Scheduler::Wait(handle, WaitKind::RealSeconds, Time::unscaledTimePrecise() + seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<> handle) const { Scheduler::Wait(handle, WaitKind::NextFrame); }
void EndOfFrame::await_suspend(std::coroutine_handle<> handle) const { Scheduler::Wait(handle, WaitKind::EndOfFrame); }
void NextPhysicsStep::await_suspend(std::coroutine_handle<> handle) const { Scheduler::Wait(handle, WaitKind::NextPhysicsStep); }
void WaitWhile::await_suspend(std::coroutine_handle<> handle) const { Scheduler::Wait(handle, WaitKind::While, 0.0, predicate); }

Scheduler::~Scheduler()
{
    // Frames go first: a routine's locals may hold handles but never outlive the scheduler.
    routines.clear();
}

void Scheduler::Wait(std::coroutine_handle<> handle, WaitKind kind, double until, std::function<bool()> predicate)
{
    // A coroutine that suspends while no scheduler is resuming it has no entry, so its wait is not
    // recorded.
    Entry* entry = resuming;
    if (!entry)
        return;
    entry->current = handle;
    entry->kind = kind;
    entry->until = until;
    entry->frame = Time::frameCount();
    entry->predicate = std::move(predicate);
}

void Scheduler::Continue(std::coroutine_handle<> handle)
{
    if (resuming)
        resuming->current = handle;
}

void Scheduler::Start(Component& owner, std::string name, Routine routine)
{
    if (routine.Done())
        return;
    auto entry = std::make_unique<Entry>();
    entry->owner = &owner;
    entry->name = std::move(name);
    entry->routine = std::move(routine);
    entry->current = entry->routine.Handle();
    // The entry sits behind a unique_ptr, so this reference stays valid when the routine starts
    // others and the vector grows.
    Entry& started = *entry;
    routines.push_back(std::move(entry));
    Resume(started);
    CompactWhenIdle();
}

void Scheduler::Resume(Entry& entry)
{
    // A routine may start another while it runs, so the outer pointers are put back afterwards;
    // otherwise the outer routine's next wait would find no entry. Clearing `kind` means a routine
    // that suspends without calling Wait matches no pass.
    Entry* outerResuming = resuming;
    Entry* outerRunning = running;
    resuming = &entry;
    running = &entry;
    entry.kind = WaitKind::None;
    entry.current.resume();
    resuming = outerResuming;
    running = outerRunning;
    if (entry.routine.Done())
        entry.stopped = true;
}

void Scheduler::Stop(const Component& owner, std::string_view name)
{
    // A routine may stop itself here: it still runs on to its next suspension, and is not resumed
    // after that.
    for (auto& entry : routines)
        if (entry->owner == &owner && entry->name == name)
            entry->stopped = true;
    CompactWhenIdle();
}

void Scheduler::StopAll(const Component& owner)
{
    for (auto& entry : routines)
        if (entry->owner == &owner)
            entry->stopped = true;
    CompactWhenIdle();
}

bool Scheduler::IsRunning(const Component& owner, std::string_view name) const
{
    return std::any_of(routines.begin(), routines.end(), [&](const auto& entry) { return !entry->stopped && entry->owner == &owner && entry->name == name; });
}

void Scheduler::CompactWhenIdle()
{
    // Entries are removed only between passes, and a running frame is never destroyed.
    if (!running && !iterating)
        Compact();
}

void Scheduler::Compact()
{
    std::erase_if(routines, [](const auto& entry) { return entry->stopped; });
}

bool Scheduler::IsDue(const Entry& entry)
{
    switch (entry.kind) {
    case WaitKind::GameSeconds:
        return Time::IsDue(entry.until);
    case WaitKind::RealSeconds:
        return Time::IsRealDue(entry.until);
    case WaitKind::NextFrame:
        // A wait made in frame 10 is due from frame 11, even if another pass runs within frame 10.
        return Time::frameCount() > entry.frame;
    case WaitKind::While:
        return !entry.predicate();
    default:
        return false;
    }
}

void Scheduler::ResumeWhere(const std::function<bool(const Entry&)>& due)
{
    // Routines started during this pass have already run to their first wait.
    const bool outerIterating = iterating;
    iterating = true;
    // The count is fixed before the loop, and nothing is erased while `iterating` is set, so the
    // indices hold although resumed routines may append entries.
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *routines[i];
        if (!entry.stopped && due(entry))
            Resume(entry);
    }
    iterating = outerIterating;
    CompactWhenIdle();
}

void Scheduler::ResumePhysicsStep()
{
    ResumeWhere([](const Entry& entry) { return entry.kind == WaitKind::NextPhysicsStep; });
}

void Scheduler::ResumeFrame()
{
    ResumeWhere(IsDue);

    dueCalls.clear();
    for (Call& call : calls)
        if (!call.cancelled && Time::IsDue(call.due)) {
            // The copy is taken before the original is marked, so the copy stays live while
            // erase_if drops the original. Emptying `calls` of due work before running it means a
            // call that invokes itself with zero delay runs again in the next pass, not endlessly
            // in this one.
            dueCalls.push_back(call);
            call.cancelled = true;
        }
    std::erase_if(calls, [](const Call& call) { return call.cancelled; });
    // Calls run in order of due time, not of request: one due at 1.01 goes before one due at 1.02
    // that was requested earlier. Equal times keep their request order.
    std::stable_sort(dueCalls.begin(), dueCalls.end(), [](const Call& a, const Call& b) { return a.due < b.due; });
    for (std::size_t i = 0; i < dueCalls.size(); ++i) {
        if (dueCalls[i].cancelled)
            continue;
        Component* owner = dueCalls[i].owner;
        std::string name = dueCalls[i].name; // the call may schedule more and move the buffer
        owner->Call(name);
    }
    dueCalls.clear();
}

void Scheduler::ResumeEndOfFrame()
{
    ResumeWhere([](const Entry& entry) { return entry.kind == WaitKind::EndOfFrame; });
}

void Scheduler::Invoke(Component& owner, std::string name, float delay)
{
    calls.push_back(Call{&owner, std::move(name), Time::timePrecise() + delay});
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name)
{
    // The batch being run is marked too, so one due call can still cancel a later one in the same
    // pass.
    for (auto* list : {&calls, &dueCalls})
        for (Call& call : *list)
            if (call.owner == &owner && call.name == name)
                call.cancelled = true;
}

void Scheduler::CancelAllInvokes(const Component& owner)
{
    for (auto* list : {&calls, &dueCalls})
        for (Call& call : *list)
            if (call.owner == &owner)
                call.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const
{
    // Only `calls` is searched, so a call already taken into the running batch no longer counts
    // unless it was scheduled again.
    return std::any_of(calls.begin(), calls.end(), [&](const Call& call) { return !call.cancelled && call.owner == &owner && call.name == name; });
}
}
