// The bytes of a .sdkmesh file (little-endian DirectX SDK mesh), parsed into the records
// the .sdkmesh loader builds models from. Every offset, count and range is checked against
// the file's size before it is read, so a truncated or corrupt file fails cleanly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SdkMeshFile {
public:
    static constexpr size_t kHeaderSize = 104;
    static constexpr size_t kVertexHeaderSize = 288;
    static constexpr size_t kIndexHeaderSize = 32;
    static constexpr size_t kMeshSize = 224;
    static constexpr size_t kSubsetSize = 144;
    static constexpr size_t kMaterialSize = 1256;
    static constexpr size_t kMaxDeclaration = 32;

    // One element of a Direct3D 9 style vertex declaration.
    struct Element {
        uint16_t stream = 0;
        uint16_t offset = 0;
        uint8_t type = 0;
        uint8_t method = 0;
        uint8_t usage = 0;
        uint8_t usageIndex = 0;
    };

    struct Subset {
        uint32_t materialIndex = 0;
        uint32_t primitiveType = 0;
        uint64_t indexStart = 0;
        uint64_t indexCount = 0;
        uint64_t vertexStart = 0;
        uint64_t vertexCount = 0;
        std::string diffuseTexture;  // of the subset's material, as stored
        std::string normalTexture;
    };

    // Mesh i with vertex buffer i and index buffer i, as the format's loader pairs them.
    struct Mesh {
        uint64_t vertexCount = 0;
        uint64_t vertexByteSize = 0;
        uint64_t stride = 0;
        std::vector<Element> declaration;  // the elements before the first one of another stream
        std::vector<uint8_t> vertices;     // vertexByteSize bytes
        uint64_t indexCount = 0;
        bool indices32 = false;        // index type not 0
        std::vector<uint8_t> indices;  // indexCount indices of 2 or 4 bytes
        std::vector<Subset> subsets;   // in the mesh's subset table order
    };

    // False with Error() set when the file is inconsistent; a file with no meshes fails.
    bool Parse(const uint8_t* data, size_t size);
    bool ReadFile(const std::string& gamePath);

    const std::vector<Mesh>& Meshes() const { return meshes_; }
    const std::string& Error() const { return error_; }

    // Index i of a mesh's index data (no range check: Parse proved every index in range).
    static uint32_t IndexAt(const Mesh& mesh, uint64_t i);

private:
    bool Fail(std::string message);

    std::vector<Mesh> meshes_;
    std::string error_;
};
