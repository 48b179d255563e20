#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine
{
// A timed resumable routine (C++20 coroutine). It starts suspended and is run by the
// scheduler once started on a component; one owner destroys its frame. Parameters are taken
// by value and lambda routines capture nothing, so a frame never outlives what it reads.
// A routine may await another routine: the inner one runs to completion first.
class Routine
{
public:
    struct promise_type
    {
        std::coroutine_handle<> continuation; // the awaiting routine, resumed when this one ends

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter
        {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Release();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool Done() const { return !handle || handle.done(); }
    std::coroutine_handle<promise_type> Handle() const { return handle; }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const { return Done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting);
    void await_resume() {}

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle(handle) {}
    void Release()
    {
        if (handle)
            handle.destroy();
        handle = {};
    }

    std::coroutine_handle<promise_type> handle;
};

// The waits a routine can make. Game-time waits stop while the time scale is 0.
enum class WaitKind
{
    None,
    GameSeconds,
    RealSeconds,
    NextFrame,
    EndOfFrame,
    NextPhysicsStep,
    While,
};

struct WaitSeconds
{
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const {}
};

struct WaitRealSeconds
{
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const {}
};

struct NextFrame
{
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const {}
};

struct EndOfFrame
{
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const {}
};

struct NextPhysicsStep
{
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const {}
};

// Suspends while the predicate holds; polled once per frame.
struct WaitWhile
{
    // GCC 12 miscounts the destruction of temporaries that own memory inside a co_await
    // operand, so the condition may capture only plain values and pointers.
    template <class Predicate>
    explicit WaitWhile(Predicate condition) : predicate(std::move(condition))
    {
        static_assert(std::is_trivially_destructible_v<Predicate>, "capture plain values or pointers only");
    }
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const {}
};
}
