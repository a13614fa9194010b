// Polygon meshes for the generated models, kept the way a modelling tool keeps them:
// shared position, normal, tangent-frame and texture-coordinate lists, and polygons whose
// corners index each list on its own, grouped by material. Shapes are built from boxes,
// lofts of cross-sections, extrusions, spheres and tori. Deterministic (no random state).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace assetgen {

struct V3 {
    float x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline V3 operator-(V3 a, V3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline V3 operator*(V3 a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}
inline float Dot(V3 a, V3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline V3 Cross(V3 a, V3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline V3 Normalize(V3 a)
{
    const float l = std::sqrt(Dot(a, a));
    return l > 1e-12f ? a * (1.0f / l) : V3{0, 1, 0};
}

struct V2 {
    float x = 0, y = 0;
};

struct Corner {
    uint32_t position = 0, frame = 0, uv = 0;  // frame: the same index in normals, tangents, binormals
};

struct MeshGroup {
    std::string material;
    std::vector<std::vector<Corner>> polygons;
};

class MeshGeo {
public:
    std::string name;
    std::vector<V3> positions, normals, tangents, binormals;
    std::vector<V2> uvs;
    std::vector<MeshGroup> groups;

    // Polygons are wound clockwise seen from outside (the game's front faces).
    MeshGroup& Group(const std::string& material)
    {
        for (MeshGroup& g : groups)
            if (g.material == material) return g;
        groups.push_back({material, {}});
        return groups.back();
    }

    // A flat polygon; texture coordinates are projected on the plane most facing it, one
    // unit of space being uvScale of the texture.
    void Face(const std::string& material, const std::vector<V3>& pts, float uvScale)
    {
        if (pts.size() < 3) return;
        // Newell's normal: for corners clockwise seen from outside in the game's left-handed
        // space it points outwards.
        V3 n{};
        for (size_t i = 0; i < pts.size(); ++i) {
            const V3 a = pts[i], b = pts[(i + 1) % pts.size()];
            n = n + V3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
        }
        n = Normalize(n);
        std::vector<V2> uv;
        for (const V3& p : pts) uv.push_back(Project(p, n, uvScale));
        std::vector<V3> ns(pts.size(), n);
        SmoothFace(material, pts, ns, uv);
    }

    // A polygon with a normal and a texture coordinate per corner.
    void SmoothFace(const std::string& material, const std::vector<V3>& pts, const std::vector<V3>& ns,
                    const std::vector<V2>& uv)
    {
        if (pts.size() < 3) return;
        const V3 t0 = FaceTangent(pts, uv);
        const V3 b0 = FaceBinormal(pts, uv);
        std::vector<Corner> poly;
        for (size_t i = 0; i < pts.size(); ++i) {
            const V3 n = Normalize(ns[i]);
            V3 t = t0 - n * Dot(n, t0);
            if (Dot(t, t) < 1e-10f) t = std::fabs(n.x) < 0.9f ? Cross(V3{1, 0, 0}, n) : Cross(V3{0, 1, 0}, n);
            t = Normalize(t);
            // The binormal runs the way v grows on the face: a mirrored layout turns it round,
            // and the normal map's green channel is read along it.
            V3 b = Normalize(Cross(n, t));
            if (Dot(b, b0) < 0.0f) b = b * -1.0f;
            poly.push_back({Add(positionIds_, positions, pts[i]), AddFrame(n, t, b), AddUv(uv[i])});
        }
        Group(material).polygons.push_back(std::move(poly));
    }

    void Box(const std::string& material, V3 c, V3 size, float uvScale)
    {
        const V3 h = size * 0.5f;
        auto P = [&](float sx, float sy, float sz) {
            return V3{c.x + sx * h.x, c.y + sy * h.y, c.z + sz * h.z};
        };
        Face(material, {P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1)}, uvScale);  // back (-z)
        Face(material, {P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), P(-1, -1, 1)}, uvScale);      // front (+z)
        Face(material, {P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), P(-1, -1, -1)}, uvScale);  // left
        Face(material, {P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1)}, uvScale);      // right
        Face(material, {P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1)}, uvScale);      // top
        Face(material, {P(-1, -1, 1), P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1)}, uvScale);  // bottom
    }

    // Rings of equal point count along +z (outlines in x/y at their z, either winding),
    // joined by quads; the ends are closed by n-gons unless a ring is a single point.
    // An empty cap material closes with the side material.
    struct Ring {
        float z;
        std::vector<V2> outline;
    };
    void Loft(const std::string& material, std::vector<Ring> rings, float uvScale,
              const std::string& frontCap = "", const std::string& backCap = "")
    {
        for (const Ring& r : rings) {
            if (Degenerate(r)) continue;
            if (Area(r.outline) > 0)
                for (Ring& each : rings) std::reverse(each.outline.begin(), each.outline.end());
            break;
        }
        for (size_t r = 0; r + 1 < rings.size(); ++r) {
            const Ring &a = rings[r], &b = rings[r + 1];
            const size_t n = a.outline.size();
            for (size_t i = 0; i < n; ++i) {
                const size_t j = (i + 1) % n;
                const V3 a0{a.outline[i].x, a.outline[i].y, a.z}, a1{a.outline[j].x, a.outline[j].y, a.z};
                const V3 b0{b.outline[i].x, b.outline[i].y, b.z}, b1{b.outline[j].x, b.outline[j].y, b.z};
                if (Same(a0, a1))
                    Face(material, {a0, b0, b1}, uvScale);
                else if (Same(b0, b1))
                    Face(material, {a0, b0, a1}, uvScale);
                else
                    Face(material, {a0, b0, b1, a1}, uvScale);
            }
        }
        const Ring& first = rings.front();
        const Ring& last = rings.back();
        if (!Degenerate(first)) {
            std::vector<V3> cap;
            for (const V2& p : first.outline) cap.push_back({p.x, p.y, first.z});
            Face(backCap.empty() ? material : backCap, cap, uvScale);
        }
        if (!Degenerate(last)) {
            std::vector<V3> cap;
            for (size_t i = last.outline.size(); i-- > 0;)
                cap.push_back({last.outline[i].x, last.outline[i].y, last.z});
            Face(frontCap.empty() ? material : frontCap, cap, uvScale);
        }
    }

    // A flat outline in x/z (either winding) extruded from y0 up to y1.
    void ExtrudeY(const std::string& material, std::vector<V2> outlineXZ, float y0, float y1, float uvScale)
    {
        if (Area(outlineXZ) < 0) std::reverse(outlineXZ.begin(), outlineXZ.end());
        const size_t n = outlineXZ.size();
        std::vector<V3> top, bottom;
        for (size_t i = 0; i < n; ++i) top.push_back({outlineXZ[i].x, y1, outlineXZ[i].y});
        for (size_t i = n; i-- > 0;) bottom.push_back({outlineXZ[i].x, y0, outlineXZ[i].y});
        Face(material, top, uvScale);
        Face(material, bottom, uvScale);
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            Face(material,
                 {{outlineXZ[i].x, y0, outlineXZ[i].y},
                  {outlineXZ[i].x, y1, outlineXZ[i].y},
                  {outlineXZ[j].x, y1, outlineXZ[j].y},
                  {outlineXZ[j].x, y0, outlineXZ[j].y}},
                 uvScale);
        }
    }

    // A smooth sphere of rings x segments, each point moved out along its direction by
    // radius(direction); normals follow the displaced surface.
    template <typename RadiusFn>
    void Sphere(const std::string& material, V3 c, int rings, int segments, RadiusFn radius)
    {
        auto Point = [&](int r, int s) {
            const float th = 3.14159265f * r / rings, ph = 2.0f * 3.14159265f * s / segments;
            const V3 d{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
            return c + d * radius(d);
        };
        auto Normal = [&](int r, int s) {
            // Central differences over the neighbouring grid points.
            const V3 du = Point(r, s + 1) - Point(r, s - 1);
            const V3 dv = Point(std::min(r + 1, rings), s) - Point(std::max(r - 1, 0), s);
            V3 n = Cross(dv, du);
            if (r == 0 || r == rings || Dot(n, n) < 1e-12f) n = Point(r, s) - c;
            if (Dot(n, Point(r, s) - c) < 0) n = n * -1.0f;
            return Normalize(n);
        };
        for (int r = 0; r < rings; ++r) {
            for (int s = 0; s < segments; ++s) {
                const int s1 = s + 1;
                std::vector<V3> p, n;
                std::vector<V2> uv;
                auto add = [&](int rr, int ss) {
                    p.push_back(Point(rr, ss));
                    n.push_back(Normal(rr, ss));
                    uv.push_back({4.0f * ss / segments, 2.0f * rr / rings});
                };
                if (r == 0) {
                    add(0, s), add(1, s1), add(1, s);
                } else if (r == rings - 1) {
                    add(r, s), add(r, s1), add(r + 1, s);
                } else {
                    add(r, s), add(r, s1), add(r + 1, s1), add(r + 1, s);
                }
                SmoothFace(material, p, n, uv);
            }
        }
    }

    // A torus around the y axis.
    void Torus(const std::string& material, float major, float minor, int segments, int sides)
    {
        auto P = [&](int i, int j, V3* normal) {
            const float a = 2.0f * 3.14159265f * i / segments, b = 2.0f * 3.14159265f * j / sides;
            const V3 centre{major * std::cos(a), 0, major * std::sin(a)};
            const V3 n{std::cos(b) * std::cos(a), std::sin(b), std::cos(b) * std::sin(a)};
            *normal = n;
            return centre + n * minor;
        };
        for (int i = 0; i < segments; ++i)
            for (int j = 0; j < sides; ++j) {
                std::vector<V3> p(4), n(4);
                p[0] = P(i, j, &n[0]);
                p[1] = P(i, j + 1, &n[1]);
                p[2] = P(i + 1, j + 1, &n[2]);
                p[3] = P(i + 1, j, &n[3]);
                SmoothFace(material, p, n,
                           {{8.0f * i / segments, 1.0f * j / sides},
                            {8.0f * i / segments, 1.0f * (j + 1) / sides},
                            {8.0f * (i + 1) / segments, 1.0f * (j + 1) / sides},
                            {8.0f * (i + 1) / segments, 1.0f * j / sides}});
            }
    }

private:
    // Twice the signed area, positive for counter-clockwise corners in the usual x/y sense.
    static float Area(const std::vector<V2>& o)
    {
        float a = 0;
        for (size_t i = 0; i < o.size(); ++i)
            a += o[i].x * o[(i + 1) % o.size()].y - o[(i + 1) % o.size()].x * o[i].y;
        return a;
    }
    static bool Same(V3 a, V3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    static bool Degenerate(const Ring& r)
    {
        for (const V2& p : r.outline)
            if (p.x != r.outline[0].x || p.y != r.outline[0].y) return false;
        return true;
    }

    static V2 Project(V3 p, V3 n, float s)
    {
        const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
        if (ax >= ay && ax >= az) return {p.z * s, -p.y * s};
        if (ay >= az) return {p.x * s, p.z * s};
        return {p.x * s, -p.y * s};
    }

    static V3 FaceTangent(const std::vector<V3>& p, const std::vector<V2>& uv)
    {
        const V3 e1 = p[1] - p[0], e2 = p[2] - p[0];
        const float du1 = uv[1].x - uv[0].x, dv1 = uv[1].y - uv[0].y;
        const float du2 = uv[2].x - uv[0].x, dv2 = uv[2].y - uv[0].y;
        const float det = du1 * dv2 - du2 * dv1;
        if (std::fabs(det) < 1e-12f) return e1;
        return (e1 * dv2 - e2 * dv1) * (1.0f / det);
    }

    // The direction in which v grows across the face (zero when the layout is degenerate).
    static V3 FaceBinormal(const std::vector<V3>& p, const std::vector<V2>& uv)
    {
        const V3 e1 = p[1] - p[0], e2 = p[2] - p[0];
        const float du1 = uv[1].x - uv[0].x, dv1 = uv[1].y - uv[0].y;
        const float du2 = uv[2].x - uv[0].x, dv2 = uv[2].y - uv[0].y;
        const float det = du1 * dv2 - du2 * dv1;
        if (std::fabs(det) < 1e-12f) return V3{0, 0, 0};
        return (e2 * du1 - e1 * du2) * (1.0f / det);
    }

    using Key3 = std::tuple<float, float, float>;
    static uint32_t Add(std::map<Key3, uint32_t>& ids, std::vector<V3>& list, V3 v)
    {
        auto [it, fresh] = ids.emplace(Key3{v.x, v.y, v.z}, static_cast<uint32_t>(list.size()));
        if (fresh) list.push_back(v);
        return it->second;
    }
    uint32_t AddFrame(V3 n, V3 t, V3 b)
    {
        const std::array<float, 9> key = {n.x, n.y, n.z, t.x, t.y, t.z, b.x, b.y, b.z};
        auto [it, fresh] = frameIds_.emplace(key, static_cast<uint32_t>(normals.size()));
        if (fresh) {
            normals.push_back(n);
            tangents.push_back(t);
            binormals.push_back(b);
        }
        return it->second;
    }
    uint32_t AddUv(V2 v)
    {
        auto [it, fresh] =
            uvIds_.emplace(std::pair<float, float>{v.x, v.y}, static_cast<uint32_t>(uvs.size()));
        if (fresh) uvs.push_back(v);
        return it->second;
    }

    std::map<Key3, uint32_t> positionIds_;
    std::map<std::array<float, 9>, uint32_t> frameIds_;
    std::map<std::pair<float, float>, uint32_t> uvIds_;
};

}  // namespace assetgen
