// The vertex-type table: effect paths and layout rows.
#include "render/VertexType.h"

#include <string>

using gpu::Format;
using gpu::VertexElement;

// Supplies the effect path of a vertex type and translates between a type and its input elements.
// Both directions read the one table behind Rows: VertexTypeLayout goes from a type to elements
// and stride, SelectVertexType from a loader's elements back to a type. The paths stand apart and
// are indexed directly by type, so their order must follow the numbering, while each row carries
// its type and may stand in another order.
const char* const VertexTypeShaderPaths[kVertexTypeCount] = {
    "Assets\\Graphics\\Shaders\\VertexTypePosUV.fx",
    "Assets\\Graphics\\Shaders\\VertexTypePosColUV.fx",
    "Assets\\Graphics\\Shaders\\Vertex_PosNormUV.fx",
    "Assets\\Graphics\\Shaders\\VertexTypePosNormUVTan.fx",
    "Assets\\Graphics\\Shaders\\VertexTypePosNormUVTanBiNorm.fx",
    "Assets\\Graphics\\Shaders\\VertexTypePosWeightBonesNormUVTan.fx",
    "Assets\\Graphics\\Shaders\\VertexTypePosWeightBonesNormUVTanBiNorm.fx",
    "Assets\\Graphics\\Shaders\\VertexTypePosWeightBonesNormUV.fx",
    "Assets\\Graphics\\Shaders\\VertexTypePosNorm.fx",
    "Assets\\Graphics\\Shaders\\VertexTypePosWeightBonesNorm.fx",
};

namespace {

struct Row {
    int type;
    int rows;  // VertexTypeRows bits of the loaders that apply it
    int stride;
    std::vector<VertexElement> elements;
};

VertexElement E(const char* semantic, Format format, int offset)
{
    return VertexElement{semantic, 0, format, offset, 0, false, 0};
}

// Built once, on the first call, and shared afterwards, so the reference stays valid after the
// return. A stride is the end of the row's last element: type 5 has TANGENT at byte 40 and three
// 4-byte floats, which gives 52.
const std::vector<Row>& Rows()
{
    const Format f3 = Format::R32G32B32_FLOAT, f2 = Format::R32G32_FLOAT, f4 = Format::R32G32B32A32_FLOAT;
    static const std::vector<Row> rows = {
        {0, VERTEX_ROWS_SDKMESH | VERTEX_ROWS_COLLADA, 20, {E("POSITION", f3, 0), E("TEXCOORD", f2, 12)}},
        {2,
         VERTEX_ROWS_SDKMESH | VERTEX_ROWS_COLLADA,
         32,
         {E("POSITION", f3, 0), E("NORMAL", f3, 12), E("TEXCOORD", f2, 24)}},
        {1,
         VERTEX_ROWS_SDKMESH | VERTEX_ROWS_COLLADA,
         36,
         {E("POSITION", f3, 0), E("COLOR", f4, 12), E("TEXCOORD", f2, 28)}},
        {3,
         VERTEX_ROWS_SDKMESH | VERTEX_ROWS_COLLADA,
         44,
         {E("POSITION", f3, 0), E("NORMAL", f3, 12), E("TEXCOORD", f2, 24), E("TANGENT", f3, 32)}},
        {4,
         VERTEX_ROWS_COLLADA,
         56,
         {E("POSITION", f3, 0), E("NORMAL", f3, 12), E("TEXCOORD", f2, 24), E("TANGENT", f3, 32),
          E("BINORMAL", f3, 44)}},
        {5,
         VERTEX_ROWS_SDKMESH,
         52,
         {E("POSITION", f3, 0), E("WEIGHTS", Format::R8G8B8A8_UNORM, 12),
          E("BONES", Format::R8G8B8A8_UINT, 16), E("NORMAL", f3, 20), E("TEXCOORD", f2, 32),
          E("TANGENT", f3, 40)}},
    };
    return rows;
}

}  // namespace

std::vector<VertexElement> VertexTypeLayout(int vertexType, int* stride)
{
    for (const Row& row : Rows()) {
        if (row.type != vertexType) continue;
        if (stride) *stride = row.stride;
        return row.elements;
    }
    if (stride) *stride = 0;
    return {};
}

int SelectVertexType(const std::vector<VertexElement>& elements, VertexTypeRows rows)
{
    for (const Row& row : Rows()) {
        // Comparing the counts first keeps the index below in range and stops a longer list from
        // matching on its first elements: POSITION, NORMAL, TEXCOORD, TANGENT begins like type 2
        // but has four elements, so the search goes on to type 3.
        if (!(row.rows & rows) || row.elements.size() != elements.size()) continue;
        bool same = true;
        for (size_t i = 0; i < elements.size() && same; ++i)
            same = elements[i].semantic == row.elements[i].semantic &&
                   elements[i].format == row.elements[i].format;
        if (same) return row.type;
    }
    return -1;
}
