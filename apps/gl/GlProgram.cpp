/*
 * Compiles a vertex and a fragment shader, links them into one program and looks up its uniforms
 * by name. The constructor does all the building through Compile, and each failure path frees the
 * GL objects made so far before it throws. A GL context must be current for every step, the
 * destructor included.
 */
#include "apps/gl/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so data() is a terminated string even when the driver reports no
    // log.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        throw std::runtime_error("shader program \"" + name + "\": the " +
                                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) : _name(name) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // A constructor that throws never reaches its destructor, so the vertex shader has to be
        // freed here.
        glDeleteShader(vertex);
        throw;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vertex);
    glAttachShader(_id, fragment);
    glLinkProgram(_id);
    // Deleting an attached shader only marks it; GL frees it once the program is gone. The program
    // is thus the one object left to own.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(_id, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(_id, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteProgram(_id);
        throw std::runtime_error("shader program \"" + name + "\" does not link: " + log.data());
    }
}

GlProgram::~GlProgram() { glDeleteProgram(_id); }

GLint GlProgram::Uniform(const char* uniformName) const {
    const GLint location = glGetUniformLocation(_id, uniformName);
    // GL also gives -1 for a uniform that is declared but does not affect the output, since the
    // driver may drop it.
    if (location < 0) {
        throw std::runtime_error("shader program \"" + _name + "\" has no uniform " + uniformName);
    }
    return location;
}
