// Shader: compiling and linking, with the #version line chosen for the context.
#include "platform/render/Shader.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace {

// Returns 0 with the driver's log in `error` when the stage does not compile. Otherwise the caller
// owns the shader object and must delete it; `error` is then left as it was.
GLuint CompileStage(GLenum stage, const std::string& text, std::string& error) {
    const GLuint s = glCreateShader(stage);
    const char* src = text.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // GL counts the terminating zero in the length and reports 0 for no log; the buffer of at
        // least one zero byte keeps `log.data()` a valid string either way.
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// One folder for all shaders, empty until SetBinaryFolder assigns through this reference; while
// empty, Compile neither loads nor saves binaries.
std::filesystem::path& BinaryFolder() {
    static std::filesystem::path folder;
    return folder;
}

// No program of ours comes near this; a bigger file is not one of ours.
constexpr std::uintmax_t kMaxBinary = 16u << 20;

// Takes the hash so far, so calls chain over several strings and their order counts. The product
// wraps modulo 2^64.
std::uint64_t Fnv1a(std::uint64_t h, std::string_view s) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The file of this program for this driver, or empty when binaries are not kept or the context cannot
// give them (GL before 4.1 without the extension).
std::filesystem::path BinaryFile(const std::string& vertex, const std::string& fragment) {
    if (BinaryFolder().empty()) return {};
    // epoxy gives the version as major * 10 + minor: 41 is GL 4.1, 30 is ES 3.0.
    const bool api = epoxy_is_desktop_gl()
                         ? epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary")
                         : epoxy_gl_version() >= 30;
    if (!api) return {};
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    // A driver may have the calls and still offer no format to save in.
    if (formats <= 0) return {};
    // A binary is good for the driver that made it and the sources it was made from.
    std::uint64_t h = 14695981039346656037ull;
    // A driver update changes these strings and so the file name: the old binary is simply not
    // found. The newline keeps "ab" + "c" apart from "a" + "bc".
    for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
        const GLubyte* s = glGetString(name);
        h = Fnv1a(h, s != nullptr ? reinterpret_cast<const char*>(s) : "");
        h = Fnv1a(h, "\n");
    }
    h = Fnv1a(Fnv1a(Fnv1a(h, vertex), "\n"), fragment);
    return BinaryFolder() / fmt::format("program-{:016x}.bin", h);
}

// The program from its binary (the format, then the driver's bytes), or 0 when there is none or the
// driver refuses it.
GLuint LoadBinary(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // A file of four bytes or fewer has no room for a program after its format; a missing file
    // sets `ec`.
    if (ec || size <= sizeof(std::uint32_t) || size > kMaxBinary) return 0;
    std::ifstream in(file, std::ios::binary);
    std::uint32_t format = 0;
    if (!in.read(reinterpret_cast<char*>(&format), sizeof format)) return 0;
    std::vector<char> blob(static_cast<std::size_t>(size) - sizeof format);
    if (!in.read(blob.data(), static_cast<std::streamsize>(blob.size()))) return 0;
    const GLuint program = glCreateProgram();
    glProgramBinary(program, format, blob.data(), static_cast<GLsizei>(blob.size()));
    GLint ok = 0;
    // The driver may refuse a binary it once made; a 0 here sends Compile back to the sources.
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Written aside and renamed over, so that a start that reads it meanwhile finds the old file or the new.
void SaveBinary(GLuint program, const std::filesystem::path& file) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<std::uintmax_t>(length) > kMaxBinary) return;
    std::vector<char> blob(static_cast<std::size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &written, &format, blob.data());
    if (written <= 0) return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // The process id keeps two running copies from writing the same aside file, and staying in the
    // same folder lets the rename replace the target in one step.
    const std::filesystem::path aside = file.string() + fmt::format(".{}.tmp", ::getpid());
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        const std::uint32_t f = format;
        out.write(reinterpret_cast<const char*>(&f), sizeof f);
        out.write(blob.data(), written);
        if (!out) {
            out.close();
            std::filesystem::remove(aside, ec);
            return;
        }
    }
    // A failed save is not reported: the linked program works without it, and the next start
    // compiles again.
    std::filesystem::rename(aside, file, ec);
    if (ec) std::filesystem::remove(aside, ec);
}

} // namespace

// Affects only later Compile calls, so set it before the first shader; an empty path turns
// binaries off.
void Shader::SetBinaryFolder(const std::filesystem::path& folder) {
    BinaryFolder() = folder;
}

// GLSL wants #version ahead of everything else, so `source` must not bring its own. ES fragment
// shaders have no default float precision, hence the extra lines.
std::string Shader::Prefixed(GlFlavour flavour, std::string_view source) {
    std::string out = flavour == GlFlavour::Desktop
                          ? "#version 330 core\n"
                          : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    out += source;
    return out;
}

// Tries the kept binary first, then compiles, links and saves one for next time. Null means
// failure, with the reason in `error`. Needs a current GL context.
std::unique_ptr<Shader> Shader::Compile(GlFlavour flavour, std::string_view vertex, std::string_view fragment,
                                        std::string& error) {
    const std::string vertexText = Prefixed(flavour, vertex);
    const std::string fragmentText = Prefixed(flavour, fragment);
    const std::filesystem::path binary = BinaryFile(vertexText, fragmentText);
    if (!binary.empty()) {
        if (const GLuint program = LoadBinary(binary); program != 0) {
            std::unique_ptr<Shader> shader(new Shader());
            shader->m_program = program;
            return shader;
        }
    }
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexText, error);
    if (vs == 0) return nullptr;
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentText, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return nullptr;
    }
    std::unique_ptr<Shader> shader(new Shader());
    shader->m_program = glCreateProgram();
    glAttachShader(shader->m_program, vs);
    glAttachShader(shader->m_program, fs);
    // The hint counts only for a link that follows it.
    if (!binary.empty()) glProgramParameteri(shader->m_program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(shader->m_program);
    // Attached stages are only marked here; GL frees them when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(shader->m_program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        GLint len = 0;
        glGetProgramiv(shader->m_program, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1), '\0');
        glGetProgramInfoLog(shader->m_program, len, nullptr, log.data());
        error = std::string("link: ") + log.data();
        // Dropping `shader` deletes the failed program through the destructor.
        return nullptr;
    }
    if (!binary.empty()) SaveBinary(shader->m_program, binary);
    return shader;
}

Shader::~Shader() {
    if (m_program != 0) glDeleteProgram(m_program);
}

// Gives -1 for a name the linked program does not use; glUniform calls ignore that location.
int Shader::Uniform(const char* name) const {
    return glGetUniformLocation(m_program, name);
}

void Shader::Use() const {
    glUseProgram(m_program);
}
