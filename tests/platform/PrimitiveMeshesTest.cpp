#include "platform/PrimitiveMeshes.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>

using platform::PrimitiveMeshes;

namespace
{
struct MeshCase
{
    PrimitiveMeshes::Kind kind;
    std::string name;
};

class MeshTest : public ::testing::TestWithParam<MeshCase>
{
};

// Every mesh fills the box -0.5..0.5 on each axis (the quad is flat in z), and every triangle
// covers some area and carries its own normal, as the flat lighting needs.
TEST_P(MeshTest, FillsTheUnitBoxWithTrianglesThatHaveAreaAndTheirOwnNormal)
{
    const auto vertices = PrimitiveMeshes::Build(GetParam().kind);
    ASSERT_FALSE(vertices.empty());
    ASSERT_EQ(vertices.size() % 3, 0u);
    glm::vec3 low(1e9f), high(-1e9f);
    for (std::size_t i = 0; i < vertices.size(); i += 3) {
        const glm::vec3 a = vertices[i].position, b = vertices[i + 1].position, c = vertices[i + 2].position;
        const glm::vec3 across = glm::cross(b - a, c - a);
        EXPECT_GT(glm::length(across), 1e-5f) << "triangle " << i / 3 << " has no area";
        for (std::size_t corner = i; corner < i + 3; ++corner) {
            const glm::vec3 normal = vertices[corner].normal;
            EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
            EXPECT_NEAR(std::abs(glm::dot(normal, glm::normalize(across))), 1.0f, 1e-4f);
            low = glm::min(low, vertices[corner].position);
            high = glm::max(high, vertices[corner].position);
        }
    }
    const bool flat = GetParam().kind == PrimitiveMeshes::Quad;
    for (int axis = 0; axis < (flat ? 2 : 3); ++axis) {
        EXPECT_NEAR(low[axis], -0.5f, 0.03f) << "axis " << axis;
        EXPECT_NEAR(high[axis], 0.5f, 0.03f) << "axis " << axis;
    }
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
        EXPECT_LT(PrimitiveMeshes::Build(coarse).size(), PrimitiveMeshes::Build(kind).size());
    }
    EXPECT_EQ(PrimitiveMeshes::Coarse(PrimitiveMeshes::Box), PrimitiveMeshes::Box);
    EXPECT_EQ(PrimitiveMeshes::Coarse(PrimitiveMeshes::Quad), PrimitiveMeshes::Quad);
}
}
