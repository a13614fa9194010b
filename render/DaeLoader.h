// Turns COLLADA meshes into model data. This part welds a mesh's polygon sets into one
// indexed vertex array: the layout comes from the mesh's sources (eight attributes in a
// fixed order), two corners share a vertex when all their attribute indices agree, and
// every polygon set is appended with its own index range.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/collada/ColladaDocument.h"
#include "platform/gpu/Device.h"

class DaeLoader {
public:
    struct SetRange {
        std::string material;  // the polygon set's material symbol
        int indexStart = 0;
        int indexCount = 0;
    };

    struct WeldedMesh {
        std::vector<gpu::VertexElement> layout;  // slot 0, per vertex, offsets packed in order
        int stride = 0;
        std::vector<uint8_t> vertices;  // vertexCount * stride bytes
        int vertexCount = 0;
        std::vector<uint32_t> indices;  // 32-bit, already offset to the set's first vertex
        std::vector<SetRange> sets;     // one per polygon set that was welded
    };

    // The layout of a mesh: one element per attribute that has a source. False when the
    // mesh has no POSITION source (nothing could be drawn from it).
    static bool BuildLayout(const Collada::Mesh& mesh, WeldedMesh& out);

    // Layout plus every polygon set welded and appended. A set without a POSITION input,
    // or with an index outside its source, is left out and reported in errors; false when
    // no set could be welded.
    static bool WeldVertices(const Collada::Mesh& mesh, WeldedMesh& out, std::vector<std::string>* errors);
};
