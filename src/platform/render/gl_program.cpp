/*
 * Turns two shader bodies into a linked program and remembers where its uniforms live. Build
 * compiles both stages through one helper that puts the version line and a float precision ahead
 * of each body, links them, then reads the active uniforms into a list that Uniform later searches
 * without a driver call. Building, binding and deleting a program need a current GL context. When
 * a stage fails, its log goes to the caller's string and the shaders made so far are released.
 */
#include "platform/render/gl_program.h"

#include <epoxy/gl.h>

namespace td {
namespace {

// Returns 0 on failure, a name GL never gives a shader. The body must not carry its own #version,
// which GLSL wants ahead of everything else.
unsigned Compile(GLenum kind, std::string_view body, std::string& error) {
    std::string source = std::string(ShaderVersionLine()) + "precision highp float;\n";
    source += body;
    unsigned shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

const char* ShaderVersionLine() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n";
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(std::string_view vertexBody, std::string_view fragmentBody,
                      std::string& error) {
    unsigned vs = Compile(GL_VERTEX_SHADER, vertexBody, error);
    if (!vs) return false;
    unsigned fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is only marked here; GL frees it when the program is deleted, so both
    // link outcomes are covered.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    uniforms_.clear();
    GLint count = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program_, static_cast<GLuint>(i), sizeof name, &length, &size, &type,
                           name);
        // Arrays answer to their bare name as well as to "name[0]".
        std::string bare(name, static_cast<size_t>(length));
        if (bare.size() > 3 && bare.ends_with("[0]")) bare.resize(bare.size() - 3);
        // Members of a uniform block are listed as active too, with location -1.
        uniforms_.push_back({bare, glGetUniformLocation(program_, name)});
    }
    return true;
}

void GlProgram::Use() const {
    glUseProgram(program_);
}

int GlProgram::Uniform(const char* name) const {
    for (const Location& u : uniforms_)
        if (u.name == name) return u.location;
    // GL ignores a glUniform call at -1, so callers may set a uniform the driver dropped.
    return -1;
}

}  // namespace td
