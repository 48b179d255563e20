#pragma once

#include <memory>

namespace engine
{
// Shared by an object and every handle to it; cleared when the object goes, so handles
// read as empty without ever touching freed memory.
struct LifeCell
{
    bool alive = true;
};

// Base of everything a weak handle may point at (scene objects and components).
class Object
{
public:
    Object() : life(std::make_shared<LifeCell>()) {}
    // A copy is a new object: it never shares the original's handles.
    Object(const Object&) : life(std::make_shared<LifeCell>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { life->alive = false; }

    const std::shared_ptr<LifeCell>& Life() const { return life; }

private:
    std::shared_ptr<LifeCell> life;
};
}
