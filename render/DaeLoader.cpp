// The COLLADA loader: scene nodes to model nodes, welding with every index range-checked,
// materials and surface side files.
#include "render/DaeLoader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>

#include "render/Effect.h"
#include "render/EffectManager.h"
#include "render/Model.h"
#include "render/TextureManager.h"
#include "render/VertexType.h"
#include "shell/File.h"

namespace {

// Turns a parsed COLLADA document into a tree of Model nodes with vertex and index data, effects
// and textured subsets. BuildChildren and BuildNode recurse through the scene, and at each node
// BuildGeometryInstances welds the instanced meshes, merges those of equal layout and hands each
// merged mesh to BuildMesh. BuildMesh fills the node and calls ApplyMaterial for each index range.
// The attribute table here ties the steps together: BuildLayout, the offsets in WeldVertices and
// the weld keys all follow its order, and some code refers to its rows by number.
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

// Room is reserved by the sources the mesh holds, not by what each polygon set uses, so all sets
// of a mesh share one stride. A mesh with POSITION, NORMAL and TEXCOORD gets offsets 0, 12 and 24
// and stride 32.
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

// A bad set costs only itself: it is reported and skipped, and the others are still welded. So
// out.sets can be shorter than the mesh's polygon sets, and true does not mean that errors is
// empty.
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
    // Repeats the walk BuildLayout made, with the same test and the same sizes, so the two must
    // change together or values land in the wrong element.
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
        // Each input must have as many indices as POSITION and stay inside its own source. All of
        // this is settled before anything is appended, so a rejected set leaves no vertices behind
        // and the loops below can index without checks.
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
        // Starts empty for each set, so corners of different sets never share a vertex. Within a
        // set, corners with keys A, B, A give two vertices and the indices first, first + 1,
        // first.
        std::map<Key, uint32_t> seen;
        std::vector<Key> keys;
        const uint32_t first = static_cast<uint32_t>(out.vertexCount);
        SetRange range{set.material, static_cast<int>(out.indices.size()), static_cast<int>(corners)};
        for (size_t f = 0; f < corners; ++f) {
            Key key;
            // An absent attribute is -1 at every corner, so it never keeps two corners apart, and
            // it later marks the value to leave at its default.
            for (int k = 0; k < 8; ++k) key[static_cast<size_t>(k)] = inputs[k] ? inputs[k]->indices[f] : -1;
            auto [it, fresh] = seen.emplace(key, static_cast<uint32_t>(keys.size()));
            if (fresh) keys.push_back(key);
            out.indices.push_back(first + it->second);
        }

        const size_t stride = static_cast<size_t>(out.stride);
        const size_t base = out.vertices.size();
        // All of the set's room is made before any vertex pointer is taken, since growing the
        // vector could move its bytes.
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
                    // Source and attribute may differ in width. A three-float texture coordinate
                    // gives only its first two values, and a three-float colour keeps the alpha of
                    // 1 set above.
                    const int n = std::min(src.stride, a.components);
                    for (int c = 0; c < n; ++c) value[c] = src.floats[from + static_cast<size_t>(c)];
                    if (k == 3) value[1] = 1.0f - value[1];  // texture rows run top-down in the game
                }
                // Runs for absent attributes too: an element the set has no input for receives
                // zeros, or opaque black for a colour.
                std::memcpy(vertex + offsetOf[k], value, static_cast<size_t>(a.components) * 4);
            }
        }
        out.vertexCount += static_cast<int>(keys.size());
        out.sets.push_back(range);
    }
    return !out.sets.empty();
}

DaeLoader::DaeLoader(EffectManager* effects, TextureManager* textures) : effects(effects), textures(textures)
{
}

Model* DaeLoader::Load(const std::string& path)
{
    Collada::Document document;
    if (!document.LoadFromFile(path)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), document.Error().c_str());
        return nullptr;
    }
    return Build(document, path);
}

Model* DaeLoader::Build(const Collada::Document& document, const std::string& path)
{
    Model* root = new Model();
    BuildScene(document, *root);
    // Set after the scene is built, because BuildMesh writes the effect's path into the name when
    // the root itself has geometry.
    root->name = path;
    return root;
}

// The scene root is treated like any other node, except that its own transforms are not applied.
void DaeLoader::BuildScene(const Collada::Document& document, Model& root)
{
    const Collada::Node& scene = document.VisualSceneRoot();
    BuildGeometryInstances(root, scene, document);
    BuildChildren(document, scene, root);
}

// Recurses depth first with BuildNode. Each child is attached with its local matrix before its own
// contents are built.
void DaeLoader::BuildChildren(const Collada::Document& document, const Collada::Node& sceneNode, Model& node)
{
    for (const Collada::Node& child : sceneNode.children) {
        Model* n = new Model();
        node.AddChild(n, ComputeLocalTransform(child));
        BuildNode(document, child, *n);
    }
}

// Geometry goes first, so children made for extra vertex layouts are added ahead of the scene's
// own children.
void DaeLoader::BuildNode(const Collada::Document& document, const Collada::Node& sceneNode, Model& node)
{
    BuildGeometryInstances(node, sceneNode, document);
    BuildChildren(document, sceneNode, node);
}

namespace {

// Elements must agree in order as well as content. The stride needs no test of its own, since
// equal formats and offsets imply it.
bool SameLayout(const std::vector<gpu::VertexElement>& a, const std::vector<gpu::VertexElement>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].semantic != b[i].semantic || a[i].format != b[i].format || a[i].offset != b[i].offset)
            return false;
    return true;
}

}  // namespace

void DaeLoader::BuildGeometryInstances(Model& node, const Collada::Node& sceneNode,
                                       const Collada::Document& document)
{
    // Every instance_geometry adds its triangles and subsets to the node's mesh (converters
    // write one instance per material). Meshes of one vertex layout share the node's
    // buffers; a mesh of another layout cannot, and becomes a leaf child in the node's place.
    // Cameras, lights and anything but a mesh geometry have nothing to draw.
    std::vector<Gathered> meshes;
    for (const Collada::Instance& instance : sceneNode.instances) {
        if (instance.kind != Collada::InstanceKind::Geometry) continue;
        const Collada::Geometry* geometry = nullptr;
        for (const Collada::Geometry& g : document.Geometries())
            if (g.isMesh && g.id == instance.url) {
                geometry = &g;
                break;
            }
        if (!geometry) continue;
        WeldedMesh welded;
        std::vector<std::string> errors;
        const bool any = WeldVertices(geometry->mesh, welded, &errors);
        for (const std::string& e : errors)
            std::fprintf(stderr, "geometry %s: %s\n", geometry->id.c_str(), e.c_str());
        if (!any) continue;

        // Looked up afresh for each instance, because adding to meshes can move its elements. At
        // most one entry matches, as a new one is made only when no layout agrees.
        Gathered* into = nullptr;
        for (Gathered& m : meshes)
            if (SameLayout(m.mesh.layout, welded.layout)) into = &m;
        if (!into) {
            meshes.emplace_back();
            into = &meshes.back();
            into->mesh.layout = welded.layout;
            into->mesh.stride = welded.stride;
        }
        WeldedMesh& mesh = into->mesh;
        // Taken before the append, to rebase what is added. If the mesh already holds 24 vertices
        // and 36 indices, a welded index 5 becomes 29 and a range starting at 0 starts at 36.
        const uint32_t firstVertex = static_cast<uint32_t>(mesh.vertexCount);
        const int firstIndex = static_cast<int>(mesh.indices.size());
        mesh.vertices.insert(mesh.vertices.end(), welded.vertices.begin(), welded.vertices.end());
        mesh.vertexCount += welded.vertexCount;
        for (uint32_t i : welded.indices) mesh.indices.push_back(firstVertex + i);
        for (SetRange range : welded.sets) {
            range.indexStart += firstIndex;
            mesh.sets.push_back(range);
            // Pushed once per set, so instances[s] always belongs to sets[s]. The pointers refer
            // into the document's nodes, which must outlive the call to BuildMesh.
            into->instances.push_back(&instance);
        }
    }
    if (meshes.empty()) {
        node.group = true;
        return;
    }
    BuildMesh(node, meshes[0], document);
    for (size_t i = 1; i < meshes.size(); ++i) {
        Model* part = new Model();
        // A default matrix is the identity, so the extra part sits exactly where the node does.
        node.AddChild(part, Matrix44());
        BuildMesh(*part, meshes[i], document);
    }
}

void DaeLoader::BuildMesh(Model& node, Gathered& gathered, const Collada::Document& document)
{
    WeldedMesh& welded = gathered.mesh;
    node.group = false;
    node.inputElements = welded.layout;
    // The result is not needed: when no row matches, the node keeps the type it had, and that type
    // picks the shader below.
    SelectVertexType(node);
    node.vertexStride = welded.stride;
    node.vertexDataType = node.vertexType;
    node.vertexCount = welded.vertexCount;
    // The bytes are moved, not copied, so welded.vertices must not be read after this. The counts,
    // indices and sets are still valid.
    node.vertexData = std::move(welded.vertices);
    node.indexCount = static_cast<int>(welded.indices.size());
    node.indexFormat = gpu::IndexFormat::UInt32;
    node.indexData.resize(welded.indices.size() * 4);
    std::memcpy(node.indexData.data(), welded.indices.data(), node.indexData.size());

    // Without an effect the node still gets its data and subsets, but no name and no buffers. The
    // buffers are created only after the data, counts, stride and index format are filled in.
    Effect* effect = effects ? effects->Get(VertexTypeShaderPaths[node.vertexType]) : nullptr;
    if (effect) {
        node.effect = effect;
        node.name = effect->GetPath();
        node.CreateVertexBuffer();
        node.CreateIndexBuffer();
    }

    for (size_t s = 0; s < welded.sets.size(); ++s) {
        const SetRange& range = welded.sets[s];
        bool bound = false;
        // Each set's material is looked up in the bindings of the instance it came from.
        for (const Collada::MaterialBinding& m : gathered.instances[s]->materials) {
            if (m.symbol != range.material) continue;
            ApplyMaterial(node, document.FindMaterial(m.target), document, range);
            // The search goes on after a match, so a symbol bound twice yields two subsets over
            // the same range. A binding whose target is not found also counts as bound.
            bound = true;
        }
        // A set whose material is bound to nothing is still drawn, untextured.
        if (!bound) ApplyMaterial(node, nullptr, document, range);
    }
}

void DaeLoader::ApplyMaterial(Model& node, const Collada::Material* material,
                              const Collada::Document& document, const SetRange& range)
{
    MeshSubset subset;
    subset.effect = node.effect;
    subset.topology = gpu::Topology::TriangleList;
    // Zero because the indices were already rebased to the start of the node's vertex buffer; a
    // vertex offset here would shift them twice.
    subset.vertexStart = 0;
    subset.indexStart = range.indexStart;
    subset.indexCount = range.indexCount;

    const Collada::Effect* effect = material ? document.FindEffect(material->effect) : nullptr;
    if (effect && effect->hasCommonProfile && textures) {
        struct ChannelBinding {
            Collada::Channel channel;
            const char* variable;
            bool sRGB;
        };
        // The row order is the order in which textures are added. Normals are directions rather
        // than colours, so that row alone is read without sRGB conversion.
        static const ChannelBinding kChannels[] = {
            {Collada::Channel::Reflective, "SubstanceTexture", true},
            {Collada::Channel::Diffuse, "DiffuseTexture", true},
            {Collada::Channel::Bump, "NormalTexture", false},
            {Collada::Channel::Specular, "RoughnessTexture", true},
            {Collada::Channel::Ambient, "AOTexture", true},
        };
        for (const ChannelBinding& c : kChannels) {
            const std::vector<std::string>& images = effect->Textures(c.channel);
            if (images.empty()) continue;
            // Only the first texture of a channel is used. A channel without one, or whose image
            // is not found, leaves its variable unset here.
            const Collada::Image* image = document.FindImage(images[0]);
            if (!image) continue;
            subset.AddTexture(*textures, c.variable, image->fileName, c.sRGB);
            // Happens in the middle of the table: the side file's textures are added after
            // Reflective and Diffuse but before Bump, Specular and Ambient.
            if (c.channel == Collada::Channel::Diffuse) LoadSurfaceFile(subset, image->fileName);
        }
    }
    node.subsets.Add(subset);
}

// For "art/wall.dds" the stem is "art/wall." with its dot kept, the side file is "art/wall.SURF"
// and the folder is "art/". The length test keeps the subtraction from wrapping round on a very
// short path.
void DaeLoader::LoadSurfaceFile(MeshSubset& subset, const std::string& diffusePath)
{
    if (diffusePath.size() < 3 || !textures) return;
    const std::string stem = diffusePath.substr(0, diffusePath.size() - 3);
    const size_t cut = stem.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? std::string() : stem.substr(0, cut + 1);

    File file;
    file.path = stem + "SURF";
    if (!file.Open(File::Read)) return;
    std::string names[4];
    // All four names are read before any is bound, so a truncated file changes nothing in the
    // subset.
    bool complete = true;
    for (std::string& name : names)
        if (!file.ReadString(name)) complete = false;
    file.Close();
    if (!complete) return;

    static const struct {
        const char* variable;
        bool sRGB;
    } kSlots[4] = {{"AOTexture", true},
                   {"SubstanceTexture", true},
                   {"RoughnessTexture", true},
                   {"NormalTexture", false}};
    // The names are matched to slots purely by their position in the file. An empty name skips its
    // slot and does not shift the later ones.
    for (int i = 0; i < 4; ++i)
        if (!names[i].empty())
            subset.AddTexture(*textures, kSlots[i].variable, folder + names[i], kSlots[i].sRGB);
}

// With row vectors the leftmost matrix acts first, so the last transform listed is the first
// applied to a point. A translate followed by a rotate gives rotate * translate: the point turns
// about the node's origin and is then moved. A node without transforms gets the identity.
Matrix44 DaeLoader::ComputeLocalTransform(const Collada::Node& node)
{
    Matrix44 running;
    for (const Collada::Transform& t : node.transforms) {
        if (t.kind == Collada::TransformKind::LookAt || t.kind == Collada::TransformKind::Skew) continue;
        const std::array<float, 16> m = t.ToMatrix();
        Matrix44 transform;
        transform.Copy(m.data());
        running = transform * running;
    }
    return running;
}

bool DaeLoader::SelectVertexType(Model& node)
{
    // The leading :: reaches the free function; inside the class the plain name means this method.
    // The search is limited to the COLLADA rows, and a negative result means none fits.
    const int type = ::SelectVertexType(node.inputElements, VERTEX_ROWS_COLLADA);
    if (type < 0) return false;
    node.vertexType = type;
    return true;
}
