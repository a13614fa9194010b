// Welding of COLLADA polygon sets into indexed vertices, with every index range-checked.
#include "render/DaeLoader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

namespace {

struct Attribute {
    const char* colladaSemantic;
    const char* layoutSemantic;
    gpu::Format format;
    int components;
};

// Key positions, layout order and packing order of the eight attributes.
constexpr Attribute kAttributes[8] = {
    {"POSITION", "POSITION", gpu::Format::R32G32B32_FLOAT, 3},
    {"NORMAL", "NORMAL", gpu::Format::R32G32B32_FLOAT, 3},
    {"COLOR", "COLOR", gpu::Format::R32G32B32A32_FLOAT, 4},
    {"TEXCOORD", "TEXCOORD", gpu::Format::R32G32_FLOAT, 2},
    {"TANGENT", "TANGENT", gpu::Format::R32G32B32_FLOAT, 3},
    {"TEXTANGENT", "TANGENT", gpu::Format::R32G32B32_FLOAT, 3},
    {"BINORMAL", "BINORMAL", gpu::Format::R32G32B32_FLOAT, 3},
    {"TEXBINORMAL", "BINORMAL", gpu::Format::R32G32B32_FLOAT, 3},
};

}  // namespace

bool DaeLoader::BuildLayout(const Collada::Mesh& mesh, WeldedMesh& out)
{
    out.layout.clear();
    out.stride = 0;
    if (!mesh.FindSourceByType("POSITION")) return false;
    for (const Attribute& a : kAttributes) {
        if (!mesh.FindSourceByType(a.colladaSemantic)) continue;
        gpu::VertexElement e;
        e.semantic = a.layoutSemantic;
        e.format = a.format;
        e.offset = out.stride;
        out.layout.push_back(e);
        out.stride += a.components * 4;
    }
    return true;
}

bool DaeLoader::WeldVertices(const Collada::Mesh& mesh, WeldedMesh& out, std::vector<std::string>* errors)
{
    out = WeldedMesh();
    auto report = [&](const std::string& e) {
        if (errors) errors->push_back(e);
    };
    if (!BuildLayout(mesh, out)) {
        report("mesh has no POSITION source");
        return false;
    }
    // Where each key position is written, -1 when the layout has no element for it.
    int offsetOf[8];
    for (int k = 0, at = 0; k < 8; ++k) {
        offsetOf[k] = -1;
        if (mesh.FindSourceByType(kAttributes[k].colladaSemantic)) {
            offsetOf[k] = at;
            at += kAttributes[k].components * 4;
        }
    }

    for (size_t s = 0; s < mesh.polygonSets.size(); ++s) {
        const Collada::PolygonSet& set = mesh.polygonSets[s];
        const std::string where = "polygon set " + std::to_string(s);
        const Collada::Input* inputs[8];
        for (int k = 0; k < 8; ++k) {
            inputs[k] = set.FindInput(kAttributes[k].colladaSemantic);
            // An input whose source is missing, or that the layout has no room for, is absent.
            if (inputs[k] && (inputs[k]->source < 0 || offsetOf[k] < 0)) inputs[k] = nullptr;
        }
        if (!inputs[0]) {
            report(where + " has no POSITION input");
            continue;
        }
        const size_t corners = inputs[0]->indices.size();
        bool inRange = true;
        for (int k = 0; k < 8 && inRange; ++k) {
            if (!inputs[k]) continue;
            const Collada::Source& src = mesh.sources[static_cast<size_t>(inputs[k]->source)];
            if (inputs[k]->indices.size() != corners) inRange = false;
            for (int64_t i : inputs[k]->indices)
                if (i < 0 || static_cast<uint64_t>(i) >= src.ValueCount()) inRange = false;
        }
        if (!inRange) {
            report(where + " has an index outside its source");
            continue;
        }

        using Key = std::array<int64_t, 8>;
        std::map<Key, uint32_t> seen;
        std::vector<Key> keys;
        const uint32_t first = static_cast<uint32_t>(out.vertexCount);
        SetRange range{set.material, static_cast<int>(out.indices.size()), static_cast<int>(corners)};
        for (size_t f = 0; f < corners; ++f) {
            Key key;
            for (int k = 0; k < 8; ++k) key[static_cast<size_t>(k)] = inputs[k] ? inputs[k]->indices[f] : -1;
            auto [it, fresh] = seen.emplace(key, static_cast<uint32_t>(keys.size()));
            if (fresh) keys.push_back(key);
            out.indices.push_back(first + it->second);
        }

        const size_t stride = static_cast<size_t>(out.stride);
        const size_t base = out.vertices.size();
        out.vertices.resize(base + keys.size() * stride, 0);
        for (size_t v = 0; v < keys.size(); ++v) {
            uint8_t* vertex = out.vertices.data() + base + v * stride;
            for (int k = 0; k < 8; ++k) {
                if (offsetOf[k] < 0) continue;
                const Attribute& a = kAttributes[k];
                float value[4] = {0, 0, 0, 0};
                if (k == 2) value[3] = 1.0f;  // a colour without alpha is opaque
                const int64_t index = keys[v][static_cast<size_t>(k)];
                if (index >= 0) {
                    // The value comes from the input's own source, whose range was checked.
                    const Collada::Source& src = mesh.sources[static_cast<size_t>(inputs[k]->source)];
                    const size_t from = static_cast<size_t>(index) * static_cast<size_t>(src.stride);
                    const int n = std::min(src.stride, a.components);
                    for (int c = 0; c < n; ++c) value[c] = src.floats[from + static_cast<size_t>(c)];
                    if (k == 3) value[1] = 1.0f - value[1];  // texture rows run top-down in the game
                }
                std::memcpy(vertex + offsetOf[k], value, static_cast<size_t>(a.components) * 4);
            }
        }
        out.vertexCount += static_cast<int>(keys.size());
        out.sets.push_back(range);
    }
    return !out.sets.empty();
}
