// The .sdkmesh loader: meshes of a parsed file turned into model nodes.
#include "render/SdkMeshLoader.h"

#include <cstdio>
#include <limits>

#include "render/EffectManager.h"
#include "render/Model.h"
#include "render/TextureManager.h"
#include "render/VertexType.h"

namespace {

// A size of 0 marks a type code that TypeOf does not know.
struct TypeInfo {
    gpu::Format format;
    int size;
};

TypeInfo TypeOf(uint8_t type)
{
    switch (type) {
        case 1:
            return {gpu::Format::R32G32_FLOAT, 8};
        case 2:
            return {gpu::Format::R32G32B32_FLOAT, 12};
        case 3:
            return {gpu::Format::R32G32B32A32_FLOAT, 16};
        case 5:
            return {gpu::Format::R8G8B8A8_UINT, 4};
        case 8:
            return {gpu::Format::R8G8B8A8_UNORM, 4};
        // Unknown codes are described as three floats but keep size 0; ConvertVertexDeclaration
        // then counts them as 12 bytes.
        default:
            return {gpu::Format::R32G32B32_FLOAT, 0};
    }
}

// Returns string literals, so the pointers stored in a node's input elements stay valid for the
// whole run. Codes without a case become POSITION.
const char* SemanticOf(uint8_t usage)
{
    switch (usage) {
        case 1:
            return "WEIGHTS";
        case 2:
            return "BONES";
        case 3:
            return "NORMAL";
        case 5:
            return "TEXCOORD";
        case 6:
            return "TANGENT";
        case 10:
            return "COLOR";
        default:
            return "POSITION";
    }
}

constexpr uint8_t kUsageBinormal = 7;
// Model keeps its counts as int while the file has 64-bit ones; this is the limit tested before
// narrowing.
constexpr uint64_t kIntMax = static_cast<uint64_t>(std::numeric_limits<int>::max());

}  // namespace

SdkMeshLoader::SdkMeshLoader(EffectManager* effects, TextureManager* textures)
    : effects(effects), textures(textures)
{
}

// Failures to read and failures to build end in the same report. The caller receives either a
// complete tree, which it then holds, or null.
Model* SdkMeshLoader::Load(std::string path)
{
    SdkMeshFile file;
    std::string error;
    Model* root = nullptr;
    if (file.ReadFile(path)) {
        root = new Model();
        if (!Build(*root, file, error)) {
            delete root;
            root = nullptr;
        }
    } else {
        error = file.Error();
    }
    if (!root) std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    return root;
}

// Differs from Load just in where the bytes come from; path is used for the message and is not
// opened.
Model* SdkMeshLoader::LoadFromMemory(const uint8_t* data, size_t size, const std::string& path)
{
    SdkMeshFile file;
    std::string error;
    Model* root = nullptr;
    if (file.Parse(data, size)) {
        root = new Model();
        if (!Build(*root, file, error)) {
            delete root;
            root = nullptr;
        }
    } else {
        error = file.Error();
    }
    if (!root) std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    return root;
}

bool SdkMeshLoader::Build(Model& root, const SdkMeshFile& file, std::string& error)
{
    const auto& meshes = file.Meshes();
    // A single mesh goes straight into the root, which then is a leaf and not a group.
    if (meshes.size() < 2) return BuildMesh(root, meshes[0], error);
    root.group = true;
    for (size_t i = 0; i < meshes.size(); ++i) {
        Model* node = new Model();
        // Attached before it is built, so that on failure the node is already reachable from the
        // root that the caller deletes.
        root.AddChild(node, Matrix44());
        if (!BuildMesh(*node, meshes[i], error)) {
            // Names the failing mesh by its position in the file, as in "mesh 2: mesh too large".
            error = "mesh " + std::to_string(i) + ": " + error;
            return false;
        }
    }
    return true;
}

bool SdkMeshLoader::BuildMesh(Model& node, const SdkMeshFile::Mesh& mesh, std::string& error)
{
    // These two tests also cover the derived values: Parse has proved that the vertex count is no
    // larger than the byte size, and that subset starts and index counts lie within the mesh's
    // counts.
    if (mesh.vertexByteSize > kIntMax || mesh.indexCount > kIntMax) {
        error = "mesh too large";
        return false;
    }
    CopyIndices(node, mesh);
    // Must precede the effect lookup, because it sets the vertexType that picks the shader path.
    if (!CopyVertices(node, mesh)) {
        error = "vertex layout matches no vertex type";
        return false;
    }
    Effect* effect = effects ? effects->Get(VertexTypeShaderPaths[node.vertexType]) : nullptr;
    if (!effect) {
        error = std::string("no effect ") + VertexTypeShaderPaths[node.vertexType];
        return false;
    }
    // LoadMaterial gives the subsets the node's first effect, so the effect has to be set before
    // it runs.
    node.SetEffect(effect);
    LoadMaterial(node, mesh);
    return true;
}

void SdkMeshLoader::CopyIndices(Model& node, const SdkMeshFile::Mesh& mesh)
{
    node.indexCount = static_cast<int>(mesh.indexCount);
    node.indexFormat = mesh.indices32 ? gpu::IndexFormat::UInt32 : gpu::IndexFormat::UInt16;
    // Copied, since the parsed file is a local of the loading method and is gone once that
    // returns.
    node.indexData = mesh.indices;
}

bool SdkMeshLoader::CopyVertices(Model& node, const SdkMeshFile::Mesh& mesh)
{
    ConvertVertexDeclaration(node, mesh);
    // Nothing of the vertex data is stored when no type matches; BuildMesh turns the false into
    // its message.
    if (!SelectVertexType(node)) return false;
    node.vertexCount = static_cast<int>(mesh.vertexCount);
    node.vertexStride = static_cast<int>(mesh.stride);
    node.vertexData = mesh.vertices;
    node.vertexDataType = node.vertexType;
    return true;
}

void SdkMeshLoader::ConvertVertexDeclaration(Model& node, const SdkMeshFile::Mesh& mesh)
{
    node.inputElements.clear();
    uint64_t previous = 0;
    for (const SdkMeshFile::Element& e : mesh.declaration) {
        if (e.stream != 0 || e.offset < previous || e.offset >= mesh.stride) break;
        // Updated before binormals are skipped, so a dropped element still takes part in the order
        // check.
        previous = e.offset;
        // SemanticOf has no case for this usage and would report it as another POSITION.
        if (e.usage == kUsageBinormal) continue;
        const TypeInfo type = TypeOf(e.type);
        // An element that would read past the end of the vertex ends the layout.
        const int bytes = type.size > 0 ? type.size : 12;
        // With a stride of 32, two floats at offset 24 end at 32 and fit, while three floats there
        // would end at 36 and stop the walk.
        if (e.offset + static_cast<uint64_t>(bytes) > mesh.stride) break;
        node.inputElements.push_back({SemanticOf(e.usage), 0, type.format, e.offset, 0, false, 0});
    }
}

bool SdkMeshLoader::SelectVertexType(Model& node)
{
    // The leading :: reaches the free function; without it the member of the same name would hide
    // it.
    const int type = ::SelectVertexType(node.inputElements, VERTEX_ROWS_SDKMESH);
    if (type < 0) return false;
    node.vertexType = type;
    return true;
}

gpu::Topology SdkMeshLoader::TopologyOf(uint32_t primitiveType)
{
    using gpu::Topology;
    static const Topology kTopologies[9] = {
        Topology::TriangleList,     Topology::TriangleStrip, Topology::LineList,
        Topology::LineStrip,        Topology::PointList,     Topology::TriangleListAdj,
        Topology::TriangleStripAdj, Topology::LineListAdj,   Topology::LineStripAdj};
    // The table is ordered by the file's type codes, so code 1 gives a triangle strip. The bound
    // keeps larger codes from indexing past its nine entries.
    return primitiveType <= 8 ? kTopologies[primitiveType] : Topology::TriangleList;
}

void SdkMeshLoader::LoadMaterial(Model& node, const SdkMeshFile::Mesh& mesh)
{
    for (const SdkMeshFile::Subset& record : mesh.subsets) {
        MeshSubset subset;
        subset.effect = node.GetFirstEffect();
        subset.indexCount = static_cast<int>(record.indexCount);
        subset.indexStart = static_cast<int>(record.indexStart);
        subset.vertexStart = static_cast<int>(record.vertexStart);
        // Parse does not compare this count with the mesh, unlike the starts and the index count,
        // so it is clamped before narrowing.
        subset.vertexCount = static_cast<int>(record.vertexCount > kIntMax ? kIntMax : record.vertexCount);
        subset.topology = TopologyOf(record.primitiveType);
        // Without a texture manager the subsets are still added, with their ranges and effect but
        // no textures.
        if (textures) {
            subset.AddTexture(*textures, "DiffuseTexture", record.diffuseTexture, true);
            subset.AddTexture(*textures, "NormalTexture", record.normalTexture, false);
        }
        node.subsets.Add(subset);
    }
}
