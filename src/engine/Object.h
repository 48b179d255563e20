#pragma once

namespace engine
{
// Shared by an object and every handle to it; it outlives the object while handles remain,
// so that they read as empty without ever touching freed memory. Counted by hand: handles
// live on the game's one thread.
struct LifeCell
{
    int handles = 0;
    bool alive = true;
};

// Base of everything a weak handle may point at (scene objects and components).
class Object
{
public:
    Object() = default;
    // A copy is a new object: it never shares the original's handles.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object()
    {
        if (!life)
            return;
        life->alive = false;
        if (life->handles == 0)
            delete life;
    }

    // Made when the first handle is taken: most objects (the soil's and the fog's thousands
    // of tiles) never get one, and spare its allocation.
    LifeCell* Life() const
    {
        if (!life)
            life = new LifeCell();
        return life;
    }

private:
    mutable LifeCell* life = nullptr;
};
}
