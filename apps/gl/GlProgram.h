#pragma once

#include "apps/gl/GlHeaders.h"

#include <string>

// A linked shader program, deleted with this object. Throws std::runtime_error with the
// driver's log, naming `name` and the stage, when a stage does not compile or the link fails.
class GlProgram {
public:
    GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    GLuint Id() const { return _id; }
    // Throws std::runtime_error naming the program when the uniform does not exist.
    GLint Uniform(const char* uniformName) const;

private:
    std::string _name;
    GLuint _id = 0;
};
