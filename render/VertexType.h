// Vertex types: which vertex layout a model node has and which effect draws it. The ten
// effect paths are indexed by type; the layout rows are what the model loaders compare a
// node's input elements with to pick its type.
#pragma once

#include <vector>

#include "platform/gpu/Device.h"

enum VertexType : int {
    VERTEX_TYPE_POS_UV = 0,
    VERTEX_TYPE_POS_COL_UV = 1,
    VERTEX_TYPE_POS_NORM_UV = 2,  // also the type of a new model node
    VERTEX_TYPE_POS_NORM_UV_TAN = 3,
    VERTEX_TYPE_POS_NORM_UV_TAN_BINORM = 4,
    VERTEX_TYPE_POS_WEIGHT_BONES_NORM_UV_TAN = 5,
    VERTEX_TYPE_POS_WEIGHT_BONES_NORM_UV_TAN_BINORM = 6,
    VERTEX_TYPE_POS_WEIGHT_BONES_NORM_UV = 7,
    VERTEX_TYPE_POS_NORM = 8,
    VERTEX_TYPE_POS_WEIGHT_BONES_NORM = 9,
};

constexpr int kVertexTypeCount = 10;

// Exact paths: type 2 is "Vertex_PosNormUV.fx", without "Type".
extern const char* const VertexTypeShaderPaths[kVertexTypeCount];

// The layout of types 0 to 5 (semantic index 0, slot 0, per vertex) and its stride; an
// empty list and stride 0 for the types no loader selects.
std::vector<gpu::VertexElement> VertexTypeLayout(int vertexType, int* stride = nullptr);

// Which loaders may pick a row: the .sdkmesh loader never makes BINORMAL elements and the
// COLLADA loader never makes WEIGHTS or BONES, so each applies only the rows it can reach.
enum VertexTypeRows { VERTEX_ROWS_SDKMESH = 1, VERTEX_ROWS_COLLADA = 2 };

// Compares the elements in order by semantic name (exact) and format with the rows the
// loader applies; offsets and stride are not compared. Returns the type, or -1 when no
// row matches.
int SelectVertexType(const std::vector<gpu::VertexElement>& elements, VertexTypeRows rows);
