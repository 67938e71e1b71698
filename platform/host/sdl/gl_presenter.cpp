// The OpenGL presenter: the context, the textures and the shader, and showing a frame.
#include "host/sdl/gl_presenter.h"

#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace zarvo::host::sdl {

namespace {

// Every GL function the presenter calls. Only their types come from the headers: each is
// looked up through SDL, in whichever GL library SDL loaded.
// clang-format off
#define ZARVO_GL_FUNCTIONS(X)                                                                                     \
    X(glGetString) X(glGetIntegerv) X(glGetError) X(glPixelStorei) X(glViewport) X(glDrawArrays) X(glGenTextures) \
    X(glBindTexture) X(glTexParameteri) X(glTexImage2D) X(glTexSubImage2D) X(glActiveTexture) X(glCreateShader)   \
    X(glShaderSource) X(glCompileShader) X(glGetShaderiv) X(glGetShaderInfoLog) X(glDeleteShader)                 \
    X(glCreateProgram) X(glAttachShader) X(glBindAttribLocation) X(glLinkProgram) X(glGetProgramiv)               \
    X(glGetProgramInfoLog) X(glUseProgram) X(glGetUniformLocation) X(glUniform1i) X(glUniform2f)                  \
    X(glVertexAttribPointer) X(glEnableVertexAttribArray)
// clang-format on

// The renderers that draw on the CPU, as Mesa and the other drivers name themselves.
constexpr std::array<const char*, 6> kSoftwareRenderers = {"llvmpipe", "softpipe", "Software Rasterizer",
                                                           "swrast",   "SWR",      "Mesa X11"};

// The window covered by two triangles, in clip coordinates.
constexpr std::array<GLfloat, 8> kCorners = {-1, -1, 1, -1, -1, 1, 1, 1};

constexpr const char* kVertexShader = R"(
attribute vec2 corner;
varying vec2 place;  // in the window, from 0, 0 at its top left corner to 1, 1
void main() {
    place = vec2(corner.x + 1.0, 1.0 - corner.y) * 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Each window pixel reads which picture pixel it shows from the column and row tables (two
// bytes each, low then high), so the scaling is the CPU's to the pixel; an indexed picture's
// pixel is then looked up in the palette.
constexpr const char* kFragmentShader = R"(
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#endif
uniform sampler2D picture;
uniform sampler2D palette;
uniform sampler2D columns;
uniform sampler2D rows;
uniform vec2 size;
varying vec2 place;
float Source(sampler2D table, float at) {
    vec4 entry = texture2D(table, vec2(at, 0.5));
    return floor(entry.r * 255.0 + 0.5) + 256.0 * floor(entry.a * 255.0 + 0.5);
}
void main() {
    vec2 texel = (vec2(Source(columns, place.x), Source(rows, place.y)) + 0.5) / size;
#ifdef INDEXED
    float index = floor(texture2D(picture, texel).r * 255.0 + 0.5);
    gl_FragColor = vec4(texture2D(palette, vec2((index + 0.5) / 256.0, 0.5)).rgb, 1.0);
#else
    gl_FragColor = vec4(texture2D(picture, texel).rgb, 1.0);
#endif
}
)";

bool IsSoftware(const std::string& renderer) {
    return std::any_of(kSoftwareRenderers.begin(), kSoftwareRenderers.end(),
                       [&](const char* name) { return renderer.find(name) != std::string::npos; });
}

// The picture coordinate that each of count window coordinates shows, as WindowFramebuffer
// scales: floor(d * picture / count), two bytes each.
void SourceTable(int32_t count, int32_t picture, std::vector<uint8_t>& table) {
    table.resize(static_cast<size_t>(count) * 2);
    for (int32_t d = 0; d < count; ++d) {
        const auto source = static_cast<uint32_t>(static_cast<int64_t>(d) * picture / count);
        table[2 * static_cast<size_t>(d)] = static_cast<uint8_t>(source);
        table[2 * static_cast<size_t>(d) + 1] = static_cast<uint8_t>(source >> 8);
    }
}

}  // namespace

struct GlPresenter::Gl {
#define ZARVO_GL_MEMBER(name) decltype(&::name) name = nullptr;
    ZARVO_GL_FUNCTIONS(ZARVO_GL_MEMBER)
#undef ZARVO_GL_MEMBER

    // Looks every function up; false, naming the first one missing, when one is.
    bool Load(std::string& reason) {
#define ZARVO_GL_LOAD(function)                                                        \
    function = reinterpret_cast<decltype(function)>(SDL_GL_GetProcAddress(#function)); \
    if (function == nullptr) {                                                         \
        reason = "the GL library has no " #function;                                   \
        return false;                                                                  \
    }
        ZARVO_GL_FUNCTIONS(ZARVO_GL_LOAD)
#undef ZARVO_GL_LOAD
        return true;
    }

    std::string Text(GLenum name) const {
        const GLubyte* text = glGetString(name);
        return text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }

    // A shader of kind from source after the version line and defines; 0 with the log in reason.
    GLuint Compile(GLenum kind, const std::string& preamble, const char* source, std::string& reason) {
        GLuint shader = glCreateShader(kind);
        const std::array<const GLchar*, 2> parts = {preamble.c_str(), source};
        glShaderSource(shader, 2, parts.data(), nullptr);
        glCompileShader(shader);
        GLint compiled = GL_FALSE;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (compiled == GL_TRUE) return shader;
        std::array<char, 512> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        reason = std::string("a shader does not compile: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }

    // A texture bound to unit for good, sampled as it is.
    void Texture(GLenum unit) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glActiveTexture(unit);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
};

bool PrepareGlWindow(std::string& reason) {
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        reason = std::string("no GL: ") + SDL_GetError();
        return false;
    }
    // The colours must come back as the bytes they were: 8 bits a channel, nothing else needed.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    return true;
}

std::unique_ptr<GlPresenter> GlPresenter::Create(SDL_Window* window, Size size, DeviceKind device, Renderers renderers,
                                                 std::string& reason, const Framebuffer& offered) {
    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0) {
        reason = "the window has no GL";
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        // Where desktop GL is not offered, OpenGL ES 2 does as well.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        context = SDL_GL_CreateContext(window);
    }
    if (context == nullptr) {
        reason = std::string("no GL context: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<GlPresenter> presenter(new GlPresenter(window, context, size, device));
    if (!presenter->Build(renderers, offered, reason)) return nullptr;
    return presenter;
}

GlPresenter::GlPresenter(SDL_Window* window, SDL_GLContext context, Size size, DeviceKind device)
    : window_(window), context_(context), gl_(std::make_unique<Gl>()), size_(size),
      indexed_(device != DeviceKind::TrueColour24) {}

GlPresenter::~GlPresenter() {
    // The textures and the program go with the context.
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
}

bool GlPresenter::Build(Renderers renderers, const Framebuffer& offered, std::string& reason) {
    if (!gl_->Load(reason)) return false;
    Gl& gl = *gl_;
    const std::string name = gl.Text(GL_RENDERER);
    renderer_ = name + ", " + gl.Text(GL_VERSION);
    // Before anything is compiled: a software renderer's shader compiler is slow to start.
    if (renderers == Renderers::HardwareOnly && IsSoftware(name)) {
        reason = "the GL renderer " + name + " is software";
        return false;
    }
    const bool es = gl.Text(GL_VERSION).rfind("OpenGL ES", 0) == 0;
    rowLength_ = !es || SDL_GL_ExtensionSupported("GL_EXT_unpack_subimage");
    int bits[3] = {0, 0, 0};
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &bits[0]);
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &bits[1]);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &bits[2]);
    if (*std::min_element(bits, bits + 3) < 8) {
        reason = "the GL window has fewer than 8 bits a colour";
        return false;
    }
    GLint largest = 0;
    gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    maxTexture_ = largest;
    if (size_.width > maxTexture_ || size_.height > maxTexture_) {
        reason = "the screen is larger than a GL texture can be";
        return false;
    }
    // Frames are paced by the host; a swap that waited for the display would hold up the timers.
    SDL_GL_SetSwapInterval(0);

    const std::string preamble = std::string(es ? "#version 100\n" : "#version 110\n") +
                                 (indexed_ ? "#define INDEXED\n" : "");
    GLuint vertex = gl.Compile(GL_VERTEX_SHADER, preamble, kVertexShader, reason);
    GLuint fragment = vertex != 0 ? gl.Compile(GL_FRAGMENT_SHADER, preamble, kFragmentShader, reason) : 0;
    if (fragment == 0) {
        if (vertex != 0) gl.glDeleteShader(vertex);
        return false;
    }
    program_ = gl.glCreateProgram();
    gl.glAttachShader(program_, vertex);
    gl.glAttachShader(program_, fragment);
    gl.glBindAttribLocation(program_, 0, "corner");
    gl.glLinkProgram(program_);
    gl.glDeleteShader(vertex);
    gl.glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    gl.glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::array<char, 512> log{};
        gl.glGetProgramInfoLog(program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
        reason = std::string("the shaders do not link: ") + log.data();
        return false;
    }
    gl.glUseProgram(program_);
    gl.glUniform1i(gl.glGetUniformLocation(program_, "picture"), 0);
    gl.glUniform1i(gl.glGetUniformLocation(program_, "palette"), 1);
    gl.glUniform1i(gl.glGetUniformLocation(program_, "columns"), 2);
    gl.glUniform1i(gl.glGetUniformLocation(program_, "rows"), 3);
    gl.glUniform2f(gl.glGetUniformLocation(program_, "size"), static_cast<GLfloat>(size_.width),
                   static_cast<GLfloat>(size_.height));
    gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kCorners.data());
    gl.glEnableVertexAttribArray(0);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    // The picture starts black, as a new buffer of the seam does (lent pixels are all uploaded
    // with the first update). True colour comes in the layer's own 0x00RRGGBB where GL reads it
    // (desktop GL's BGRA), so the presenter copies it as it is; plain ES 2 reads red first.
    const int32_t bytes = indexed_ ? 1 : 4;
    uploadFormat_ = indexed_ ? GL_LUMINANCE : es ? GL_RGBA : GL_BGRA;
    const PixelFormat colours = es ? PixelFormat{PixelFormat::Kind::Rgb32, 0, 8, 16, 0} : kXrgb8888;
    if (indexed_ && offered.lent && offered.format == kIndexed8) {
        buffer_ = offered;
    } else {
        pixels_.assign(static_cast<size_t>(size_.width) * static_cast<size_t>(size_.height) * bytes, 0);
        buffer_ = {indexed_ ? kIndexed8 : colours, pixels_.data(), size_.width * bytes};
    }
    gl.Texture(GL_TEXTURE0);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, indexed_ ? GL_LUMINANCE : GL_RGBA, size_.width, size_.height, 0, uploadFormat_,
                    GL_UNSIGNED_BYTE, pixels_.empty() ? nullptr : pixels_.data());
    gl.Texture(GL_TEXTURE1);
    const std::array<uint8_t, 768> black{};
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 256, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, black.data());
    gl.Texture(GL_TEXTURE2);
    gl.Texture(GL_TEXTURE3);
    if (!FollowDrawable()) {
        reason = "the window is larger than a GL texture can be";
        return false;
    }
    if (GLenum error = gl.glGetError(); error != GL_NO_ERROR) {
        reason = "GL failed while setting up (error " + std::to_string(error) + ")";
        return false;
    }
    return true;
}

bool GlPresenter::FollowDrawable() {
    Size drawable = {0, 0};
    SDL_GL_GetDrawableSize(window_, &drawable.width, &drawable.height);
    drawable = {std::max(drawable.width, 1), std::max(drawable.height, 1)};
    if (drawable.width == drawable_.width && drawable.height == drawable_.height) return true;
    // The tables are textures as wide and as high as the window.
    if (drawable.width > maxTexture_ || drawable.height > maxTexture_) return false;
    drawable_ = drawable;
    Gl& gl = *gl_;
    std::vector<uint8_t> table;
    SourceTable(drawable_.width, size_.width, table);
    gl.glActiveTexture(GL_TEXTURE2);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, drawable_.width, 1, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                    table.data());
    SourceTable(drawable_.height, size_.height, table);
    gl.glActiveTexture(GL_TEXTURE3);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, drawable_.height, 1, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                    table.data());
    gl.glViewport(0, 0, drawable_.width, drawable_.height);
    return true;
}

void GlPresenter::Upload(const Rect& r) {
    const Rect rect = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, size_.width),
                       std::min(r.bottom, size_.height)};
    const int32_t width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return;
    const size_t bytes = indexed_ ? 1 : 4;
    const auto pitch = static_cast<size_t>(buffer_.pitch);
    const uint8_t* first = static_cast<const uint8_t*>(buffer_.pixels) + static_cast<size_t>(rect.top) * pitch +
                           static_cast<size_t>(rect.left) * bytes;
    const size_t rowBytes = static_cast<size_t>(width) * bytes;
    if (rowLength_ || rowBytes == pitch) {
        if (rowLength_) gl_->glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pitch / bytes));
    } else {
        // Plain ES 2 reads whole rows only: the rectangle's rows are packed first.
        staging_.resize(rowBytes * static_cast<size_t>(height));
        for (int32_t row = 0; row < height; ++row) {
            std::memcpy(staging_.data() + row * rowBytes, first + static_cast<size_t>(row) * pitch, rowBytes);
        }
        first = staging_.data();
    }
    gl_->glTexSubImage2D(GL_TEXTURE_2D, 0, rect.left, rect.top, width, height, uploadFormat_, GL_UNSIGNED_BYTE, first);
    uploaded_ += rowBytes * static_cast<uint64_t>(height);
}

bool GlPresenter::Show(const FramebufferUpdate& update) {
    if (SDL_GL_MakeCurrent(window_, context_) != 0) return false;
    gl_->glActiveTexture(GL_TEXTURE0);
    for (const Rect& rect : update.rects) Upload(rect);
    if (indexed_ && (update.paletteChanged || !paletteShown_)) {
        gl_->glActiveTexture(GL_TEXTURE1);
        gl_->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 256, 1, GL_RGB, GL_UNSIGNED_BYTE, update.palette.data());
        uploaded_ += update.palette.size();
        paletteShown_ = true;
    }
    return Draw();
}

bool GlPresenter::ShowAll() {
    if (SDL_GL_MakeCurrent(window_, context_) != 0) return false;
    return Draw();
}

bool GlPresenter::Draw() {
    if (!FollowDrawable()) return false;
    gl_->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    SDL_GL_SwapWindow(window_);
    // Running out of memory, or a context lost with its device, ends the presenter; the host
    // then shows the picture through the window surface.
    GLenum error = gl_->glGetError();
    return error == GL_NO_ERROR;
}

}  // namespace zarvo::host::sdl
