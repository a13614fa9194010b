// Small .sdkmesh files built in memory for the parser and loader tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "tools/assetgen/SdkMeshWriter.h"

namespace sdkmesh_fixtures {

using namespace assetgen;

// A quad: POSITION, NORMAL, TEXCOORD (stride 32), two triangles, one subset and material.
inline SdkMeshMeshDesc QuadMesh(uint32_t subset = 0)
{
    SdkMeshMeshDesc m;
    m.name = "quad";
    m.declaration = {
        {0, kDeclFloat3, kUsagePosition}, {12, kDeclFloat3, kUsageNormal}, {24, kDeclFloat2, kUsageTexcoord}};
    m.stride = 32;
    m.vertexCount = 4;
    const float v[4][8] = {{0, 0, 0, 0, 0, -1, 0, 1},
                           {1, 0, 0, 0, 0, -1, 1, 1},
                           {1, 1, 0, 0, 0, -1, 1, 0},
                           {0, 1, 0, 0, 0, -1, 0, 0}};
    m.vertices.resize(sizeof v);
    std::memcpy(m.vertices.data(), v, sizeof v);
    m.indices = {0, 1, 2, 0, 2, 3};
    m.subsets = {subset};
    return m;
}

inline SdkMeshDesc Quad()
{
    SdkMeshDesc d;
    d.meshes = {QuadMesh()};
    d.subsets = {{"all", 0, 0, 0, 6, 0, 4}};
    d.materials = {{"hull", "Assets\\T\\hull.dds", "Assets\\T\\hull_normal.dds"}};
    return d;
}

inline void Put(std::vector<uint8_t>& b, size_t at, uint64_t v, int width)
{
    sdkmesh_detail::Put(b, at, v, width);
}

}  // namespace sdkmesh_fixtures
