#include "platform/gfx/painter.h"

#include <algorithm>
#include <cmath>

namespace platform::gfx {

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

namespace {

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

}  // namespace

bool Painter::init(std::string* why) {
    auto fail = [&](const char* s) {
        if (why) *why = s;
        return false;
    };
    auto compile = [](GLenum kind, const char* src) {
        GLuint s = glCreateShader(kind);
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        return ok ? s : 0u;
    };
    GLuint vs = compile(GL_VERTEX_SHADER, kVertex), fs = compile(GL_FRAGMENT_SHADER, kFragment);
    if (!vs || !fs) return fail("the GL shaders do not compile");
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) return fail("the GL shaders do not link");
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
    countErrors();
    return errors_ == 0 || fail("GL errors while setting up");
}

void Painter::release() {
    glDeleteTextures(1, &textTex_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
    textTex_ = vbo_ = vao_ = program_ = 0;
}

void Painter::countErrors() {
    for (GLenum e; (e = glGetError()) != GL_NO_ERROR;) ++errors_;
}

void Painter::paint(World& world, int width, int height) {
    glViewport(0, 0, width, height);
    drawWorld(*this, world, width, height);
    drawInterface(*this, world, width, height);
    countErrors();
}

void Painter::shape(const Vertices& v, GLenum mode, const Mat4& mvp, const Color& c, bool textured) {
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

void Painter::rect(float x, float y, float w, float h, const Color& c) {
    if (c.a <= 0 || w <= 0 || h <= 0) return;
    Vertices v = {x, y, 0, 0, 0, x + w, y,     0, 1, 0, x + w, y + h, 0, 1, 1,
                  x, y, 0, 0, 0, x + w, y + h, 0, 1, 1, x,     y + h, 0, 0, 1};
    shape(v, GL_TRIANGLES, screen_, c);
}

void Painter::frame(float x, float y, float w, float h, const Color& c) {
    float t = std::max(1.0f, std::min(w, h) * 0.06f);
    rect(x, y, w, t, c), rect(x, y + h - t, w, t, c), rect(x, y, t, h, c), rect(x + w - t, y, t, h, c);
}

void Painter::text(const Text& tx, const Box& b, float scale) {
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
    float x = tx.align == Text::Align::Left    ? b.x
              : tx.align == Text::Align::Right ? b.x + b.w - w
                                               : b.x + (b.w - w) / 2;
    float y = b.y + (b.h - h) / 2;
    Vertices v = {x, y, 0, 0, 0, x + w, y,     0, 1, 0, x + w, y + h, 0, 1, 1,
                  x, y, 0, 0, 0, x + w, y + h, 0, 1, 1, x,     y + h, 0, 0, 1};
    shape(v, GL_TRIANGLES, screen_, tx.color, true);
}

}  // namespace platform::gfx
