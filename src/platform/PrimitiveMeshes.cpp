#include "platform/PrimitiveMeshes.h"

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vector_relational.hpp>

#include <cmath>
#include <utility>

namespace platform
{
namespace
{
using Vertex = PrimitiveMeshes::Vertex;
// How finely round meshes are cut: the fine ones for anything of some size on screen, the
// coarse ones for small parts (a unit's head), where the finer cut is not seen but its
// triangles, each covering a pixel or two, cost a software rasteriser as much as big ones.
// The coarse cut steps by the same 45 degrees around the axis and from pole to pole, so a
// small sphere shows an even octagon from any side.
struct Detail
{
    int segments;     // around the axis
    int sphereRings;  // from pole to pole
    int capsuleRings; // in each end
};
constexpr Detail fine{12, 8, 4};
constexpr Detail coarse{8, 4, 2};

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

glm::vec3 Rim(int segment, int segments, float radius, float y)
{
    const float angle = glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
    return glm::vec3(std::cos(angle) * radius, y, std::sin(angle) * radius);
}

// A ring of side faces from radius r0 at y0 to r1 at y1, with optional caps. A ring closing
// to a point (a pole, a cone's tip) is one triangle a segment, never a quad with an edge of
// no length.
void Band(std::vector<Vertex>& out, int segments, float r0, float y0, float r1, float y1, bool capLow, bool capHigh)
{
    constexpr float point = 1e-6f;
    for (int s = 0; s < segments; ++s) {
        const glm::vec3 a = Rim(s, segments, r0, y0), b = Rim(s + 1, segments, r0, y0), c = Rim(s + 1, segments, r1, y1), d = Rim(s, segments, r1, y1);
        if (r1 <= point)
            Triangle(out, a, b, d);
        else if (r0 <= point)
            Triangle(out, a, c, d);
        else
            Quad(out, a, b, c, d);
        if (capLow)
            Triangle(out, glm::vec3(0.0f, y0, 0.0f), b, a);
        if (capHigh && r1 > 0.0f)
            Triangle(out, glm::vec3(0.0f, y1, 0.0f), d, c);
    }
}

// Latitude rings of a sphere of `radius` between two latitudes, shifted along y.
void Dome(std::vector<Vertex>& out, int segments, float radius, float fromLatitude, float toLatitude, int rings, float shift)
{
    for (int r = 0; r < rings; ++r) {
        const float a0 = fromLatitude + (toLatitude - fromLatitude) * static_cast<float>(r) / rings;
        const float a1 = fromLatitude + (toLatitude - fromLatitude) * static_cast<float>(r + 1) / rings;
        Band(out, segments, radius * std::cos(a0), radius * std::sin(a0) + shift, radius * std::cos(a1), radius * std::sin(a1) + shift, false, false);
    }
}

std::vector<Vertex> SphereMesh(Detail detail)
{
    std::vector<Vertex> out;
    Dome(out, detail.segments, 0.5f, -glm::half_pi<float>(), glm::half_pi<float>(), detail.sphereRings, 0.0f);
    return out;
}

// Hemispheres of radius 0.25 on a body, 1 high in all: a capsule twice as high as wide fits a
// 0.5 x 1 x 0.5 box, the size units usually have.
std::vector<Vertex> CapsuleMesh(Detail detail)
{
    std::vector<Vertex> out;
    const float radius = 0.5f;
    const float half = 0.5f - radius * 0.5f;
    std::vector<Vertex> raw;
    Dome(raw, detail.segments, radius, -glm::half_pi<float>(), 0.0f, detail.capsuleRings, 0.0f);
    for (Vertex v : raw) {
        v.position.y = v.position.y * 0.5f - half;
        out.push_back(v);
    }
    Band(out, detail.segments, radius, -half, radius, half, false, false);
    raw.clear();
    Dome(raw, detail.segments, radius, 0.0f, glm::half_pi<float>(), detail.capsuleRings, 0.0f);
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

glm::vec3 FaceNormal(const Vertex& a, const Vertex& b, const Vertex& c)
{
    // Triangles without area, at the poles, get any unit normal: they cover no pixel.
    const glm::vec3 across = glm::cross(b.position - a.position, c.position - a.position);
    const float length = glm::length(across);
    return length > 1e-9f ? across / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

// Corners closer than this are one: the seams of round meshes and their poles meet only up
// to rounding.
bool SameCorner(const Vertex& a, const Vertex& b)
{
    constexpr float apart = 1e-5f;
    return glm::all(glm::lessThan(glm::abs(a.position - b.position), glm::vec3(apart))) && glm::all(glm::lessThan(glm::abs(a.uv - b.uv), glm::vec2(apart)));
}

class MeshIndexer
{
public:
    // Adds a triangle, its corners in their winding. Its last corner is one no triangle of
    // another normal ends on: a corner already ending a triangle of this normal (the other
    // half of a quad, the rest of a cap), else one ending none yet, else a copy of a corner.
    void Add(const Vertex& a, const Vertex& b, const Vertex& c)
    {
        const glm::vec3 normal = FaceNormal(a, b, c);
        const std::array<std::uint16_t, 3> corners{Find(a), Find(b), Find(c)};
        int last = Pick(corners, [&](std::uint16_t at) { return ends[at] && glm::dot(mesh.vertices[at].normal, normal) > 1.0f - 1e-5f; });
        if (last < 0)
            last = Pick(corners, [&](std::uint16_t at) { return !ends[at]; });
        std::array<std::uint16_t, 3> ordered = corners;
        if (last < 0) {
            last = 0;
            ordered[0] = Append(a);
        }
        mesh.vertices[ordered[static_cast<std::size_t>(last)]].normal = normal;
        ends[ordered[static_cast<std::size_t>(last)]] = true;
        for (int turn = 1; turn <= 3; ++turn) // turned round so the chosen corner comes last, keeping the winding
            mesh.indices.push_back(ordered[static_cast<std::size_t>((last + turn) % 3)]);
    }

    PrimitiveMeshes::Mesh Take() { return std::move(mesh); }

private:
    std::uint16_t Find(const Vertex& corner)
    {
        for (std::size_t at = 0; at < mesh.vertices.size(); ++at)
            if (SameCorner(mesh.vertices[at], corner))
                return static_cast<std::uint16_t>(at);
        return Append(corner);
    }
    std::uint16_t Append(const Vertex& corner)
    {
        mesh.vertices.push_back(corner);
        ends.push_back(false);
        return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
    }
    template <typename Test> static int Pick(const std::array<std::uint16_t, 3>& corners, Test test)
    {
        for (int corner = 0; corner < 3; ++corner)
            if (test(corners[static_cast<std::size_t>(corner)]))
                return corner;
        return -1;
    }

    PrimitiveMeshes::Mesh mesh;
    std::vector<bool> ends; // whether a vertex is the last corner of a triangle, so its normal is taken
};

// Set last, once the shape is final (the capsule squeezes its domes after building them).
PrimitiveMeshes::Mesh Indexed(const std::vector<Vertex>& triangles)
{
    MeshIndexer indexer;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        indexer.Add(triangles[i], triangles[i + 1], triangles[i + 2]);
    return indexer.Take();
}

std::vector<Vertex> Shape(PrimitiveMeshes::Kind kind)
{
    const Detail detail = kind >= PrimitiveMeshes::CoarseCylinder ? coarse : fine; // the coarse kinds come last
    std::vector<Vertex> out;
    switch (kind) {
    case PrimitiveMeshes::Box:
        return BoxMesh();
    case PrimitiveMeshes::Cylinder:
    case PrimitiveMeshes::CoarseCylinder:
        Band(out, detail.segments, 0.5f, -0.5f, 0.5f, 0.5f, true, true);
        return out;
    case PrimitiveMeshes::Cone:
    case PrimitiveMeshes::CoarseCone:
        Band(out, detail.segments, 0.5f, -0.5f, 0.0f, 0.5f, true, false);
        return out;
    case PrimitiveMeshes::Sphere:
    case PrimitiveMeshes::CoarseSphere:
        return SphereMesh(detail);
    case PrimitiveMeshes::Capsule:
    case PrimitiveMeshes::CoarseCapsule:
        return CapsuleMesh(detail);
    default:
        return QuadMesh();
    }
}
}

PrimitiveMeshes::Mesh PrimitiveMeshes::Build(Kind kind) { return Indexed(Shape(kind)); }

PrimitiveMeshes::Kind PrimitiveMeshes::Coarse(Kind kind)
{
    switch (kind) {
    case Cylinder:
        return CoarseCylinder;
    case Cone:
        return CoarseCone;
    case Sphere:
        return CoarseSphere;
    case Capsule:
        return CoarseCapsule;
    default:
        return kind;
    }
}

PrimitiveMeshes::PrimitiveMeshes()
{
    glGenBuffers(KindCount, vertexBuffers.data());
    glGenBuffers(KindCount, indexBuffers.data());
    for (int kind = 0; kind < KindCount; ++kind) {
        const auto at = static_cast<std::size_t>(kind);
        const Mesh mesh = Build(static_cast<Kind>(kind));
        indexCounts[at] = static_cast<int>(mesh.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers[at]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, indexBuffers[at]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)), mesh.indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

PrimitiveMeshes::~PrimitiveMeshes()
{
    glDeleteBuffers(KindCount, indexBuffers.data());
    glDeleteBuffers(KindCount, vertexBuffers.data());
}
}
