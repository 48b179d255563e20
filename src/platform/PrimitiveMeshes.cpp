#include "platform/PrimitiveMeshes.h"

#include <epoxy/gl.h>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace platform
{
namespace
{
using Vertex = PrimitiveMeshes::Vertex;
constexpr int roundSegments = 12;

void Triangle(std::vector<Vertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c)
{
    out.push_back({a, {0.5f, 0.5f}});
    out.push_back({b, {0.5f, 0.5f}});
    out.push_back({c, {0.5f, 0.5f}});
}

void Quad(std::vector<Vertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d)
{
    Triangle(out, a, b, c);
    Triangle(out, a, c, d);
}

std::vector<Vertex> BoxMesh()
{
    std::vector<Vertex> out;
    const auto corner = [](int i) { return glm::vec3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f); };
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& face : faces)
        Quad(out, corner(face[0]), corner(face[1]), corner(face[2]), corner(face[3]));
    return out;
}

glm::vec3 Rim(int segment, float radius, float y)
{
    const float angle = glm::two_pi<float>() * static_cast<float>(segment) / roundSegments;
    return glm::vec3(std::cos(angle) * radius, y, std::sin(angle) * radius);
}

// A ring of side faces from radius r0 at y0 to r1 at y1, with optional caps.
void Band(std::vector<Vertex>& out, float r0, float y0, float r1, float y1, bool capLow, bool capHigh)
{
    for (int s = 0; s < roundSegments; ++s) {
        const glm::vec3 a = Rim(s, r0, y0), b = Rim(s + 1, r0, y0), c = Rim(s + 1, r1, y1), d = Rim(s, r1, y1);
        if (r1 > 0.0f)
            Quad(out, a, b, c, d);
        else
            Triangle(out, a, b, d);
        if (capLow)
            Triangle(out, glm::vec3(0.0f, y0, 0.0f), b, a);
        if (capHigh && r1 > 0.0f)
            Triangle(out, glm::vec3(0.0f, y1, 0.0f), d, c);
    }
}

// Latitude rings of a sphere of `radius` between two latitudes, shifted along y.
void Dome(std::vector<Vertex>& out, float radius, float fromLatitude, float toLatitude, int rings, float shift)
{
    for (int r = 0; r < rings; ++r) {
        const float a0 = fromLatitude + (toLatitude - fromLatitude) * static_cast<float>(r) / rings;
        const float a1 = fromLatitude + (toLatitude - fromLatitude) * static_cast<float>(r + 1) / rings;
        Band(out, radius * std::cos(a0), radius * std::sin(a0) + shift, radius * std::cos(a1), radius * std::sin(a1) + shift, false, false);
    }
}

std::vector<Vertex> SphereMesh()
{
    std::vector<Vertex> out;
    Dome(out, 0.5f, -glm::half_pi<float>(), glm::half_pi<float>(), 8, 0.0f);
    return out;
}

// Hemispheres of radius 0.25 on a body, 1 high in all: a capsule twice as high as wide fits a
// 0.5 x 1 x 0.5 box, the size units usually have.
std::vector<Vertex> CapsuleMesh()
{
    std::vector<Vertex> out;
    const float radius = 0.5f;
    const float half = 0.5f - radius * 0.5f;
    std::vector<Vertex> raw;
    Dome(raw, radius, -glm::half_pi<float>(), 0.0f, 4, 0.0f);
    for (Vertex v : raw) {
        v.position.y = v.position.y * 0.5f - half;
        out.push_back(v);
    }
    Band(out, radius, -half, radius, half, false, false);
    raw.clear();
    Dome(raw, radius, 0.0f, glm::half_pi<float>(), 4, 0.0f);
    for (Vertex v : raw) {
        v.position.y = v.position.y * 0.5f + half;
        out.push_back(v);
    }
    return out;
}

std::vector<Vertex> QuadMesh()
{
    return {{{-0.5f, -0.5f, 0.0f}, {0.0f, 0.0f}}, {{0.5f, -0.5f, 0.0f}, {1.0f, 0.0f}}, {{0.5f, 0.5f, 0.0f}, {1.0f, 1.0f}},
            {{-0.5f, -0.5f, 0.0f}, {0.0f, 0.0f}}, {{0.5f, 0.5f, 0.0f}, {1.0f, 1.0f}}, {{-0.5f, 0.5f, 0.0f}, {0.0f, 1.0f}}};
}
}

std::vector<Vertex> PrimitiveMeshes::Build(Kind kind)
{
    std::vector<Vertex> out;
    switch (kind) {
    case Box:
        return BoxMesh();
    case Cylinder:
        Band(out, 0.5f, -0.5f, 0.5f, 0.5f, true, true);
        return out;
    case Cone:
        Band(out, 0.5f, -0.5f, 0.0f, 0.5f, true, false);
        return out;
    case Sphere:
        return SphereMesh();
    case Capsule:
        return CapsuleMesh();
    default:
        return QuadMesh();
    }
}

PrimitiveMeshes::PrimitiveMeshes()
{
    glGenBuffers(KindCount, buffers.data());
    for (int kind = 0; kind < KindCount; ++kind) {
        const std::vector<Vertex> vertices = Build(static_cast<Kind>(kind));
        counts[static_cast<std::size_t>(kind)] = static_cast<int>(vertices.size());
        glBindBuffer(GL_ARRAY_BUFFER, buffers[static_cast<std::size_t>(kind)]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

PrimitiveMeshes::~PrimitiveMeshes() { glDeleteBuffers(KindCount, buffers.data()); }
}
