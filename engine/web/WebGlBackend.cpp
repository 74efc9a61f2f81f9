/*
 * Draws a finished draw list on a WebGL 2 canvas and turns the canvas's mouse and touch events
 * into engine input. The constructor makes the context, one shader program and the shared buffers,
 * then attaches the listeners; if a step fails, ok() stays false and Draw does nothing. Draw sends
 * the list's vertices and indices to the GPU at once, then walks the commands, with TextureFor
 * uploading textures that are new or changed. Input comes by callback, not through PollEvents,
 * which only follows the canvas's size.
 */
#include "engine/web/WebGlBackend.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <fstream>

#include "engine/platform/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace eng::web {
namespace {

// Both the sweep interval and the age limit in Draw. A texture last drawn in frame 599 goes at
// frame 1200 (age 601); one last drawn in frame 600 has age 600 there, which is not over the
// limit, and stays until 1800.
constexpr uint64_t kForgetAfterFrames = 600;

// Turns frame pixels with y down into clip space with y up. In an 800x600 frame the point (200,
// 150) becomes x = 0.25 * 2 - 1 = -0.5 and y = 1 - 0.25 * 2 = 0.5. The locations 0, 1 and 2 must
// match the attribute pointers set in the constructor.
const char* kVertexShader = R"(#version 300 es
uniform vec2 uScreen;
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
})";

// Straight alpha in and out, as the software renderer blends.
const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec4 vColor;
in vec2 vUv;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; })";

// Returns 0 on failure, which is never a shader's name, so the constructor can test the result as
// a flag.
GLuint Compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint done = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &done);
    if (!done) {
        char log[512] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Errorf("WebGL shader does not compile: {}", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Sets the blend state in full for each mode, since GL keeps it from one command to the next.
void ApplyBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // The alpha channel has its own factors so that an opaque target stays opaque: source
            // alpha 0.5 over 1 gives 0.5 + 1 * 0.5 = 1. With the colour factors it would drop to
            // 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds the source colour scaled by its alpha and keeps the target's alpha: 0.4 at
            // alpha 0.5 over 0.3 gives 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Multiply:
            glEnable(GL_BLEND);
            // Source colour times target colour; the source's alpha has no part in the result.
            glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
    }
}

// CSS pixels of the canvas to its drawing-buffer pixels, the backend's window pixels.
Vec2 ToCanvas(const char* canvas, double cssX, double cssY) {
    // A canvas 800 CSS pixels wide with a 1600 pixel buffer maps x = 100 to 200. The starting
    // values and the max with 1 keep the division away from zero when the canvas has no size on
    // the page.
    double cw = 1, ch = 1;
    int w = 1, h = 1;
    emscripten_get_element_css_size(canvas, &cw, &ch);
    emscripten_get_canvas_element_size(canvas, &w, &h);
    return {static_cast<float>(cssX * w / std::max(1.0, cw)), static_cast<float>(cssY * h / std::max(1.0, ch))};
}

// The mouse is pointer 0 (left button) and buttons 1, 2; fingers are pointers from 0 up, as the
// window backend numbers them.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    // Listen passes the backend's own selector string here, so it must outlive the listener.
    const char* canvas = static_cast<const char*>(user);
    const Vec2 p = ToCanvas(canvas, e->targetX, e->targetY);
    // Moves are handled before the button is looked at, as a move is not about a button.
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        Input::InjectPointerMove(p, 0);
        return EM_TRUE;
    }
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    // DOM buttons: 0 left, 1 middle, 2 right; the engine's: 0 left, 1 right, 2 middle.
    const int button = e->button == 0 ? 0 : e->button == 2 ? 1 : e->button == 1 ? 2 : -1;
    // Further buttons, such as back and forward, are left to the browser.
    if (button < 0) return EM_FALSE;
    Input::InjectMouseButton(button, down, p);
    return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* self = static_cast<WebGlBackend*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event also lists fingers that did not change; without this test, lifting one finger
        // would release the others too.
        if (!t.isChanged) continue;
        const Vec2 p = ToCanvas(self->canvas().c_str(), t.targetX, t.targetY);
        // Only a touchstart may make a new pointer id. A move or an end of a finger whose start
        // was not seen gets -1 and is dropped.
        const int id = self->PointerFor(t.identifier, type == EMSCRIPTEN_EVENT_TOUCHSTART);
        if (id < 0) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            Input::InjectPointerDown(p, id);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            Input::InjectPointerMove(p, id);
        } else {
            // Touchend and touchcancel both come here. The id is given back only after the release
            // is sent, so no new finger can take it before then.
            Input::InjectPointerUp(p, id);
            self->ForgetPointer(t.identifier);
        }
    }
    // Handled here: the browser must not also make mouse events of the touch.
    return EM_TRUE;
}

}  // namespace

// Gives a finger the lowest pointer id not in use and keeps it until ForgetPointer. With 0 and 2
// taken, the search finds 0 used, 1 free, and returns 1. The page's own touch ids can be any
// number, so they are not passed on.
int WebGlBackend::PointerFor(long touchId, bool allocate) {
    auto it = fingers_.find(touchId);
    if (it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    int id = 0;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [t, p] : fingers_) taken = taken || p == id;
        if (!taken) break;
    }
    fingers_[touchId] = id;
    return id;
}

void WebGlBackend::ForgetPointer(long touchId) {
    fingers_.erase(touchId);
}

WebGlBackend::WebGlBackend(const std::string& canvas) : canvas_(canvas) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    // Without an alpha channel the canvas is opaque, and the page behind it cannot show through.
    attrs.alpha = false;
    attrs.antialias = false;
    attrs.premultipliedAlpha = false;
    attrs.preserveDrawingBuffer = true;
    context_ = emscripten_webgl_create_context(canvas_.c_str(), &attrs);
    // Emscripten reports failure as zero or a negative code. The destructor makes the same test,
    // so nothing is torn down that was not made.
    if (context_ <= 0) {
        Log::Errorf("WebGL 2 is not available on {} ({})", canvas_, static_cast<int>(context_));
        return;
    }
    emscripten_webgl_make_context_current(context_);
    emscripten_get_canvas_element_size(canvas_.c_str(), &width_, &height_);
    Screen::SetSize(width_, height_);

    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return;
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // The linked program no longer needs the shader objects; GL frees them once the program lets
    // go of them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &linked);
    if (!linked) {
        Log::Error("WebGL program does not link");
        glDeleteProgram(p);
        return;
    }
    // Set only after a good link, because ok() reads a nonzero program as ready to draw.
    program_ = p;
    screenUniform_ = glGetUniformLocation(p, "uScreen");
    samplerUniform_ = glGetUniformLocation(p, "uTexture");

    glGenVertexArrays(1, &vertexArray_);
    // The vertex array records the attribute layout and the index buffer bound below, so Draw need
    // only bind it again. The array buffer must be bound before the pointers are set, as each
    // pointer takes the buffer bound at that moment.
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, pos)));
    glEnableVertexAttribArray(1);
    // Four bytes starting at r, normalised: 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, r)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, uv)));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    Listen(true);
}

// The canvas's mouse and touch events to the engine's input while `on`.
void WebGlBackend::Listen(bool on) {
    // A null callback removes the listener. Mouse handlers get only the selector, while touch
    // handlers need the backend itself for its finger table.
    const char* c = canvas_.c_str();
    void* name = on ? const_cast<char*>(c) : nullptr;
    void* self = on ? this : nullptr;
    auto mouse = on ? OnMouse : nullptr;
    auto touch = on ? OnTouch : nullptr;
    emscripten_set_mousedown_callback(c, name, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(c, name, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(c, name, EM_TRUE, mouse);
    emscripten_set_touchstart_callback(c, self, EM_TRUE, touch);
    emscripten_set_touchmove_callback(c, self, EM_TRUE, touch);
    emscripten_set_touchend_callback(c, self, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(c, self, EM_TRUE, touch);
}

WebGlBackend::~WebGlBackend() {
    if (context_ <= 0) return;
    // Listeners go first because they hold pointers to this object and its string; the context
    // goes last because the deletes below need it.
    Listen(false);
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
    if (program_) glDeleteProgram(program_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    emscripten_webgl_destroy_context(context_);
}

// Returns the GL name for a texture, uploading only if it has none yet or its version has changed.
// The use is noted before the early return, so a texture that is merely reused also counts as
// drawn.
unsigned WebGlBackend::TextureFor(const Texture& texture) {
    auto& t = textures_[texture.id()];
    lastUsed_[texture.id()] = frame_;
    if (t.name && t.version == texture.version()) return t.name;
    const auto& px = texture.pixels();
    if (!t.name) glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    const GLint filter = texture.filter() == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Takes off the old size before adding the new one; a new entry is 0x0 and takes off nothing.
    // Going from 64x64 to 128x64 is -16384 and +32768 bytes.
    uploadedBytes_ -= static_cast<size_t>(t.width) * t.height * 4;
    t.width = texture.width();
    t.height = texture.height();
    uploadedBytes_ += static_cast<size_t>(t.width) * t.height * 4;
    // If the pixel count does not fit the size, a null pointer goes in and WebGL makes a zeroed
    // texture instead of reading past the end.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 px.size() == static_cast<size_t>(t.width) * t.height * 4 ? px.data() : nullptr);
    t.version = texture.version();
    // Must follow the upload, which reads px. The stored version keeps later draws from needing
    // the pixels again.
    texture.ReleasePixels();
    return t.name;
}

// Leaves lastUsed_ alone: the sweep in Draw is walking that map and erases the entry itself.
void WebGlBackend::ForgetTexture(uint64_t id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    glDeleteTextures(1, &it->second.name);
    uploadedBytes_ -= static_cast<size_t>(it->second.width) * it->second.height * 4;
    textures_.erase(it);
}

bool WebGlBackend::PollEvents() {
    // The canvas follows the page's layout; the game draws at its pixel size.
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(canvas_.c_str(), &w, &h);
    if (w != width_ || h != height_) {
        width_ = w;
        height_ = h;
        Screen::SetSize(w, h);
    }
    return true;
}

void WebGlBackend::Draw(const DrawList& list) {
    if (!ok()) return;
    ++frame_;
    emscripten_webgl_make_context_current(context_);
    // The game's frame in the middle of the canvas, black bars beside or above it; the list is in
    // frame pixels.
    const PixelRect frame = Screen::FrameIn(width_, height_);
    // The last Draw left the scissor on, and glClear obeys it, so the bars would not be cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // With a canvas 600 high and a frame at y = 20, 500 high, the bottom edge is at 600 - 20 - 500
    // = 80.
    const int frameBottom = height_ - frame.y - frame.h;  // WebGL counts rows from the bottom
    glViewport(frame.x, frameBottom, frame.w, frame.h);
    glEnable(GL_SCISSOR_TEST);
    // The viewport does not limit glClear; the scissor is what keeps the game's clear colour off
    // the bars.
    glScissor(frame.x, frameBottom, frame.w, frame.h);
    const Color c = list.clearColor();
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!list.commands().empty()) {
        glUseProgram(program_);
        glBindVertexArray(vertexArray_);
        glUniform2f(screenUniform_, static_cast<float>(frame.w), static_cast<float>(frame.h));
        glUniform1i(samplerUniform_, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(DrawVertex)),
                     list.vertices().data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(int32_t)),
                     list.indices().data(), GL_STREAM_DRAW);
        for (const auto& cmd : list.commands()) {
            // Skipped before the texture is touched, so an empty command neither uploads it nor
            // keeps it alive.
            if (cmd.indexCount == 0) continue;
            glBindTexture(GL_TEXTURE_2D, TextureFor(*cmd.texture));
            ApplyBlend(cmd.blend);
            if (cmd.clipped) {
                if (cmd.clip.Empty()) continue;
                const PixelRect clip = PixelRect::Intersect(cmd.clip, PixelRect{0, 0, frame.w, frame.h});
                if (clip.Empty()) continue;
                // From top-down frame pixels to bottom-up canvas pixels. For a 600 high frame at x
                // = 100 and bottom 50, a clip at (10, 20) of 200x100 starts at x = 110, y = 50 +
                // 600 - 20 - 100 = 530.
                glScissor(frame.x + clip.x, frameBottom + frame.h - clip.y - clip.h, clip.w, clip.h);
            } else {
                // Puts the whole frame back, or the clip of an earlier command would still hold.
                glScissor(frame.x, frameBottom, frame.w, frame.h);
            }
            // The last argument is a byte offset into the index buffer: firstIndex 6 gives 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(int32_t)));
        }
    }
    if (frame_ % kForgetAfterFrames == 0) {
        for (auto it = lastUsed_.begin(); it != lastUsed_.end();) {
            if (frame_ - it->second > kForgetAfterFrames) {
                ForgetTexture(it->first);
                it = lastUsed_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// Reads the whole canvas, bars included, as tightly packed RGBA with the top row first. On false,
// rgba is left as it was.
bool WebGlBackend::ReadPixels(std::vector<uint8_t>& rgba) const {
    if (!ok() || width_ <= 0 || height_ <= 0) return false;
    emscripten_webgl_make_context_current(context_);
    std::vector<uint8_t> flipped(static_cast<size_t>(width_) * height_ * 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    rgba.resize(flipped.size());
    const size_t row = static_cast<size_t>(width_) * 4;
    // GL gives the bottom row first, so with a height of 3 output row 0 comes from row 2.
    for (int y = 0; y < height_; ++y)
        std::copy_n(flipped.data() + static_cast<size_t>(height_ - 1 - y) * row, row, rgba.data() + y * row);
    return true;
}

bool WebGlBackend::SaveScreenshot(const std::string& /*path*/) const {
    // The page takes pictures of its canvas itself (toDataURL); there is no file system to write
    // a PNG to that a player could open.
    Log::Error("screenshots of the browser build are taken by the page");
    return false;
}

}  // namespace eng::web
