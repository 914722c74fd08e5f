/*
 * Turns a world into OpenGL draws: matrix helpers in column-major order, shader sources, and the
 * painter that owns the GL objects. A current GL context is needed throughout, and init must
 * succeed before paint is called. Within a frame, setLighting hands camera, light and fog to every
 * world program first, because the draws after it set only their own uniforms. Vertices reach the
 * GL through buffers refilled at each draw, through models uploaded once, or through a sea mesh
 * kept per detail. Text textures are cached and stamped with the frame number, so that idle ones
 * can be dropped after painting; release frees everything.
 */
#include "platform/gfx/painter.h"

#include <algorithm>
#include <cmath>

namespace platform::gfx {

Mat4 identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }
// Gives a * b for column vectors, so b acts first and a second: a view-projection is
// mul(projection, view). Element (row rr, column c) lives at index c * 4 + rr.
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
// Maps l..r, b..t to -1..1, and depth -n..-f likewise. With l = 0 and r = 800, x = 800 gives 2 /
// 800 * 800 - 1 = 1. Passing b larger than t puts y = 0 at the top. Opposite bounds must differ,
// as each pair is a divisor.
Mat4 ortho(float l, float r, float b, float t, float n, float f) {
    Mat4 m = identity();
    m[0] = 2 / (r - l), m[5] = 2 / (t - b), m[10] = -2 / (f - n);
    m[12] = -(r + l) / (r - l), m[13] = -(t + b) / (t - b), m[14] = -(f + n) / (f - n);
    return m;
}
Mat4 perspective(float fovDeg, float aspect, float n, float f) {
    // The angle is the full vertical one, so degrees times pi / 360 is half of it in radians. 90
    // degrees gives t = 1 / tan(45 degrees) = 1.
    float t = 1.0f / std::tan(fovDeg * 3.14159265f / 360.0f);
    Mat4 m{};
    // The -1 puts -z into w, which makes the later divide shrink things with distance. A point at
    // z = -n ends at depth -1 and one at z = -f at +1, so n must be above 0 and differ from f.
    m[0] = t / aspect, m[5] = t, m[10] = (f + n) / (n - f), m[11] = -1, m[14] = 2 * f * n / (n - f);
    return m;
}
// Object to world: scale, rotate, translate. The renderer's z forward is flipped into GL's -z at the view.
Mat4 model(const Vec3& p, const Quat& q, const Vec3& s) {
    // The rotated and scaled axes become the first three columns, the position the fourth. A zero
    // scale flattens an axis and leaves a matrix that inverse() answers with the identity.
    Vec3 X = q.rotate({1, 0, 0}) * s.x, Y = q.rotate({0, 1, 0}) * s.y, Z = q.rotate({0, 0, 1}) * s.z;
    return {X.x, X.y, X.z, 0, Y.x, Y.y, Y.z, 0, Z.x, Z.y, Z.z, 0, p.x, p.y, p.z, 1};
}
Mat4 view(const Vec3& p, const Quat& q) {
    Vec3 r = q.rotate({1, 0, 0}), u = q.rotate({0, 1, 0}), f = q.rotate({0, 0, 1});
    // Camera looks along +z; GL looks along -z, so the view's z row is the negated forward.
    Mat4 m = {r.x, u.x, -f.x, 0, r.y, u.y, -f.y, 0, r.z, u.z, -f.z, 0, 0, 0, 0, 1};
    // The rotation part is the transpose of the camera's axes, which equals its inverse only for a
    // unit quaternion. The position is then projected on each axis and subtracted; the third term
    // is positive because its row is already negated. An unturned camera at the origin sees the
    // point (0, 0, 5) at z = -5.
    m[12] = -Vec3::dot(r, p), m[13] = -Vec3::dot(u, p), m[14] = Vec3::dot(f, p);
    return m;
}

// General 4 by 4 inverse, the transposed cofactors over the determinant. It serves both the
// view-projection, which is not affine, and the normal matrix of a model.
Mat4 inverse(const Mat4& m) {
    // Cofactors of the column-major matrix.
    Mat4 inv;
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expands along the first row, reusing the cofactors already computed above.
    float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // A singular matrix yields the identity instead of infinities. The limit is absolute: a
    // uniform scale of 0.001 has determinant 1e-9 and is inverted, one of 1e-7 has 1e-21 and is
    // not.
    if (std::fabs(det) < 1e-20f) return identity();
    for (float& v : inv) v /= det;
    return inv;
}

namespace {

// The world's shaders, compiled once per draw mode (see Painter::Mode) with `mode` a constant, so
// each program keeps only its own branch: the sky and the sea cover most of the screen and the
// software renderer runs every instruction of a program for every pixel. Vertices: position, a
// normal (or, for soft quads and texts, the texture coordinates and alpha), a colour.
const char* kWorldVertex = R"(
layout(location = 0) in vec3 pos;
layout(location = 1) in vec3 nrm;
layout(location = 2) in vec3 col;
uniform mat4 vp;
uniform mat4 model;
uniform mat3 nmat;
uniform float time;
uniform vec3 seaOrigin;
uniform int waveCount;
out vec3 vPos;
out vec3 vNrm;
out vec3 vCol;
out float vCrest;
const vec4 waves[5] = vec4[5](vec4(0.8, 0.6, 0.060, 0.45), vec4(-0.5, 0.86, 0.11, 0.22), vec4(0.2, -0.98, 0.21, 0.12),
                              vec4(-0.9, -0.3, 0.37, 0.06), vec4(0.6, -0.8, 0.63, 0.035));
void main() {
    vCol = col;
    vCrest = 0.0;
    if (mode == 3) {
        gl_Position = vec4(pos.xy, 0.99999, 1.0);
        vPos = pos;
        vNrm = nrm;
        return;
    }
    vec4 wp;
    if (mode == 1) {
        wp = vec4(pos.x + seaOrigin.x, seaOrigin.y, pos.z + seaOrigin.z, 1.0);
        float fade = 1.0 / (1.0 + length(pos.xz) / 220.0);
        float h = 0.0;
        vec2 g = vec2(0.0);
        for (int k = 0; k < waveCount; ++k) {
            vec4 w = waves[k];
            float ph = dot(w.xy, wp.xz) * w.z + time * sqrt(9.8 * w.z);
            h += w.w * sin(ph);
            g += w.w * w.z * w.xy * cos(ph);
        }
        wp.y += h * fade;
        vCrest = h;
        vNrm = normalize(vec3(-g.x * fade, 1.0, -g.y * fade));
    } else if (mode == 0) {
        wp = model * vec4(pos, 1.0);
        vNrm = nmat * nrm;
    } else {
        wp = vec4(pos, 1.0);
        vNrm = nrm;
    }
    vPos = wp.xyz;
    gl_Position = vp * wp;
})";

// The mode numbers tested here must match Painter::Mode: 0 lit, 1 sea, 2 soft quads, 3 sky, 4
// panel text. The lamp arrays hold 8, so Lighting::kMaxLamps may not grow past that without them.
// A lamp fades with the square of the remaining range: at half range a = 0.5 and it gives a
// quarter of its light. Fog blends towards the horizon by 1 - exp(-d * d), about 63% where
// distance times density is 1.
const char* kWorldFragment = R"(
in vec3 vPos;
in vec3 vNrm;
in vec3 vCol;
in float vCrest;
uniform vec4 color;
uniform float emissive;
uniform vec3 eye;
uniform vec3 sunDir;
uniform vec3 sunCol;
uniform vec3 ambient;
uniform vec3 zenith;
uniform vec3 horizon;
uniform float fogDensity;
uniform float night;
uniform int lampCount;
uniform vec4 lampPos[8];
uniform vec4 lampCol[8];
uniform mat4 invVp;
uniform sampler2D tex;
out vec4 outColor;

vec3 skyColour(vec3 d) {
    float e = clamp(d.y, 0.0, 1.0);
    vec3 c = mix(horizon, zenith, pow(e, 0.55));
    float s = max(dot(d, sunDir), 0.0);
    c += sunCol * (pow(s, 900.0) * 4.0 + pow(s, 12.0) * 0.25) * step(0.0, d.y + 0.02);
    return c;
}
vec3 fogged(vec3 c) {
    float d = length(vPos - eye) * fogDensity;
    vec3 dir = normalize(vPos - eye);
    vec3 fogc = mix(horizon, skyColour(vec3(dir.x, 0.02, dir.z)), 0.5);
    return mix(c, fogc, clamp(1.0 - exp(-d * d), 0.0, 1.0));
}
vec3 lamps(vec3 n, float wrap) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < lampCount; ++i) {
        vec3 L = lampPos[i].xyz - vPos;
        float d = length(L);
        float a = clamp(1.0 - d / lampPos[i].w, 0.0, 1.0);
        sum += lampCol[i].rgb * a * a * max(dot(n, L / max(d, 0.001)), wrap);
    }
    return sum;
}
void main() {
    if (mode == 3) {
        vec4 far = invVp * vec4(vPos.xy, 1.0, 1.0);
        vec3 d = normalize(far.xyz / far.w - eye);
        vec3 c = skyColour(d);
        // Stars on a clear night.
        vec3 q = floor(d * 420.0);
        float h = fract(sin(dot(q, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
        c += vec3(step(0.9975, h) * night * smoothstep(0.02, 0.2, d.y));
        outColor = vec4(c, 1.0);
        return;
    }
    vec3 v = normalize(eye - vPos);
    if (mode == 1) {
        vec3 n = normalize(vNrm);
        float f = 0.02 + 0.98 * pow(1.0 - max(dot(n, v), 0.0), 5.0);
        vec3 r = reflect(-v, n);
        r.y = abs(r.y);
        vec3 body = color.rgb * (ambient + sunCol * 0.55 * max(sunDir.y, 0.0)) + lamps(n, 0.2) * 0.05;
        body += vec3(0.05, 0.1, 0.1) * clamp(vCrest, 0.0, 1.0) * (1.0 - night);
        vec3 c = mix(body, skyColour(r), f * 0.85);
        c += sunCol * pow(max(dot(r, sunDir), 0.0), 700.0) * 0.6;
        for (int i = 0; i < lampCount; ++i) {
            vec3 L = normalize(lampPos[i].xyz - vPos);
            c += lampCol[i].rgb * pow(max(dot(r, L), 0.0), 900.0) * 0.3;
        }
        c = mix(c, vec3(0.9), smoothstep(0.55, 0.8, vCrest) * 0.35 * (1.0 - night * 0.7));
        outColor = vec4(fogged(c), 1.0);
        return;
    }
    if (mode == 2) {
        float r = length(vNrm.xy * 2.0 - 1.0);
        float a = vNrm.z * (1.0 - smoothstep(0.35, 1.0, r));
        if (a <= 0.003) discard;
        outColor = vec4(fogged(vCol), a);
        return;
    }
    if (mode == 4) {
        float a = texture(tex, vNrm.xy).r * color.a;
        if (a <= 0.01) discard;
        outColor = vec4(fogged(color.rgb * (ambient + sunCol * 0.7) + emissive * color.rgb), a);
        return;
    }
    vec3 n = normalize(vNrm);
    if (dot(n, v) < 0.0) n = -n;  // both sides of a face are lit as the side in view
    vec3 light = ambient * (0.75 + 0.25 * n.y) + sunCol * max(dot(n, sunDir), 0.0) + lamps(n, 0.15);
    vec3 base = color.rgb * vCol;
    vec3 c = base * light + base * emissive;
    c += sunCol * pow(max(dot(reflect(-sunDir, n), v), 0.0), 40.0) * 0.12 * color.a;
    outColor = vec4(fogged(c), 1.0);
})";

// The flat pair takes five floats a vertex, position and texture coordinates, and one matrix
// straight to clip space. It knows no light or fog.
const char* kVertex = R"(
layout(location = 0) in vec3 pos;
layout(location = 1) in vec2 uv;
uniform mat4 mvp;
out vec2 vUv;
void main() { gl_Position = mvp * vec4(pos, 1.0); vUv = uv; })";
// Compiled twice: flat colour, and text (`textured` a constant).
const char* kFragment = R"(
in vec2 vUv;
uniform vec4 color;
uniform sampler2D tex;
out vec4 outColor;
void main() {
    vec4 c = color;
    if (textured == 1) c.a *= texture(tex, vUv).r;
    outColor = c;
})";

}  // namespace

namespace {

// Listed in the order of the painter's uniform indices (uVp, uInvVp and so on), since init stores
// the location of name u in slot u. The static_assert there checks only the count; two swapped
// names would compile and send values to the wrong uniform.
constexpr const char* kUniformNames[] = {"vp",       "invVp",   "model",   "nmat",    "time",       "seaOrigin",
                                         "waveCount", "color",   "emissive", "eye",     "sunDir",     "sunCol",
                                         "ambient",  "zenith",  "horizon", "fogDensity", "night",   "lampCount",
                                         "lampPos",  "lampCol", "tex"};

// A program from a vertex and a fragment source, each after the same preamble; 0 when either
// fails to compile or the two do not link.
GLuint link(const std::string& preamble, const char* vertex, const char* fragment) {
    // The preamble goes in front because #version has to come before any other code, and the
    // sources themselves carry none. A shader that fails is deleted here and reported as 0.
    auto compile = [&](GLenum kind, const char* src) {
        const std::string text = preamble + src;
        const char* p = text.c_str();
        GLuint s = glCreateShader(kind);
        glShaderSource(s, 1, &p, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) glDeleteShader(s);
        return ok ? s : 0u;
    };
    GLuint vs = compile(GL_VERTEX_SHADER, vertex), fs = compile(GL_FRAGMENT_SHADER, fragment);
    // One of the two may have compiled and must still be freed; deleting the name 0 is ignored by
    // the GL.
    if (!vs || !fs) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    glLinkProgram(prog);
    // Deleting an attached shader only marks it: it lives on until the program itself is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) glDeleteProgram(prog);
    return ok ? prog : 0u;
}

}  // namespace

// Builds programs, vertex layouts and the fixed buffers. On failure it returns false and puts the
// reason in `why`, which may be null.
bool Painter::init(std::string* why) {
    static_assert(std::size(kUniformNames) == kUniforms);
    auto fail = [&](const char* s) {
        if (why) *why = s;
        return false;
    };
    // The index is the value of the shader's constant: flat_[0] paints plain colour, flat_[1]
    // text. shape() picks by the same rule.
    for (int textured = 0; textured < 2; ++textured) {
        FlatProgram& f = flat_[size_t(textured)];
        f.id = link("#version 330 core\nconst int textured = " + std::to_string(textured) + ";\n", kVertex, kFragment);
        if (!f.id) return fail("the GL shaders do not compile");
        f.mvp = glGetUniformLocation(f.id, "mvp");
        f.color = glGetUniformLocation(f.id, "color");
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);

    for (int mode = 0; mode < kModes; ++mode) {
        WorldProgram& w = worlds_[size_t(mode)];
        w.id = link("#version 330 core\nconst int mode = " + std::to_string(mode) + ";\n", kWorldVertex, kWorldFragment);
        if (!w.id) return fail("the GL world shaders do not compile");
        for (int u = 0; u < kUniforms; ++u) w.at[size_t(u)] = glGetUniformLocation(w.id, kUniformNames[u]);
        // glUniform writes to the program in use, so each is bound before its sampler is pointed
        // at texture unit 0. The value stays with the program, and where `tex` is unused the
        // location is -1 and the call does nothing.
        glUseProgram(w.id);
        glUniform1i(w.at[uTex], 0);
    }
    // Sets up the nine-float vertex as three vec3 attributes, at byte offsets 0, 12 and 24 of 36.
    // The new buffer is left bound, which the upload of the full-screen triangle below relies on.
    auto layout9 = [](GLuint& vao, GLuint& vbo) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        const GLsizei stride = kModelStride * sizeof(float);
        for (GLuint a = 0; a < 3; ++a) {
            glVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(size_t(a) * 3 * sizeof(float)));
            glEnableVertexAttribArray(a);
        }
    };
    layout9(streamVao_, streamVbo_);
    layout9(seaVao_, seaVbo_);
    // Only named here: water() binds it while the sea's vertex array is bound, and that array then
    // remembers it.
    glGenBuffers(1, &seaIbo_);
    layout9(fullVao_, fullVbo_);
    // One oversized triangle with corners (-1, -1), (3, -1) and (-1, 3) covers the whole clip
    // square, without the diagonal seam of two triangles.
    const float full[] = {-1, -1, 0, 0, 0, 0, 0, 0, 0, 3, -1, 0, 0, 0, 0, 0, 0, 0, -1, 3, 0, 0, 0, 0, 0, 0, 0};
    glBufferData(GL_ARRAY_BUFFER, sizeof(full), full, GL_STATIC_DRAW);
    glBindVertexArray(0);
    // Collects GL errors still queued from before init as well, and any of them makes it fail.
    countErrors();
    return errors_ == 0 || fail("GL errors while setting up");
}

// Needs the GL context still current. Names are zeroed and the caches emptied, so nothing keeps
// pointing at deleted objects.
void Painter::release() {
    for (auto& [m, g] : models_) {
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
        glDeleteVertexArrays(1, &g.vao);
    }
    models_.clear();
    for (auto& [k, t] : texts_) glDeleteTextures(1, &t.tex);
    texts_.clear();
    for (auto& [k, t] : paragraphs_) glDeleteTextures(1, &t.tex);
    paragraphs_.clear();
    for (GLuint* vao : {&streamVao_, &seaVao_, &fullVao_}) glDeleteVertexArrays(1, vao);
    for (GLuint* vbo : {&streamVbo_, &seaVbo_, &seaIbo_, &fullVbo_}) glDeleteBuffers(1, vbo);
    streamVao_ = seaVao_ = fullVao_ = streamVbo_ = seaVbo_ = seaIbo_ = fullVbo_ = 0;
    for (WorldProgram& w : worlds_) glDeleteProgram(w.id), w = {};
    current_ = &worlds_[0];
    // Equal to no clamped detail, so the next water() call builds the sea mesh again.
    seaDetail_ = -1;
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    for (FlatProgram& f : flat_) glDeleteProgram(f.id), f = {};
    vbo_ = vao_ = 0;
}

// The GL can hold several error flags at once and returns one a call, hence the loop. The total
// only grows here.
void Painter::countErrors() {
    for (GLenum e; (e = glGetError()) != GL_NO_ERROR;) ++errors_;
}

// The frame number rises before drawing, so texts used now carry the current one, and the sweep
// comes after drawing, when they count as idle for 0 frames. The interface is drawn second, over
// the world.
void Painter::paint(World& world, int width, int height) {
    ++frameNo_;
    glViewport(0, 0, width, height);
    drawWorld(*this, world, width, height);
    drawInterface(*this, world, width, height);
    forgetUnusedTexts();
    countErrors();
}

void Painter::forgetUnusedTexts() {
    // Texts not painted for a while (renamed boats, a readout's old values) give their textures back.
    auto sweep = [&](auto& cache, unsigned idle) {
        // erase returns the following entry, so the iterator advances by hand only when an entry
        // is kept. With an idle limit of 30, a text last used in frame 100 survives the sweep of
        // frame 130 and goes in frame 131.
        for (auto it = cache.begin(); it != cache.end();) {
            if (frameNo_ - it->second.lastFrame > idle) {
                glDeleteTextures(1, &it->second.tex);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    // Up to 64 short texts stay however old they are; paragraphs are swept every frame and after a
    // shorter wait.
    if (texts_.size() > 64) sweep(texts_, 120);
    sweep(paragraphs_, 30);
}

// Draws five-float vertices with a flat program, replacing the shared buffer's contents each time.
// Blending and depth state are the caller's, so a colour's alpha shows only with blending on. For
// text, the texture must be bound to unit 0, the default of a sampler that is never set.
void Painter::shape(const Vertices& v, GLenum mode, const Mat4& mvp, const Color& c, bool textured) {
    const FlatProgram& f = flat_[textured ? 1 : 0];
    glUseProgram(f.id);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
    glUniformMatrix4fv(f.mvp, 1, GL_FALSE, mvp.data());
    glUniform4f(f.color, c.r, c.g, c.b, c.a);
    glDrawArrays(mode, 0, GLsizei(v.size() / 5));
}

void Painter::rect(float x, float y, float w, float h, const Color& c) {
    if (c.a <= 0 || w <= 0 || h <= 0) return;
    Vertices v = {x, y, 0, 0, 0, x + w, y,     0, 1, 0, x + w, y + h, 0, 1, 1,
                  x, y, 0, 0, 0, x + w, y + h, 0, 1, 1, x,     y + h, 0, 0, 1};
    shape(v, GL_TRIANGLES, screen_, c);
}

}  // namespace platform::gfx

namespace platform::gfx {

// Keeps the light and matrix for later draws, since model() reads the night value from light_.
// Lamps beyond kMaxLamps are dropped from the end of the list, so the order given decides which
// ones shine.
void Painter::setLighting(const Lighting& l, const Mat4& viewProjection) {
    light_ = l;
    vp_ = viewProjection;
    // The sky shader uses it to turn a screen position back into a direction from the eye.
    const Mat4 inv = inverse(vp_);
    const int n = std::min<int>(int(l.lamps.size()), Lighting::kMaxLamps);
    float pos[Lighting::kMaxLamps * 4] = {}, col[Lighting::kMaxLamps * 4] = {};
    for (int i = 0; i < n; ++i) {
        const auto& lamp = l.lamps[size_t(i)];
        pos[i * 4] = lamp.position.x, pos[i * 4 + 1] = lamp.position.y, pos[i * 4 + 2] = lamp.position.z;
        // The shader divides by the range, so a lamp with range 0 is given 0.1.
        pos[i * 4 + 3] = std::max(0.1f, lamp.range);
        col[i * 4] = lamp.color.r, col[i * 4 + 1] = lamp.color.g, col[i * 4 + 2] = lamp.color.b;
    }
    // The frame's light goes to every world program (a uniform a program does not use is -1: skipped).
    for (int mode = 0; mode < kModes; ++mode) {
        bindWorld(mode);
        glUniformMatrix4fv(wuLoc(uVp), 1, GL_FALSE, vp_.data());
        glUniformMatrix4fv(wuLoc(uInvVp), 1, GL_FALSE, inv.data());
        glUniform3f(wuLoc(uEye), l.eye.x, l.eye.y, l.eye.z);
        glUniform3f(wuLoc(uSunDir), l.sunDirection.x, l.sunDirection.y, l.sunDirection.z);
        glUniform3f(wuLoc(uSunCol), l.sun.r, l.sun.g, l.sun.b);
        glUniform3f(wuLoc(uAmbient), l.ambient.r, l.ambient.g, l.ambient.b);
        glUniform3f(wuLoc(uZenith), l.zenith.r, l.zenith.g, l.zenith.b);
        glUniform3f(wuLoc(uHorizon), l.horizon.r, l.horizon.g, l.horizon.b);
        glUniform1f(wuLoc(uFogDensity), l.fogDensity);
        glUniform1f(wuLoc(uNight), l.night);
        glUniform1f(wuLoc(uTime), l.time);
        glUniform1i(wuLoc(uLampCount), n);
        glUniform4fv(wuLoc(uLampPos), Lighting::kMaxLamps, pos);
        glUniform4fv(wuLoc(uLampCol), Lighting::kMaxLamps, col);
    }
}

// Switches the program and the table of uniform locations together. It has to come before wuLoc is
// used for a draw, because the same uniform can have a different location in each program.
void Painter::bindWorld(int mode) {
    current_ = &worlds_[size_t(std::clamp(mode, 0, kModes - 1))];
    glUseProgram(current_->id);
}

// The vertex shader puts the sky at depth 0.99999, almost on the far plane. With depth writes off
// it cannot hide anything drawn after it.
void Painter::sky() {
    bindWorld(Sky);
    glDepthMask(GL_FALSE);
    glBindVertexArray(fullVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// The mesh is centred on the origin and moved to `around` in the shader, so it can follow the
// viewer without a new upload. It is built with the radius given at that moment and reused until
// the detail changes.
void Painter::water(const Vec3& around, float radius, int detail, const Color& deep) {
    detail = std::clamp(detail, 0, 2);
    if (seaDetail_ != detail) {
        // Rings round the centre, fine near it and ever coarser out to the horizon; each corner
        // once, the triangles as indices.
        const int rings = 24 + 20 * detail, seg = 48 + 24 * detail;
        // Detail 0 gives 24 rings of 48 segments: 25 * 49 = 1225 vertices and 24 * 48 * 6 = 6912
        // indices. The extra column repeats the first angle to close the circle.
        std::vector<float> v;
        v.reserve(size_t(rings + 1) * (seg + 1) * kModelStride);
        for (int i = 0; i <= rings; ++i)
            for (int j = 0; j <= seg; ++j) {
                const float t = float(i) / rings;
                // The power crowds rings near the centre: with radius 1000, halfway out (t = 0.5)
                // is only 1.5 + 165 units away. Ring 0 is a single point repeated, so one of the
                // two triangles in each innermost cell has no area.
                const float r = i == 0 ? 0 : 1.5f + radius * std::pow(t, 2.6f);
                const float a = 6.2831853f * float(j) / seg;
                v.insert(v.end(), {r * std::cos(a), 0, r * std::sin(a), 0, 1, 0, 1, 1, 1});
            }
        std::vector<uint32_t> idx;
        idx.reserve(size_t(rings) * seg * 6);
        // Vertices lie ring by ring, seg + 1 to a ring: with 48 segments, at(2, 3) is 2 * 49 + 3 =
        // 101.
        auto at = [&](int i, int j) { return uint32_t(i * (seg + 1) + j); };
        for (int i = 0; i < rings; ++i)
            for (int j = 0; j < seg; ++j)
                idx.insert(idx.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        // The vertex array must be bound before the index buffer, because the index binding is
        // stored in whichever array is bound.
        glBindVertexArray(seaVao_);
        glBindBuffer(GL_ARRAY_BUFFER, seaVbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, seaIbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
        seaCount_ = int(idx.size());
        seaDetail_ = detail;
    }
    bindWorld(Sea);
    glUniform3f(wuLoc(uSeaOrigin), around.x, around.y, around.z);
    // Uses 3 to 5 of the shader's five waves; raising the detail limit would need more entries
    // there. Wave phases come from world positions, so waves stay in place when the mesh moves.
    glUniform1i(wuLoc(uWaveCount), 3 + detail);
    glUniform4f(wuLoc(uColor), deep.r, deep.g, deep.b, 1);
    glBindVertexArray(seaVao_);
    glDrawElements(GL_TRIANGLES, seaCount_, GL_UNSIGNED_INT, nullptr);
}

// Uploads on first use and keys the cache by the model's address. The model must therefore stay at
// that address unchanged, as those from modelOf do. One without parts returns before it gets an
// entry.
void Painter::model(const Model& m, const Mat4& mm, const std::array<Color, 6>& roleColours) {
    if (m.parts.empty()) return;
    Gpu& g = models_[&m];
    // A new map entry starts with vertex array 0, which marks it as not yet uploaded.
    if (!g.vao) {
        const Geometry geo = geometryOf(m);
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(geo.vertices.size() * sizeof(float)), geo.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &g.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);  // kept by the vertex array
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(geo.indices.size() * sizeof(uint32_t)), geo.indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = kModelStride * sizeof(float);
        for (GLuint a = 0; a < 3; ++a) {
            glVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(size_t(a) * 3 * sizeof(float)));
            glEnableVertexAttribArray(a);
        }
    }
    bindWorld(Lit);
    glUniformMatrix4fv(wuLoc(uModel), 1, GL_FALSE, mm.data());
    // Normals through the inverse transpose of the model's 3 by 3 part.
    Mat4 inv = inverse(mm);
    // The rows of the inverse are written as columns, which is the transpose. With x scaled by 2,
    // a normal's x is halved, keeping it upright on the stretched surface; the shader restores its
    // length.
    const float nm[9] = {inv[0], inv[4], inv[8], inv[1], inv[5], inv[9], inv[2], inv[6], inv[10]};
    glUniformMatrix3fv(wuLoc(uNmat), 1, GL_FALSE, nm);
    glBindVertexArray(g.vao);
    for (const Model::Part& p : m.parts) {
        // The role is the index, so the colours must come in the order of Model::Role: four
        // material slots, then Own and Lamp.
        const Color& c = roleColours[size_t(p.role)];
        const bool glows = p.role == Model::Lamp || p.role == Model::Glass;
        // The lit shader reads alpha as highlight strength, not opacity, so glass shines three
        // times as strongly and is still drawn opaque.
        glUniform4f(wuLoc(uColor), c.r, c.g, c.b, p.role == Model::Glass ? 3.0f : 1.0f);
        // Scales with the night: at night = 1 a lamp emits 1.6 times its colour and glass 1.1
        // times, at 0 neither glows.
        glUniform1f(wuLoc(uEmissive), glows ? light_.night * (p.role == Model::Lamp ? 1.6f : 1.1f) : 0.0f);
        // The offset is in bytes: a part starting at index 300 begins at byte 1200.
        glDrawElements(GL_TRIANGLES, p.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(size_t(p.first) * sizeof(uint32_t)));
    }
}

// Uniforms for the mode must be set beforehand; binding the same program again does not lose them.
// Vertices are nine floats each, already in world space unless the mode applies a matrix.
void Painter::drawStream(const std::vector<float>& v, int mode) {
    if (v.empty()) return;
    bindWorld(mode);
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size() / kModelStride));
}

// For triangles in world space. The identity matrices and zero glow have to be set each time,
// because the lit program still holds those of the last model() part.
void Painter::triangles(const std::vector<float>& v, const Color& tint) {
    bindWorld(Lit);
    const Mat4 id = identity();
    const float nm[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    glUniformMatrix4fv(wuLoc(uModel), 1, GL_FALSE, id.data());
    glUniformMatrix3fv(wuLoc(uNmat), 1, GL_FALSE, nm);
    glUniform4f(wuLoc(uColor), tint.r, tint.g, tint.b, 1);
    glUniform1f(wuLoc(uEmissive), 0);
    drawStream(v, Lit);  // the lit program keeps the model matrix set above
}

void Painter::softQuads(const std::vector<SoftQuad>& qs, bool additive) {
    if (qs.empty()) return;
    std::vector<float> v;
    v.reserve(qs.size() * 6 * kModelStride);
    for (const SoftQuad& q : qs) {
        // `right` and `up` reach from the centre to the edges, so a right of length 2 makes a quad
        // 4 wide.
        const Vec3 p[4] = {q.center - q.right - q.up, q.center + q.right - q.up, q.center + q.right + q.up,
                           q.center - q.right + q.up};
        // These coordinates and the alpha travel in the normal's slot. The shader measures the
        // distance from the middle with them and fades to nothing at the edge, so the quad appears
        // as a round spot.
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i : {0, 1, 2, 0, 2, 3})
            v.insert(v.end(), {p[i].x, p[i].y, p[i].z, uv[i][0], uv[i][1], q.color.a, q.color.r, q.color.g, q.color.b});
    }
    glEnable(GL_BLEND);
    // Additive quads give the same sum in whatever order they come; blended ones depend on it and
    // are drawn in the order given.
    if (additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Without depth writes, overlapping quads do not cut pieces out of each other. Both states are
    // put back below for the opaque draws that follow.
    glDepthMask(GL_FALSE);
    drawStream(v, Soft);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Makes a one-channel texture that the caller owns and must delete. It stays bound on the active
// unit.
GLuint alphaTexture(const GlyphBitmap& g) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Rows are packed without padding. At the default alignment of 4, a row 5 pixels wide would be
    // read as 8 bytes and the letters would skew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, g.width, g.height, 0, GL_RED, GL_UNSIGNED_BYTE, g.alpha.data());
    // There are no mipmaps, and the GL's default minifying filter needs them, so linear has to be
    // set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

// Fits a line of text into a panel: corners[0] is where it starts, corners[1] lies across from it
// and corners[3] below; corners[2] is not read. A higher `limit` means smaller letters: 0 to 3
// give 64, 32, 16 and 8 pixels.
void Painter::worldText(const std::string& text, const Color& c, const Vec3 corners[4], int limit) {
    if (text.empty() || !fonts_.ok()) return;
    const int px = std::max(8, 64 >> std::clamp(limit, 0, 3));
    // The size is part of the key, so one text at two sizes has two textures, such as "64:Hello"
    // and "32:Hello".
    const std::string key = std::to_string(px) + ":" + text;
    TextTexture& t = texts_[key];
    if (!t.tex) {
        GlyphBitmap g = fonts_.render(text, px);
        if (g.width <= 0 || g.height <= 0) {
            // Takes out the entry just made, so no text without a texture stays cached. `t`
            // dangles after this, hence the immediate return.
            texts_.erase(key);
            return;
        }
        t.tex = alphaTexture(g);
        t.w = g.width, t.h = g.height;
    }
    t.lastFrame = frameNo_;
    // Keep the letters' proportions: the text takes the panel's height, or less when long.
    const Vec3 across = corners[1] - corners[0], down = corners[3] - corners[0];
    const float W = across.length(), H = down.length();
    const float aspect = float(t.w) / float(t.h);
    float w = H * aspect, h = H;
    // On a panel 4 by 1, a 128 by 64 text has aspect 2 and becomes 2 by 1, starting 1 unit in. A
    // 640 by 64 text would be 10 wide, so it is cut to 4 by 0.4 and centred 0.3 down.
    if (w > W) w = W, h = W / aspect;
    // The lower bound avoids a division by zero for a panel without width or height.
    const Vec3 a = across * (1 / std::max(W, 1e-6f)), d = down * (1 / std::max(H, 1e-6f));
    const Vec3 o = corners[0] + a * ((W - w) / 2) + d * ((H - h) / 2);
    const Vec3 p[4] = {o, o + a * w, o + a * w + d * h, o + d * h};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<float> v;
    for (int i : {0, 1, 2, 0, 2, 3}) v.insert(v.end(), {p[i].x, p[i].y, p[i].z, uv[i][0], uv[i][1], 0, 1, 1, 1});
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.tex);
    bindWorld(PanelText);
    glUniform4f(wuLoc(uColor), c.r, c.g, c.b, c.a);
    glUniform1f(wuLoc(uEmissive), 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Pulls the text slightly towards the viewer in depth, so it does not flicker against the
    // panel it lies on. Depth writes are left as they were, and the shader discards nearly clear
    // pixels so that gaps between letters write nothing.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2, -2);
    drawStream(v, PanelText);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
}

}  // namespace platform::gfx
