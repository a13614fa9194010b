// Our COLLADA 1.4.1 reader over libxml2: the parts of a document the model loader walks
// (visual scene nodes and their transforms, mesh geometries with their polygon sets
// triangulated, materials resolved through their effects' common profile to image files).
// Everything is copied out of the XML into plain structures, so the libxml2 tree is gone
// once a load returns. Index values are kept as read; their range is the user's to check.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Collada {

enum class TransformKind { Translate, Rotate, Scale, Matrix, LookAt, Skew };

struct Transform {
    TransformKind kind = TransformKind::Translate;
    std::vector<float> values;  // as written: 3 for translate/scale, axis + degrees for rotate, 16 for matrix

    // The transform as 16 floats for row vectors (row-major, translation in the last row):
    // the transpose of the column-vector matrix COLLADA describes. Look-at and skew give identity.
    std::array<float, 16> ToMatrix() const;
};

enum class InstanceKind { Geometry, Controller, Camera, Light, Node, Other };

// One instance_material of a bind_material: the polygon sets whose material attribute
// equals symbol draw with the material whose id is target.
struct MaterialBinding {
    std::string symbol;
    std::string target;
};

struct Instance {
    InstanceKind kind = InstanceKind::Other;
    std::string url;  // the id of the instanced entity, without its '#'
    std::vector<MaterialBinding> materials;
};

struct Node {
    std::string id;
    std::string name;
    std::vector<Transform> transforms;  // document order
    std::vector<Instance> instances;    // document order
    std::vector<Node> children;
};

struct Source {
    std::string id;
    std::string semantic;  // from the first input that reads it ("" when none does)
    std::vector<float> floats;
    int stride = 1;  // floats per value (the accessor's stride)

    size_t ValueCount() const { return stride > 0 ? floats.size() / static_cast<size_t>(stride) : 0; }
};

// One input of a polygon set, with one index per triangle corner (after triangulation).
// A VERTEX input is expanded into the inputs of the mesh's vertices element.
struct Input {
    std::string semantic;
    int source = -1;  // index into Mesh::sources, -1 when the source id names nothing
    int offset = 0;
    int set = 0;
    std::vector<int64_t> indices;
};

enum class PrimitiveKind { Triangles, Polylist, Polygons };

struct PolygonSet {
    PrimitiveKind kind = PrimitiveKind::Triangles;
    std::string material;  // the material symbol
    std::vector<Input> inputs;
    size_t cornerCount = 0;  // 3 per triangle

    // The first input of that semantic, or null.
    const Input* FindInput(std::string_view semantic) const;
};

struct Mesh {
    std::vector<Source> sources;
    std::vector<PolygonSet> polygonSets;

    // The first source (document order) read through an input of that semantic, or null.
    const Source* FindSourceByType(std::string_view semantic) const;
};

struct Geometry {
    std::string id;
    std::string name;
    bool isMesh = false;
    Mesh mesh;
};

// Texture channels of the common profile, in the order the model loader binds them first.
enum class Channel { Reflective, Diffuse, Bump, Specular, Ambient, Emission, Transparent, Count };

struct Effect {
    std::string id;
    bool hasCommonProfile = false;
    // Per channel, the ids of the images its textures resolve to, in document order.
    std::array<std::vector<std::string>, static_cast<size_t>(Channel::Count)> textures;

    const std::vector<std::string>& Textures(Channel c) const { return textures[static_cast<size_t>(c)]; }
};

struct Material {
    std::string id;
    std::string name;
    std::string effect;  // effect id, "" when the material has no instance_effect
};

struct Image {
    std::string id;
    // The file as a game path: a relative name is put after the document's folder, a
    // "file:" URI loses its scheme and percent escapes.
    std::string fileName;
};

class Document {
public:
    // Reads a file by game path; false (with Error() set) when it is missing or is not a
    // COLLADA document. A failed load leaves the document empty.
    bool LoadFromFile(const std::string& gamePath);
    // folder is put in front of relative image names ("" for none; keep its last separator).
    bool LoadFromMemory(const char* data, size_t size, const std::string& folder);

    const std::string& Error() const { return error_; }

    // The visual scene as a node with no transforms or instances whose children are its
    // top-level nodes; empty when the document has no visual scene.
    const Node& VisualSceneRoot() const { return scene_; }
    const std::vector<Geometry>& Geometries() const { return geometries_; }
    const std::vector<Material>& Materials() const { return materials_; }
    const std::vector<Effect>& Effects() const { return effects_; }
    const std::vector<Image>& Images() const { return images_; }

    const Geometry* FindGeometry(std::string_view id) const;
    const Material* FindMaterial(std::string_view id) const;
    const Effect* FindEffect(std::string_view id) const;
    const Image* FindImage(std::string_view id) const;

    // asset/up_axis ("Y_UP" when absent) and asset/unit's meter (1 when absent).
    const std::string& UpAxis() const { return upAxis_; }
    float UnitMeter() const { return unitMeter_; }

private:
    friend class Parser;
    void Clear();

    std::string error_;
    Node scene_;
    std::vector<Geometry> geometries_;
    std::vector<Material> materials_;
    std::vector<Effect> effects_;
    std::vector<Image> images_;
    std::string upAxis_ = "Y_UP";
    float unitMeter_ = 1.0f;
};

}  // namespace Collada
