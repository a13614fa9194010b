// Vertex inputs of GLSL programs and the check of a vertex layout against them, which
// both backends share. A program's input signature follows Direct3D's rule: it holds
// every input its entry point declares, whether or not the compiler keeps it. GLSL has
// no entry parameters, so an input belongs to the entry when main() or a function it
// calls names it; both backends take the signature from the source this way.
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

// One global "in" declaration of a vertex stage.
struct VertexInputDeclaration {
    std::string name;  // as written, e.g. "TEXCOORD1" or "WORLD"
    std::string type;  // "vec3", "uvec4", "mat4", ...
    int location = 0;  // from layout(location = n), else counted up from 0
};

// Every global "in" declaration of a vertex stage, in order.
std::vector<VertexInputDeclaration> VertexInputDeclarations(const std::string& vertexSource);

// The global "in" declarations of a vertex stage that its entry point uses: main() and
// every function it reaches by name. A source without main() gives all of them.
std::vector<VertexInputDeclaration> EntryInputDeclarations(const std::string& vertexSource);

// The signature of those declarations, in order, at their declared locations.
InputSignature ScanVertexInputs(const std::string& vertexSource);

// True when every input of the signature has an element of the same semantic and index
// whose format gives the same kind of value (float from float/unorm/snorm, uint, int).
bool CheckLayout(const std::vector<VertexElement>& elements, const InputSignature& signature,
                 std::string* error);

}  // namespace gpu
