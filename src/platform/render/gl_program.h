#pragma once
// A linked GLSL program. Sources are written once in the subset shared by
// GLSL 3.30 core and GLSL ES 3.00, and get their version line here, so the
// same text serves the desktop and a GLES build.

#include <string>
#include <string_view>
#include <vector>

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
    // The location of an active uniform, -1 for none. Read from the driver
    // once, when the program links; a frame asks no GL for it.
    int Uniform(const char* name) const;
    unsigned id() const { return program_; }

  private:
    struct Location {
        std::string name;
        int location;
    };
    unsigned program_ = 0;
    std::vector<Location> uniforms_;
};

// The version line for the context we run on.
const char* ShaderVersionLine();

}  // namespace td
