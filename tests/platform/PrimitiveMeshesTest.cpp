#include "platform/PrimitiveMeshes.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

using platform::PrimitiveMeshes;

namespace
{
struct MeshCase
{
    PrimitiveMeshes::Kind kind;
    std::string name;
};

void PrintTo(const MeshCase& mesh, std::ostream* out) { *out << mesh.name; }

class MeshTest : public ::testing::TestWithParam<MeshCase>
{
};

// Every mesh fills the box -0.5..0.5 on each axis (the quad is flat in z), and every triangle
// covers some area and ends on a corner carrying its own normal, as the flat lighting needs.
TEST_P(MeshTest, FillsTheUnitBoxWithTrianglesThatHaveAreaAndEndOnTheirOwnNormal)
{
    const PrimitiveMeshes::Mesh mesh = PrimitiveMeshes::Build(GetParam().kind);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    glm::vec3 low(1e9f), high(-1e9f);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(std::max({mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]}), mesh.vertices.size());
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                        c = mesh.vertices[mesh.indices[i + 2]].position;
        const glm::vec3 across = glm::cross(b - a, c - a);
        EXPECT_GT(glm::length(across), 1e-5f) << "triangle " << i / 3 << " has no area";
        const glm::vec3 normal = mesh.vertices[mesh.indices[i + 2]].normal;
        EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
        EXPECT_NEAR(std::abs(glm::dot(normal, glm::normalize(across))), 1.0f, 1e-4f) << "triangle " << i / 3;
        for (const glm::vec3& corner : {a, b, c}) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
    }
    const bool flat = GetParam().kind == PrimitiveMeshes::Quad;
    for (int axis = 0; axis < (flat ? 2 : 3); ++axis) {
        EXPECT_NEAR(low[axis], -0.5f, 0.03f) << "axis " << axis;
        EXPECT_NEAR(high[axis], 0.5f, 0.03f) << "axis " << axis;
    }
}

// Closed meshes turn every triangle the same way seen from outside, so that culling keeps
// their outer faces: re-indexing must not flip one. The flat quad's triangles face one way.
TEST_P(MeshTest, WindsEveryTriangleOutwardsAlike)
{
    const PrimitiveMeshes::Mesh mesh = PrimitiveMeshes::Build(GetParam().kind);
    const bool flat = GetParam().kind == PrimitiveMeshes::Quad;
    int outwards = 0, inwards = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                        c = mesh.vertices[mesh.indices[i + 2]].position;
        const glm::vec3 across = glm::cross(b - a, c - a);
        const glm::vec3 outside = flat ? glm::vec3(0.0f, 0.0f, 1.0f) : (a + b + c) / 3.0f;
        (glm::dot(across, outside) > 0.0f ? outwards : inwards) += 1;
    }
    EXPECT_TRUE(outwards == 0 || inwards == 0) << outwards << " outwards, " << inwards << " inwards";
}

// A corner shared by several triangles is stored once, so a rasteriser transforms it once:
// about one vertex a face, not three a triangle (the quad's two triangles share four corners).
TEST_P(MeshTest, SharesCornersBetweenTriangles)
{
    const PrimitiveMeshes::Mesh mesh = PrimitiveMeshes::Build(GetParam().kind);
    EXPECT_LE(mesh.vertices.size(), mesh.indices.size() / 3 + 2);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, MeshTest,
                         ::testing::Values(MeshCase{PrimitiveMeshes::Box, "Box"}, MeshCase{PrimitiveMeshes::Cylinder, "Cylinder"},
                                           MeshCase{PrimitiveMeshes::Cone, "Cone"}, MeshCase{PrimitiveMeshes::Sphere, "Sphere"},
                                           MeshCase{PrimitiveMeshes::Capsule, "Capsule"}, MeshCase{PrimitiveMeshes::Quad, "Quad"},
                                           MeshCase{PrimitiveMeshes::CoarseCylinder, "CoarseCylinder"},
                                           MeshCase{PrimitiveMeshes::CoarseCone, "CoarseCone"},
                                           MeshCase{PrimitiveMeshes::CoarseSphere, "CoarseSphere"},
                                           MeshCase{PrimitiveMeshes::CoarseCapsule, "CoarseCapsule"}),
                         [](const ::testing::TestParamInfo<MeshCase>& info) { return info.param.name; });

TEST(MeshDetailTest, EachRoundMeshHasACoarserCutAndTheOthersAreTheirOwn)
{
    for (const PrimitiveMeshes::Kind kind : {PrimitiveMeshes::Cylinder, PrimitiveMeshes::Cone, PrimitiveMeshes::Sphere, PrimitiveMeshes::Capsule}) {
        const PrimitiveMeshes::Kind coarse = PrimitiveMeshes::Coarse(kind);
        EXPECT_NE(coarse, kind);
        EXPECT_LT(PrimitiveMeshes::Build(coarse).indices.size(), PrimitiveMeshes::Build(kind).indices.size());
    }
    EXPECT_EQ(PrimitiveMeshes::Coarse(PrimitiveMeshes::Box), PrimitiveMeshes::Box);
    EXPECT_EQ(PrimitiveMeshes::Coarse(PrimitiveMeshes::Quad), PrimitiveMeshes::Quad);
}
}
