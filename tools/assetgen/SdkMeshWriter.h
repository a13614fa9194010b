// Writes .sdkmesh bytes (little-endian DirectX SDK mesh): header, vertex and index buffer
// headers, mesh, subset and material records, then the subset tables and the data.
// Header-only so that the tests can build files (and corrupt them at known places) with it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace assetgen {

// Declaration types and usages of the Direct3D 9 vertex element.
enum : uint8_t { kDeclFloat2 = 1, kDeclFloat3 = 2, kDeclFloat4 = 3, kDeclUByte4 = 5, kDeclUByte4N = 8 };
// These numbers go into the file unchanged, so they must keep their Direct3D values, gaps
// included.
enum : uint8_t {
    kUsagePosition = 0,
    kUsageWeights = 1,
    kUsageBones = 2,
    kUsageNormal = 3,
    kUsageTexcoord = 5,
    kUsageTangent = 6,
    kUsageBinormal = 7,
    kUsageColor = 10
};

struct SdkMeshElement {
    uint16_t offset = 0;
    uint8_t type = kDeclFloat3;
    uint8_t usage = kUsagePosition;
};

// Material is a position in SdkMeshDesc::materials. The starts and counts are in whole indices and
// vertices, not bytes.
struct SdkMeshSubsetDesc {
    std::string name;
    uint32_t material = 0;
    uint32_t primitive = 0;  // 0 triangle list
    uint64_t indexStart = 0, indexCount = 0, vertexStart = 0, vertexCount = 0;
};

// The writer stores stride, vertexCount and the size of vertices as given, without comparing them,
// so the caller keeps them in step: 24 vertices of stride 32 need 768 bytes.
struct SdkMeshMeshDesc {
    std::string name;
    std::vector<SdkMeshElement> declaration;
    uint32_t stride = 0;
    uint64_t vertexCount = 0;
    std::vector<uint8_t> vertices;
    // When false, each index is cut to its low 16 bits, so 65536 would be written as 0.
    bool indices32 = true;
    std::vector<uint32_t> indices;
    std::vector<uint32_t> subsets;  // positions in SdkMeshDesc::subsets
};

struct SdkMeshMaterialDesc {
    std::string name, diffuse, normal;
};

// Records refer to each other by position in these vectors, so reordering subsets or materials
// means updating the numbers that point at them.
struct SdkMeshDesc {
    std::vector<SdkMeshMeshDesc> meshes;
    std::vector<SdkMeshSubsetDesc> subsets;
    std::vector<SdkMeshMaterialDesc> materials;
};

// Where the writer put each part, for tests that corrupt a file.
struct SdkMeshLayout {
    // All values are byte offsets from the start of the file. The vectors below hold one entry per
    // mesh, in mesh order.
    size_t vertexHeaders = 0, indexHeaders = 0, meshes = 0, subsets = 0, materials = 0;
    std::vector<size_t> subsetTables, vertexData, indexData;
};

namespace sdkmesh_detail {
// Stores the low width bytes of v, lowest first, whatever the host's byte order: 0x0102 with width
// 2 becomes 02 01. The buffer must already reach at + width, as nothing here grows it.
inline void Put(std::vector<uint8_t>& b, size_t at, uint64_t v, int width)
{
    for (int i = 0; i < width; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}
inline void PutString(std::vector<uint8_t>& b, size_t at, const std::string& s, size_t width)
{
    // Copies at most width - 1 bytes and writes no terminator, relying on the buffer being
    // zero-filled. A 100-character name in a 100-byte field keeps 99 characters and its closing
    // zero.
    std::memcpy(b.data() + at, s.data(), s.size() < width ? s.size() : width - 1);
}
}  // namespace sdkmesh_detail

// Works in two passes: the first only adds up sizes to fix every offset, the second fills a buffer
// of the final size. One mesh with one subset and one material puts the vertex header at 104,
// index header at 392, mesh at 424, subset at 648, material at 792 and subset table at 2048. The
// record sizes in the first pass must match the strides used in the second, or records overlap.
inline std::vector<uint8_t> WriteSdkMesh(const SdkMeshDesc& d, SdkMeshLayout* layoutOut = nullptr)
{
    using sdkmesh_detail::Put;
    using sdkmesh_detail::PutString;
    SdkMeshLayout L;
    size_t at = 104;
    L.vertexHeaders = at;
    at += 288 * d.meshes.size();
    L.indexHeaders = at;
    at += 32 * d.meshes.size();
    L.meshes = at;
    at += 224 * d.meshes.size();
    L.subsets = at;
    at += 144 * d.subsets.size();
    L.materials = at;
    at += 1256 * d.materials.size();
    const size_t nonBuffer = at;
    for (const SdkMeshMeshDesc& m : d.meshes) {
        L.subsetTables.push_back(at);
        at += 4 * m.subsets.size();
    }
    const size_t bufferStart = at;
    for (const SdkMeshMeshDesc& m : d.meshes) {
        // Rounds up to a multiple of 16: 2052 becomes 2064, while 2064 stays as it is.
        at = (at + 15) & ~size_t{15};
        L.vertexData.push_back(at);
        at += m.vertices.size();
    }
    for (const SdkMeshMeshDesc& m : d.meshes) {
        at = (at + 15) & ~size_t{15};
        L.indexData.push_back(at);
        // Must agree with the index width used when filling, since the buffer's size comes from
        // this sum.
        at += m.indices.size() * (m.indices32 ? 4 : 2);
    }
    // The zeros also serve as string terminators, padding and the value of every field not written
    // below.
    std::vector<uint8_t> b(at, 0);

    Put(b, 0, 101, 4);  // format version
    Put(b, 8, 104, 8);
    Put(b, 16, nonBuffer, 8);
    Put(b, 24, at - bufferStart, 8);
    // The same count goes in three times because each mesh has exactly one vertex buffer and one
    // index buffer of its own.
    Put(b, 32, d.meshes.size(), 4);
    Put(b, 36, d.meshes.size(), 4);
    Put(b, 40, d.meshes.size(), 4);
    Put(b, 44, d.subsets.size(), 4);
    // No frames are written, so both their count and, at byte 88, their offset are zero.
    Put(b, 48, 0, 4);
    Put(b, 52, d.materials.size(), 4);
    Put(b, 56, L.vertexHeaders, 8);
    Put(b, 64, L.indexHeaders, 8);
    Put(b, 72, L.meshes, 8);
    Put(b, 80, L.subsets, 8);
    Put(b, 88, 0, 8);
    Put(b, 96, L.materials, 8);

    for (size_t i = 0; i < d.meshes.size(); ++i) {
        const SdkMeshMeshDesc& m = d.meshes[i];
        const size_t vb = L.vertexHeaders + 288 * i;
        Put(b, vb, m.vertexCount, 8);
        Put(b, vb + 8, m.vertices.size(), 8);
        Put(b, vb + 16, m.stride, 8);
        // The header has 32 fixed slots. With three elements, slots 3 to 31 all hold the end
        // marker; a declaration needs 31 elements or fewer to leave room for one.
        for (size_t e = 0; e < 32; ++e) {
            const size_t el = vb + 24 + 8 * e;
            if (e < m.declaration.size()) {
                Put(b, el, 0, 2);
                Put(b, el + 2, m.declaration[e].offset, 2);
                b[el + 4] = m.declaration[e].type;
                b[el + 6] = m.declaration[e].usage;
            } else {
                Put(b, el, 0xFF, 2);  // end marker, then unused slots
                b[el + 4] = 17;       // unused type
            }
        }
        Put(b, vb + 280, L.vertexData[i], 8);
        std::memcpy(b.data() + L.vertexData[i], m.vertices.data(), m.vertices.size());

        const size_t ib = L.indexHeaders + 32 * i;
        const size_t width = m.indices32 ? 4 : 2;
        Put(b, ib, m.indices.size(), 8);
        Put(b, ib + 8, m.indices.size() * width, 8);
        // The format's index type: 1 for 32-bit, 0 for 16-bit.
        Put(b, ib + 16, m.indices32 ? 1 : 0, 4);
        Put(b, ib + 24, L.indexData[i], 8);
        for (size_t k = 0; k < m.indices.size(); ++k)
            Put(b, L.indexData[i] + k * width, m.indices[k], static_cast<int>(width));

        const size_t mr = L.meshes + 224 * i;
        PutString(b, mr, m.name, 100);
        // One vertex stream per mesh. Mesh i then names vertex buffer i and index buffer i, which
        // holds because the headers are written in mesh order.
        b[mr + 100] = 1;
        Put(b, mr + 104, i, 4);
        Put(b, mr + 168, i, 4);
        Put(b, mr + 172, m.subsets.size(), 4);
        Put(b, mr + 208, L.subsetTables[i], 8);
        for (size_t s = 0; s < m.subsets.size(); ++s) Put(b, L.subsetTables[i] + 4 * s, m.subsets[s], 4);
    }
    for (size_t k = 0; k < d.subsets.size(); ++k) {
        const SdkMeshSubsetDesc& s = d.subsets[k];
        const size_t sr = L.subsets + 144 * k;
        PutString(b, sr, s.name, 100);
        Put(b, sr + 100, s.material, 4);
        Put(b, sr + 104, s.primitive, 4);
        // Bytes 108 to 111 are skipped as padding, so that the 64-bit fields start on a multiple
        // of 8.
        Put(b, sr + 112, s.indexStart, 8);
        Put(b, sr + 120, s.indexCount, 8);
        Put(b, sr + 128, s.vertexStart, 8);
        Put(b, sr + 136, s.vertexCount, 8);
    }
    for (size_t k = 0; k < d.materials.size(); ++k) {
        const size_t mr = L.materials + 1256 * k;
        PutString(b, mr, d.materials[k].name, 100);
        // The texture fields start at 360 because a 260-byte path, left empty here, follows the
        // 100-byte name.
        PutString(b, mr + 360, d.materials[k].diffuse, 260);
        PutString(b, mr + 620, d.materials[k].normal, 260);
    }
    if (layoutOut) *layoutOut = L;
    return b;
}

}  // namespace assetgen
