/*
 * Checks delayed calls, calls by name and coroutine routines, all driven by running frames of a
 * small scene. The routines write a step after each wait into a Caller, and the tests compare
 * those steps with the number of frames and the time scale used. A routine belongs to the
 * component that started it and ends when stopped by name or when that component is destroyed.
 */
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Component;
using engine::GameObject;
using engine::Routine;
using engine::Scene;
using engine::Time;

namespace
{
// Counts how it is called, by name and from routines, and what it saw.
class Caller : public Component
{
public:
    static void Describe(engine::ClassBuilder<Caller>& c)
    {
        // Invoke and Call find methods by these names, so a method left out here cannot be reached
        // by name.
        c.Name("Caller").Operation("Ring", &Caller::Ring).Operation("Add", &Caller::Add);
    }
    // Stores the game time of the call, which lets a test check both the order and the delay.
    void Ring() { rings.push_back(Time::time()); }
    void Add(int value) { total += value; }

    std::vector<float> rings;
    int total = 0;
    std::vector<std::string> steps;
};

Routine WaitGameThenReal(Caller* caller)
{
    co_await engine::WaitSeconds{1.0f};
    caller->steps.push_back("game");
    co_await engine::WaitRealSeconds{0.5f};
    caller->steps.push_back("real");
}

Routine Inner(Caller* caller)
{
    caller->steps.push_back("inner start");
    co_await engine::NextFrame{};
    caller->steps.push_back("inner end");
}

Routine Outer(Caller* caller)
{
    co_await Inner(caller);
    caller->steps.push_back("outer");
}

Routine Forever(Caller* caller)
{
    // Has no end of its own, so it stops only from outside; it waits first, so three frames give
    // three ticks.
    for (;;) {
        co_await engine::NextFrame{};
        caller->steps.push_back("tick");
    }
}

Routine WhileFlag(Caller* caller, bool* flag)
{
    // The flag is read through the pointer on later frames, so it must live as long as the wait
    // does.
    co_await engine::WaitWhile([flag] { return *flag; });
    caller->steps.push_back("released");
}

Routine PhysicsThenEnd(Caller* caller)
{
    co_await engine::NextPhysicsStep{};
    caller->steps.push_back("physics");
    co_await engine::EndOfFrame{};
    caller->steps.push_back("end of frame");
}

class SchedulerTest : public ::testing::Test
{
protected:
    SchedulerTest() : caller(scene.CreateObject("caller").AddComponent<Caller>()) { Time::SetTimeScale(1.0f); }
    ~SchedulerTest() override { Time::SetTimeScale(1.0f); }

    void Frames(int count, float frameTime = 0.02f)
    {
        for (int i = 0; i < count; ++i)
            scene.Frame(frameTime);
    }

    Scene scene;
    // Bound to a component made in scene, so scene must stay declared before it.
    Caller& caller;
};

TEST_F(SchedulerTest, GameTimeWaitsFreezeWithTimeScaleButRealTimeWaitsGoOn)
{
    caller.StartRoutine("timers", WaitGameThenReal(&caller));
    Frames(25); // half a game second
    Time::SetTimeScale(0.0f);
    Frames(200);
    EXPECT_TRUE(caller.steps.empty());
    Time::SetTimeScale(1.0f);
    // 25 + 26 frames make 1.02 game seconds; the 200 frozen frames count for nothing. The spare
    // frame leaves room for rounding.
    Frames(26);
    ASSERT_EQ(caller.steps, std::vector<std::string>{"game"});

    Time::SetTimeScale(0.0f); // frozen: the real-time wait still ends
    Frames(26);
    EXPECT_EQ(caller.steps.back(), "real");
    EXPECT_FALSE(caller.IsRoutineRunning("timers"));
}

TEST_F(SchedulerTest, AwaitedRoutineRunsInsideTheOuterOne)
{
    caller.StartRoutine("outer", Outer(&caller));
    EXPECT_EQ(caller.steps, std::vector<std::string>{"inner start"}); // runs until its first wait at once
    Frames(1);
    const std::vector<std::string> expected{"inner start", "inner end", "outer"};
    // One frame is enough for both: when the inner routine ends, the outer one goes on in that
    // same frame.
    EXPECT_EQ(caller.steps, expected);
}

TEST_F(SchedulerTest, StoppedByNameOrWithTheirComponent)
{
    caller.StartRoutine("forever", Forever(&caller));
    Frames(3);
    EXPECT_EQ(caller.steps.size(), 3u);
    caller.StopRoutine("forever");
    Frames(3);
    EXPECT_EQ(caller.steps.size(), 3u);

    GameObject& other = scene.CreateObject("other");
    Caller& doomed = other.AddComponent<Caller>();
    // Owned by doomed but writing into caller, so a routine that outlived its owner would still
    // show up in the steps.
    doomed.StartRoutine("forever", Forever(&caller)); // writes into the survivor
    doomed.Invoke("Ring", 0.1f);
    Frames(2);
    GameObject::Destroy(other);
    Frames(1);
    // Counted after the frame that carries out the Destroy, since that frame may still have run a
    // tick.
    const std::size_t ticks = caller.steps.size();
    Frames(10);
    EXPECT_EQ(caller.steps.size(), ticks);
    EXPECT_EQ(scene.scheduler().RoutineCount(), 0u);
}

TEST_F(SchedulerTest, WaitWhilePhysicsStepAndEndOfFrame)
{
    bool hold = true;
    caller.StartRoutine("while", WhileFlag(&caller, &hold));
    caller.StartRoutine("phases", PhysicsThenEnd(&caller));
    Frames(3);
    EXPECT_EQ(caller.steps, (std::vector<std::string>{"physics", "end of frame"}));
    hold = false;
    Frames(1);
    EXPECT_EQ(caller.steps.back(), "released");
}

TEST_F(SchedulerTest, InvokeByNameAfterGameTimeDelayAndCancel)
{
    caller.Invoke("Ring", 0.5f);
    caller.Invoke("Ring", 0.1f);
    EXPECT_TRUE(caller.IsInvoking("Ring"));
    Frames(30);
    ASSERT_EQ(caller.rings.size(), 2u);
    // Calls come in order of due time, not of request. The tolerance is one frame of 0.02 seconds
    // and a little for rounding.
    EXPECT_NEAR(caller.rings[0], 0.1f, 0.021f);
    EXPECT_NEAR(caller.rings[1], 0.5f, 0.021f);

    caller.Invoke("Ring", 0.1f);
    caller.CancelInvoke("Ring");
    EXPECT_FALSE(caller.IsInvoking("Ring"));
    // 0.4 game seconds, well past the cancelled delay of 0.1.
    Frames(20);
    EXPECT_EQ(caller.rings.size(), 2u);
}

TEST_F(SchedulerTest, CallByNameWithTypedArgument)
{
    EXPECT_TRUE(caller.Call("Add", 5));
    EXPECT_EQ(caller.total, 5);
    EXPECT_FALSE(caller.Call("Add", std::string("five"))); // wrong argument type
    EXPECT_FALSE(caller.Call("Add"));
    EXPECT_FALSE(caller.Call("Missing"));
    // A wrong type, a missing argument and an unknown name are all refused without running Add.
    EXPECT_EQ(caller.total, 5);
}
}
