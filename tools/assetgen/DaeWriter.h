// Writes COLLADA 1.4.1 documents the way modelling tools export them: images, common-profile
// effects with sampler and surface parameters and the bump map in an extra block, materials,
// one geometry per mesh with polylist polygon sets per material, and a node tree with
// translate, rotate and scale. Numbers are printed locale-independently and exactly.
#pragma once

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include "MeshBuilder.h"

namespace assetgen {

// Serialises a scene description into one COLLADA string. The caller fills a DaeScene, and
// WriteDae emits images, effects, materials, geometries and the node tree in that order. Parts
// refer to one another through ids that dae_detail::Id derives from names, so a material's name
// has to match the one stored in the mesh groups, and names in one list have to stay distinct
// after Id has replaced characters. Nodes instead point at meshes by index. The writer does not
// change the scene.
struct DaeMaterial {
    std::string name;
    std::string diffuse;  // image file names relative to the document ("" for none)
    std::string bump;
    std::string specular;
    // Used as the diffuse colour only when the diffuse file name is empty; a texture replaces it.
    V3 colour{0.8f, 0.8f, 0.8f};
};

// A node owns its children by value, so a subtree is copied or moved with its parent. The
// transform is written as translate, rotate, scale, which COLLADA applies to points in reverse:
// scale first, translate last.
struct DaeNode {
    std::string name;
    V3 translate{};
    V3 rotateAxis{0, 1, 0};
    float rotateDegrees = 0;
    V3 scale{1, 1, 1};
    // A non-negative value has to be below geometries.size(), since Node indexes the list with it
    // directly.
    int geometry = -1;  // index into DaeScene::geometries, -1 for a group node
    std::vector<DaeNode> children;
};

struct DaeScene {
    std::vector<MeshGeo> geometries;
    std::vector<DaeMaterial> materials;
    std::vector<DaeNode> nodes;
    // Governs both the tangent sources and the inputs that refer to them, so the two appear or
    // vanish together.
    bool tangents = true;  // write TEXTANGENT and TEXBINORMAL inputs
};

namespace dae_detail {

// std::to_chars without a format yields the shortest text that reads back as the same float,
// always with a point as the decimal sign: 0.1f gives 0.1, and 100000 gives 1e+05. That text fits
// easily in 32 characters.
inline std::string Num(float v)
{
    // Negative zero compares equal to zero, so this assignment replaces it with the positive one.
    if (v == 0.0f) v = 0.0f;  // no "-0"
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Escapes in a single pass over the input, so the ampersands it inserts are not escaped again. The
// result suits both element text and double-quoted attributes, which is why apostrophes may stay
// as they are.
inline std::string Xml(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// Makes a string usable inside ids and references: navBuoy_diffuse.dds becomes
// navBuoy_diffuse_dds. Definitions and references must both pass through here, or links would not
// resolve.
inline std::string Id(const std::string& s)
{
    std::string out;
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (char c : s) out += (isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
    return out;
}

// Writes one float array with its accessor. The stride has to equal the number of letters in
// params and divide the array length: four positions are 12 floats, so the array count is 12 and
// the accessor count 4 with stride 3 and params XYZ.
inline void Source(std::string& o, const std::string& id, const std::vector<float>& f, int stride,
                   const char* params)
{
    o += "        <source id=\"" + id + "\">\n          <float_array id=\"" + id + "-array\" count=\"" +
         std::to_string(f.size()) + "\">";
    for (size_t i = 0; i < f.size(); ++i) o += (i ? " " : "") + Num(f[i]);
    o += "</float_array>\n          <technique_common>\n            <accessor source=\"#" + id +
         "-array\" count=\"" + std::to_string(f.size() / static_cast<size_t>(stride)) + "\" stride=\"" +
         std::to_string(stride) + "\">\n";
    // Each letter of params becomes one named component, in storage order.
    for (const char* p = params; *p; ++p)
        o += std::string("              <param name=\"") + *p + "\" type=\"float\"/>\n";
    o += "            </accessor>\n          </technique_common>\n        </source>\n";
}

// Interleaves as x, y, z per vector, the order that the XYZ accessors describe.
inline std::vector<float> Flat(const std::vector<V3>& v)
{
    std::vector<float> f;
    for (const V3& p : v) f.insert(f.end(), {p.x, p.y, p.z});
    return f;
}

// Appends one node and then its subtree, depth first. Depth affects only indentation; nesting
// comes from the recursive call being made before the closing tag, which is also what makes
// children inherit this transform.
inline void Node(std::string& o, const DaeScene& s, const DaeNode& n, int depth)
{
    const std::string pad(static_cast<size_t>(depth) * 2 + 6, ' ');
    o += pad + "<node id=\"" + Id(n.name) + "\" name=\"" + Xml(n.name) + "\" type=\"NODE\">\n";
    o += pad + "  <translate sid=\"location\">" + Num(n.translate.x) + " " + Num(n.translate.y) + " " +
         Num(n.translate.z) + "</translate>\n";
    // COLLADA expects the axis first and then the angle in degrees, so no conversion to radians
    // takes place.
    o += pad + "  <rotate sid=\"rotation\">" + Num(n.rotateAxis.x) + " " + Num(n.rotateAxis.y) + " " +
         Num(n.rotateAxis.z) + " " + Num(n.rotateDegrees) + "</rotate>\n";
    o += pad + "  <scale sid=\"scale\">" + Num(n.scale.x) + " " + Num(n.scale.y) + " " + Num(n.scale.z) +
         "</scale>\n";
    if (n.geometry >= 0) {
        // A group node skips this block and contributes only its transform and children.
        const MeshGeo& g = s.geometries[static_cast<size_t>(n.geometry)];
        o += pad + "  <instance_geometry url=\"#" + Id(g.name) + "-mesh\" name=\"" + Xml(g.name) + "\">\n";
        o += pad + "    <bind_material>\n" + pad + "      <technique_common>\n";
        // The symbol has to equal the material attribute on the mesh's polylist; the target is the
        // id in the material library. Both come from the group's material name, which ties the
        // polygons to their material here.
        for (const MeshGroup& grp : g.groups)
            o += pad + "        <instance_material symbol=\"" + Id(grp.material) + "-material\" target=\"#" +
                 Id(grp.material) + "-material\"/>\n";
        o += pad + "      </technique_common>\n" + pad + "    </bind_material>\n" + pad +
             "  </instance_geometry>\n";
    }
    for (const DaeNode& c : n.children) Node(o, s, c, depth + 1);
    o += pad + "</node>\n";
}

}  // namespace dae_detail

inline std::string WriteDae(const DaeScene& s)
{
    using namespace dae_detail;
    std::string o;
    o += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    o += "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n";
    o += "  <asset>\n    <contributor>\n      <authoring_tool>Starwake assetgen</authoring_tool>\n    "
         "</contributor>\n";
    o += "    <unit name=\"meter\" meter=\"1\"/>\n    <up_axis>Y_UP</up_axis>\n  </asset>\n";

    // Collects each distinct file name once, in order of first use. Two materials sharing a
    // texture would otherwise define the same image id twice, and ids must be unique in a
    // document.
    std::vector<std::string> images;
    for (const DaeMaterial& m : s.materials)
        for (const std::string* f : {&m.diffuse, &m.bump, &m.specular})
            if (!f->empty() && std::find(images.begin(), images.end(), *f) == images.end())
                images.push_back(*f);
    auto imageId = [](const std::string& f) { return Id(f); };
    o += "  <library_images>\n";
    for (const std::string& f : images)
        o += "    <image id=\"" + imageId(f) + "\" name=\"" + imageId(f) + "\">\n      <init_from>" + Xml(f) +
             "</init_from>\n    </image>\n";
    o += "  </library_images>\n  <library_effects>\n";
    for (const DaeMaterial& m : s.materials) {
        const std::string e = Id(m.name) + "-effect";
        o += "    <effect id=\"" + e + "\">\n      <profile_COMMON>\n";
        // Builds the reference chain that COLLADA needs: the texture element names a sampler, the
        // sampler names a surface, and the surface names the image id. Empty slots are skipped and
        // get no parameters.
        for (const std::string* f : {&m.diffuse, &m.bump, &m.specular}) {
            if (f->empty()) continue;
            const std::string id = imageId(*f);
            o += "        <newparam sid=\"" + id +
                 "-surface\">\n          <surface type=\"2D\">\n            <init_from>" + id +
                 "</init_from>\n          </surface>\n        </newparam>\n";
            o += "        <newparam sid=\"" + id +
                 "-sampler\">\n          <sampler2D>\n            <source>" + id +
                 "-surface</source>\n          </sampler2D>\n        </newparam>\n";
        }
        o += "        <technique sid=\"common\">\n          <phong>\n";
        o += "            <emission><color sid=\"emission\">0 0 0 1</color></emission>\n";
        o += "            <ambient><color sid=\"ambient\">0 0 0 1</color></ambient>\n";
        // A diffuse element is written in either case, with a texture or with the plain colour at
        // alpha 1.
        if (!m.diffuse.empty())
            o += "            <diffuse><texture texture=\"" + imageId(m.diffuse) +
                 "-sampler\" texcoord=\"UVMap\"/></diffuse>\n";
        else
            o += "            <diffuse><color sid=\"diffuse\">" + Num(m.colour.x) + " " + Num(m.colour.y) +
                 " " + Num(m.colour.z) + " 1</color></diffuse>\n";
        if (!m.specular.empty())
            o += "            <specular><texture texture=\"" + imageId(m.specular) +
                 "-sampler\" texcoord=\"UVMap\"/></specular>\n";
        else
            o += "            <specular><color sid=\"specular\">0.5 0.5 0.5 1</color></specular>\n";
        o += "            <shininess><float sid=\"shininess\">50</float></shininess>\n";
        o += "            <index_of_refraction><float "
             "sid=\"index_of_refraction\">1</float></index_of_refraction>\n";
        o += "          </phong>\n";
        // The common profile has no bump channel, so the normal map goes into an FCOLLADA
        // extension block, still using the sampler declared above.
        if (!m.bump.empty())
            o += "          <extra>\n            <technique profile=\"FCOLLADA\">\n              <bump>\n    "
                 "            <texture texture=\"" +
                 imageId(m.bump) +
                 "-sampler\" texcoord=\"UVMap\"/>\n              </bump>\n            </technique>\n         "
                 " </extra>\n";
        o += "        </technique>\n      </profile_COMMON>\n    </effect>\n";
    }
    o += "  </library_effects>\n  <library_materials>\n";
    for (const DaeMaterial& m : s.materials)
        o += "    <material id=\"" + Id(m.name) + "-material\" name=\"" + Xml(m.name) +
             "\">\n      <instance_effect url=\"#" + Id(m.name) + "-effect\"/>\n    </material>\n";
    o += "  </library_materials>\n  <library_geometries>\n";
    for (const MeshGeo& g : s.geometries) {
        // Must be built exactly as in Node, whose instance_geometry url points at this id.
        const std::string id = Id(g.name) + "-mesh";
        o += "    <geometry id=\"" + id + "\" name=\"" + Xml(g.name) + "\">\n      <mesh>\n";
        Source(o, id + "-positions", Flat(g.positions), 3, "XYZ");
        Source(o, id + "-normals", Flat(g.normals), 3, "XYZ");
        std::vector<float> uv;
        for (const V2& t : g.uvs) uv.insert(uv.end(), {t.x, t.y});
        Source(o, id + "-map-0", uv, 2, "ST");
        if (s.tangents) {
            Source(o, id + "-map-0-tangents", Flat(g.tangents), 3, "XYZ");
            Source(o, id + "-map-0-binormals", Flat(g.binormals), 3, "XYZ");
        }
        // COLLADA polygons reach positions through a vertices element, so the VERTEX input below
        // names this id and not the positions source.
        o += "        <vertices id=\"" + id +
             "-vertices\">\n          <input semantic=\"POSITION\" source=\"#" + id +
             "-positions\"/>\n        </vertices>\n";
        // One polylist per group, all sharing the mesh's sources, so material changes do not
        // duplicate vertex data.
        for (const MeshGroup& grp : g.groups) {
            o += "        <polylist material=\"" + Id(grp.material) + "-material\" count=\"" +
                 std::to_string(grp.polygons.size()) + "\">\n";
            o += "          <input semantic=\"VERTEX\" source=\"#" + id + "-vertices\" offset=\"0\"/>\n";
            o += "          <input semantic=\"NORMAL\" source=\"#" + id + "-normals\" offset=\"1\"/>\n";
            o += "          <input semantic=\"TEXCOORD\" source=\"#" + id +
                 "-map-0\" offset=\"2\" set=\"0\"/>\n";
            if (s.tangents) {
                // Tangents and binormals reuse offset 1, the normal's index. Corner::frame
                // therefore selects from three arrays at once, and normals, tangents and binormals
                // have to stay parallel and equally long.
                o += "          <input semantic=\"TEXTANGENT\" source=\"#" + id +
                     "-map-0-tangents\" offset=\"1\" set=\"0\"/>\n";
                o += "          <input semantic=\"TEXBINORMAL\" source=\"#" + id +
                     "-map-0-binormals\" offset=\"1\" set=\"0\"/>\n";
            }
            o += "          <vcount>";
            // vcount holds the corner count of each polygon, and p holds three indices per corner.
            // A quad followed by a triangle gives 4 3 here and 7 * 3 = 21 numbers in p.
            for (size_t i = 0; i < grp.polygons.size(); ++i)
                o += (i ? " " : "") + std::to_string(grp.polygons[i].size());
            o += "</vcount>\n          <p>";
            // Lives outside both loops because the separator must also appear between polygons,
            // not just between corners.
            bool first = true;
            for (const auto& poly : grp.polygons)
                for (const Corner& c : poly) {
                    // The order position, frame, uv has to match input offsets 0, 1 and 2 above.
                    o += (first ? "" : " ") + std::to_string(c.position) + " " + std::to_string(c.frame) +
                         " " + std::to_string(c.uv);
                    first = false;
                }
            o += "</p>\n        </polylist>\n";
        }
        o += "      </mesh>\n    </geometry>\n";
    }
    o += "  </library_geometries>\n  <library_visual_scenes>\n    <visual_scene id=\"Scene\" "
         "name=\"Scene\">\n";
    // Root nodes start at depth 0; deeper ones are reached through recursion.
    for (const DaeNode& n : s.nodes) Node(o, s, n, 0);
    o += "    </visual_scene>\n  </library_visual_scenes>\n  <scene>\n    <instance_visual_scene "
         "url=\"#Scene\"/>\n  </scene>\n";
    o += "</COLLADA>\n";
    return o;
}

}  // namespace assetgen
