// Feeds arbitrary bytes to the COLLADA reader and walks everything it kept.
#include <cstddef>
#include <cstdint>

#include "platform/collada/ColladaDocument.h"

// Sums over the node and, by recursion, its whole subtree.
static size_t Walk(const Collada::Node& n)
{
    size_t total = n.transforms.size() + n.instances.size();
    // The comparison adds 1 or 0, so each matrix must be computed: two transforms, one positive
    // there, take total from 2 to 3.
    for (const Collada::Transform& t : n.transforms) total += t.ToMatrix()[12] > 0.0f;
    for (const Collada::Node& c : n.children) total += Walk(c);
    return total;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Collada::Document doc;
    if (!doc.LoadFromMemory(reinterpret_cast<const char*>(data), size, "Assets\\")) return 0;
    // Volatile accesses can't be optimised away, so the sums stay tied to a visible result.
    volatile size_t sink = Walk(doc.VisualSceneRoot());
    for (const Collada::Geometry& g : doc.Geometries())
        for (const Collada::PolygonSet& p : g.mesh.polygonSets)
            for (const Collada::Input& in : p.inputs) sink = sink + in.indices.size();
    (void)sink;
    return 0;
}
