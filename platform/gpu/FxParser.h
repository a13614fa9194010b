// Reads effect files (.fx), the text format every shader of the game is written in;
// EffectFormat.md beside this file describes it for shader writers. The parser turns a
// file and its includes into an FxDescription; FxEffect builds programs from it.
// Grammar in short: include "x.fxh"; <type> Name[N] = init; sampler S { Key = Value; }
// texture2D T : S; glsl [vertex|geometry|fragment] { GLSL } technique T { pass P { ... } }
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gpu/Device.h"

namespace gpu {

enum class FxBaseType { Float, Int, UInt, Bool };

// A variable's value type: base type, components per column (rows, 1 to 4) and columns
// (1 for scalars and vectors, 2 to 4 for matrices).
struct FxValueType {
    FxBaseType base = FxBaseType::Float;
    int rows = 1;
    int columns = 1;
    bool IsMatrix() const { return columns > 1; }
};

struct FxVariableDecl {
    std::string name;
    FxValueType type;
    int arraySize = 0;         // 0: not an array
    std::vector<double> init;  // initial components in order; empty: zeros
    int line = 0;
};

struct FxSamplerDecl {
    std::string name;
    SamplerDesc desc;
};

enum class FxTextureKind { Texture2D, Texture2DArray, TextureCube, Texture2DShadow };

struct FxTextureDecl {
    std::string name;
    FxTextureKind kind = FxTextureKind::Texture2D;
    std::vector<std::string> samplers;  // empty: the default sampler
};

enum FxStageMask { kFxVertex = 1, kFxGeometry = 2, kFxFragment = 4, kFxAllStages = 7 };

struct FxCodeBlock {
    int stages = kFxAllStages;
    std::string text;
    int file = 0;  // index into FxDescription::files
    int line = 1;  // line of the block's first character
};

struct FxPassDecl {
    std::string name;
    std::string vertex, geometry, fragment;  // entry functions
    BlendState blend;
    DepthStencilState depthStencil;
    RasterState raster;
};

struct FxTechniqueDecl {
    std::string name;
    std::vector<FxPassDecl> passes;
};

struct FxDescription {
    std::vector<std::string> files;  // the effect file first, then includes in reading order
    std::vector<FxVariableDecl> variables;
    std::vector<FxSamplerDecl> samplers;
    std::vector<FxTextureDecl> textures;
    std::vector<FxCodeBlock> code;
    std::vector<FxTechniqueDecl> techniques;
};

// Reads a whole file by game path; false when it cannot be read.
using FxFileReader = std::function<bool(const std::string& path, std::string& text)>;

// Reads files through the game's path resolution.
bool ReadFxFile(const std::string& path, std::string& text);

// Parses path and its includes. On failure returns false with "file:line: message".
bool ParseEffect(const std::string& path, const FxFileReader& reader, FxDescription& out, std::string& error);

}  // namespace gpu
