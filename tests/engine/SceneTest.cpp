/*
 * Drives a small scene frame by frame and checks when component hooks run, when objects leave, and
 * what handles, transforms, child order and the active state answer afterwards. Helper components
 * write into one shared journal, and the tests compare its contents with the order they expect.
 * Adding a component to a scene object runs Awake at once, while Start and the update hooks wait
 * for Scene::Frame. The journal and the time scale outlive a single test, so the fixture resets
 * both before each one.
 */
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::Scene;

namespace
{
// Shared by the helper components and all tests here, so an expectation on the full contents holds
// only from the last clear onwards.
std::vector<std::string> journal;

// Writes every hook it receives into the journal, to check the frame order.
class HookRecorder : public Component
{
public:
    static void Describe(engine::ClassBuilder<HookRecorder>& c) { c.Name("HookRecorder"); }
    void Awake() override { journal.push_back("Awake"); }
    void Start() override { journal.push_back("Start"); }
    void Update() override { journal.push_back("Update"); }
    void FixedUpdate() override { journal.push_back("FixedUpdate"); }
    void LateUpdate() override { journal.push_back("LateUpdate"); }
    void OnDestroy() override { journal.push_back("OnDestroy"); }
};

// Writes its object's name on OnDestroy, and takes `alsoRemove` down with it.
class NamedLeaver : public Component
{
public:
    static void Describe(engine::ClassBuilder<NamedLeaver>& c) { c.Name("NamedLeaver"); }
    void OnDestroy() override
    {
        // The name goes in before the nested removal, so the journal shows the remover ahead of
        // what it takes down: \"c4\", then \"c2\".
        journal.push_back(gameObject().name);
        // An empty handle means there is nothing to take along, which is the case for objects
        // whose test never sets it.
        if (alsoRemove)
            GameObject::DestroyImmediate(*alsoRemove);
    }
    Ref<GameObject> alsoRemove;
};

// Writes its object's name on Start, and switches `wakes` on there, or removes `removes` at once.
class NamedStarter : public Component
{
public:
    static void Describe(engine::ClassBuilder<NamedStarter>& c) { c.Name("NamedStarter"); }
    void Start() override
    {
        // Written before the side effects below, so a Start that they cause could only appear
        // after this name.
        journal.push_back(gameObject().name);
        if (wakes)
            wakes->SetActive(true);
        // Set straight on the component, unlike the object above, which is switched through a
        // method. The two paths make a waiting component ready in different ways, so both are
        // tried.
        if (enables)
            enables->enabled = true;
        if (removes)
            GameObject::DestroyImmediate(*removes);
    }
    // These are handles and not plain pointers, so a target that has left the scene reads as empty
    // and its step is skipped.
    Ref<GameObject> wakes;
    Ref<Component> enables;
    Ref<GameObject> removes;
};

// Writes "Awake" under its object's name, and removes that object there.
class AwakeRemover : public Component
{
public:
    static void Describe(engine::ClassBuilder<AwakeRemover>& c) { c.Name("AwakeRemover"); }
    void Awake() override
    {
        journal.push_back("Awake " + gameObject().name);
        // Kept as the last statement, because the component goes down together with its object and
        // must not be used afterwards.
        GameObject::DestroyImmediate(gameObject());
    }
};

// Overrides no hook, so it stands for components that the frame loop has no reason to call.
class Plain : public Component
{
public:
    static void Describe(engine::ClassBuilder<Plain>& c) { c.Name("Plain"); }
};

class SceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        journal.clear();
        // The time scale is global. Tests here freeze it, and a failed assertion could leave one
        // before it is restored, so it is set on the way in and on the way out.
        engine::Time::SetTimeScale(1.0f);
    }
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }
    Scene scene;
};

TEST_F(SceneTest, HooksRunInFrameOrderAndStartOnce)
{
    scene.CreateObject("a").AddComponent<HookRecorder>();
    EXPECT_EQ(journal, std::vector<std::string>{"Awake"});
    scene.Frame(0.02f);
    scene.Frame(0.02f);
    // Start comes once, ahead of the first physics step. A frame of 0.02 seconds holds exactly one
    // FixedUpdate, which runs before Update.
    const std::vector<std::string> expected{"Awake", "Start", "FixedUpdate", "Update", "LateUpdate", "FixedUpdate", "Update", "LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneTest, FiftyPhysicsStepsPerGameSecondAndNoneWhileFrozen)
{
    scene.CreateObject("a").AddComponent<HookRecorder>();
    for (int i = 0; i < 60; ++i)
        scene.Frame(1.0f / 60.0f);
    // Sixty frames of 1/60 second make one game second, and at 0.02 seconds a step that is 50
    // physics steps. Some frames therefore run no step at all.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "FixedUpdate"), 50);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Update"), 60);

    journal.clear();
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 30; ++i)
        scene.Frame(1.0f / 60.0f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "FixedUpdate"), 0);
    // Freezing stops the physics steps but not the frames: Update is still called 30 times.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Update"), 30);
}

TEST_F(SceneTest, ComponentsWithoutHooksAreNeverVisited)
{
    for (int i = 0; i < 100; ++i)
        scene.CreateObject("tile").AddComponent<Plain>();
    scene.CreateObject("a").AddComponent<HookRecorder>();
    EXPECT_EQ(scene.HookedCount(), 3u); // Update, FixedUpdate and LateUpdate of the recorder
}

TEST_F(SceneTest, DestroyWaitsForTheEndOfTheFrameAndHandlesGoEmpty)
{
    GameObject& object = scene.CreateObject("a");
    HookRecorder& recorder = object.AddComponent<HookRecorder>();
    Ref<GameObject> objectRef(object);
    Ref<HookRecorder> componentRef(recorder);
    GameObject::Destroy(object);
    // Destroy only marks the object, so the handle stays valid until the frame below has finished.
    EXPECT_TRUE(objectRef);
    scene.Frame(0.02f);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(journal.back(), "OnDestroy");
    // The object and its component leave together, and the hook must not run once for each of
    // them.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnDestroy"), 1);
}

TEST_F(SceneTest, DelayedDestroyCountsGameTime)
{
    Ref<GameObject> object(scene.CreateObject("a"));
    GameObject::Destroy(*object, 1.0f);
    // 49 * 0.02 = 0.98 game seconds, just short of the delay.
    for (int i = 0; i < 49; ++i)
        scene.Frame(0.02f);
    EXPECT_TRUE(object);
    engine::Time::SetTimeScale(0.0f);
    // Two more seconds of frames at scale zero add no game time, so the object must still be
    // there.
    for (int i = 0; i < 100; ++i)
        scene.Frame(0.02f);
    EXPECT_TRUE(object);
    engine::Time::SetTimeScale(1.0f);
    // The fiftieth counted frame brings game time to 1.0 and ends the wait.
    scene.Frame(0.02f);
    EXPECT_FALSE(object);
}

TEST_F(SceneTest, DestroyImmediateRemovesTheWholeTree)
{
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    child.AddComponent<HookRecorder>();
    Ref<GameObject> childRef(child);
    // Only the parent is named, yet the child's component must get its OnDestroy before this call
    // returns.
    GameObject::DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(journal.back(), "OnDestroy");
    scene.Frame(0.02f); // the removed recorder is not called any more
    EXPECT_EQ(journal.back(), "OnDestroy");
}

TEST_F(SceneTest, DestroyingManyAtOnceRunsEachOnDestroyInTurnAndKeepsTheRestInOrder)
{
    GameObject& parent = scene.CreateObject("parent");
    std::vector<GameObject*> children;
    for (const char* name : {"c0", "c1", "c2", "c3", "c4", "c5"}) {
        children.push_back(&scene.CreateObject(name, &parent));
        children.back()->AddComponent<NamedLeaver>();
    }
    GameObject& root = scene.CreateObject("root");
    root.AddComponent<NamedLeaver>();
    GameObject& inner = scene.CreateObject("inner", &root);
    inner.AddComponent<NamedLeaver>();
    Ref<GameObject> innerRef(inner);
    GameObject& other = scene.CreateObject("other");
    // c4 takes c2 down from its OnDestroy, before the batch reaches it; c1 is named twice;
    // inner comes before the root it stands in.
    children[4]->GetComponent<NamedLeaver>()->alsoRemove = *children[2];
    const std::vector<GameObject*> batch{children[4], &inner, &root, children[1], children[2], children[1]};
    scene.DestroyImmediate(batch);
    // c4 takes c2 along, so c2's own entry does nothing later. inner is gone when root goes down
    // and is not reported twice, and the second c1 is skipped.
    EXPECT_EQ(journal, (std::vector<std::string>{"c4", "c2", "inner", "root", "c1"}));
    EXPECT_FALSE(innerRef);
    std::vector<std::string> left;
    for (int i = 0; i < parent.childCount(); ++i)
        left.push_back(parent.GetChild(i).name);
    // The gaps left by c1, c2 and c4 close without reordering the others.
    EXPECT_EQ(left, (std::vector<std::string>{"c0", "c3", "c5"}));
    ASSERT_EQ(scene.Roots().size(), 2u);
    // inner was never a root, so only parent and other remain, still in the order they were
    // created.
    EXPECT_EQ(scene.Roots().back().get(), &other);
}

TEST_F(SceneTest, MergingTheLastChildrenPutsEachAmongTheOthersEarlierFirstOnATie)
{
    GameObject& parent = scene.CreateObject("parent");
    const auto child = [&](const char* name, float x) { scene.CreateObject(name, &parent).localPosition.x = x; };
    // The first element spells out std::pair, which fixes the type of the list; the bare braces
    // after it are converted to that type.
    for (const auto& [name, x] : {std::pair{"a1", 1.0f}, {"a3", 3.0f}, {"a5", 5.0f}, {"a7", 7.0f}})
        child(name, x);
    for (const auto& [name, x] : {std::pair{"b0", 0.0f}, {"b3", 3.0f}, {"b6", 6.0f}, {"b9", 9.0f}})
        child(name, x);
    // Both halves must already be sorted by the same comparison: a1 to a7 stand first, and the
    // last four, b0 to b9, are merged into them. With a strict less-than, a3 and b3 are equal, and
    // a3 stays in front because it stood earlier.
    parent.MergeLastChildren(4, [](const GameObject& a, const GameObject& b) { return a.localPosition.x < b.localPosition.x; });
    std::vector<std::string> order;
    for (int i = 0; i < parent.childCount(); ++i)
        order.push_back(parent.GetChild(i).name);
    EXPECT_EQ(order, (std::vector<std::string>{"b0", "a1", "a3", "b3", "a5", "b6", "a7", "b9"}));
}

// Passes that could start nothing are skipped; each way a waiting component may become
// ready must still start it on the next pass.
TEST_F(SceneTest, AWaitingComponentStartsOnThePassAfterItBecomesReady)
{
    GameObject& asleep = scene.CreateObject("asleep");
    asleep.SetActive(false);
    asleep.AddComponent<NamedStarter>();
    GameObject& off = scene.CreateObject("off");
    NamedStarter& switchedOff = off.AddComponent<NamedStarter>();
    // Here the object is active and only the component is off. The other cases have the component
    // on and an object, or its parent, switched off.
    switchedOff.enabled = false;
    GameObject& parked = scene.CreateObject("parked");
    parked.SetActive(false);
    // Active by its own switch but held back by its parent, so leaving that parent is enough to
    // make it ready.
    GameObject& moved = scene.CreateObject("moved", &parked);
    moved.AddComponent<NamedStarter>();
    GameObject& lateAsleep = scene.CreateObject("lateAsleep");
    lateAsleep.SetActive(false);
    lateAsleep.AddComponent<NamedStarter>();
    GameObject& lateOff = scene.CreateObject("lateOff");
    NamedStarter& lateSwitchedOff = lateOff.AddComponent<NamedStarter>();
    lateSwitchedOff.enabled = false;
    // Several frames, so that the scene has had passes in which nothing could start before the
    // components become ready.
    for (int i = 0; i < 5; ++i)
        scene.Frame(0.02f);
    EXPECT_TRUE(journal.empty());

    switchedOff.enabled = true; // nothing tells the scene
    scene.Frame(0.02f);
    asleep.SetActive(true);
    scene.Frame(0.02f);
    // Becomes a root while parked stays inactive, so nothing but the change of parent can release
    // it.
    moved.SetParent(nullptr);
    scene.Frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"off", "asleep", "moved"}));

    // Started by a component that joins later in the list, in a pass that has passed them.
    GameObject& waker = scene.CreateObject("waker");
    NamedStarter& starter = waker.AddComponent<NamedStarter>();
    starter.wakes = lateAsleep;
    starter.enables = lateSwitchedOff;
    // The first frame starts waker, which stands behind the two it releases; the second frame
    // starts those two.
    scene.Frame(0.02f);
    scene.Frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"off", "asleep", "moved", "waker", "lateAsleep", "lateOff"}));
}

// The list of waiting components is kept by position: one that leaves must clear its own
// entry, also after the list was compacted, and never start.
TEST_F(SceneTest, AWaitingComponentThatLeavesNeverStartsAndTheOthersStillDo)
{
    const auto waiting = [&](const std::string& name, bool active) -> NamedStarter& {
        GameObject& object = scene.CreateObject(name);
        // Switched before the component is added, so an inactive one is already waiting when it
        // enters the list.
        object.SetActive(active);
        return object.AddComponent<NamedStarter>();
    };
    waiting("w0", false);
    NamedStarter& remover = waiting("s1", true);
    waiting("w3", false);
    waiting("w4", false);
    remover.removes = &waiting("r2", true).gameObject(); // later in the list, taken down by an earlier Start
    // Leaves before any pass has run, so its entry must be cleared although the list was never
    // walked.
    GameObject::DestroyImmediate(waiting("gone", true).gameObject());
    scene.Frame(0.02f);
    // r2 was ready in this very pass, but s1 started first and removed it before its turn.
    EXPECT_EQ(journal, std::vector<std::string>{"s1"});

    // w3 stood third and is now second; w4 stood fourth and is now third.
    GameObject::DestroyImmediate(*scene.Find("w3"));
    scene.Find("w0")->SetActive(true);
    scene.Find("w4")->SetActive(true);
    scene.Frame(0.02f);
    // Clearing by the old place, the third, would have struck out w4 and left an entry for the
    // removed w3. w0 and w4 both starting shows that the place was kept up to date.
    EXPECT_EQ(journal, (std::vector<std::string>{"s1", "w0", "w4"}));
}

// A tree of one component enters without a handle on it; with more, the later ones must not
// join a tree that an earlier Awake removed.
TEST_F(SceneTest, AnAwakeThatRemovesItsTreeEndsItsEntry)
{
    for (const bool second : {false, true}) {
        SCOPED_TRACE(second ? "two components" : "one component");
        journal.clear();
        // Stands outside the scene and serves as a model: its Awake does not run here, only that
        // of the copy made by Instantiate.
        GameObject original("t");
        original.AddComponent<AwakeRemover>();
        if (second)
            original.AddComponent<HookRecorder>();
        scene.Instantiate(original, Vector3(0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(journal.front(), "Awake t");
        // HookRecorder writes plain \"Awake\" and AwakeRemover adds the object's name, so a single
        // plain entry would mean that the second component was still entered.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "Awake"), 0) << "the recorder joined a removed tree";
        EXPECT_TRUE(scene.Roots().empty());
        // Compared with a snapshot, so the check is just that a later frame calls nothing on the
        // removed tree.
        const std::vector<std::string> entered = journal;
        scene.Frame(0.02f);
        EXPECT_EQ(journal, entered);
    }
}

// Handles count their holders by hand: every way of copying one must read empty once the
// object is gone, and a copy of an object is never reached through the original's handles.
TEST_F(SceneTest, HandlesReadEmptyOnceTheirObjectIsGoneHoweverTheyWereMade)
{
    GameObject& object = scene.CreateObject("a");
    HookRecorder& recorder = object.AddComponent<HookRecorder>();
    const Ref<GameObject> first(object);
    const Ref<GameObject> copied(first);
    Ref<GameObject> assigned;
    assigned = copied;
    Ref<GameObject> movedFrom(object);
    const Ref<GameObject> movedTo(std::move(movedFrom));
    Ref<GameObject> selfAssigned(object);
    // Assigning a handle to itself must not give up its hold before taking it again, or it would
    // lose the object.
    selfAssigned = selfAssigned;
    // The inner handle is a temporary that is gone after this statement, so the converted one
    // needs a hold of its own.
    const Ref<Component> asBase(Ref<HookRecorder>{recorder});
    {
        const Ref<GameObject> dropped(object); // leaving first changes nothing for the others
    }
    const Ref<GameObject> toCopy(scene.Instantiate(object, Vector3(0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f)));
    // Pointers, because copying the handles into the vector would test the copies and not the ones
    // made above.
    const std::vector<const Ref<GameObject>*> handles{&first, &copied, &assigned, &movedTo, &selfAssigned};
    EXPECT_FALSE(movedFrom);
    for (const Ref<GameObject>* handle : handles)
        EXPECT_EQ(handle->Get(), &object);
    EXPECT_EQ(asBase.Get(), &recorder);

    GameObject::DestroyImmediate(object);
    for (const Ref<GameObject>* handle : handles)
        EXPECT_FALSE(*handle);
    EXPECT_FALSE(asBase);
    // Copying an empty handle must not bring back the object it once named.
    EXPECT_FALSE(Ref<GameObject>(copied)) << "a copy of an empty handle";
    ASSERT_TRUE(toCopy);
    // Only the address of the destroyed object is used here; its contents must not be read any
    // more.
    EXPECT_NE(toCopy.Get(), &object);
}

TEST_F(SceneTest, WorldTransformFollowsTheParent)
{
    GameObject& parent = scene.CreateObject("parent");
    parent.localPosition = {10.0f, 0.0f, 5.0f};
    parent.localRotation = glm::angleAxis(glm::radians(90.0f), Vector3(0.0f, 1.0f, 0.0f));
    GameObject& child = scene.CreateObject("child", &parent);
    child.localPosition = {0.0f, 0.0f, 1.0f};
    const Vector3 world = child.position();
    // A quarter turn about y carries the child's local +z to world +x: 10 + 1 = 11 in x, while z
    // stays at the parent's 5.
    EXPECT_NEAR(world.x, 11.0f, 1e-5f);
    EXPECT_NEAR(world.z, 5.0f, 1e-5f);
    // Takes a world position, so the parent's turn and offset have to be undone to get the local
    // one.
    child.SetPosition({3.0f, 0.0f, 4.0f});
    EXPECT_NEAR(glm::length(child.position() - Vector3(3.0f, 0.0f, 4.0f)), 0.0f, 1e-5f);

    child.SetParent(nullptr);
    // Leaving the parent keeps the world position, so the local one must be rewritten on the way
    // out.
    EXPECT_NEAR(glm::length(child.position() - Vector3(3.0f, 0.0f, 4.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(parent.childCount(), 0);
}

TEST_F(SceneTest, LookAtPointsForwardAtTheTarget)
{
    GameObject& object = scene.CreateObject("a");
    object.SetPosition({1.0f, 0.0f, 1.0f});
    object.LookAt({4.0f, 0.0f, 5.0f});
    const Vector3 forward = object.forward();
    // The offset to the target is (3, 0, 4) with length 5, hence (0.6, 0, 0.8). right is up cross
    // forward, hence (0.8, 0, -0.6).
    EXPECT_NEAR(forward.x, 0.6f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.8f, 1e-5f);
    EXPECT_NEAR(glm::length(object.right() - Vector3(0.8f, 0.0f, -0.6f)), 0.0f, 1e-5f);
}

TEST_F(SceneTest, ChildrenKeepTheirOrderAndAreFoundByPath)
{
    GameObject& root = scene.CreateObject("root");
    GameObject& a = scene.CreateObject("a", &root);
    GameObject& b = scene.CreateObject("b", &root);
    scene.CreateObject("leaf", &b);
    EXPECT_EQ(root.Find("b/leaf")->name, "leaf");
    EXPECT_EQ(root.Find("missing"), nullptr);
    // b was created second; moving it to the front pushes a to index 1, with no child lost or
    // repeated.
    b.SetAsFirstSibling();
    EXPECT_EQ(&root.GetChild(0), &b);
    EXPECT_EQ(&root.GetChild(1), &a);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
}

TEST_F(SceneTest, InactiveObjectsSkipTheirHooks)
{
    GameObject& parent = scene.CreateObject("parent");
    scene.CreateObject("child", &parent).AddComponent<HookRecorder>();
    parent.SetActive(false);
    scene.Frame(0.02f);
    // Awake ran when the component was added under an active parent. Start had not run yet, and it
    // waits until the parent is switched on again.
    EXPECT_EQ(journal, std::vector<std::string>{"Awake"});
    parent.SetActive(true);
    scene.Frame(0.02f);
    EXPECT_EQ(journal[1], "Start");
}

// The answer is cached: every switch and every move to another parent, at any height, must
// show at once in the objects below.
TEST_F(SceneTest, ActiveInHierarchyFollowsEverySwitchAndParentAtOnce)
{
    GameObject& top = scene.CreateObject("top");
    GameObject& middle = scene.CreateObject("middle", &top);
    GameObject& leaf = scene.CreateObject("leaf", &middle);
    GameObject& elsewhere = scene.CreateObject("elsewhere");
    ASSERT_TRUE(leaf.activeInHierarchy());
    top.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_FALSE(middle.activeInHierarchy());
    // middle brings leaf along, so the cached answer has to be renewed two levels below the object
    // that moved.
    middle.SetParent(&elsewhere);
    EXPECT_TRUE(leaf.activeInHierarchy()) << "moved out from under the switched-off top";
    elsewhere.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    leaf.SetParent(nullptr);
    EXPECT_TRUE(leaf.activeInHierarchy());
    // AddChild returns the child it took, so below goes under newcomer, which already stands under
    // the inactive elsewhere.
    elsewhere.AddChild(std::make_unique<GameObject>("newcomer")).AddChild(std::make_unique<GameObject>("below"));
    EXPECT_FALSE(elsewhere.Find("newcomer/below")->activeInHierarchy());
    leaf.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
}
}
