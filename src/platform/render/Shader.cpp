// Shader: compiling and linking, with the #version line chosen for the context.
#include "platform/render/Shader.h"

#include <epoxy/gl.h>

#include <vector>

namespace {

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
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

std::string Shader::Prefixed(GlFlavour flavour, std::string_view source) {
    std::string out = flavour == GlFlavour::Desktop
                          ? "#version 330 core\n"
                          : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    out += source;
    return out;
}

std::unique_ptr<Shader> Shader::Compile(GlFlavour flavour, std::string_view vertex, std::string_view fragment,
                                        std::string& error) {
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, Prefixed(flavour, vertex), error);
    if (vs == 0) return nullptr;
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, Prefixed(flavour, fragment), error);
    if (fs == 0) {
        glDeleteShader(vs);
        return nullptr;
    }
    std::unique_ptr<Shader> shader(new Shader());
    shader->m_program = glCreateProgram();
    glAttachShader(shader->m_program, vs);
    glAttachShader(shader->m_program, fs);
    glLinkProgram(shader->m_program);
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
        return nullptr;
    }
    return shader;
}

Shader::~Shader() {
    if (m_program != 0) glDeleteProgram(m_program);
}

int Shader::Uniform(const char* name) const {
    return glGetUniformLocation(m_program, name);
}

void Shader::Use() const {
    glUseProgram(m_program);
}
