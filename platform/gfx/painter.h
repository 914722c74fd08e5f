#pragma once

// The GL drawing of a world into whatever framebuffer is bound: the window's, or an off-screen one.
// The painter owns its GL objects; the context it was made in must be current whenever it is used.
// Only files in this folder include it.

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx/fonts.h"
#include "platform/gfx/layout.h"
#include "platform/gfx/meshes.h"
#include "platform/core/world.h"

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

Mat4 inverse(const Mat4& m);

// Vertices are x, y, z, u, v.
using Vertices = std::vector<float>;

// The light of the world for one frame: the sun (or the moon), the sky, the fog, and the nearest
// lamps that are switched on.
// A text bitmap as a texture of its own (one channel, clamped, smoothed); the caller deletes it.
GLuint alphaTexture(const GlyphBitmap& g);

struct Lighting {
    static constexpr int kMaxLamps = 8;
    struct Lamp {
        Vec3 position;
        float range = 20;
        Color color;  // times its intensity
    };
    Vec3 eye;
    Vec3 sunDirection{0, 1, 0};  // towards the sun
    Color sun{1, 1, 1, 1}, ambient{0.3f, 0.3f, 0.35f, 1};
    Color zenith{0.3f, 0.55f, 0.85f, 1}, horizon{0.7f, 0.82f, 0.92f, 1};
    float fogDensity = 1.0f / 2500;  // per unit of distance, squared fog
    float night = 0;                 // 0 day .. 1 night: lamps and windows glow
    float time = 0;
    std::vector<Lamp> lamps;
};

// What a particle system has in the air, kept by the painter between frames.
struct ParticleCloud {
    struct Particle {
        Vec3 position, velocity;
        float age = 0, life = 1;
    };
    std::vector<Particle> live;
    double lastTime = -1;
    float carry = 0;  // a part of the next particle, from the emission rate
    uint32_t seed = 1;
    unsigned seenFrame = 0;
};

// A quad facing the camera or lying flat: soft round edges, a colour with alpha.
struct SoftQuad {
    Vec3 center, right, up;  // half extents
    Color color;
};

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

    // ---- The world's drawing (see world_draw.cpp). ----
    void setLighting(const Lighting& l, const Mat4& viewProjection);
    void sky();
    // The sea: a wide surface of waves round a point, `detail` 0 (few) .. 2 (many) rings and waves.
    void water(const Vec3& around, float radius, int detail, const Color& deep);
    // A model (uploaded once) with a colour per part role; alpha of the glass part is kept.
    void model(const Model& m, const Mat4& modelMatrix, const std::array<Color, 6>& roleColours);
    // Lit triangles built this frame (x y z, normal, rgb), e.g. a waving flag, in world units.
    void triangles(const std::vector<float>& v, const Color& tint);
    void softQuads(const std::vector<SoftQuad>& qs, bool additive);
    // A text painted on a panel in the world (corners from the top-left, clockwise), its texture
    // kept while the text stays the same; `limit` halves the texture's size per step.
    void worldText(const std::string& text, const Color& c, const Vec3 corners[4], int limit);
    std::map<const ParticleSystem*, ParticleCloud>& clouds() { return clouds_; }
    unsigned frameNumber() const { return frameNo_; }
    unsigned particlesDrawn() const { return particles_; }
    void countParticles(unsigned n) { particles_ += n; }
    void resetParticles() { particles_ = 0; }

    // ---- Primitives for the world and interface drawing. ----
    void shape(const Vertices& v, GLenum mode, const Mat4& mvp, const Color& c, bool textured = false);
    // In screen pixels from the top-left (valid while the interface draws).
    void rect(float x, float y, float w, float h, const Color& c);

    // ---- 2D shapes and text blocks of the interface (painter2d.cpp), in screen pixels ----
    void roundRect(float x, float y, float w, float h, float radius, const Color& c);
    void roundFrame(float x, float y, float w, float h, float radius, float thickness, const Color& c);
    void disc(float cx, float cy, float radius, const Color& c);
    void ring(float cx, float cy, float radius, float thickness, const Color& c);
    void triangle(float ax, float ay, float bx, float by, float cx, float cy, const Color& c);
    // Many triangles of one colour in one draw: x, y of three corners each.
    void triangles2d(const std::vector<float>& corners, const Color& c);
    // A text in a box at up to px pixels high: lines break at newlines, at spaces and between Chinese
    // characters, the size shrinks until the lines fit the box, and each line is aligned on its own;
    // the block is centred top to bottom. With a shadow colour, a soft offset copy is drawn under it.
    // Returns the drawn width of the widest line (0 when nothing was drawn).
    float paragraph(const std::string& text, const Box& b, int px, Text::Align align, const Color& c,
                    const Color* shadow = nullptr);

    void setScreen(const Mat4& m) { screen_ = m; }

 private:
    struct Gpu {
        GLuint vao = 0, vbo = 0, ibo = 0;
    };
    struct TextTexture {
        GLuint tex = 0;
        int w = 0, h = 0;
        unsigned lastFrame = 0;
    };
    // An interface text wrapped and rasterised for one box size: kept while it is drawn, so only
    // a text that changed is laid out and uploaded again.
    struct ParagraphKey {
        std::string text;
        int px = 0;
        float w = 0, h = 0;
        auto operator<=>(const ParagraphKey&) const = default;
    };
    struct Paragraph {
        GLuint tex = 0;
        int size = 0, texW = 0, texH = 0, widest = 0;
        std::vector<int> lineWidths;
        unsigned lastFrame = 0;
    };
    const Paragraph* paragraphOf(const std::string& text, const Box& b, int px);
    void forgetUnusedTexts();
    // The world's draw modes, one program each.
    enum Mode : int { Lit = 0, Sea = 1, Soft = 2, Sky = 3, PanelText = 4, kModes };
    // The world programs' uniforms, looked up once per program when it is linked.
    enum Uniform : int {
        uVp, uInvVp, uModel, uNmat, uTime, uSeaOrigin, uWaveCount, uColor, uEmissive, uEye, uSunDir, uSunCol,
        uAmbient, uZenith, uHorizon, uFogDensity, uNight, uLampCount, uLampPos, uLampCol, uTex, kUniforms
    };
    struct WorldProgram {
        GLuint id = 0;
        std::array<GLint, kUniforms> at{};
    };
    // The interface's programs: flat colour, and text (coverage from a texture).
    struct FlatProgram {
        GLuint id = 0;
        GLint mvp = -1, color = -1;
    };
    void bindWorld(int mode);
    void drawStream(const std::vector<float>& v, int mode);
    GLint wuLoc(Uniform u) const { return current_->at[size_t(u)]; }  // in the bound world program
    std::array<WorldProgram, kModes> worlds_{};
    const WorldProgram* current_ = &worlds_[0];
    GLuint streamVao_ = 0, streamVbo_ = 0, seaVao_ = 0, seaVbo_ = 0, seaIbo_ = 0, fullVao_ = 0, fullVbo_ = 0;
    int seaDetail_ = -1, seaCount_ = 0;
    std::map<const Model*, Gpu> models_;
    std::map<std::string, TextTexture> texts_;
    std::map<ParagraphKey, Paragraph> paragraphs_;
    std::map<const ParticleSystem*, ParticleCloud> clouds_;
    unsigned frameNo_ = 0;
    unsigned particles_ = 0;
    Mat4 vp_ = identity();
    Lighting light_;
    std::array<FlatProgram, 2> flat_{};  // [textured]
    GLuint vao_ = 0, vbo_ = 0;
    unsigned errors_ = 0;
    Mat4 screen_ = identity();
    Fonts fonts_;
};

// The two halves of a frame, each in its own file.
void drawWorld(Painter& p, World& world, int width, int height);
void drawInterface(Painter& p, World& world, int width, int height);
// A chart element in its box (chart_draw.cpp); `scale` is reference pixels to screen pixels.
void drawChart(Painter& p, const Box& b, const Chart& chart, float scale, int screenHeight);

}  // namespace platform::gfx
