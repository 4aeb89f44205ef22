// MeshCache: meshes uploaded to the GPU once and shared by every renderer drawing the same shape.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Mesh.h"

// A mesh in GPU buffers, with the bounds the renderer sorts and culls by.
class GpuMesh {
public:
    static std::unique_ptr<GpuMesh> Upload(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    unsigned Vao() const { return m_vao; }
    int IndexCount() const { return m_indexCount; }
    // Local-space centre and radius of a sphere around every vertex.
    Vector3 Centre() const { return m_centre; }
    float Radius() const { return m_radius; }

private:
    GpuMesh() = default;
    unsigned m_vao = 0;
    unsigned m_vbo = 0;
    unsigned m_ibo = 0;
    int m_indexCount = 0;
    Vector3 m_centre;
    float m_radius = 0.0f;
};

class MeshCache {
public:
    // The shape's mesh, built and uploaded on first use. Needs a current GL context.
    const GpuMesh* Get(const MeshShape& shape);
    // A mesh made by the caller, owned by the cache until Clear.
    const GpuMesh* Add(const MeshData& data);
    void Clear();
    std::size_t Size() const { return m_shapes.size() + m_custom.size(); }

private:
    std::unordered_map<MeshShape, std::unique_ptr<GpuMesh>, MeshShapeHash> m_shapes;
    std::vector<std::unique_ptr<GpuMesh>> m_custom;
};
