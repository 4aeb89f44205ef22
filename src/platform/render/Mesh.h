// Mesh: the shapes the game draws, generated in code (box, rounded box, cylinder, cone, sphere, capsule,
// quad, plane).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

enum class MeshKind : std::uint8_t { Box, RoundedBox, Cylinder, Cone, Sphere, Capsule, Quad, Plane };

// "box", "roundedBox" (or "rounded_box"), "cylinder", ... ignoring case; nothing for an unknown name.
std::optional<MeshKind> ParseMeshKind(std::string_view name);
std::string_view MeshKindName(MeshKind kind);

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// A shape and its parameters; equal shapes share one uploaded mesh. Every shape is centred on the
// origin and fills `size` (the bounding box; quads use x and y, planes x and z). Round shapes take
// `segments` around their axis; a rounded box rounds its edges by `radius`.
struct MeshShape {
    MeshKind kind = MeshKind::Box;
    Vector3 size = Vector3::One();
    float radius = 0.1f;
    int segments = 24;
    bool operator==(const MeshShape&) const = default;
};

struct MeshShapeHash {
    std::size_t operator()(const MeshShape& s) const;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t TriangleCount() const { return indices.size() / 3; }
    // Builds the shape. Triangles wind so that Cross(b - a, c - a) points out of the surface.
    static MeshData Build(const MeshShape& shape);
    // Axis-aligned bounds of the positions.
    Vector3 BoundsMin() const;
    Vector3 BoundsMax() const;
};
