// The game's models: the player's ship, two enemy fighters, the laser projectile, a
// resource pick-up, a crate, an asteroid and a space-station module, written as COLLADA
// documents (several nodes, polylist sets, textured materials), the crate and the asteroid
// also as .sdkmesh, each with its surface side file. +z is forward, +y up, units are metres.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

#include "DaeWriter.h"
#include "Generator.h"
#include "ModelTextures.h"
#include "SdkMeshWriter.h"

namespace assetgen {

namespace {

// Turns a table of model descriptions into asset files. Generate walks kModels and runs each row's
// builder, which returns a DaeScene of geometries, materials and a node tree. Nodes refer to
// geometries by index, so one shape can be placed several times, and polygon groups refer to
// materials by name. The scene is written as .dae, flattened by SdkMeshOf where the row asks for
// it, and followed by its textures and .SURF file. The model name ties these together: the
// builder's material and texture names must start with the name in its table row.
constexpr float kPi = 3.14159265f;

std::vector<V2> Ellipse(int n, float w, float h, float yOffset = 0.0f)
{
    std::vector<V2> out;
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        out.push_back({std::cos(a) * w, std::sin(a) * h + yOffset});
    }
    return out;
}

// A ring collapsed to one spot, which makes Loft close that end with triangles and leave out the
// cap. It still needs n copies, because Loft pairs points of neighbouring rings by index; n must
// equal the other rings' count.
std::vector<V2> Point(int n)
{
    return std::vector<V2>(static_cast<size_t>(n), V2{0, 0});
}

// Negating x alone would flip the winding, so the points are also walked backwards to keep it.
std::vector<V2> Mirror(const std::vector<V2>& outlineXZ)
{
    std::vector<V2> out;
    for (size_t i = outlineXZ.size(); i-- > 0;) out.push_back({-outlineXZ[i].x, outlineXZ[i].y});
    return out;
}

// The placement is relative to the parent node. geometry is the index AddGeo returned for the same
// scene, and the default axis with 0 degrees means no rotation.
DaeNode Part(const std::string& name, int geometry, V3 at, V3 axis = {0, 1, 0}, float degrees = 0,
             V3 scale = {1, 1, 1})
{
    DaeNode n;
    n.name = name;
    n.geometry = geometry;
    n.translate = at;
    n.rotateAxis = axis;
    n.rotateDegrees = degrees;
    n.scale = scale;
    return n;
}

// Returns an index and not a pointer or reference, because a later push_back may move the stored
// geometries. The caller's MeshGeo is copied in, so changes made to it after this call don't reach
// the scene.
int AddGeo(DaeScene& s, MeshGeo g)
{
    s.geometries.push_back(std::move(g));
    return static_cast<int>(s.geometries.size()) - 1;
}

MeshGeo Geo(const std::string& name)
{
    MeshGeo g;
    g.name = name;
    return g;
}

// Every model has a main material with the full texture set (diffuse, normal through the
// bump channel, and the surface file's maps) and an accent material with a diffuse only.
void Materials(DaeScene& s, const std::string& model)
{
    // The _main and _accent names must match the strings the builders hand to MeshGeo, and the
    // .dds names must match what WriteModelTextures writes for the same model name.
    DaeMaterial main;
    main.name = model + "_main";
    main.diffuse = model + "_diffuse.dds";
    main.bump = model + "_normal.dds";
    DaeMaterial accent;
    accent.name = model + "_accent";
    accent.diffuse = model + "_accent.dds";
    // Replaces the whole list. Main before accent also sets the subset order in SdkMeshOf.
    s.materials = {main, accent};
}

DaeScene PlayerShip()
{
    DaeScene s;
    Materials(s, "playerShip");
    const std::string M = "playerShip_main", A = "playerShip_accent";
    MeshGeo hull = Geo("Hull");
    // Rings run from tail to nose. The tail is closed in the accent material; the front cap name
    // is left empty because the nose ring is a Point and gets no cap.
    hull.Loft(M,
              {{-3.0f, Ellipse(8, 0.7f, 0.45f)},
               {-2.2f, Ellipse(8, 0.95f, 0.6f)},
               {0.5f, Ellipse(8, 0.85f, 0.55f)},
               {2.4f, Ellipse(8, 0.35f, 0.25f, -0.05f)},
               {3.4f, Point(8)}},
              0.5f, "", A);
    MeshGeo canopy = Geo("Canopy");
    canopy.Loft(A,
                {{-0.6f, Ellipse(6, 0.25f, 0.12f)},
                 {0.2f, Ellipse(6, 0.38f, 0.3f)},
                 {1.2f, Ellipse(6, 0.2f, 0.12f)},
                 {1.7f, Point(6)}},
                1.0f);
    // Pairs are x (outwards from the root) and z (forward), so the tip at z = -2.4 lies behind the
    // leading root corner at 0.9: a swept-back wing.
    const std::vector<V2> wing = {{0.2f, 0.9f}, {2.9f, -1.6f}, {3.3f, -2.4f}, {0.2f, -2.2f}};
    MeshGeo wingR = Geo("WingRight");
    wingR.ExtrudeY(M, wing, -0.06f, 0.06f, 0.5f);
    wingR.Box(A, {3.1f, 0.0f, -1.9f}, {0.16f, 0.16f, 1.4f}, 1.0f);  // wingtip gun
    MeshGeo wingL = Geo("WingLeft");
    wingL.ExtrudeY(M, Mirror(wing), -0.06f, 0.06f, 0.5f);
    wingL.Box(A, {-3.1f, 0.0f, -1.9f}, {0.16f, 0.16f, 1.4f}, 1.0f);
    MeshGeo engine = Geo("Engine");
    engine.Loft(M,
                {{-1.2f, Ellipse(12, 0.32f, 0.32f)},
                 {-0.9f, Ellipse(12, 0.38f, 0.38f)},
                 {1.0f, Ellipse(12, 0.3f, 0.3f)},
                 {1.4f, Point(12)}},
                0.5f, "", A);
    MeshGeo fin = Geo("Fin");
    fin.ExtrudeY(M, {{0.0f, -0.6f}, {1.1f, -2.6f}, {1.2f, -3.1f}, {0.0f, -2.6f}}, -0.04f, 0.04f, 0.5f);

    DaeNode root = Part("PlayerShip", AddGeo(s, hull), {0, 0, 0});
    root.children.push_back(Part("Canopy", AddGeo(s, canopy), {0, 0.42f, 0.3f}));
    // A turn of -6 degrees about z lowers the right tip by about 0.34 (3.3 * sin 6). The left
    // outline is already mirrored, so it needs the opposite sign to droop equally.
    root.children.push_back(Part("WingRight", AddGeo(s, wingR), {0.35f, -0.1f, 0}, {0, 0, 1}, -6));
    root.children.push_back(Part("WingLeft", AddGeo(s, wingL), {-0.35f, -0.1f, 0}, {0, 0, 1}, 6));
    // Added once and used by both engine nodes, which works because the engine is symmetric in x.
    const int eng = AddGeo(s, engine);
    root.children.push_back(Part("EngineRight", eng, {0.95f, -0.05f, -2.2f}));
    root.children.push_back(Part("EngineLeft", eng, {-0.95f, -0.05f, -2.2f}));
    // The fin is drawn in x/z and stood up on its root edge.
    root.children.push_back(Part("Fin", AddGeo(s, fin), {0, 0.4f, 0}, {0, 0, 1}, 90));
    s.nodes.push_back(std::move(root));
    return s;
}

// A light interceptor: a needle body between two forward-swept blade wings that bend down.
DaeScene Interceptor()
{
    DaeScene s;
    Materials(s, "interceptor");
    const std::string M = "interceptor_main", A = "interceptor_accent";
    MeshGeo body = Geo("Body");
    body.Loft(M,
              {{-2.0f, Ellipse(6, 0.55f, 0.5f)},
               {-1.5f, Ellipse(6, 0.8f, 0.65f)},
               {1.2f, Ellipse(6, 0.55f, 0.45f)},
               {2.8f, Point(6)}},
              0.6f, "", A);
    MeshGeo eye = Geo("Eye");
    // The callback ignores the direction, giving a plain sphere of radius 0.3. At the eye's place,
    // z = 0.4, the body's top edge is about 0.51 high; the sphere, centred at 0.38, reaches 0.68,
    // so roughly 0.17 shows.
    eye.Sphere(A, {0, 0, 0}, 6, 10, [](V3) { return 0.3f; });
    const std::vector<V2> blade = {{0.3f, -1.4f}, {2.6f, 1.4f}, {2.9f, 1.1f}, {1.4f, -1.2f}, {0.3f, -1.9f}};
    MeshGeo bladeR = Geo("BladeRight");
    bladeR.ExtrudeY(M, blade, -0.09f, 0.09f, 0.6f);
    MeshGeo bladeL = Geo("BladeLeft");
    bladeL.ExtrudeY(M, Mirror(blade), -0.09f, 0.09f, 0.6f);
    MeshGeo prong = Geo("Prong");
    prong.Loft(A, {{-0.6f, Ellipse(4, 0.08f, 0.08f)}, {0.6f, Ellipse(4, 0.06f, 0.06f)}, {0.9f, Point(4)}},
               1.0f);

    DaeNode root = Part("Interceptor", AddGeo(s, body), {0, 0, 0});
    // The glowing eye sits on top of the fuselage, ahead of the blade roots, where it shows.
    root.children.push_back(Part("Eye", AddGeo(s, eye), {0, 0.38f, 0.4f}));
    // The prongs hang from the blades, not from the root, so they follow the 20 degree droop.
    // Their offsets are in the blade's own untilted space: (2.75, 0, 1.6) ends up near (2.88,
    // -0.94, 1.6) in the ship. Each blade needs its prong before it is moved into the root.
    DaeNode right = Part("BladeRight", AddGeo(s, bladeR), {0.3f, 0, 0}, {0, 0, 1}, -20);
    DaeNode left = Part("BladeLeft", AddGeo(s, bladeL), {-0.3f, 0, 0}, {0, 0, 1}, 20);
    const int p = AddGeo(s, prong);
    right.children.push_back(Part("ProngRight", p, {2.75f, 0, 1.6f}));
    left.children.push_back(Part("ProngLeft", p, {-2.75f, 0, 1.6f}));
    root.children.push_back(std::move(right));
    root.children.push_back(std::move(left));
    s.nodes.push_back(std::move(root));
    return s;
}

// A heavy bomber: a broad flat hull with two big engine pods and a dorsal turret.
DaeScene Bomber()
{
    DaeScene s;
    Materials(s, "bomber");
    const std::string M = "bomber_main", A = "bomber_accent";
    MeshGeo hull = Geo("Hull");
    // Six points with the side corners pushed out by a tenth. Each ring starts at the same corner
    // and goes the same way round, so Loft's index pairing joins them without a twist.
    auto slab = [](float w, float h) {
        return std::vector<V2>{{w, -h}, {w * 1.1f, 0}, {w, h}, {-w, h}, {-w * 1.1f, 0}, {-w, -h}};
    };
    hull.Loft(M,
              {{-3.0f, slab(1.2f, 0.4f)},
               {-2.5f, slab(1.6f, 0.6f)},
               {1.5f, slab(1.5f, 0.55f)},
               {3.0f, slab(0.7f, 0.3f)}},
              0.4f, A, A);
    MeshGeo pod = Geo("Pod");
    pod.Loft(M,
             {{-2.2f, Ellipse(10, 0.55f, 0.55f)},
              {-1.9f, Ellipse(10, 0.7f, 0.7f)},
              {1.4f, Ellipse(10, 0.6f, 0.6f)},
              {2.0f, Ellipse(10, 0.3f, 0.3f)}},
             0.5f, A, A);
    MeshGeo pylon = Geo("Pylon");
    pylon.Box(M, {0, 0, 0}, {1.0f, 0.2f, 1.6f}, 0.5f);
    MeshGeo turret = Geo("Turret");
    // Two equal rings make a straight tube lying along z. The barrels below start at z = 0.4,
    // inside the tube that ends at 0.5, so no gap shows where they leave it.
    turret.Loft(M, {{-0.5f, Ellipse(8, 0.5f, 0.3f)}, {0.5f, Ellipse(8, 0.5f, 0.3f)}}, 0.6f);
    turret.Box(A, {0.15f, 0.05f, 1.0f}, {0.1f, 0.1f, 1.2f}, 1.0f);
    turret.Box(A, {-0.15f, 0.05f, 1.0f}, {0.1f, 0.1f, 1.2f}, 1.0f);

    DaeNode root = Part("Bomber", AddGeo(s, hull), {0, 0, 0});
    const int pd = AddGeo(s, pod), py = AddGeo(s, pylon);
    // The pod's offset adds to the pylon's: 1.9 + 0.7 puts its axis at x = 2.6. Pylon and pod are
    // both symmetric in x, so the left side reuses them with negated offsets and no mirrored
    // copies.
    DaeNode pylonR = Part("PylonRight", py, {1.9f, 0, -0.5f});
    pylonR.children.push_back(Part("PodRight", pd, {0.7f, 0, 0}));
    DaeNode pylonL = Part("PylonLeft", py, {-1.9f, 0, -0.5f});
    pylonL.children.push_back(Part("PodLeft", pd, {-0.7f, 0, 0}));
    root.children.push_back(std::move(pylonR));
    root.children.push_back(std::move(pylonL));
    root.children.push_back(Part("Turret", AddGeo(s, turret), {0, 0.75f, 0.4f}));
    s.nodes.push_back(std::move(root));
    return s;
}

// The laser bolt: a small square pyramid pointing forward.
DaeScene PrettyPyramid()
{
    DaeScene s;
    Materials(s, "prettyPyramid");
    MeshGeo g = Geo("Pyramid");
    // The four base corners pair with the four copies in Point(4), giving four triangular sides;
    // the base becomes the accent-coloured back cap.
    g.Loft("prettyPyramid_main",
           {{-0.5f, {{0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}, {-0.3f, -0.3f}}}, {1.0f, Point(4)}}, 1.5f,
           "", "prettyPyramid_accent");
    s.nodes.push_back(Part("Pyramid", AddGeo(s, g), {0, 0, 0}));
    // SmoothFace still builds tangent frames, and SdkMeshOf doesn't look at this flag.
    s.tangents = false;
    return s;
}

// A resource pick-up: a glowing crystal inside a tilted ring.
DaeScene ResourceCrystal()
{
    DaeScene s;
    Materials(s, "resourceCrystal");
    MeshGeo crystal = Geo("Crystal");
    // Both ends are Points, so there are no caps. Loft skips such rings when it checks the winding
    // and decides by the first ring with an area, here the one at -0.25.
    crystal.Loft("resourceCrystal_accent",
                 {{-0.9f, Point(6)},
                  {-0.25f, Ellipse(6, 0.4f, 0.4f)},
                  {0.25f, Ellipse(6, 0.4f, 0.4f)},
                  {0.9f, Point(6)}},
                 1.0f);
    MeshGeo ring = Geo("Ring");
    ring.Torus("resourceCrystal_main", 0.8f, 0.07f, 24, 6);
    // Gets a name but no shape of its own; it groups the two parts so they move as one.
    DaeNode root;
    root.name = "ResourcePickUp";
    // Lofts grow along z; -90 degrees about x turns +z to +y and stands the crystal upright.
    root.children.push_back(Part("Crystal", AddGeo(s, crystal), {0, 0, 0}, {1, 0, 0}, -90));
    root.children.push_back(Part("Ring", AddGeo(s, ring), {0, 0, 0}, {1, 0, 0}, 25));
    s.nodes.push_back(std::move(root));
    return s;
}

// A cargo crate: a box with a frame of bars along its edges.
DaeScene Crate()
{
    DaeScene s;
    Materials(s, "crate");
    MeshGeo box = Geo("Box");
    box.Box("crate_main", {0, 0, 0}, {2, 2, 2}, 0.5f);
    MeshGeo frame = Geo("Frame");
    // Three axes times four sign pairs give the twelve edges. For axis 0, a = -1, b = 1 the bar
    // has size (2.2, 0.24, 0.24) and centre (0, -1, 1), the lower front edge.
    for (int axis = 0; axis < 3; ++axis)
        for (int a = -1; a <= 1; a += 2)
            for (int b = -1; b <= 1; b += 2) {
                V3 c{}, size{0.24f, 0.24f, 0.24f};
                // The pointer arrays let the axis number pick a component. They point at this
                // iteration's c and size, so they have to be set up again inside the loop.
                float* cc[3] = {&c.x, &c.y, &c.z};
                float* ss[3] = {&size.x, &size.y, &size.z};
                *ss[axis] = 2.2f;
                *cc[(axis + 1) % 3] = 1.0f * static_cast<float>(a);
                *cc[(axis + 2) % 3] = 1.0f * static_cast<float>(b);
                // Bars are centred on the box edges and stand out 0.12. Their ends stop at 1.1,
                // just short of the 1.12 of the crossing bars' outer sides, so an end never shares
                // a plane with such a side.
                frame.Box("crate_accent", c, size, 1.0f);
            }
    DaeNode root = Part("Crate", AddGeo(s, box), {0, 0, 0});
    root.children.push_back(Part("Frame", AddGeo(s, frame), {0, 0, 0}));
    s.nodes.push_back(std::move(root));
    return s;
}

// Value noise from integer hashing, smooth between lattice points.
float Hash3(int x, int y, int z)
{
    // The casts to unsigned make negative lattice coordinates and overflowing products wrap in a
    // defined way, so the value depends on the coordinates alone.
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                 static_cast<uint32_t>(z) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits map to 0..1 with both ends included.
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

// Blends the hashes of the eight lattice corners around p. Neighbouring cells share corners, so
// the result is continuous, and it stays within 0..1.
float Noise(V3 p)
{
    // floor, not a plain cast: directions on the sphere have negative parts. For -0.5 it gives
    // cell -1 and fraction 0.5, where truncation would give cell 0 and a fraction of -0.5.
    const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y)),
              z = static_cast<int>(std::floor(p.z));
    // Has zero slope at 0 and 1, so no crease shows at cell borders; 0.25 becomes about 0.16.
    auto f = [](float t) { return t * t * (3 - 2 * t); };
    const float fx = f(p.x - x), fy = f(p.y - y), fz = f(p.z - z);
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    float c[2][2][2];
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 2; ++k) c[i][j][k] = Hash3(x + i, y + j, z + k);
    return lerp(lerp(lerp(c[0][0][0], c[1][0][0], fx), lerp(c[0][1][0], c[1][1][0], fx), fy),
                lerp(lerp(c[0][0][1], c[1][0][1], fx), lerp(c[0][1][1], c[1][1][1], fx), fy), fz);
}

DaeScene Asteroid()
{
    DaeScene s;
    Materials(s, "asteroid");
    MeshGeo rock = Geo("Rock");
    rock.Sphere("asteroid_main", {0, 0, 0}, 16, 24, [](V3 d) {
        // Broad lumps plus finer, weaker ones. The sum lies in 0..0.47, so the radius stays
        // between 8 * 0.8 = 6.4 and 8 * 1.27 * 1.25 = 12.7 and can't reach zero. The whole-number
        // shift makes the fine layer read other lattice cells.
        const float lumps = Noise(d * 1.6f) * 0.35f + Noise(d * 4.0f + V3{7, 3, 1}) * 0.12f;
        const float stretch = 1.0f + 0.25f * d.z * d.z;  // a potato, longer along z
        return 8.0f * (0.8f + lumps) * stretch;
    });
    s.nodes.push_back(Part("Asteroid", AddGeo(s, rock), {0, 0, 0}));
    return s;
}

// A station module: a long hub with docking rings, and two arms carrying solar panels.
DaeScene StationModule()
{
    DaeScene s;
    Materials(s, "stationModule");
    const std::string M = "stationModule_main", A = "stationModule_accent";
    MeshGeo hub = Geo("Hub");
    hub.Loft(M,
             {{-15, Ellipse(16, 4, 4)},
              {-13, Ellipse(16, 6, 6)},
              {13, Ellipse(16, 6, 6)},
              {15, Ellipse(16, 4, 4)}},
             0.1f, M, M);
    MeshGeo ring = Geo("DockingRing");
    // The tube's inner side is at 5.7, inside the hub's radius of 6, so the ring sits in the hull
    // without a gap.
    ring.Torus(M, 6.5f, 0.8f, 32, 8);
    MeshGeo arm = Geo("Arm");
    arm.Box(M, {0, 0, 0}, {12, 1.2f, 1.2f}, 0.2f);
    MeshGeo panel = Geo("SolarPanel");
    panel.Box(A, {0, 0, 0}, {10, 0.2f, 16}, 0.1f);

    DaeNode root = Part("StationModule", AddGeo(s, hub), {0, 0, 0});
    const int rg = AddGeo(s, ring);
    // Torus builds around y; 90 degrees about x lays its axis along the hub's z.
    root.children.push_back(Part("RingFront", rg, {0, 0, 12}, {1, 0, 0}, 90));
    root.children.push_back(Part("RingBack", rg, {0, 0, -12}, {1, 0, 0}, 90));
    const int am = AddGeo(s, arm), pn = AddGeo(s, panel);
    // The arm covers x 5.5 to 17.5, its inner end buried in the hub. The panel, 11 further out and
    // 10 wide, starts exactly at the outer end.
    DaeNode armR = Part("ArmRight", am, {11.5f, 0, 0});
    armR.children.push_back(Part("PanelRight", pn, {11, 0, 0}, {1, 0, 0}, 20));
    DaeNode armL = Part("ArmLeft", am, {-11.5f, 0, 0});
    // Mirroring in x leaves a turn about x unchanged, so the opposite sign here tilts the two
    // panels opposite ways.
    armL.children.push_back(Part("PanelLeft", pn, {-11, 0, 0}, {1, 0, 0}, -20));
    root.children.push_back(std::move(armR));
    root.children.push_back(std::move(armL));
    s.nodes.push_back(std::move(root));
    return s;
}

std::vector<unsigned char> Bytes(const std::string& s)
{
    return std::vector<unsigned char>(s.begin(), s.end());
}

// The whole scene flattened into one .sdkmesh mesh: node transforms baked in, vertices
// POSITION, NORMAL, TEXCOORD, TANGENT (stride 44), one subset per material.
std::vector<uint8_t> SdkMeshOf(const DaeScene& s, const std::string& folder, const std::string& model)
{
    // Row-major, for row vectors: the translation is in m[12] to m[14], and in a product the left
    // factor acts first.
    struct Mat {
        float m[16];
    };
    auto mul = [](const Mat& a, const Mat& b) {
        Mat r{};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                for (int k = 0; k < 4; ++k) r.m[i * 4 + j] += a.m[i * 4 + k] * b.m[k * 4 + j];
        return r;
    };
    auto local = [&](const DaeNode& n) {
        // Row vectors: scale, then rotate, then translate.
        Mat sc{{n.scale.x, 0, 0, 0, 0, n.scale.y, 0, 0, 0, 0, n.scale.z, 0, 0, 0, 0, 1}};
        // A zero axis comes back from Normalize as +y, so there is no division by zero.
        const V3 ax = Normalize(n.rotateAxis);
        const float a = n.rotateDegrees * kPi / 180.0f, c = std::cos(a), si = std::sin(a), t = 1 - c;
        // Axis-angle rotation written for column vectors. It is stored transposed in rot to suit
        // row vectors: 90 degrees about z then takes +x to +y, as the ship's fin needs.
        const float R[3][3] = {
            {c + ax.x * ax.x * t, ax.x * ax.y * t - ax.z * si, ax.x * ax.z * t + ax.y * si},
            {ax.y * ax.x * t + ax.z * si, c + ax.y * ax.y * t, ax.y * ax.z * t - ax.x * si},
            {ax.z * ax.x * t - ax.y * si, ax.z * ax.y * t + ax.x * si, c + ax.z * ax.z * t}};
        Mat rot{{R[0][0], R[1][0], R[2][0], 0, R[0][1], R[1][1], R[2][1], 0, R[0][2], R[1][2], R[2][2], 0, 0,
                 0, 0, 1}};
        Mat tr{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, n.translate.x, n.translate.y, n.translate.z, 1}};
        return mul(mul(sc, rot), tr);
    };
    // w = 1 for points; w = 0 for directions, which must not pick up the translation.
    auto apply = [](const Mat& m, V3 p, float w) {
        return V3{p.x * m.m[0] + p.y * m.m[4] + p.z * m.m[8] + w * m.m[12],
                  p.x * m.m[1] + p.y * m.m[5] + p.z * m.m[9] + w * m.m[13],
                  p.x * m.m[2] + p.y * m.m[6] + p.z * m.m[10] + w * m.m[14]};
    };

    std::vector<float> verts;
    // Indices are gathered per material first, because walking the nodes meets the materials in
    // mixed order while each subset needs one unbroken index range.
    std::vector<std::vector<uint32_t>> perMaterial(s.materials.size());
    std::map<std::array<float, 11>, uint32_t> ids;
    // A std::function, since the lambda has to call itself by name for the children.
    std::function<void(const DaeNode&, const Mat&)> walk = [&](const DaeNode& n, const Mat& parent) {
        // Own transform first, then the parent's; swapped, a child's offset would not follow its
        // parent's rotation.
        const Mat world = mul(local(n), parent);
        if (n.geometry >= 0) {
            const MeshGeo& g = s.geometries[static_cast<size_t>(n.geometry)];
            for (const MeshGroup& grp : g.groups) {
                size_t mat = 0;
                while (mat < s.materials.size() && s.materials[mat].name != grp.material) ++mat;
                // Polygons whose material name is not in the scene are left out without an error,
                // so a misspelt name shows up as missing faces.
                if (mat == s.materials.size()) continue;
                for (const auto& poly : grp.polygons) {
                    std::vector<uint32_t> corner;
                    for (const Corner& c : poly) {
                        const V3 p = apply(world, g.positions[c.position], 1);
                        // Normals use the same matrix as positions. That holds for rotations and
                        // equal scaling, and the builders here leave scale at 1; an uneven scale
                        // would need the inverse transpose.
                        const V3 nn = Normalize(apply(world, g.normals[c.frame], 0));
                        const V3 tt = Normalize(apply(world, g.tangents[c.frame], 0));
                        const V2 uv = g.uvs[c.uv];
                        // The key is the output vertex itself, in declaration order, with v
                        // flipped (0.25 becomes 0.75). Vertices merge only when all eleven floats
                        // are equal, so hard edges and texture seams keep separate ones.
                        const std::array<float, 11> key = {p.x,  p.y,         p.z,  nn.x, nn.y, nn.z,
                                                           uv.x, 1.0f - uv.y, tt.x, tt.y, tt.z};
                        // The candidate index is a vertex count, hence the division: with 22
                        // floats stored, the next vertex is number 2.
                        auto [it, fresh] = ids.emplace(key, static_cast<uint32_t>(verts.size() / 11));
                        if (fresh) verts.insert(verts.end(), key.begin(), key.end());
                        corner.push_back(it->second);
                    }
                    // A fan from corner 0 keeps the winding: a quad gives 0,1,2 and 0,2,3. It
                    // suits convex polygons, such as the quads and triangles from Box and Sphere.
                    for (size_t i = 1; i + 1 < corner.size(); ++i)
                        perMaterial[mat].insert(perMaterial[mat].end(),
                                                {corner[0], corner[i], corner[i + 1]});
                }
            }
        }
        for (const DaeNode& c : n.children) walk(c, world);
    };
    const Mat identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    for (const DaeNode& n : s.nodes) walk(n, identity);

    SdkMeshDesc d;
    SdkMeshMeshDesc mesh;
    mesh.name = model;
    // Byte offsets follow the eleven floats of the key: 3, 3, 2 and 3 floats of 4 bytes end at 44.
    // A change to the key has to be repeated here, in the stride and in the divisions by 11.
    mesh.declaration = {{0, kDeclFloat3, kUsagePosition},
                        {12, kDeclFloat3, kUsageNormal},
                        {24, kDeclFloat2, kUsageTexcoord},
                        {32, kDeclFloat3, kUsageTangent}};
    mesh.stride = 44;
    mesh.vertexCount = verts.size() / 11;
    mesh.vertices.resize(verts.size() * 4);
    std::memcpy(mesh.vertices.data(), verts.data(), mesh.vertices.size());
    for (size_t m = 0; m < s.materials.size(); ++m) {
        // An unused material gets neither a subset nor a material entry; the asteroid has no
        // accent polygons and ends up with one of each.
        if (perMaterial[m].empty()) continue;
        SdkMeshSubsetDesc sub;
        sub.name = s.materials[m].name;
        // Taken from the output list before the push below, not from m, so the number stays right
        // after a skipped material.
        sub.material = static_cast<uint32_t>(d.materials.size());
        // Must be read before this material's indices are appended. For the crate, main starts at
        // 0 with 36 indices and accent at 36 with 432.
        sub.indexStart = mesh.indices.size();
        sub.indexCount = perMaterial[m].size();
        // Indices count from the start of the shared vertex array, so each subset spans all of it.
        sub.vertexCount = mesh.vertexCount;
        mesh.subsets.push_back(static_cast<uint32_t>(d.subsets.size()));
        mesh.indices.insert(mesh.indices.end(), perMaterial[m].begin(), perMaterial[m].end());
        d.subsets.push_back(sub);
        SdkMeshMaterialDesc mat;
        mat.name = s.materials[m].name;
        mat.diffuse = s.materials[m].diffuse.empty() ? "" : folder + s.materials[m].diffuse;
        mat.normal = s.materials[m].bump.empty() ? "" : folder + s.materials[m].bump;
        d.materials.push_back(mat);
    }
    d.meshes.push_back(std::move(mesh));
    return WriteSdkMesh(d);
}

struct ModelFile {
    // Ends in a separator, because file names are appended by plain concatenation.
    const char* folder;  // under Assets, with the game's backslashes
    // Prefix of the output file names; has to equal the model string the builder passes to
    // Materials.
    const char* name;
    DaeScene (*build)();
    bool sdkmesh;
    ModelLook look;
};

const ModelFile kModels[] = {
    {"Graphics\\Models\\Ships\\Player\\",
     "playerShip",
     PlayerShip,
     false,
     {{0.78f, 0.80f, 0.84f}, {0.30f, 0.75f, 1.00f}, 1.0f, 0.5f, SurfaceStyle::Panels}},
    {"Graphics\\Models\\Ships\\Enemies\\Interceptor\\",
     "interceptor",
     Interceptor,
     false,
     {{0.35f, 0.10f, 0.10f}, {1.00f, 0.25f, 0.10f}, 1.0f, 0.6f, SurfaceStyle::Panels}},
    {"Graphics\\Models\\Ships\\Enemies\\Bomber\\",
     "bomber",
     Bomber,
     false,
     {{0.42f, 0.40f, 0.30f}, {1.00f, 0.70f, 0.10f}, 1.0f, 0.4f, SurfaceStyle::Panels}},
    {"Graphics\\Models\\Projectiles\\laserTest\\",
     "prettyPyramid",
     PrettyPyramid,
     false,
     {{1.00f, 0.55f, 1.00f}, {1.00f, 1.00f, 1.00f}, 0.0f, 0.2f, SurfaceStyle::Glow}},
    {"Graphics\\Models\\PickUps\\Resource\\",
     "resourceCrystal",
     ResourceCrystal,
     false,
     {{0.55f, 0.58f, 0.62f}, {0.20f, 1.00f, 0.55f}, 1.0f, 0.3f, SurfaceStyle::Panels}},
    {"Graphics\\Models\\Props\\Crate\\",
     "crate",
     Crate,
     true,
     {{0.55f, 0.42f, 0.22f}, {0.25f, 0.25f, 0.27f}, 0.0f, 0.8f, SurfaceStyle::Panels}},
    {"Graphics\\Models\\Props\\Asteroid\\",
     "asteroid",
     Asteroid,
     true,
     {{0.38f, 0.34f, 0.30f}, {0.50f, 0.45f, 0.40f}, 0.0f, 0.95f, SurfaceStyle::Rock}},
    {"Graphics\\Models\\Props\\Station\\",
     "stationModule",
     StationModule,
     false,
     {{0.70f, 0.71f, 0.74f}, {0.15f, 0.25f, 0.60f}, 1.0f, 0.5f, SurfaceStyle::Panels}},
};

// Forward slashes work as separators on Windows and elsewhere, while a backslash is an ordinary
// character on other systems.
std::string Slashes(std::string s)
{
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

void Generate(const std::filesystem::path& assets)
{
    for (const ModelFile& m : kModels) {
        const DaeScene scene = m.build();
        const std::string dir = Slashes(m.folder);
        WriteFile(assets, dir + m.name + ".dae", Bytes(WriteDae(scene)));
        if (m.sdkmesh) {
            // Passes the original backslash folder, not dir: it becomes part of the texture paths
            // stored inside the .sdkmesh.
            const std::vector<uint8_t> b = SdkMeshOf(scene, std::string("Assets\\") + m.folder, m.name);
            WriteFile(assets, dir + m.name + ".sdkmesh", std::vector<unsigned char>(b.begin(), b.end()));
        }
        // Beside the diffuse texture: AO, substance, roughness and normal, in that order.
        const std::string n = m.name;
        WriteModelTextures(assets, dir, n, m.look);
        // Shares the diffuse texture's stem, as in crate_diffuse.SURF beside crate_diffuse.dds.
        // Each line is a quoted file name without a folder.
        WriteFile(assets, dir + n + "_diffuse.SURF",
                  Bytes("\"" + n + "_ao.dds\"\n\"" + n + "_substance.dds\"\n\"" + n + "_roughness.dds\"\n\"" +
                        n + "_normal.dds\"\n"));
    }
}

}  // namespace

ASSETGEN_REGISTER(models, Generate);

}  // namespace assetgen
