// Vertex inputs of GLSL programs and the check of a vertex layout against them, which
// both backends share: the GL backend reads the inputs from the linked program, the
// recording backend from the vertex source's declarations.
#pragma once

#include <string>
#include <vector>

#include "platform/gpu/Device.h"

namespace gpu {

// "TEXCOORD1" -> ("TEXCOORD", 1); "POSITION" -> ("POSITION", 0).
void SplitSemantic(const std::string& name, std::string& semantic, int& index);

// One signature element per input location of a GLSL attribute of the given type
// ("vec3", "uvec4", "mat4", ...); a matrix gives one element per column.
void AddInput(InputSignature& signature, const std::string& name, const std::string& glslType, int location);

// The global "in" declarations of a vertex stage, in order, locations counted up from 0
// unless a layout(location = n) gives one.
InputSignature ScanVertexInputs(const std::string& vertexSource);

// True when every input of the signature has an element of the same semantic and index
// whose format gives the same kind of value (float from float/unorm/snorm, uint, int).
bool CheckLayout(const std::vector<VertexElement>& elements, const InputSignature& signature,
                 std::string* error);

}  // namespace gpu
