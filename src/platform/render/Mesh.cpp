// Mesh: generating the primitive shapes with normals and texture coordinates.
#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace {

// Turns a shape description into vertices and triangle indices. MeshData::Build halves the size
// into half extents, clamps the segment count and appends through a Builder, whose Triangle step
// settles the winding by comparing each triangle with its vertex normals. Normals therefore have
// to point outward before a triangle is added, and vertices must exist before an index refers to
// them. The name functions convert between MeshKind and text, and the hash lets equal shapes find
// the same entry in a keyed container.
constexpr float kPi = 3.14159265358979323846f;

// Drops underscores as well as case, so "rounded_box" and "roundedBox" both become "roundedbox".
// The lambda takes unsigned char because tolower is undefined for negative values.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    out.erase(std::remove(out.begin(), out.end(), '_'), out.end());
    return out;
}

// Appends to the caller's MeshData through a reference, so the data must outlive the builder.
class Builder {
public:
    explicit Builder(MeshData& data) : m_data(data) {}

    std::uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
        m_data.vertices.push_back({p, n, uv});
        return static_cast<std::uint32_t>(m_data.vertices.size() - 1);
    }
    // Keeps the outward winding whatever order the caller's loops produced.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3& pa = m_data.vertices[a].position;
        const Vector3 face = Cross(m_data.vertices[b].position - pa, m_data.vertices[c].position - pa);
        const Vector3 n = m_data.vertices[a].normal + m_data.vertices[b].normal + m_data.vertices[c].normal;
        // A face pointing against the summed normals has two corners swapped. With normals along
        // +z, the points (0,0,0), (0,1,0), (1,0,0) give a cross product of (0,0,-1), so b and c
        // change places.
        if (Dot(face, n) < 0.0f) std::swap(b, c);
        m_data.indices.insert(m_data.indices.end(), {a, b, c});
    }
    // The corners must follow the outline in order, either way round, since the split runs along
    // the a-c diagonal.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat rectangle centred at `centre` spanning `u` and `v` (half extents), facing `n`.
    void Face(Vector3 centre, Vector3 u, Vector3 v, Vector3 n) {
        // Each face gets four vertices of its own, so neighbouring faces do not share normals and
        // the edges between them stay sharp.
        const std::uint32_t a = Vertex(centre - u - v, n, {0, 0});
        const std::uint32_t b = Vertex(centre + u - v, n, {1, 0});
        const std::uint32_t c = Vertex(centre + u + v, n, {1, 1});
        const std::uint32_t d = Vertex(centre - u + v, n, {0, 1});
        Quad(a, b, c, d);
    }
    // A grid of rows x cols quads over a parametric surface (u 0..1 around, v 0..1 along).
    void Grid(int cols, int rows, const std::function<void(float u, float v, Vector3& p, Vector3& n)>& at) {
        // Indices are offset by the vertices already present, so a grid can follow other parts in
        // the same mesh.
        const std::uint32_t first = static_cast<std::uint32_t>(m_data.vertices.size());
        for (int r = 0; r <= rows; ++r) {
            // Both loops include their end value: the last column repeats the first one's position
            // on a closed surface but carries u = 1 instead of 0, which keeps the texture from
            // running backwards across the seam. 24 columns and 1 row make 50 vertices.
            for (int c = 0; c <= cols; ++c) {
                const float u = static_cast<float>(c) / static_cast<float>(cols);
                const float v = static_cast<float>(r) / static_cast<float>(rows);
                Vector3 p;
                Vector3 n;
                at(u, v, p, n);
                Vertex(p, n, {u, v});
            }
        }
        const auto idx = [&](int r, int c) { return first + static_cast<std::uint32_t>(r * (cols + 1) + c); };
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                // Degenerate corners at the poles still form a valid (zero-area) triangle, skipped here.
                const std::uint32_t a = idx(r, c);
                const std::uint32_t b = idx(r, c + 1);
                const std::uint32_t cc = idx(r + 1, c + 1);
                const std::uint32_t d = idx(r + 1, c);
                AddIfArea(a, b, cc);
                AddIfArea(a, cc, d);
            }
        }
    }
    // A flat disc of radius (rx, rz) at height y facing up (+1) or down (-1).
    void Disc(float y, float rx, float rz, int segments, float facing) {
        const Vector3 n{0, facing, 0};
        const std::uint32_t centre = Vertex({0, y, 0}, n, {0.5f, 0.5f});
        std::uint32_t prev = 0;
        // The rim's first point is added again at the end to close the circle. The first pass only
        // sets prev, as a triangle needs two rim points.
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            const float cx = std::cos(a);
            const float sz = std::sin(a);
            const std::uint32_t v = Vertex({cx * rx, y, sz * rz}, n, {0.5f + 0.5f * cx, 0.5f + 0.5f * sz});
            if (i > 0) Triangle(centre, prev, v);
            prev = v;
        }
    }

    std::uint32_t VertexCount() const { return static_cast<std::uint32_t>(m_data.vertices.size()); }
    void TriangleIfArea(std::uint32_t a, std::uint32_t b, std::uint32_t c) { AddIfArea(a, b, c); }

private:
    void AddIfArea(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3& pa = m_data.vertices[a].position;
        const Vector3 face = Cross(m_data.vertices[b].position - pa, m_data.vertices[c].position - pa);
        // The cross product's length is twice the area, so the squared limit of 1e-14 drops
        // triangles of about 5e-8 or less, where no reliable facing can be worked out.
        if (face.SqrMagnitude() > 1e-14f) Triangle(a, b, c);
    }
    MeshData& m_data;
};

// Takes half extents. In all six faces the cross product of u and v points inward, so Triangle
// swaps corners to turn them out; the choice of u and v fixes how the texture lies on each side.
void BuildBox(Builder& b, Vector3 h) {
    b.Face({0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1});
    b.Face({0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, -1});
    b.Face({h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {1, 0, 0});
    b.Face({-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, {-1, 0, 0});
    b.Face({0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, 1, 0});
    b.Face({0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, {0, -1, 0});
}

// A box whose edges and corners are rounded by r: each face is a grid whose outer bands lie in the
// rounded margin; a grid point p is pulled onto the rounded surface around the inner box, so the faces
// meet without seams and the light rolls over the edges.
void BuildRoundedBox(Builder& b, Vector3 h, float radius, int segments) {
    // The radius cannot exceed the smallest half extent: a size of (1, 0.2, 1) with radius 0.5
    // gives r = 0.1, and the inner box becomes flat in y.
    const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    const Vector3 inner{h.x - r, h.y - r, h.z - r};
    // Steps through each rounded margin: two for the default 24 segments, enough for small props.
    const int k = std::max(1, segments / 12);
    // Coordinates along one axis: k steps through the margin, one flat step, k steps out.
    const auto ticks = [k](float he, float in) {
        // With k = 2, he = 0.5 and in = 0.4 the ticks are -0.5, -0.45, -0.4, 0.4, 0.45, 0.5. When
        // the inner extent or the radius is 0 some ticks coincide, and the empty cells between
        // them are dropped by TriangleIfArea.
        std::vector<float> t;
        for (int i = 0; i <= k; ++i)
            t.push_back(-he + (he - in) * static_cast<float>(i) / static_cast<float>(k));
        for (int i = 0; i <= k; ++i)
            t.push_back(in + (he - in) * static_cast<float>(i) / static_cast<float>(k));
        return t;
    };
    const std::vector<float> tx = ticks(h.x, inner.x);
    const std::vector<float> ty = ticks(h.y, inner.y);
    const std::vector<float> tz = ticks(h.z, inner.z);
    const auto surface = [&](Vector3 p, Vector3 faceNormal, Vector3& pos, Vector3& n) {
        // Clamping finds the nearest point of the inner box, and the surface lies r away from it
        // towards p. For half extents of 0.5 and r = 0.1 the corner (0.5, 0.5, 0.5) clamps to 0.4
        // on each axis and ends near 0.458.
        const Vector3 c{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                        std::clamp(p.z, -inner.z, inner.z)};
        const Vector3 d = p - c;
        // With a radius of 0 the point and its clamped copy coincide and there is no direction to
        // normalise, so the face's own normal is used and the box keeps sharp edges.
        n = d.SqrMagnitude() > 1e-12f ? d.Normalized() : faceNormal;
        pos = c + n * r;
    };
    // Each face: axis a is fixed at +-h, axes u and v run over the ticks.
    const auto face = [&](int axis, float sign) {
        // The other two axes follow in cyclic order, so a face fixed in y takes u from z and v
        // from x. Both signs use the same order and leave the winding to the builder.
        const int ua = (axis + 1) % 3;
        const int va = (axis + 2) % 3;
        const std::vector<float>* all[3] = {&tx, &ty, &tz};
        const std::vector<float>& tu = *all[ua];
        const std::vector<float>& tv = *all[va];
        const float hs[3] = {h.x, h.y, h.z};
        Vector3 fn;
        float* fnp[3] = {&fn.x, &fn.y, &fn.z};
        *fnp[axis] = sign;
        const std::uint32_t first = b.VertexCount();
        for (std::size_t j = 0; j < tv.size(); ++j) {
            for (std::size_t i = 0; i < tu.size(); ++i) {
                Vector3 p;
                float* pp[3] = {&p.x, &p.y, &p.z};
                *pp[axis] = sign * hs[axis];
                *pp[ua] = tu[i];
                *pp[va] = tv[j];
                Vector3 pos;
                Vector3 n;
                surface(p, fn, pos, n);
                // Texture coordinates come from the grid point before rounding, so they run from 0
                // at -h to 1 at +h.
                const Vector2 uv{(tu[i] + hs[ua]) / (2.0f * hs[ua]), (tv[j] + hs[va]) / (2.0f * hs[va])};
                b.Vertex(pos, n, uv);
            }
        }
        const auto idx = [&](std::size_t j, std::size_t i) {
            return first + static_cast<std::uint32_t>(j * tu.size() + i);
        };
        for (std::size_t j = 0; j + 1 < tv.size(); ++j) {
            for (std::size_t i = 0; i + 1 < tu.size(); ++i) {
                b.TriangleIfArea(idx(j, i), idx(j, i + 1), idx(j + 1, i + 1));
                b.TriangleIfArea(idx(j, i), idx(j + 1, i + 1), idx(j + 1, i));
            }
        }
    };
    for (int axis = 0; axis < 3; ++axis) {
        face(axis, 1.0f);
        face(axis, -1.0f);
    }
}

} // namespace

// Both sides go through Lower, and the spellings come from MeshKindName alone. A new kind needs an
// entry in this array as well as a case in that switch, or its name will not parse.
std::optional<MeshKind> ParseMeshKind(std::string_view name) {
    static constexpr std::array<MeshKind, 8> kinds = {
        MeshKind::Box,    MeshKind::RoundedBox, MeshKind::Cylinder, MeshKind::Cone,
        MeshKind::Sphere, MeshKind::Capsule,    MeshKind::Quad,     MeshKind::Plane};
    const std::string wanted = Lower(name);
    for (MeshKind k : kinds) {
        if (Lower(MeshKindName(k)) == wanted) return k;
    }
    return std::nullopt;
}

std::string_view MeshKindName(MeshKind kind) {
    switch (kind) {
    case MeshKind::Box:
        return "box";
    case MeshKind::RoundedBox:
        return "roundedBox";
    case MeshKind::Cylinder:
        return "cylinder";
    case MeshKind::Cone:
        return "cone";
    case MeshKind::Sphere:
        return "sphere";
    case MeshKind::Capsule:
        return "capsule";
    case MeshKind::Quad:
        return "quad";
    case MeshKind::Plane:
        return "plane";
    }
    // Reached only by a value outside the listed kinds.
    return "box";
}

// Covers the same fields as operator==, so equal shapes hash alike. Multiplying before each xor
// makes order matter, which helps keep sizes (1, 2, 1) and (2, 1, 1) apart. Segments are hashed
// unclamped: 256 and 300 build the same geometry but are different keys.
std::size_t MeshShapeHash::operator()(const MeshShape& s) const {
    std::size_t h = std::hash<int>()(static_cast<int>(s.kind));
    for (float f : {s.size.x, s.size.y, s.size.z, s.radius})
        h = h * 1000003u ^ std::hash<float>()(f);
    return h * 31u ^ std::hash<int>()(s.segments);
}

MeshData MeshData::Build(const MeshShape& shape) {
    MeshData data;
    Builder b(data);
    const Vector3 h = shape.size * 0.5f;
    // Three segments are the fewest that enclose an area; a request for 1000 is cut to 256.
    const int seg = std::clamp(shape.segments, 3, 256);
    switch (shape.kind) {
    case MeshKind::Box:
        BuildBox(b, h);
        break;
    case MeshKind::RoundedBox:
        BuildRoundedBox(b, h, shape.radius, seg);
        break;
    case MeshKind::Quad:
        // A single face, turned towards -z.
        b.Face({0, 0, 0}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, -1});
        break;
    case MeshKind::Plane:
        b.Face({0, 0, 0}, {h.x, 0, 0}, {0, 0, -h.z}, {0, 1, 0});
        break;
    case MeshKind::Cylinder:
        b.Grid(seg, 1, [&](float u, float v, Vector3& p, Vector3& n) {
            const float a = 2.0f * kPi * u;
            // Dividing by the half extents gives the true normal of an elliptical side; the 1e-6
            // floor avoids division by zero for a flat size.
            n = Vector3{std::cos(a) / std::max(h.x, 1e-6f), 0, std::sin(a) / std::max(h.z, 1e-6f)}
                    .Normalized();
            p = {std::cos(a) * h.x, -h.y + 2.0f * h.y * v, std::sin(a) * h.z};
        });
        // The caps bring their own rim vertices with vertical normals, so shading breaks sharply
        // at the edge.
        b.Disc(h.y, h.x, h.z, seg, 1.0f);
        b.Disc(-h.y, h.x, h.z, seg, -1.0f);
        break;
    case MeshKind::Cone: {
        // Each side triangle has its own apex vertex whose normal lies between its two edges'.
        const float slope = (2.0f * h.y) / std::max(std::max(h.x, h.z), 1e-6f);
        const auto sideNormal = [&](float a) {
            return Vector3{std::cos(a) * slope, 1.0f, std::sin(a) * slope}.Normalized();
        };
        for (int i = 0; i < seg; ++i) {
            const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(seg);
            const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(seg);
            const float u0 = static_cast<float>(i) / static_cast<float>(seg);
            const float u1 = static_cast<float>(i + 1) / static_cast<float>(seg);
            const std::uint32_t p0 =
                b.Vertex({std::cos(a0) * h.x, -h.y, std::sin(a0) * h.z}, sideNormal(a0), {u0, 0});
            const std::uint32_t p1 =
                b.Vertex({std::cos(a1) * h.x, -h.y, std::sin(a1) * h.z}, sideNormal(a1), {u1, 0});
            const std::uint32_t apex =
                b.Vertex({0, h.y, 0}, sideNormal((a0 + a1) * 0.5f), {(u0 + u1) * 0.5f, 1});
            b.Triangle(p0, p1, apex);
        }
        b.Disc(-h.y, h.x, h.z, seg, -1.0f);
        break;
    }
    case MeshKind::Sphere:
        b.Grid(seg, std::max(2, seg / 2), [&](float u, float v, Vector3& p, Vector3& n) {
            const float theta = 2.0f * kPi * u;
            const float phi = kPi * v;
            // phi runs from the bottom pole to the top one. The first and last rows shrink to
            // points, where Grid leaves out the collapsed triangles.
            const Vector3 d{std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
            p = Vector3::Scale(d, h);
            n = Vector3{d.x / std::max(h.x, 1e-6f), d.y / std::max(h.y, 1e-6f), d.z / std::max(h.z, 1e-6f)}
                    .Normalized();
        });
        break;
    case MeshKind::Capsule: {
        // Two hemispheres of radius r joined by a cylinder; the height includes the caps.
        const float r = std::min(std::min(h.x, h.z), h.y);
        const float mid = h.y - r;
        // Clearing the lowest bit makes the count even, so that a row falls exactly on the
        // equator: 14 segments give 7, then 6.
        const int rows = std::max(2, seg / 2) & ~1;
        b.Grid(seg, rows + 1, [&](float u, float v, Vector3& p, Vector3& n) {
            const float theta = 2.0f * kPi * u;
            // Row rows/2 and rows/2+1 share the equator: one band of straight cylinder between them.
            const int row = static_cast<int>(std::lround(v * static_cast<float>(rows + 1)));
            // With 12 rows, grid rows 6 and 7 both become cap row 6, where phi is a quarter turn;
            // one is placed at -mid and the other at +mid.
            const int capRow = row <= rows / 2 ? row : row - 1;
            const float phi = kPi * static_cast<float>(capRow) / static_cast<float>(rows);
            n = {std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
            p = n * r + Vector3{0, row <= rows / 2 ? -mid : mid, 0};
        });
        break;
    }
    }
    return data;
}

Vector3 MeshData::BoundsMin() const {
    // Starts beyond any expected coordinate so the first vertex replaces it; a mesh with no
    // vertices reports zero instead of this start value.
    Vector3 m{1e30f, 1e30f, 1e30f};
    for (const MeshVertex& v : vertices)
        m = {std::min(m.x, v.position.x), std::min(m.y, v.position.y), std::min(m.z, v.position.z)};
    return vertices.empty() ? Vector3::Zero() : m;
}

Vector3 MeshData::BoundsMax() const {
    Vector3 m{-1e30f, -1e30f, -1e30f};
    for (const MeshVertex& v : vertices)
        m = {std::max(m.x, v.position.x), std::max(m.y, v.position.y), std::max(m.z, v.position.z)};
    return vertices.empty() ? Vector3::Zero() : m;
}
