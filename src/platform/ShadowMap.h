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

    // Binds the depth target and clears it, or fills it with the kept depth, and keeps the
    // casters off its outermost texels; the caller draws the casters, then calls End().
    void Begin(bool fromKept) const;
    // The same for the kept depth, a second map for casters that stand still, drawn once for
    // many frames and copied into the first at their start.
    void BeginKept() const;
    void End() const;
    unsigned Texture() const { return texture; }
    int Size() const { return size; }

private:
    void Open(unsigned target, bool clear) const;

    int size;
    unsigned framebuffer = 0;
    unsigned texture = 0;
    unsigned keptFramebuffer = 0;
    unsigned keptTexture = 0;
};
}
