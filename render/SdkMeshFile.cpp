// .sdkmesh parsing with every record and data range checked before it is read.
#include "render/SdkMeshFile.h"

#include <cstdio>
#include <cstring>

#include "platform/FileSystem.h"

namespace {

// Builds the value from the highest byte down, so neither host byte order nor alignment matters.
// Bytes 01 02 followed by six zeros give 0x0201, which is 513.
uint64_t U64(const uint8_t* p)
{
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

uint32_t U32(const uint8_t* p)
{
    // The casts come before the shifts because a plain byte promotes to signed int, and a top byte
    // of 0x80 or more shifted by 24 would run into the sign bit.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// count records of recordSize bytes from offset lie inside the file.
bool InFile(size_t fileSize, uint64_t offset, uint64_t count, uint64_t recordSize)
{
    // Without this test the subtraction below would wrap for an offset past the end. An offset
    // equal to the file size passes, but leaves no room for records.
    if (offset > fileSize) return false;
    const uint64_t room = fileSize - offset;
    // Dividing the room avoids a product of count and size that could wrap. With 1000 bytes,
    // offset 104 and records of 224, the room is 896, so 4 records pass and 5 fail.
    return recordSize == 0 || count <= room / recordSize;
}

// A name that fills its field has no terminator, so the scan stops at the width as well as at a
// zero byte.
std::string FixedString(const uint8_t* p, size_t width)
{
    size_t n = 0;
    while (n < width && p[n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(p), n);
}

}  // namespace

// Drops the meshes gathered so far, so a failed parse leaves an empty list rather than a partial
// one. Returning false lets callers write return Fail(...).
bool SdkMeshFile::Fail(std::string message)
{
    meshes_.clear();
    error_ = std::move(message);
    return false;
}

uint32_t SdkMeshFile::IndexAt(const Mesh& mesh, uint64_t i)
{
    const uint8_t* p = mesh.indices.data() + i * (mesh.indices32 ? 4 : 2);
    return mesh.indices32 ? U32(p) : U16(p);
}

// Validates and copies mesh by mesh; nothing in the result points into data, so the caller may
// release the bytes afterwards.
bool SdkMeshFile::Parse(const uint8_t* data, size_t size)
{
    meshes_.clear();
    error_.clear();
    // The furthest header field read below starts at byte 96 and is 8 bytes long, ending exactly
    // at kHeaderSize.
    if (size < kHeaderSize) return Fail("file shorter than its header");
    const uint32_t meshCount = U32(data + 40);
    const uint64_t vertexHeaders = U64(data + 56);
    const uint64_t indexHeaders = U64(data + 64);
    const uint64_t meshRecords = U64(data + 72);
    const uint64_t subsetRecords = U64(data + 80);
    const uint64_t materialRecords = U64(data + 96);
    // A successful parse therefore has at least one mesh, which SdkMeshLoader::Build relies on
    // when it takes meshes[0].
    if (meshCount == 0) return Fail("no meshes");
    if (!InFile(size, vertexHeaders, meshCount, kVertexHeaderSize))
        return Fail("vertex buffer headers outside the file");
    if (!InFile(size, indexHeaders, meshCount, kIndexHeaderSize))
        return Fail("index buffer headers outside the file");
    if (!InFile(size, meshRecords, meshCount, kMeshSize)) return Fail("mesh records outside the file");

    for (uint32_t i = 0; i < meshCount; ++i) {
        Mesh mesh;
        const uint8_t* vb = data + vertexHeaders + kVertexHeaderSize * i;
        mesh.vertexCount = U64(vb);
        mesh.vertexByteSize = U64(vb + 8);
        mesh.stride = U64(vb + 16);
        // The 32 slots of 8 bytes start at byte 24 and end at 280, where the vertex data offset is
        // read. An end marker has a non-zero stream, so it stops the walk too.
        for (size_t e = 0; e < kMaxDeclaration; ++e) {
            const uint8_t* p = vb + 24 + 8 * e;
            Element el{U16(p), U16(p + 2), p[4], p[5], p[6], p[7]};
            if (el.stream != 0) break;
            mesh.declaration.push_back(el);
        }
        const uint64_t vertexData = U64(vb + 280);
        if (!InFile(size, vertexData, mesh.vertexByteSize, 1)) return Fail("vertex data outside the file");
        // The zero test must come first because it guards the division. With 100 bytes and a
        // stride of 32, at most 3 vertices are accepted.
        if (mesh.stride == 0 || mesh.vertexCount > mesh.vertexByteSize / mesh.stride)
            return Fail("vertex count does not fit the vertex data");
        mesh.vertices.assign(data + vertexData, data + vertexData + mesh.vertexByteSize);

        const uint8_t* ib = data + indexHeaders + kIndexHeaderSize * i;
        mesh.indexCount = U64(ib);
        const uint64_t indexByteSize = U64(ib + 8);
        mesh.indices32 = U32(ib + 16) != 0;
        const uint64_t indexData = U64(ib + 24);
        const uint64_t width = mesh.indices32 ? 4 : 2;
        if (!InFile(size, indexData, indexByteSize, 1)) return Fail("index data outside the file");
        if (mesh.indexCount > indexByteSize / width) return Fail("index count does not fit the index data");
        // Copies just the counted indices; further bytes of the buffer are left out.
        mesh.indices.assign(data + indexData, data + indexData + mesh.indexCount * width);

        const uint8_t* rec = data + meshRecords + kMeshSize * i;
        const uint32_t subsetCount = U32(rec + 172);
        const uint64_t table = U64(rec + 208);
        if (!InFile(size, table, subsetCount, 4)) return Fail("subset table outside the file");
        for (uint32_t s = 0; s < subsetCount; ++s) {
            const uint32_t k = U32(data + table + 4 * s);
            // The index is widened before 1 is added, as 0xFFFFFFFF would otherwise wrap to 0
            // records and pass.
            if (!InFile(size, subsetRecords, uint64_t{k} + 1, kSubsetSize))
                return Fail("subset record outside the file");
            const uint8_t* sr = data + subsetRecords + kSubsetSize * k;
            Subset sub;
            sub.materialIndex = U32(sr + 100);
            sub.primitiveType = U32(sr + 104);
            sub.indexStart = U64(sr + 112);
            sub.indexCount = U64(sr + 120);
            sub.vertexStart = U64(sr + 128);
            sub.vertexCount = U64(sr + 136);
            // IndexAt checks no range, so this has to hold before the loop below reads indices.
            // Subtracting on the right avoids a sum that could wrap.
            if (sub.indexStart > mesh.indexCount || sub.indexCount > mesh.indexCount - sub.indexStart)
                return Fail("subset index range outside the index data");
            if (sub.vertexStart > mesh.vertexCount) return Fail("subset base vertex outside the vertex data");
            // Indices are relative to the subset's base vertex. With 100 vertices and a base of
            // 40, index 59 passes and 60 fails; the check above keeps the subtraction from going
            // below zero.
            for (uint64_t x = sub.indexStart; x < sub.indexStart + sub.indexCount; ++x)
                if (IndexAt(mesh, x) >= mesh.vertexCount - sub.vertexStart)
                    return Fail("index past the last vertex");
            if (!InFile(size, materialRecords, uint64_t{sub.materialIndex} + 1, kMaterialSize))
                return Fail("material record outside the file");
            const uint8_t* mr = data + materialRecords + kMaterialSize * sub.materialIndex;
            sub.diffuseTexture = FixedString(mr + 360, 260);
            sub.normalTexture = FixedString(mr + 620, 260);
            mesh.subsets.push_back(std::move(sub));
        }
        meshes_.push_back(std::move(mesh));
    }
    return true;
}

// An unopenable file also clears the meshes of an earlier parse, since it goes through Fail.
bool SdkMeshFile::ReadFile(const std::string& gamePath)
{
    FILE* f = FileSystem::OpenFile(gamePath, "rb");
    if (!f) return Fail("cannot open " + gamePath);
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(f);
    // An empty file arrives here with size 0 and is rejected by the header check before data is
    // read.
    return Parse(bytes.data(), bytes.size());
}
