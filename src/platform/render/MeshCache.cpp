// MeshCache: vertex arrays for the generated shapes.
#include "platform/render/MeshCache.h"

#include <SDL2/SDL_video.h>
#include <epoxy/gl.h>

#include <cstddef>

// Copies generated geometry into GL buffers and owns the results. Get builds and uploads a shape
// the first time it is asked for, while Add uploads each mesh it is given without looking for
// duplicates. Both return pointers that remain the cache's property, and uploading needs a current
// GL context.
std::unique_ptr<GpuMesh> GpuMesh::Upload(const MeshData& data) {
    std::unique_ptr<GpuMesh> m(new GpuMesh());
    m->m_indexCount = static_cast<int>(data.indices.size());
    const Vector3 lo = data.BoundsMin();
    const Vector3 hi = data.BoundsMax();
    m->m_centre = (lo + hi) * 0.5f;
    for (const MeshVertex& v : data.vertices)
        m->m_radius = std::max(m->m_radius, (v.position - m->m_centre).Magnitude());

    glGenVertexArrays(1, &m->m_vao);
    // Bound before the rest because the vertex array records the index buffer binding and the
    // attribute layout set below.
    glBindVertexArray(m->m_vao);
    glGenBuffers(1, &m->m_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m->m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m->m_ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->m_ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    // Attributes 0, 1 and 2 are position, normal and texture coordinate; shaders drawing these
    // meshes must use the same locations.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
    return m;
}

GpuMesh::~GpuMesh() {
    // GL calls need a current context, so without one the names are left alone.
    if (SDL_GL_GetCurrentContext() == nullptr) return;
    if (m_ibo != 0) glDeleteBuffers(1, &m_ibo);
    if (m_vbo != 0) glDeleteBuffers(1, &m_vbo);
    if (m_vao != 0) glDeleteVertexArrays(1, &m_vao);
}

const GpuMesh* MeshCache::Get(const MeshShape& shape) {
    auto it = m_shapes.find(shape);
    if (it == m_shapes.end()) it = m_shapes.emplace(shape, GpuMesh::Upload(MeshData::Build(shape))).first;
    return it->second.get();
}

const GpuMesh* MeshCache::Add(const MeshData& data) {
    m_custom.push_back(GpuMesh::Upload(data));
    return m_custom.back().get();
}

void MeshCache::Clear() {
    // Destroys the meshes, so pointers from Get and Add end here; a current context lets their
    // buffers be deleted.
    m_shapes.clear();
    m_custom.clear();
}
