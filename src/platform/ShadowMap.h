#pragma once

namespace platform
{
// The depth picture of the scene seen from the sun, for shadow tests in the main pass.
class ShadowMap
{
public:
    explicit ShadowMap(int size);
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    // Binds the depth target and clears it, and keeps the casters off its outermost texels;
    // the caller draws the casters, then calls End().
    void Begin() const;
    void End() const;
    unsigned Texture() const { return texture; }
    int Size() const { return size; }

private:
    int size;
    unsigned framebuffer = 0;
    unsigned texture = 0;
};
}
