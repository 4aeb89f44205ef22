// Shader: a GL program compiled from one source for both GL 3.3 core and GLSL ES 3.00.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Window.h"

class Shader {
public:
    // Sources carry no #version line: the right one (and ES precision) is put in front at compile time.
    // On failure `error` holds the compiler's log and null comes back.
    static std::unique_ptr<Shader> Compile(GlFlavour flavour, std::string_view vertex,
                                           std::string_view fragment, std::string& error);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    unsigned Id() const { return m_program; }
    int Uniform(const char* name) const;
    void Use() const;

    // The text a source is compiled as, for the flavour (tests check both).
    static std::string Prefixed(GlFlavour flavour, std::string_view source);
    // A folder where linked programs are kept as the driver's own binaries (empty: none kept). The next
    // start loads a program from there instead of compiling it: a driver's first compile of a run is
    // several milliseconds of the way to the first frame. A binary the driver no longer takes is
    // compiled afresh and replaced.
    static void SetBinaryFolder(const std::filesystem::path& folder);

private:
    Shader() = default;
    unsigned m_program = 0;
};
