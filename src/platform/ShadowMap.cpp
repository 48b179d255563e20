#include "platform/ShadowMap.h"

#include <epoxy/gl.h>

namespace platform
{
namespace
{
void MakeDepthTarget(int size, unsigned& texture, unsigned& framebuffer)
{
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Floats, as the rasteriser keeps depth, so neither writing nor comparing converts them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Beyond the map nothing is shadowed: lookups there repeat its edge, which casters never
    // cover (Begin), and which is cheaper to reach than a border colour.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
}

ShadowMap::ShadowMap(int size) : size(size)
{
    MakeDepthTarget(size, texture, framebuffer);
    MakeDepthTarget(size, keptTexture, keptFramebuffer);
}

ShadowMap::~ShadowMap()
{
    glDeleteFramebuffers(1, &keptFramebuffer);
    glDeleteTextures(1, &keptTexture);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
}

void ShadowMap::Begin(bool fromKept) const
{
    if (fromKept) {
        // A copy of the same size and format, outside any scissor: the driver copies the texels.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, keptFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    Open(framebuffer, !fromKept);
}

void ShadowMap::BeginKept() const { Open(keptFramebuffer, true); }

void ShadowMap::Open(unsigned target, bool clear) const
{
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, size, size);
    if (clear)
        glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, size - 2, size - 2);
}

void ShadowMap::End() const { glDisable(GL_SCISSOR_TEST); }
}
