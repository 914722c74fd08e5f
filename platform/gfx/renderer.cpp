#define GL_GLEXT_PROTOTYPES
#include "platform/gfx/renderer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "platform/gfx/fonts.h"
#include "platform/gfx/layout.h"
#include "platform/world.h"

namespace platform::gfx {

namespace {

using Mat4 = std::array<float, 16>;  // column-major

Mat4 identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }
Mat4 mul(const Mat4& a, const Mat4& b) {
    Mat4 r{};
    for (int c = 0; c < 4; ++c)
        for (int rr = 0; rr < 4; ++rr) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a[k * 4 + rr] * b[c * 4 + k];
            r[c * 4 + rr] = s;
        }
    return r;
}
Mat4 ortho(float l, float r, float b, float t, float n, float f) {
    Mat4 m = identity();
    m[0] = 2 / (r - l), m[5] = 2 / (t - b), m[10] = -2 / (f - n);
    m[12] = -(r + l) / (r - l), m[13] = -(t + b) / (t - b), m[14] = -(f + n) / (f - n);
    return m;
}
Mat4 perspective(float fovDeg, float aspect, float n, float f) {
    float t = 1.0f / std::tan(fovDeg * 3.14159265f / 360.0f);
    Mat4 m{};
    m[0] = t / aspect, m[5] = t, m[10] = (f + n) / (n - f), m[11] = -1, m[14] = 2 * f * n / (n - f);
    return m;
}
// Object to world: scale, rotate, translate. The renderer's z forward is flipped into GL's -z at the view.
Mat4 model(const Vec3& p, const Quat& q, const Vec3& s) {
    Vec3 X = q.rotate({1, 0, 0}) * s.x, Y = q.rotate({0, 1, 0}) * s.y, Z = q.rotate({0, 0, 1}) * s.z;
    return {X.x, X.y, X.z, 0, Y.x, Y.y, Y.z, 0, Z.x, Z.y, Z.z, 0, p.x, p.y, p.z, 1};
}
Mat4 view(const Vec3& p, const Quat& q) {
    Vec3 r = q.rotate({1, 0, 0}), u = q.rotate({0, 1, 0}), f = q.rotate({0, 0, 1});
    // Camera looks along +z; GL looks along -z, so the view's z row is the negated forward.
    Mat4 m = {r.x, u.x, -f.x, 0, r.y, u.y, -f.y, 0, r.z, u.z, -f.z, 0, 0, 0, 0, 1};
    m[12] = -Vec3::dot(r, p), m[13] = -Vec3::dot(u, p), m[14] = Vec3::dot(f, p);
    return m;
}

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 pos;
layout(location = 1) in vec2 uv;
uniform mat4 mvp;
out vec2 vUv;
out float vDepth;
void main() { gl_Position = mvp * vec4(pos, 1.0); vUv = uv; vDepth = gl_Position.w; })";
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in float vDepth;
uniform vec4 color;
uniform int textured;
uniform sampler2D tex;
uniform vec4 fog;      // rgb, density (0 = none)
out vec4 outColor;
void main() {
    vec4 c = color;
    if (textured == 1) c.a *= texture(tex, vUv).r;
    if (fog.a > 0.0) c.rgb = mix(c.rgb, fog.rgb, clamp(1.0 - exp(-fog.a * vDepth), 0.0, 1.0));
    outColor = c;
})";

class GlPresenter final : public Presenter {
 public:
    ~GlPresenter() override {
        if (display_ != EGL_NO_DISPLAY) {
            if (context_ != EGL_NO_CONTEXT) {
                eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
                releaseGl();
                eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
                eglDestroyContext(display_, context_);
            }
            eglTerminate(display_);
        }
    }

    bool open(std::string* why) {
        auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getDisplay) return fail(why, "EGL has no platform displays");
        display_ = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
            display_ = EGL_NO_DISPLAY;
            return fail(why, "no off-screen EGL display");
        }
        if (!eglBindAPI(EGL_OPENGL_API)) return fail(why, "EGL has no desktop GL");
        const EGLint attrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
        context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attrs);
        if (context_ == EGL_NO_CONTEXT) return fail(why, "no OpenGL 3.3 context");
        if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) return fail(why, "cannot use the GL context");
        return initGl(why);
    }

    bool draw(World& world, int width, int height, std::string* why) override {
        if (width <= 0 || height <= 0) return fail(why, "the screen is empty");
        if (width > 8192 || height > 8192) return fail(why, "the screen is larger than the renderer draws");
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        resizeTarget(width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, width, height);
        drawWorld(world, width, height);
        drawInterface(world, width, height);
        glFinish();
        countErrors();
        drawn_ = true;
        return true;
    }

    bool readFrame(RgbImage& out, std::string* why) override {
        if (!drawn_) return fail(why, "nothing has been drawn yet");
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        out.width = w_, out.height = h_;
        std::vector<uint8_t> rows(size_t(w_) * h_ * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w_, h_, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
        countErrors();
        // GL's rows run bottom up; the picture's run top down.
        out.rgb.resize(rows.size());
        const size_t stride = size_t(w_) * 3;
        for (int y = 0; y < h_; ++y) std::copy_n(rows.data() + size_t(h_ - 1 - y) * stride, stride, out.rgb.data() + size_t(y) * stride);
        return true;
    }

    unsigned errors() const { return errors_; }

 private:
    static bool fail(std::string* why, const char* s) {
        if (why) *why = s;
        return false;
    }
    void countErrors() {
        for (GLenum e; (e = glGetError()) != GL_NO_ERROR;) ++errors_;
    }

    bool initGl(std::string* why) {
        auto compile = [](GLenum kind, const char* src) {
            GLuint s = glCreateShader(kind);
            glShaderSource(s, 1, &src, nullptr);
            glCompileShader(s);
            GLint ok = 0;
            glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
            return ok ? s : 0u;
        };
        GLuint vs = compile(GL_VERTEX_SHADER, kVertex), fs = compile(GL_FRAGMENT_SHADER, kFragment);
        if (!vs || !fs) return fail(why, "the GL shaders do not compile");
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) return fail(why, "the GL shaders do not link");
        uMvp_ = glGetUniformLocation(program_, "mvp");
        uColor_ = glGetUniformLocation(program_, "color");
        uTextured_ = glGetUniformLocation(program_, "textured");
        uFog_ = glGetUniformLocation(program_, "fog");
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glGenTextures(1, &textTex_);
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colorRb_);
        glGenRenderbuffers(1, &depthRb_);
        countErrors();
        return errors_ == 0 || fail(why, "GL errors while setting up");
    }

    void releaseGl() {
        glDeleteTextures(1, &textTex_);
        glDeleteRenderbuffers(1, &colorRb_);
        glDeleteRenderbuffers(1, &depthRb_);
        glDeleteFramebuffers(1, &fbo_);
        glDeleteBuffers(1, &vbo_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteProgram(program_);
    }

    void resizeTarget(int w, int h) {
        if (w == w_ && h == h_) return;
        w_ = w, h_ = h;
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    }

    void shape(const std::vector<float>& v, GLenum mode, const Mat4& mvp, const Color& c, bool textured = false) {
        glUseProgram(program_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
        glUniformMatrix4fv(uMvp_, 1, GL_FALSE, mvp.data());
        glUniform4f(uColor_, c.r, c.g, c.b, c.a);
        glUniform1i(uTextured_, textured ? 1 : 0);
        glUniform4f(uFog_, fog_.r, fog_.g, fog_.b, fogDensity_);
        glDrawArrays(mode, 0, GLsizei(v.size() / 5));
    }

    // ---- The world: the enabled camera's view of sky, sea and every mesh renderer as a box. ----
    void drawWorld(World& world, int width, int height) {
        const Camera* cam = nullptr;
        float daylight = 1;
        bool anyLight = false;
        world.forEachObject([&](Object& o) {
            if (!o.activeInHierarchy()) return;
            if (auto* c = o.get<Camera>(); c && c->enabled() && !cam) cam = c;
            if (auto* l = o.get<Light>(); l && l->enabled()) daylight = anyLight ? std::max(daylight, l->intensity) : l->intensity, anyLight = true;
        });
        daylight = std::clamp(daylight, 0.08f, 1.0f);
        Color sky{0.53f * daylight, 0.72f * daylight, 0.9f * daylight, 1};
        glDisable(GL_BLEND);
        glClearColor(cam ? sky.r : 0.05f, cam ? sky.g : 0.07f, cam ? sky.b : 0.1f, 1);
        glClearDepth(1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (!cam) return;
        const Transform& t = cam->object().transform;
        float aspect = float(width) / float(height);
        float farPlane = 5000;
        Mat4 proj = cam->orthographic ? ortho(-cam->orthographicSize * aspect, cam->orthographicSize * aspect,
                                              -cam->orthographicSize, cam->orthographicSize, 0.3f, farPlane)
                                      : perspective(std::clamp(cam->fieldOfView, 5.0f, 170.0f), aspect, 0.3f, farPlane);
        Mat4 vp = mul(proj, view(t.position(), t.rotation()));
        fog_ = sky, fogDensity_ = 0.0015f;
        glEnable(GL_DEPTH_TEST);
        // The sea: a wide animated plane at the waterline, fading into the horizon's fog.
        float wave = 0.05f * std::sin(float(world.time.time) * 0.8f);
        Vec3 c = t.position();
        const float R = farPlane;
        std::vector<float> sea = {c.x - R, 0, c.z - R, 0, 0, c.x + R, 0, c.z - R, 1, 0, c.x + R, 0, c.z + R, 1, 1,
                                  c.x - R, 0, c.z - R, 0, 0, c.x + R, 0, c.z + R, 1, 1, c.x - R, 0, c.z + R, 0, 1};
        shape(sea, GL_TRIANGLES, vp, {(0.05f + wave) * daylight, 0.3f * daylight, 0.5f * daylight, 1});
        static const std::vector<float> cube = unitCube();
        world.forEachObject([&](Object& o) {
            auto* r = o.get<Renderer>();
            if (!r || !r->enabled() || !o.activeInHierarchy()) return;
            Color col{0.7f, 0.7f, 0.7f, 1};
            const auto& mats = r->ownsMaterials() ? r->materials() : r->sharedMaterials;
            if (!mats.empty() && mats[0]) col = mats[0]->color;
            col = {col.r * daylight, col.g * daylight, col.b * daylight, 1};
            Vec3 s = o.transform.localScale;
            for (Object* p = o.parent(); p; p = p->parent())
                s = {s.x * p->transform.localScale.x, s.y * p->transform.localScale.y, s.z * p->transform.localScale.z};
            shape(cube, GL_TRIANGLES, mul(vp, model(o.transform.position(), o.transform.rotation(), s)), col);
        });
        glDisable(GL_DEPTH_TEST);
        fogDensity_ = 0;
    }

    static std::vector<float> unitCube() {
        std::vector<float> v;
        auto face = [&](Vec3 o, Vec3 a, Vec3 b) {
            Vec3 p[4] = {o, o + a, o + a + b, o + b};
            for (int i : {0, 1, 2, 0, 2, 3}) v.insert(v.end(), {p[i].x, p[i].y, p[i].z, 0, 0});
        };
        face({-.5f, -.5f, -.5f}, {1, 0, 0}, {0, 1, 0});
        face({-.5f, -.5f, .5f}, {0, 1, 0}, {1, 0, 0});
        face({-.5f, -.5f, -.5f}, {0, 1, 0}, {0, 0, 1});
        face({.5f, -.5f, -.5f}, {0, 0, 1}, {0, 1, 0});
        face({-.5f, .5f, -.5f}, {1, 0, 0}, {0, 0, 1});
        face({-.5f, -.5f, -.5f}, {0, 0, 1}, {1, 0, 0});
        return v;
    }

    // ---- The interface, in screen pixels from the top-left. ----
    void rect(float x, float y, float w, float h, const Color& c) {
        if (c.a <= 0 || w <= 0 || h <= 0) return;
        std::vector<float> v = {x, y, 0, 0, 0, x + w, y, 0, 1, 0, x + w, y + h, 0, 1, 1,
                                x, y, 0, 0, 0, x + w, y + h, 0, 1, 1, x, y + h, 0, 0, 1};
        shape(v, GL_TRIANGLES, screen_, c);
    }
    void frame(float x, float y, float w, float h, const Color& c) {
        float t = std::max(1.0f, std::min(w, h) * 0.06f);
        rect(x, y, w, t, c), rect(x, y + h - t, w, t, c), rect(x, y, t, h, c), rect(x + w - t, y, t, h, c);
    }
    void text(const Text& tx, const Box& b, float scale) {
        if (tx.text.empty() || !fonts_.ok()) return;
        int px = std::max(6, int(std::lround(std::max(1, tx.fontSize) * 1.6f * scale)));
        px = std::min(px, std::max(6, int(b.h * 0.8f)));
        GlyphBitmap g = fonts_.render(tx.text, px);
        if (g.width <= 0 || g.height <= 0) return;
        glBindTexture(GL_TEXTURE_2D, textTex_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, g.width, g.height, 0, GL_RED, GL_UNSIGNED_BYTE, g.alpha.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        float fit = std::min(1.0f, b.w / float(g.width));  // a long caption shrinks into its box
        float w = g.width * fit, h = g.height * fit;
        float x = b.x + (b.w - w) / 2, y = b.y + (b.h - h) / 2;
        std::vector<float> v = {x, y, 0, 0, 0, x + w, y, 0, 1, 0, x + w, y + h, 0, 1, 1,
                                x, y, 0, 0, 0, x + w, y + h, 0, 1, 1, x, y + h, 0, 0, 1};
        shape(v, GL_TRIANGLES, screen_, tx.color, true);
    }

    void drawInterface(World& world, int width, int height) {
        screen_ = ortho(0, float(width), float(height), 0, -1, 1);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        float scale = std::min(width / RectTransform::kReferenceWidth, height / RectTransform::kReferenceHeight);
        for (const Box& b : layoutInterface(world, width, height)) {
            Object& o = *b.object;
            if (auto* im = o.get<Image>(); im && im->enabled()) {
                float fill = std::clamp(im->fillAmount, 0.0f, 1.0f);
                rect(b.x, b.y, b.w * fill, b.h, im->color);
                // The game ships no pictures: a sprite is drawn as its tinted panel with a frame.
                if (im->sprite) frame(b.x, b.y, b.w, b.h, {im->color.r * 0.6f, im->color.g * 0.6f, im->color.b * 0.6f, im->color.a});
            }
            if (auto* ri = o.get<RawImage>(); ri && ri->enabled()) rect(b.x, b.y, b.w, b.h, ri->color);
            if (auto* bt = o.get<Button>(); bt && bt->enabled() && !o.get<Image>()) {
                rect(b.x, b.y, b.w, b.h, bt->interactable ? Color{0.85f, 0.85f, 0.88f, 1} : Color{0.55f, 0.55f, 0.55f, 1});
                frame(b.x, b.y, b.w, b.h, {0.3f, 0.3f, 0.35f, 1});
            }
            if (auto* s = o.get<Slider>(); s && s->enabled()) {
                rect(b.x, b.y + b.h * 0.4f, b.w, b.h * 0.2f, {0.4f, 0.4f, 0.45f, 1});
                rect(b.x, b.y + b.h * 0.4f, b.w * s->normalizedValue(), b.h * 0.2f, {0.2f, 0.6f, 0.95f, 1});
                rect(b.x + b.w * s->normalizedValue() - b.h * 0.2f, b.y + b.h * 0.2f, b.h * 0.4f, b.h * 0.6f, {1, 1, 1, 1});
            }
            if (auto* f = o.get<InputField>(); f && f->enabled()) {
                rect(b.x, b.y, b.w, b.h, {1, 1, 1, 1});
                frame(b.x, b.y, b.w, b.h, {0.3f, 0.3f, 0.35f, 1});
                Text t;
                t.text = f->text, t.color = {0, 0, 0, 1}, t.fontSize = 14;
                text(t, b, scale);
            }
            if (auto* cp = o.get<ColorPicker>(); cp && cp->enabled()) {
                rect(b.x, b.y, b.w, b.h, {cp->color.r, cp->color.g, cp->color.b, 1});
                frame(b.x, b.y, b.w, b.h, {0, 0, 0, 1});
            }
            if (auto* tx = o.get<Text>(); tx && tx->enabled()) text(*tx, b, scale);
        }
        glDisable(GL_BLEND);
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, textTex_ = 0, fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    GLint uMvp_ = -1, uColor_ = -1, uTextured_ = -1, uFog_ = -1;
    int w_ = 0, h_ = 0;
    bool drawn_ = false;
    unsigned errors_ = 0;
    Mat4 screen_ = identity();
    Color fog_;
    float fogDensity_ = 0;
    Fonts fonts_;
};

}  // namespace

std::unique_ptr<Presenter> createHeadlessPresenter(std::string* why) {
    auto p = std::make_unique<GlPresenter>();
    if (!p->open(why)) return nullptr;
    return p;
}

unsigned glErrorsOf(Presenter& p) {
    auto* g = dynamic_cast<GlPresenter*>(&p);
    return g ? g->errors() : 0;
}

}  // namespace platform::gfx
