// The navigation buoy that stands beside a training beacon: an upright hull tapering to a
// point at each end, a collar round its waist and a lamp at its top, about nine metres
// tall. Written as a COLLADA document with its textures and surface side file, like the
// other props. +y is up, units are metres.
#include <cmath>

#include "DaeWriter.h"
#include "Generator.h"
#include "ModelTextures.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265f;
const char* const kFolder = "Graphics/Models/Props/Buoy/";
const char* const kName = "navBuoy";

std::vector<V2> Circle(int n, float r)
{
    std::vector<V2> out;
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        out.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return out;
}

DaeNode Node(const std::string& name, int geometry, V3 at, V3 axis, float degrees)
{
    DaeNode n;
    n.name = name;
    n.geometry = geometry;
    n.translate = at;
    n.rotateAxis = axis;
    n.rotateDegrees = degrees;
    n.scale = {1, 1, 1};
    return n;
}

DaeScene NavBuoy()
{
    DaeScene s;
    const std::string main = std::string(kName) + "_main", accent = std::string(kName) + "_accent";
    DaeMaterial m;
    m.name = main;
    m.diffuse = std::string(kName) + "_diffuse.dds";
    m.bump = std::string(kName) + "_normal.dds";
    DaeMaterial a;
    a.name = accent;
    a.diffuse = std::string(kName) + "_accent.dds";
    s.materials = {m, a};

    // Lofted along +z and stood upright by its node.
    MeshGeo hull;
    hull.name = "Hull";
    hull.Loft(main,
              {{-4.5f, std::vector<V2>(12, V2{0, 0})},
               {-3.0f, Circle(12, 1.1f)},
               {2.6f, Circle(12, 1.1f)},
               {3.6f, Circle(12, 0.45f)},
               {3.8f, Circle(12, 0.45f)}},
              0.4f, "", main);
    MeshGeo collar;
    collar.name = "Collar";
    collar.Torus(accent, 1.55f, 0.22f, 24, 6);
    MeshGeo lamp;
    lamp.name = "Lamp";
    lamp.Sphere(accent, {0, 0, 0}, 6, 10, [](V3) { return 0.6f; });
    s.geometries = {hull, collar, lamp};

    DaeNode root = Node("NavBuoy", 0, {0, 0, 0}, {1, 0, 0}, -90);
    DaeNode ring = Node("Collar", 1, {0, 0, 0.6f}, {1, 0, 0}, 90);
    DaeNode light = Node("Lamp", 2, {0, 0, 4.3f}, {1, 0, 0}, 0);
    root.children.push_back(ring);
    root.children.push_back(light);
    s.nodes.push_back(std::move(root));
    return s;
}

std::vector<unsigned char> Bytes(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

void Generate(const std::filesystem::path& assets)
{
    const std::string dir = kFolder, n = kName;
    WriteFile(assets, dir + n + ".dae", Bytes(WriteDae(NavBuoy())));
    // A dark hull with the beacon's green in its collar and lamp.
    const ModelLook look{{0.22f, 0.24f, 0.27f}, {0.25f, 1.00f, 0.55f}, 1.0f, 0.45f, SurfaceStyle::Panels};
    WriteModelTextures(assets, dir, n, look);
    WriteFile(assets, dir + n + "_diffuse.SURF",
              Bytes("\"" + n + "_ao.dds\"\n\"" + n + "_substance.dds\"\n\"" + n + "_roughness.dds\"\n\"" + n +
                    "_normal.dds\"\n"));
}

}  // namespace

ASSETGEN_REGISTER(buoy, Generate);

}  // namespace assetgen
