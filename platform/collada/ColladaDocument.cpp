// COLLADA 1.4.1 reading over libxml2. The parser is lenient the way modelling tools need
// (unknown elements are skipped, short index lists are cut to whole triangles) and never
// trusts a count: every list is taken as long as it really is.
#include "platform/collada/ColladaDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/FileSystem.h"

namespace Collada {

namespace {

// libxml2 itself refuses deeper documents; this only keeps our recursion in step with it.
constexpr int kMaxNodeDepth = 256;

// Accepts null and non-element nodes, which simply do not match. The comparison is case-sensitive
// and ignores the namespace.
bool Is(const xmlNode* n, const char* name)
{
    return n && n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

// A missing attribute and an empty one both give an empty string. libxml2 hands out a copy that
// the caller must free, so it is moved into a std::string first.
std::string Attr(const xmlNode* n, const char* name)
{
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    if (!v) return {};
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

// Gathers the text of all descendants, not just the node's direct text, so it is meant for leaf
// elements such as float_array or p.
std::string Text(const xmlNode* n)
{
    xmlChar* v = xmlNodeGetContent(n);
    if (!v) return {};
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

std::string Trim(const std::string& s)
{
    const char* ws = " \t\r\n";
    const size_t b = s.find_first_not_of(ws);
    // Text made only of whitespace becomes empty; without this return, the substr below would
    // start at npos and throw.
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Turns a local reference into a bare id: "#mat1" gives "mat1". A reference into another document,
// such as "b.dae#mat1", stays whole.
std::string StripHash(const std::string& url)
{
    return !url.empty() && url[0] == '#' ? url.substr(1) : url;
}

// Visits direct children only, in document order; a null parent has none, so optional elements can
// be passed unchecked.
template <typename Fn>
void ForChildren(const xmlNode* parent, const char* name, Fn&& fn)
{
    if (!parent) return;
    for (const xmlNode* c = parent->children; c; c = c->next)
        if (Is(c, name)) fn(c);
}

const xmlNode* Child(const xmlNode* parent, const char* name)
{
    if (!parent) return nullptr;
    for (const xmlNode* c = parent->children; c; c = c->next)
        if (Is(c, name)) return c;
    return nullptr;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whitespace-separated numbers; reading stops at the first token that is not one.
template <typename T>
std::vector<T> ParseNumbers(const std::string& text)
{
    // from_chars ignores the locale, so "1.5" reads the same on a system that writes decimals with
    // a comma.
    std::vector<T> out;
    const char* p = text.data();
    const char* end = p + text.size();
    while (true) {
        while (p < end && IsSpace(*p)) ++p;
        if (p >= end) break;
        // from_chars does not accept a leading plus sign, so it is stepped over here.
        if (*p == '+') ++p;
        T v{};
        auto [next, ec] = std::from_chars(p, end, v);
        // A number must end at whitespace or at the end of the text. "1 2 3x 4" therefore gives 1
        // and 2, and an integer list stops at "1.5" rather than taking 1. Values out of range for
        // T stop the list too.
        if (ec != std::errc() || (next < end && !IsSpace(*next))) break;
        if constexpr (std::is_floating_point_v<T>) {
            // from_chars also reads "nan" and "inf"; they end the list so that no such value
            // reaches the geometry.
            if (!std::isfinite(v)) break;
        }
        out.push_back(v);
        p = next;
    }
    return out;
}

// The whole trimmed text must be one integer: " 3 " gives 3, while an empty string, "3 4" or an
// overflowing number gives the fallback.
int ParseInt(const std::string& s, int fallback)
{
    const std::string t = Trim(s);
    int v = fallback;
    auto [next, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || next != t.data() + t.size()) return fallback;
    return v;
}

// Returns -1 for a character that is no hex digit, which PercentDecode uses to tell a real escape
// from a plain percent sign.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecode(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Both digits must be present. "a%20b" becomes "a b" (2 * 16 + 0 = 32), while "50%" and
        // "%zz" are kept as written.
        if (s[i] == '%' && i + 2 < s.size()) {
            const int hi = HexValue(s[i + 1]);
            const int lo = HexValue(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

bool HasDrive(const std::string& s)
{
    return s.size() >= 2 && s[1] == ':' && ((s[0] >= 'a' && s[0] <= 'z') || (s[0] >= 'A' && s[0] <= 'Z'));
}

// Turns an image reference into a path. Absolute paths are returned as they are and relative ones
// are joined to the folder, which must be empty or end in a separator.
std::string ResolveImageFile(const std::string& raw, const std::string& folder)
{
    std::string s = Trim(raw);
    if (s.rfind("file://", 0) == 0) {
        s = s.substr(7);
        if (s.size() >= 3 && s[0] == '/' && HasDrive(s.substr(1))) s = s.substr(1);
    } else if (s.rfind("file:", 0) == 0) {
        s = s.substr(5);
    }
    s = PercentDecode(s);
    // Returning early keeps an empty reference empty; joined below it would become the folder
    // itself.
    if (s.empty()) return s;
    if (s[0] == '/' || s[0] == '\\' || HasDrive(s)) return s;
    // With the folder "models/", "./tex/a.png" becomes "models/tex/a.png". A leading "../" is left
    // in the path.
    if (s.rfind("./", 0) == 0 || s.rfind(".\\", 0) == 0) s = s.substr(2);
    return folder + s;
}

}  // namespace

// Builds a 4x4 matrix for row vectors, with the translation in elements 12 to 14. It starts as the
// identity, which is also the result wherever a case leaves early.
std::array<float, 16> Transform::ToMatrix() const
{
    std::array<float, 16> m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // A list cut short by ParseNumbers reads as zero past its end instead of out of bounds.
    auto v = [&](size_t i) { return i < values.size() ? values[i] : 0.0f; };
    switch (kind) {
        case TransformKind::Translate:
            m[12] = v(0);
            m[13] = v(1);
            m[14] = v(2);
            break;
        case TransformKind::Scale:
            // A missing factor must be 1, not the 0 that v() would give, or the object would be
            // flattened along that axis.
            m[0] = values.size() > 0 ? v(0) : 1.0f;
            m[5] = values.size() > 1 ? v(1) : 1.0f;
            m[10] = values.size() > 2 ? v(2) : 1.0f;
            break;
        case TransformKind::Rotate: {
            float x = v(0), y = v(1), z = v(2);
            const float len = std::sqrt(x * x + y * y + z * z);
            // A zero axis has no direction and dividing by its length would give NaN, so the
            // matrix stays the identity.
            if (len <= 0.0f) break;
            x /= len;
            y /= len;
            z /= len;
            // The fourth value is the angle in degrees. With axis (0, 0, 1) and 90, c is 0 and s
            // is 1, so the first row becomes (0, 1, 0): the x axis turns onto y.
            const float a = v(3) * 3.14159265358979f / 180.0f;
            const float c = std::cos(a), s = std::sin(a), t = 1.0f - c;
            // Column-vector rotation R; the row-vector form stored here is its transpose.
            const float r[3][3] = {{c + x * x * t, x * y * t - z * s, x * z * t + y * s},
                                   {y * x * t + z * s, c + y * y * t, y * z * t - x * s},
                                   {z * x * t - y * s, z * y * t + x * s, c + z * z * t}};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) m[i * 4 + j] = r[j][i];
            break;
        }
        case TransformKind::Matrix:
            // COLLADA writes matrices row by row for column vectors, so they are transposed here:
            // values 3, 7 and 11, the translation, land in m[12], m[13] and m[14]. An incomplete
            // matrix counts as the identity.
            if (values.size() < 16) break;
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) m[i * 4 + j] = values[j * 4 + i];
            break;
        case TransformKind::LookAt:
        case TransformKind::Skew:
            break;
    }
    return m;
}

// With several inputs of one semantic, such as two TEXCOORD sets, the first in document order is
// returned. The pointer refers into inputs and lasts only while that list is unchanged.
const Input* PolygonSet::FindInput(std::string_view semantic) const
{
    for (const Input& in : inputs)
        if (in.semantic == semantic) return &in;
    return nullptr;
}

// Relies on the semantics that ReadMesh gives to the sources; a source that no input refers to has
// none and is found only by an empty name.
const Source* Mesh::FindSourceByType(std::string_view semantic) const
{
    for (const Source& s : sources)
        if (s.semantic == semantic) return &s;
    return nullptr;
}

// Linear search in which the first entry wins when ids repeat. The result points into the vector,
// so adding to or clearing that list invalidates it.
template <typename T>
static const T* FindById(const std::vector<T>& list, std::string_view id)
{
    for (const T& e : list)
        if (e.id == id) return &e;
    return nullptr;
}

const Geometry* Document::FindGeometry(std::string_view id) const
{
    return FindById(geometries_, id);
}
const Material* Document::FindMaterial(std::string_view id) const
{
    return FindById(materials_, id);
}
const Effect* Document::FindEffect(std::string_view id) const
{
    return FindById(effects_, id);
}
const Image* Document::FindImage(std::string_view id) const
{
    return FindById(images_, id);
}

// Restores the defaults that hold when a file has no asset element: Y up and one metre per unit.
// error_ is left for the load methods to set.
void Document::Clear()
{
    scene_ = Node();
    geometries_.clear();
    materials_.clear();
    effects_.clear();
    images_.clear();
    upAxis_ = "Y_UP";
    unitMeter_ = 1.0f;
}

// Copies what it needs from the XML tree into the document it refers to. It is built for a single
// Run on a freshly cleared document, since the lists are only appended to.
class Parser {
public:
    Parser(Document& doc, const std::string& folder) : doc_(doc), folder_(folder) {}

    // The order of the libraries matters: images come before effects, because ResolveTexture
    // accepts a bare image name only if that image is already in the document.
    void Run(const xmlNode* root)
    {
        if (const xmlNode* asset = Child(root, "asset")) {
            if (const xmlNode* up = Child(asset, "up_axis")) {
                const std::string axis = Trim(Text(up));
                if (!axis.empty()) doc_.upAxis_ = axis;
            }
            if (const xmlNode* unit = Child(asset, "unit")) {
                const std::vector<float> m = ParseNumbers<float>(Attr(unit, "meter"));
                // A file in centimetres says 0.01 here. Zero, negative or unreadable values keep
                // the default, so the scale stays positive.
                if (!m.empty() && m[0] > 0.0f) doc_.unitMeter_ = m[0];
            }
        }
        ForChildren(root, "library_images", [&](const xmlNode* lib) {
            ForChildren(lib, "image", [&](const xmlNode* n) { Image(n); });
        });
        // Effects may name images declared inside them (profile-level image elements).
        ForChildren(root, "library_effects", [&](const xmlNode* lib) {
            ForChildren(lib, "effect", [&](const xmlNode* e) {
                ForChildren(e, "image", [&](const xmlNode* n) { Image(n); });
                if (const xmlNode* p = Child(e, "profile_COMMON"))
                    ForChildren(p, "image", [&](const xmlNode* n) { Image(n); });
            });
        });
        ForChildren(root, "library_materials", [&](const xmlNode* lib) {
            ForChildren(lib, "material", [&](const xmlNode* n) { Material(n); });
        });
        ForChildren(root, "library_effects", [&](const xmlNode* lib) {
            ForChildren(lib, "effect", [&](const xmlNode* n) { Effect(n); });
        });
        ForChildren(root, "library_geometries", [&](const xmlNode* lib) {
            ForChildren(lib, "geometry", [&](const xmlNode* n) { Geometry(n); });
        });

        // The scene element names the visual scene to show; without it the first one is used.
        std::string wanted;
        if (const xmlNode* scene = Child(root, "scene"))
            if (const xmlNode* ivs = Child(scene, "instance_visual_scene"))
                wanted = StripHash(Attr(ivs, "url"));
        const xmlNode* chosen = nullptr;
        ForChildren(root, "library_visual_scenes", [&](const xmlNode* lib) {
            ForChildren(lib, "visual_scene", [&](const xmlNode* vs) {
                // The first match wins. If the scene element names an id that does not exist,
                // nothing is chosen and the scene stays empty; there is no fallback to the first
                // one.
                if (!chosen && (wanted.empty() || Attr(vs, "id") == wanted)) chosen = vs;
            });
        });
        if (chosen) {
            // The visual scene itself becomes the root node, without transforms, and its top-level
            // nodes count as depth 1.
            doc_.scene_.id = Attr(chosen, "id");
            doc_.scene_.name = Attr(chosen, "name");
            ForChildren(chosen, "node", [&](const xmlNode* n) {
                doc_.scene_.children.emplace_back();
                // The reference to back() holds during the call because the recursion grows only
                // the new node's own children, not this list.
                SceneNode(n, doc_.scene_.children.back(), 1);
            });
        }
    }

private:
    void Image(const xmlNode* n)
    {
        // The qualified name is needed because inside Parser the plain name means this method; the
        // other readers do the same.
        Collada::Image img;
        img.id = Attr(n, "id");
        if (const xmlNode* from = Child(n, "init_from")) {
            // Newer files wrap the path in a ref element, while 1.4 puts it directly in init_from.
            const xmlNode* ref = Child(from, "ref");
            img.fileName = ResolveImageFile(Text(ref ? ref : from), folder_);
        }
        // An image without an id could not be referred to, and for a repeated id the first is
        // kept. This also lets Run visit the images nested in effects without adding duplicates.
        if (!img.id.empty() && !doc_.FindImage(img.id)) doc_.images_.push_back(std::move(img));
    }

    void Material(const xmlNode* n)
    {
        Collada::Material m;
        m.id = Attr(n, "id");
        m.name = Attr(n, "name");
        // Only the effect's id is stored; it is looked up later through FindEffect, so the effect
        // library may follow in the file.
        if (const xmlNode* ie = Child(n, "instance_effect")) m.effect = StripHash(Attr(ie, "url"));
        doc_.materials_.push_back(std::move(m));
    }

    struct ParamTable {
        std::map<std::string, std::string> surfaceImage;    // surface sid → image id
        std::map<std::string, std::string> samplerSurface;  // sampler sid → surface sid
    };

    // Adds to the table, and a later parameter with the same sid replaces the earlier one.
    static void CollectParams(const xmlNode* parent, ParamTable& t)
    {
        ForChildren(parent, "newparam", [&](const xmlNode* np) {
            const std::string sid = Attr(np, "sid");
            if (const xmlNode* s = Child(np, "surface")) {
                if (const xmlNode* from = Child(s, "init_from")) t.surfaceImage[sid] = Trim(Text(from));
            }
            for (const char* kind : {"sampler2D", "sampler1D", "sampler3D", "samplerCUBE", "samplerRECT"}) {
                if (const xmlNode* s = Child(np, kind)) {
                    if (const xmlNode* src = Child(s, "source")) t.samplerSurface[sid] = Trim(Text(src));
                    // A 1.5-style sampler names its image directly.
                    if (const xmlNode* inst = Child(s, "instance_image"))
                        t.surfaceImage[sid] = StripHash(Attr(inst, "url"));
                }
            }
        });
    }

    // texture="..." names a sampler, which names a surface, which names an image; some
    // exporters name the surface or the image itself, which is accepted too.
    std::string ResolveTexture(const std::string& name, const ParamTable& t) const
    {
        // Example: "s1" is a sampler for surface "f1", whose image is "wood", so the result is
        // "wood". A name that is no sampler is tried as a surface by the same lookup.
        std::string surface = name;
        if (auto s = t.samplerSurface.find(name); s != t.samplerSurface.end()) surface = s->second;
        if (auto i = t.surfaceImage.find(surface); i != t.surfaceImage.end()) return i->second;
        // Reached when the sampler's surface has no image; the sampler may still have one under
        // its own sid, from instance_image.
        if (auto i = t.surfaceImage.find(name); i != t.surfaceImage.end()) return i->second;
        if (doc_.FindImage(name)) return name;
        return {};
    }

    void AddTextures(const xmlNode* channelElement, Channel channel, const ParamTable& t,
                     Collada::Effect& e) const
    {
        ForChildren(channelElement, "texture", [&](const xmlNode* tex) {
            const std::string image = ResolveTexture(Attr(tex, "texture"), t);
            // The channel's enum value is the index into textures. Several textures in one channel
            // are kept in the order found, and a name that resolves to nothing is dropped.
            if (!image.empty()) e.textures[static_cast<size_t>(channel)].push_back(image);
        });
    }

    // The bump map has no common-profile channel; exporters put it in extra blocks.
    void FindBump(const xmlNode* n, const ParamTable& t, Collada::Effect& e, int depth) const
    {
        // Extra blocks may hold any nesting of foreign elements, so the search goes down through
        // all of them and the depth limit bounds the recursion.
        if (!n || depth > 16) return;
        for (const xmlNode* c = n->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE) continue;
            if (Is(c, "bump"))
                AddTextures(c, Channel::Bump, t, e);
            else
                FindBump(c, t, e, depth + 1);
        }
    }

    // An effect without a common profile is still stored, with no textures, so that a material's
    // reference to it can be resolved.
    void Effect(const xmlNode* n)
    {
        Collada::Effect e;
        e.id = Attr(n, "id");
        const xmlNode* profile = Child(n, "profile_COMMON");
        if (profile) {
            e.hasCommonProfile = true;
            ParamTable t;
            CollectParams(profile, t);
            // The parameters of all techniques are gathered before any texture is read, since
            // names are resolved at once. They are added after the profile's own and so override
            // them where a sid repeats.
            ForChildren(profile, "technique", [&](const xmlNode* tech) { CollectParams(tech, t); });
            static const std::pair<const char*, Channel> kChannels[] = {
                {"reflective", Channel::Reflective},
                {"diffuse", Channel::Diffuse},
                {"bump", Channel::Bump},
                {"specular", Channel::Specular},
                {"ambient", Channel::Ambient},
                {"emission", Channel::Emission},
                {"transparent", Channel::Transparent}};
            ForChildren(profile, "technique", [&](const xmlNode* tech) {
                for (const char* shading : {"phong", "blinn", "lambert", "constant"}) {
                    ForChildren(tech, shading, [&](const xmlNode* sh) {
                        for (const auto& entry : kChannels) {
                            const Channel channel = entry.second;
                            ForChildren(sh, entry.first,
                                        [&](const xmlNode* ch) { AddTextures(ch, channel, t, e); });
                        }
                    });
                }
                // Bump textures are appended from the inside out: the shading element first, then
                // the extras of the technique, the profile and the effect.
                ForChildren(tech, "extra", [&](const xmlNode* x) { FindBump(x, t, e, 0); });
            });
            ForChildren(profile, "extra", [&](const xmlNode* x) { FindBump(x, t, e, 0); });
            ForChildren(n, "extra", [&](const xmlNode* x) { FindBump(x, t, e, 0); });
        }
        doc_.effects_.push_back(std::move(e));
    }

    // An input as written in the file, its source still an id. ReadMesh turns it into an Input
    // whose source is an index into the mesh's list.
    struct RawInput {
        std::string semantic;
        std::string source;
        int offset = 0;
        int set = 0;
    };

    static std::vector<RawInput> ReadInputs(const xmlNode* parent, bool shared)
    {
        std::vector<RawInput> out;
        ForChildren(parent, "input", [&](const xmlNode* in) {
            RawInput r;
            r.semantic = Attr(in, "semantic");
            r.source = StripHash(Attr(in, "source"));
            // Inputs of a primitive must have an offset, and -1 marks a missing or unreadable one
            // for ReadMesh to reject. Inputs inside vertices have none by design and get 0.
            r.offset = shared ? ParseInt(Attr(in, "offset"), -1) : 0;
            r.set = ParseInt(Attr(in, "set"), 0);
            out.push_back(std::move(r));
        });
        return out;
    }

    // Gives an index rather than a pointer, so the link survives when the geometry is moved into
    // the document. An unknown id gives -1.
    static int SourceIndex(const Mesh& mesh, const std::string& id)
    {
        for (size_t i = 0; i < mesh.sources.size(); ++i)
            if (mesh.sources[i].id == id) return static_cast<int>(i);
        return -1;
    }

    void Geometry(const xmlNode* n)
    {
        Collada::Geometry g;
        g.id = Attr(n, "id");
        g.name = Attr(n, "name");
        const xmlNode* meshNode = Child(n, "mesh");
        // Geometry of another kind, such as a spline, is still stored with its id, so scene
        // instances can find it and see that it has no mesh.
        g.isMesh = meshNode != nullptr;
        if (meshNode) ReadMesh(meshNode, g.mesh);
        doc_.geometries_.push_back(std::move(g));
    }

    void ReadMesh(const xmlNode* meshNode, Mesh& mesh)
    {
        // Sources are read first because the inputs below refer to them by index. One without a
        // float_array still takes its place, with no values.
        ForChildren(meshNode, "source", [&](const xmlNode* s) {
            Source src;
            src.id = Attr(s, "id");
            if (const xmlNode* fa = Child(s, "float_array")) src.floats = ParseNumbers<float>(Text(fa));
            if (const xmlNode* tc = Child(s, "technique_common"))
                if (const xmlNode* acc = Child(tc, "accessor")) src.stride = ParseInt(Attr(acc, "stride"), 1);
            // The stride is the number of floats per element, for instance 3 for x, y, z; a zero
            // or negative one is raised to 1.
            if (src.stride < 1) src.stride = 1;
            mesh.sources.push_back(std::move(src));
        });

        std::string verticesId;
        std::vector<RawInput> vertexInputs;
        if (const xmlNode* v = Child(meshNode, "vertices")) {
            verticesId = Attr(v, "id");
            vertexInputs = ReadInputs(v, false);
        }
        // Labels a source with the semantic it is used for. The first use sticks, and an unknown
        // source (-1) is ignored.
        auto name = [&](int i, const std::string& semantic) {
            if (i >= 0 && mesh.sources[static_cast<size_t>(i)].semantic.empty())
                mesh.sources[static_cast<size_t>(i)].semantic = semantic;
        };
        // The vertices element labels its sources before any primitive does, so its POSITION
        // source keeps that name.
        for (const RawInput& vi : vertexInputs) name(SourceIndex(mesh, vi.source), vi.semantic);

        for (const xmlNode* c = meshNode->children; c; c = c->next) {
            PolygonSet set;
            if (Is(c, "triangles"))
                set.kind = PrimitiveKind::Triangles;
            else if (Is(c, "polylist"))
                set.kind = PrimitiveKind::Polylist;
            else if (Is(c, "polygons"))
                set.kind = PrimitiveKind::Polygons;
            else
                continue;  // lines, strips, fans and unknown elements draw no triangles here
            set.material = Attr(c, "material");

            std::vector<RawInput> raw = ReadInputs(c, true);
            // The stride is the count of indices per corner: the highest offset plus one. Offsets
            // 0, 1 and 2 give 3, and inputs may share an offset. The 64-bit type keeps the
            // addition from overflowing at the largest int.
            int64_t stride = 0;
            bool bad = false;
            for (const RawInput& r : raw) {
                if (r.offset < 0) bad = true;
                stride = std::max(stride, int64_t{r.offset} + 1);
            }
            if (bad || raw.empty()) continue;  // an input without an offset cannot be read
            for (const RawInput& r : raw) {
                // VERTEX stands for all inputs of the vertices element, so it is replaced by them,
                // each reading its index at VERTEX's offset. With POSITION and NORMAL in there,
                // both use the same index.
                if (r.semantic == "VERTEX" && r.source == verticesId) {
                    for (const RawInput& vi : vertexInputs) {
                        Input in;
                        in.semantic = vi.semantic;
                        in.source = SourceIndex(mesh, vi.source);
                        in.offset = r.offset;
                        in.set = vi.set;
                        set.inputs.push_back(std::move(in));
                    }
                } else {
                    Input in;
                    in.semantic = r.semantic;
                    in.source = SourceIndex(mesh, r.source);
                    in.offset = r.offset;
                    in.set = r.set;
                    // Must come before the push_back, which moves the semantic out of this input.
                    name(in.source, in.semantic);
                    set.inputs.push_back(std::move(in));
                }
            }

            // Corners of each polygon as positions in the flat index list.
            std::vector<std::vector<int64_t>> polygons;
            // At least 1 here, because a set with no inputs or a negative offset was skipped
            // above; the divisions by s depend on that.
            const size_t s = static_cast<size_t>(stride);
            if (set.kind == PrimitiveKind::Polygons) {
                auto addPolygon = [&](const xmlNode* p) {
                    polygons.push_back(ParseNumbers<int64_t>(Text(p)));
                };
                ForChildren(c, "p", addPolygon);
                ForChildren(c, "ph", [&](const xmlNode* ph) {
                    if (const xmlNode* p = Child(ph, "p")) addPolygon(p);  // holes are not cut
                });
            } else {
                std::vector<int64_t> p;
                if (const xmlNode* pn = Child(c, "p")) p = ParseNumbers<int64_t>(Text(pn));
                // Counts whole corners only, so trailing indices fall away. 20 indices with a
                // stride of 3 make 6 corners, or two triangles.
                const size_t corners = p.size() / s;
                std::vector<int64_t> counts;
                if (set.kind == PrimitiveKind::Polylist) {
                    if (const xmlNode* vc = Child(c, "vcount")) counts = ParseNumbers<int64_t>(Text(vc));
                } else {
                    // Plain triangles are treated as a polylist of threes; 7 corners give two
                    // counts, and the last corner is unused.
                    counts.assign(corners / 3, 3);
                }
                size_t at = 0;
                for (int64_t n : counts) {
                    // The sign is tested first because the cast would make a negative count huge.
                    // at does not exceed corners, so the subtraction cannot wrap. With 8 corners
                    // and the counts 4 3 4, two polygons are taken and the third stops the loop,
                    // as only one corner is left.
                    if (n < 0 || static_cast<uint64_t>(n) > corners - at) break;
                    polygons.emplace_back(
                        p.begin() + static_cast<ptrdiff_t>(at * s),
                        p.begin() + static_cast<ptrdiff_t>((at + static_cast<size_t>(n)) * s));
                    at += static_cast<size_t>(n);
                }
            }

            for (Input& in : set.inputs) in.indices.clear();
            for (const std::vector<int64_t>& poly : polygons) {
                const size_t n = poly.size() / s;
                // Points and lines enclose no area. For polygons, this is also where an incomplete
                // last corner drops out.
                if (n < 3) continue;
                // Fan from the first corner: (0, i, i + 1).
                for (size_t i = 1; i + 1 < n; ++i) {
                    // A quad gives (0, 1, 2) and (0, 2, 3), so a polygon of n corners adds n - 2
                    // triangles.
                    for (size_t corner : {size_t{0}, i, i + 1}) {
                        // Each input gets exactly one index per corner, so all index lists stay as
                        // long as cornerCount. With stride 3, corner 2 and offset 1 read position
                        // 7.
                        for (Input& in : set.inputs)
                            in.indices.push_back(poly[corner * s + static_cast<size_t>(in.offset)]);
                    }
                    set.cornerCount += 3;
                }
            }
            // A set that yields no triangles is stored as well, with a cornerCount of 0.
            mesh.polygonSets.push_back(std::move(set));
        }
    }

    // Fills a node that the caller has already placed in the tree. Transforms are kept in document
    // order, because COLLADA applies them in that order and swapping a rotation and a translation
    // changes the result.
    void SceneNode(const xmlNode* x, Node& node, int depth)
    {
        node.id = Attr(x, "id");
        node.name = Attr(x, "name");
        for (const xmlNode* c = x->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE) continue;
            static const std::pair<const char*, TransformKind> kTransforms[] = {
                {"translate", TransformKind::Translate}, {"rotate", TransformKind::Rotate},
                {"scale", TransformKind::Scale},         {"matrix", TransformKind::Matrix},
                {"lookat", TransformKind::LookAt},       {"skew", TransformKind::Skew}};
            static const std::pair<const char*, InstanceKind> kInstances[] = {
                {"instance_geometry", InstanceKind::Geometry},
                {"instance_controller", InstanceKind::Controller},
                {"instance_camera", InstanceKind::Camera},
                {"instance_light", InstanceKind::Light},
                {"instance_node", InstanceKind::Node}};
            bool done = false;
            for (const auto& [name, kind] : kTransforms) {
                if (!Is(c, name)) continue;
                // The number of values is not checked here; ToMatrix copes with short lists.
                node.transforms.push_back({kind, ParseNumbers<float>(Text(c))});
                done = true;
            }
            for (const auto& [name, kind] : kInstances) {
                if (done || !Is(c, name)) continue;
                Instance inst;
                inst.kind = kind;
                inst.url = StripHash(Attr(c, "url"));
                if (const xmlNode* bm = Child(c, "bind_material"))
                    if (const xmlNode* tc = Child(bm, "technique_common"))
                        ForChildren(tc, "instance_material", [&](const xmlNode* im) {
                            // The symbol is the name that polygon sets carry as their material,
                            // and the target is the id of the real material, so one mesh can be
                            // shown with different materials.
                            inst.materials.push_back({Attr(im, "symbol"), StripHash(Attr(im, "target"))});
                        });
                node.instances.push_back(std::move(inst));
                done = true;
            }
            // Nodes below the depth limit are left out while the rest of the tree is still read.
            if (!done && Is(c, "node") && depth < kMaxNodeDepth) {
                node.children.emplace_back();
                SceneNode(c, node.children.back(), depth + 1);
            }
        }
    }

    Document& doc_;
    std::string folder_;
};

bool Document::LoadFromMemory(const char* data, size_t size, const std::string& folder)
{
    // Clearing first means a failed load leaves an empty document, not the previous one.
    Clear();
    error_.clear();
    // xmlReadMemory takes the size as an int, so a larger one would be cut or turn negative in the
    // cast.
    if (size > static_cast<size_t>(INT_MAX)) {
        error_ = "file too large";
        return false;
    }
    // The file name is only a label for the parser. Network access is switched off, and libxml2's
    // own messages are silenced because failures are reported through error_.
    xmlDocPtr xml = xmlReadMemory(data, static_cast<int>(size), "model.dae", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!xml) {
        error_ = "not a well-formed XML document";
        return false;
    }
    const xmlNode* root = xmlDocGetRootElement(xml);
    // Is() also copes with a null root. The tree is ours to free on this path as well as after a
    // successful parse.
    if (!Is(root, "COLLADA")) {
        xmlFreeDoc(xml);
        error_ = "root element is not COLLADA";
        return false;
    }
    // The parser copies all strings and numbers out of the tree, so it can be freed right
    // afterwards.
    Parser(*this, folder).Run(root);
    xmlFreeDoc(xml);
    return true;
}

bool Document::LoadFromFile(const std::string& gamePath)
{
    // Needed here too, because a file that cannot be opened does not get as far as LoadFromMemory.
    Clear();
    FILE* f = FileSystem::OpenFile(gamePath, "rb");
    if (!f) {
        error_ = "cannot open " + gamePath;
        return false;
    }
    std::vector<char> bytes;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(f);
    const size_t cut = gamePath.find_last_of("\\/");
    // The folder keeps its trailing separator, as ResolveImageFile expects: "models/ship.dae"
    // gives "models/", and a bare file name gives an empty folder.
    const std::string folder = cut == std::string::npos ? std::string() : gamePath.substr(0, cut + 1);
    // An empty file is not caught before this point; it fails inside as XML that is not
    // well-formed.
    return LoadFromMemory(bytes.data(), bytes.size(), folder);
}

}  // namespace Collada
