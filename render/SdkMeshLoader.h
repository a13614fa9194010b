// Reads a .sdkmesh model file into a Model tree: one leaf per mesh (the root itself for a
// single mesh, else children of a group root with identity matrices), each with its
// vertex declaration converted to an input layout, the effect of its vertex type, and its
// subsets with their diffuse and normal textures. Frames, animation and skinning are not
// read. Every offset and count of the file is checked against its size first.
#pragma once

#include <string>

#include "platform/gpu/Device.h"
#include "render/SdkMeshFile.h"

class EffectManager;
class Model;
class TextureManager;

class SdkMeshLoader {
public:
    SdkMeshLoader(EffectManager* effects, TextureManager* textures);

    // A new tree, or null (reason on stderr) when the file is missing or inconsistent, a
    // mesh's layout matches no vertex type or its effect cannot be loaded.
    Model* Load(std::string path);
    // The same from bytes already in memory (path names the file in reports).
    Model* LoadFromMemory(const uint8_t* data, size_t size, const std::string& path);

    // The mesh's declaration as input elements at the element offsets stored in the file.
    // The walk ends at an element before the previous one or one that does not fit in
    // the stride; binormals are dropped.
    static void ConvertVertexDeclaration(Model& node, const SdkMeshFile::Mesh& mesh);
    // The vertex type from the node's input elements; false when no row matches.
    static bool SelectVertexType(Model& node);
    // Direct3D topology of a primitive type; above 8 a triangle list.
    static gpu::Topology TopologyOf(uint32_t primitiveType);

private:
    bool Build(Model& root, const SdkMeshFile& file, std::string& error);
    bool BuildMesh(Model& node, const SdkMeshFile::Mesh& mesh, std::string& error);
    void CopyIndices(Model& node, const SdkMeshFile::Mesh& mesh);
    bool CopyVertices(Model& node, const SdkMeshFile::Mesh& mesh);
    void LoadMaterial(Model& node, const SdkMeshFile::Mesh& mesh);

    EffectManager* effects;
    TextureManager* textures;
};
