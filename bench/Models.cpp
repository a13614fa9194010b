// The model path per frame: N instances of one leaf queued and drawn through the render
// queue on the recording device (one instanced draw whatever N), and welding a COLLADA
// grid mesh of many triangles.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/collada/ColladaDocument.h"
#include "platform/gpu/NullDevice.h"
#include "render/DaeLoader.h"
#include "render/EffectManager.h"
#include "render/Model.h"
#include "render/ModelInstance.h"
#include "render/RenderQueue.h"

namespace {

// The three vertex inputs have the names of the leaf's input elements below, and the shader reads
// each of them. Both techniques run the same two shaders.
const char* kEffect = R"(
mat4 View; mat4 Projection;
glsl vertex { in vec3 POSITION; in vec3 NORMAL; in vec2 TEXCOORD;
  void VS() { gl_Position = Projection * View * vec4(POSITION + NORMAL, 1.0) + vec4(TEXCOORD, 0, 0); } }
glsl fragment { layout(location = 0) out vec4 C; void PS() { C = vec4(1); } }
technique Render { pass { VertexShader = VS; PixelShader = PS; } }
technique Render_Dummy { pass { VertexShader = VS; PixelShader = PS; } }
)";

void QueueAndDrawInstances(benchmark::State& state)
{
    gpu::NullDevice device;
    gpu::SetDevice(&device);
    // The effect is loaded by path, so its text goes through a temporary file; the process id in
    // the name keeps benchmarks running side by side from sharing one.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bench_model_" + std::to_string(::getpid()) + ".fx");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(file) << kEffect;
    EffectManager effects;
    Effect* effect = effects.Get(file.string());
    std::filesystem::remove(file);

    Model leaf;
    // Byte offsets follow the attribute sizes: position 12 bytes, normal 12, texture coordinate 8,
    // so they start at 0, 12 and 24 and the stride is 32. A change here must be carried into
    // vertexStride and the size of vertexData.
    leaf.inputElements = {{"POSITION", 0, gpu::Format::R32G32B32_FLOAT, 0, 0, false, 0},
                          {"NORMAL", 0, gpu::Format::R32G32B32_FLOAT, 12, 0, false, 0},
                          {"TEXCOORD", 0, gpu::Format::R32G32_FLOAT, 24, 0, false, 0}};
    leaf.vertexStride = 32;
    leaf.vertexCount = 4;
    leaf.vertexData.assign(4 * 32, 0);
    leaf.indexCount = 6;
    // Six indices of four bytes each, all zero; the subset below covers all six.
    leaf.indexData.assign(6 * 4, 0);
    MeshSubset subset;
    subset.indexCount = 6;
    leaf.subsets.Add(subset);
    leaf.SetEffect(effect);

    RenderQueue queue;
    const int n = static_cast<int>(state.range(0));
    // Every instance points at the same leaf, which therefore has to outlive them.
    std::vector<ModelInstance> instances(static_cast<size_t>(n), ModelInstance(&leaf));
    for (int i = 0; i < n; ++i) {
        Matrix44 m;
        // Gives each instance its own matrix, shifted along x by its number.
        m.m[12] = static_cast<float>(i);
        instances[static_cast<size_t>(i)].SetWorld(m);
    }
    for (auto _ : state) {
        for (ModelInstance& instance : instances) instance.Render(queue, 0);
        queue.Render(0);
        // The device records its calls, so without this the log would grow with every iteration.
        device.ClearLog();
    }
    state.SetItemsProcessed(state.iterations() * n);
    // The queue is reset while the device is still set.
    queue.Reset();
    gpu::SetDevice(nullptr);
}
BENCHMARK(QueueAndDrawInstances)->Arg(64)->Arg(4096);

// Builds a flat grid as COLLADA text, parses it once and times the welding alone. For side 100
// that is 101 x 101 = 10,201 positions and 20,000 triangles, 60,000 corners in all.
void WeldGrid(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    std::string positions, p;
    for (int y = 0; y <= side; ++y)
        for (int x = 0; x <= side; ++x) positions += std::to_string(x) + " " + std::to_string(y) + " 0 ";
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Corner numbers of one cell, rows being side + 1 points long. For side 100 the first
            // cell has a = 0, b = 1, c = 101, d = 102, giving triangles 0 101 1 and 1 101 102.
            const int a = y * (side + 1) + x, b = a + 1, c = a + side + 1, d = c + 1;
            // Each corner is a pair, position index then normal index, matching offsets 0 and 1 of
            // the inputs below. The one normal is shared, so corners at the same grid point are
            // identical pairs.
            for (int i : {a, c, b, b, c, d}) p += std::to_string(i) + " 0 ";
        }
    const std::string text =
        "<COLLADA><library_geometries><geometry id=\"g\"><mesh>"
        "<source id=\"pos\"><float_array>" +
        positions +
        "</float_array><technique_common><accessor stride=\"3\"/></technique_common></source>"
        "<source id=\"n\"><float_array>0 0 -1</float_array><technique_common><accessor "
        "stride=\"3\"/></technique_common></source>"
        "<vertices id=\"v\"><input semantic=\"POSITION\" source=\"#pos\"/></vertices>"
        "<triangles count=\"" +
        std::to_string(2 * side * side) +
        "\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/>"
        "<input semantic=\"NORMAL\" source=\"#n\" offset=\"1\"/><p>" +
        p +
        "</p></triangles>"
        "</mesh></geometry></library_geometries></COLLADA>";
    Collada::Document document;
    document.LoadFromMemory(text.data(), text.size(), "");
    // A reference into the document, which must stay alive through the loop.
    const Collada::Mesh& mesh = document.Geometries().at(0).mesh;
    for (auto _ : state) {
        // A new result each time, so every weld starts from empty and its allocations are timed.
        DaeLoader::WeldedMesh welded;
        DaeLoader::WeldVertices(mesh, welded, nullptr);
        benchmark::DoNotOptimize(welded.vertices.data());
    }
    // Counts triangle corners, six per cell, not welded vertices.
    state.SetItemsProcessed(state.iterations() * 6 * side * side);
}
BENCHMARK(WeldGrid)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
