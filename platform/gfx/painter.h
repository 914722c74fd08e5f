#pragma once

// The GL drawing of a world into whatever framebuffer is bound: the window's, or an off-screen one.
// The painter owns its GL objects; the context it was made in must be current whenever it is used.
// Only files in this folder include it.

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <string>
#include <vector>

#include "platform/gfx/fonts.h"
#include "platform/gfx/layout.h"
#include "platform/world.h"

namespace platform::gfx {

using Mat4 = std::array<float, 16>;  // column-major

Mat4 identity();
Mat4 mul(const Mat4& a, const Mat4& b);
Mat4 ortho(float l, float r, float b, float t, float n, float f);
Mat4 perspective(float fovDeg, float aspect, float n, float f);
// Object to world: scale, rotate, translate.
Mat4 model(const Vec3& p, const Quat& q, const Vec3& s);
// World to view for a camera looking along its +z.
Mat4 view(const Vec3& p, const Quat& q);

// Vertices are x, y, z, u, v.
using Vertices = std::vector<float>;

class Painter {
 public:
    Painter() = default;
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    bool init(std::string* why);  // compiles the shaders, makes the buffers
    void release();               // frees them (the context must be current)
    // One frame: the world through its enabled camera, then the interface over it.
    void paint(World& world, int width, int height);
    unsigned errors() const { return errors_; }
    void countErrors();

    // ---- Primitives for the world and interface drawing. ----
    void shape(const Vertices& v, GLenum mode, const Mat4& mvp, const Color& c, bool textured = false);
    void setFog(const Color& c, float density) { fog_ = c, fogDensity_ = density; }
    // In screen pixels from the top-left (valid while the interface draws).
    void rect(float x, float y, float w, float h, const Color& c);
    void frame(float x, float y, float w, float h, const Color& c);
    // A text inside a box, fitted to it, at a size scaled from the reference screen.
    void text(const Text& tx, const Box& b, float scale);

    // ---- 2D shapes and text blocks of the interface (painter2d.cpp), in screen pixels ----
    void roundRect(float x, float y, float w, float h, float radius, const Color& c);
    void roundFrame(float x, float y, float w, float h, float radius, float thickness, const Color& c);
    void disc(float cx, float cy, float radius, const Color& c);
    void ring(float cx, float cy, float radius, float thickness, const Color& c);
    void triangle(float ax, float ay, float bx, float by, float cx, float cy, const Color& c);
    // A text in a box at up to px pixels high: lines break at newlines, at spaces and between Chinese
    // characters, the size shrinks until the lines fit the box, and each line is aligned on its own;
    // the block is centred top to bottom. With a shadow colour, a soft offset copy is drawn under it.
    // Returns the drawn width of the widest line (0 when nothing was drawn).
    float paragraph(const std::string& text, const Box& b, int px, Text::Align align, const Color& c,
                    const Color* shadow = nullptr);

    Fonts& fonts() { return fonts_; }
    const Mat4& screen() const { return screen_; }
    void setScreen(const Mat4& m) { screen_ = m; }

 private:
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, textTex_ = 0;
    GLint uMvp_ = -1, uColor_ = -1, uTextured_ = -1, uFog_ = -1;
    unsigned errors_ = 0;
    Mat4 screen_ = identity();
    Color fog_;
    float fogDensity_ = 0;
    Fonts fonts_;
};

// The two halves of a frame, each in its own file.
void drawWorld(Painter& p, World& world, int width, int height);
void drawInterface(Painter& p, World& world, int width, int height);

}  // namespace platform::gfx
