#pragma once
// A linked GLSL program. Sources are written once in the subset shared by
// GLSL 3.30 core and GLSL ES 3.00, and get their version line here, so the
// same text serves the desktop and a GLES build.

#include <string>
#include <string_view>

namespace td {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with `error` holding the compiler's log.
    bool Build(std::string_view vertexBody, std::string_view fragmentBody, std::string& error);
    void Use() const;
    int Uniform(const char* name) const;
    unsigned id() const { return program_; }

  private:
    unsigned program_ = 0;
};

// The version line for the context we run on.
const char* ShaderVersionLine();

}  // namespace td
