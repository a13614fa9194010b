// Turns a COLLADA document into a Model tree: one model node per scene node with its local
// matrix from the node's transforms, and for a node that instances mesh geometries their
// meshes and materials (every instance_geometry adds its triangles and subsets). Welding: the layout comes
// from the mesh's sources (eight attributes in a fixed order), two corners share a vertex when all their
// attribute indices agree, and every polygon set is appended with its own index range and subset. Material
// textures come from the common profile, completed by the surface side file beside the diffuse texture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/collada/ColladaDocument.h"
#include "platform/gpu/Device.h"
#include "shell/Matrix44.h"

class EffectManager;
class MeshSubset;
class Model;
class TextureManager;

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

    DaeLoader(EffectManager* effects, TextureManager* textures);

    // A new tree named after the path, or null (reason on stderr) when the file is missing
    // or is not a COLLADA document.
    Model* Load(const std::string& path);
    // The same from a document already read.
    Model* Build(const Collada::Document& document, const std::string& path);

    // The node's transforms in document order, each multiplied on the left of the ones
    // before it (translate, rotate, scale and matrix; look-at and skew have no matrix).
    static Matrix44 ComputeLocalTransform(const Collada::Node& node);
    // The vertex type of the node's input elements; false (type kept) when no row matches.
    static bool SelectVertexType(Model& node);
    // Binds the four textures named by the surface file of the diffuse texture (the
    // diffuse path with its last three characters replaced by "SURF"), each relative to
    // the diffuse texture's folder; nothing unless all four names are read.
    void LoadSurfaceFile(MeshSubset& subset, const std::string& diffusePath);

private:
    void BuildScene(const Collada::Document& document, Model& root);
    void BuildNode(const Collada::Document& document, const Collada::Node& sceneNode, Model& node);
    void BuildChildren(const Collada::Document& document, const Collada::Node& sceneNode, Model& node);
    // The welded meshes of one vertex layout from a node's instances, and for each of their
    // sets the instance whose material bindings it uses.
    struct Gathered {
        WeldedMesh mesh;
        std::vector<const Collada::Instance*> instances;  // one per set of mesh
    };
    void BuildGeometryInstances(Model& node, const Collada::Node& sceneNode,
                                const Collada::Document& document);
    void BuildMesh(Model& node, Gathered& gathered, const Collada::Document& document);
    void ApplyMaterial(Model& node, const Collada::Material* material, const Collada::Document& document,
                       const SetRange& range);

    EffectManager* effects;
    TextureManager* textures;
};
