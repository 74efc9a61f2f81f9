// The page's module. The game's own loop (App) still needs the browser's physics (see
// web/README.md); until then this entry runs the web backends that are done: the save store in
// the browser's storage (same encrypted files as the desktop), text through the browser's fonts
// into the glyph atlas, touch and mouse input, Web Audio, requests through fetch, and the WebGL
// drawing of a draw list, one frame per requestAnimationFrame. It tells the page what it did
// through Module.onStatus.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <nlohmann/json.hpp>
#include <cmath>
#include <memory>
#include <string>

#include "data/DataCenter.h"
#include "engine/audio/Audio.h"
#include "engine/audio/internal/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/internal/DrawList.h"
#include "engine/platform/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/platform/WebRequest.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/web/WebGlBackend.h"

namespace {

// A record of its own: the check never touches the game's save files.
constexpr const char* kCheckFile = "webcheck_local.dt";

std::unique_ptr<eng::web::WebGlBackend> g_backend;
std::shared_ptr<eng::Texture> g_stripes;
nlohmann::json g_status = nlohmann::json::object();
int g_frames = 0;
std::shared_ptr<eng::AudioClip> g_chime;
eng::detail::VoiceId g_chimeVoice = 0;

// A quarter-second 440 Hz tone as a 16-bit mono WAV file, for the sound device's check.
std::vector<uint8_t> ChimeWav() {
    const int rate = 22050, n = rate / 4;
    std::vector<uint8_t> w;
    auto u32 = [&w](uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&w](uint16_t v) { w.push_back(static_cast<uint8_t>(v)); w.push_back(static_cast<uint8_t>(v >> 8)); };
    auto tag = [&w](const char* t) { w.insert(w.end(), t, t + 4); };
    tag("RIFF"); u32(36 + n * 2); tag("WAVE");
    tag("fmt "); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    tag("data"); u32(n * 2);
    for (int i = 0; i < n; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate))));
    return w;
}

const char* StateName(eng::detail::VoiceState s) {
    return s == eng::detail::VoiceState::Playing ? "playing" : s == eng::detail::VoiceState::Paused ? "paused" : "ended";
}

void Report() {
    const std::string text = g_status.dump();
    EM_ASM({ if (Module.onStatus) Module.onStatus(UTF8ToString($0)); }, text.c_str());
}

// Screen boxes of the two labels, for the page's checks.
struct Label {
    const char* key;
    const char* text;
    float x, y, w, h;
};
std::vector<Label> g_labels;

// A label through the game's text layout and the font's glyph atlas, the way UI text draws.
void AddLabel(eng::DrawList& list, const char* text, float x, float y, float w, float h, int size) {
    eng::TextSettings settings;
    settings.fontSize = size;
    settings.size = {w, h};
    settings.color = eng::Color{1, 0.95f, 0.3f, 1};
    settings.alignment = eng::TextAnchor::MiddleCenter;
    const auto layout = eng::TextLayout::Build(eng::RichText::Parse(text), settings);
    for (const auto& q : layout.quads) {
        const auto& page = q.face->atlas().PageTexture(q.page);
        const float top = y + h - (q.rect.y + q.rect.height);
        const eng::Vec2 corners[4] = {{x + q.rect.x, top},
                                      {x + q.rect.x + q.rect.width, top},
                                      {x + q.rect.x + q.rect.width, top + q.rect.height},
                                      {x + q.rect.x, top + q.rect.height}};
        list.AddQuad(page.get(), corners, {q.u0, q.v0}, {q.u1, q.v1}, q.color);
    }
}

// Pixels of a box that are the labels' yellow: text that reached the screen.
int TextPixels(const std::vector<uint8_t>& px, int width, const Label& l) {
    int n = 0;
    for (int y = static_cast<int>(l.y); y < static_cast<int>(l.y + l.h); ++y)
        for (int x = static_cast<int>(l.x); x < static_cast<int>(l.x + l.w); ++x) {
            const uint8_t* p = &px[(static_cast<size_t>(y) * width + x) * 4];
            if (p[0] > 200 && p[1] > 180 && p[2] < 120) ++n;
        }
    return n;
}

// Frames are the game's portrait frame: sky over sea, with a striped texture across the horizon
// so a reader can tell textured drawing from a cleared canvas.
void BuildFrame(eng::DrawList& list, int w, int h) {
    list.Clear();
    list.SetScreen(w, h);
    list.SetClearColor(eng::Color{0, 0, 0, 1});
    const float fw = std::min(static_cast<float>(w), h * 9.0f / 16.0f);
    const float fh = fw * 16.0f / 9.0f;
    const float x0 = (w - fw) / 2, y0 = (h - fh) / 2;
    list.AddRectFilled(x0, y0, fw, fh * 0.4f, eng::Color{0.55f, 0.78f, 0.95f, 1});
    list.AddRectFilled(x0, y0 + fh * 0.4f, fw, fh * 0.6f, eng::Color{0.08f, 0.32f, 0.55f, 1});
    const eng::Vec2 corners[4] = {{x0, y0 + fh * 0.38f}, {x0 + fw, y0 + fh * 0.38f},
                                  {x0 + fw, y0 + fh * 0.42f}, {x0, y0 + fh * 0.42f}};
    list.AddQuad(g_stripes.get(), corners, {0, 0}, {1, 1}, eng::Color::White());
    g_labels = {{"en", "Browser check", x0, y0 + fh * 0.55f, fw, fh * 0.08f},
                {"zh", "浏览器检查", x0, y0 + fh * 0.68f, fw, fh * 0.08f}};
    for (const auto& l : g_labels)
        AddLabel(list, l.text, l.x, l.y, l.w, l.h, static_cast<int>(fh * 0.04f));
    // A ring where the last tap landed: taps show they arrived.
    if (g_status.contains("lastTap")) {
        const eng::Vec2 at = eng::Screen::FromWindow({g_status["lastTap"][0].get<float>(), g_status["lastTap"][1].get<float>()});
        const float r = fw * 0.03f;
        std::vector<eng::Vec2> ring;
        for (int i = 0; i < 24; ++i)
            ring.push_back({at.x + r * std::cos(i * 6.2831853f / 24), at.y + r * std::sin(i * 6.2831853f / 24)});
        const float width = 3;
        const eng::Color white = eng::Color::White();
        list.AddPolyline(ring, {&width, 1}, {&white, 1}, true);
    }
}

// Frame times: the work of a frame (building and drawing its list) and the time between frames.
constexpr int kTimedFrames = 120;
double g_lastFrameAt = 0, g_workMs = 0, g_worstWorkMs = 0, g_intervalMs = 0;

EM_BOOL Frame(double now, void*) {
    static eng::DrawList list;
    const double start = emscripten_get_now();
    g_backend->PollEvents();
    eng::WebClient::PollShared();
    const eng::PixelRect frame = eng::Screen::FrameIn(g_backend->width(), g_backend->height());
    BuildFrame(list, frame.w, frame.h);
    g_backend->Draw(list);
    const double work = emscripten_get_now() - start;
    if (g_frames > 0 && g_frames <= kTimedFrames) {
        g_workMs += work;
        g_worstWorkMs = std::max(g_worstWorkMs, work);
        g_intervalMs += now - g_lastFrameAt;
        if (g_frames == kTimedFrames) {
            g_status["frameWorkMs"] = g_workMs / kTimedFrames;
            g_status["frameWorstWorkMs"] = g_worstWorkMs;
            g_status["frameIntervalMs"] = g_intervalMs / kTimedFrames;
            Report();
        }
    }
    g_lastFrameAt = now;
    // The tone plays from the first frame and has ended a second later.
    if (g_frames == 1 && g_chime) {
        g_chimeVoice = eng::detail::Backend().Play(*g_chime, 0.2f, false, false);
        g_status["soundAtStart"] = StateName(eng::detail::Backend().State(g_chimeVoice));
    }
    if (g_frames == 90 && g_chimeVoice) {
        g_status["soundLater"] = StateName(eng::detail::Backend().State(g_chimeVoice));
        Report();
    }
    if (++g_frames == 1) {
        std::vector<uint8_t> px;
        if (g_backend->ReadPixels(px)) {
            const size_t mid = (static_cast<size_t>(g_backend->height() / 4) * g_backend->width() +
                                g_backend->width() / 2) * 4;
            g_status["skyPixel"] = {px[mid], px[mid + 1], px[mid + 2]};
            for (const auto& l : g_labels) g_status["textPixels"][l.key] = TextPixels(px, g_backend->width(), l);
        }
        g_status["firstFrame"] = true;
        Report();
    }
    return EM_TRUE;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tw_storage_ready() {
    // The launch count lives in an encrypted record of the check's own, kept by DataCenter in
    // the persistent folder: a reload must find the previous count.
    auto& center = DataCenter::Instance();
    int launches = 0;
    const std::string text = center.LoadFileData(kCheckFile, true);
    if (!text.empty()) {
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_object() && j.value("launches", 0) > 0) launches = j.value("launches", 0);
    }
    ++launches;
    // In the browser a save file is a preference entry under its file name, written out with the
    // preference store.
    const bool saved = center.SaveFileData(kCheckFile, nlohmann::json{{"launches", launches}}.dump(), true) &&
                       center.SavePreferences();
    g_status["launches"] = launches;
    g_status["saved"] = saved;
    EM_ASM({ if (Module.persist) Module.persist(); });

    uint8_t stripes[8 * 1 * 4];
    for (int i = 0; i < 8; ++i) {
        const uint8_t v = i % 2 ? 255 : 40;
        stripes[i * 4] = v;
        stripes[i * 4 + 1] = v;
        stripes[i * 4 + 2] = 255;
        stripes[i * 4 + 3] = 255;
    }
    g_stripes = eng::Texture::Create(8, 1, stripes, "stripes");

    // Requests through fetch to the page's own server: a file, a missing one, a file over its
    // cap and an address that is not http.
    char* origin = reinterpret_cast<char*>(static_cast<intptr_t>(EM_ASM_INT({ return allocateUTF8(location.origin); })));
    const std::string base = origin;
    std::free(origin);
    const std::pair<const char*, std::string> asks[] = {
        {"file", base + "/later/assets-later.js.metadata"}, {"missing", base + "/no-such-file.txt"},
        {"capped", base + "/later/assets-later.js.metadata"}, {"notHttp", "ftp://127.0.0.1/x"}};
    for (const auto& [key, url] : asks) {
        eng::WebRequest req;
        req.url = url;
        if (std::string(key) == "capped") req.maxBytes = 10;
        req.onDone = [k = std::string(key)](const eng::WebResponse& r) {
            g_status["requests"][k] = {{"result", eng::WebResultName(r.result)},
                                       {"status", r.status},
                                       {"bytes", r.body.size()},
                                       {"found", r.body.find("\"remote_package_size\"") != std::string::npos}};
            Report();
        };
        eng::WebClient::Shared().Start(std::move(req));
    }
    g_backend = std::make_unique<eng::web::WebGlBackend>("#game");
    eng::Audio::Init(eng::Audio::Backend::Auto);
    g_chime = eng::AudioClip::FromBytes(ChimeWav(), "chime");
    g_status["webgl"] = g_backend->ok();
    g_status["taps"] = 0;
    // Taps as the engine's input receives them, in canvas pixels.
    eng::Input::SetObserver([](const eng::Input::Injected& e) {
        if (e.kind != eng::Input::Injected::Kind::Down) return;
        g_status["taps"] = g_status["taps"].get<int>() + 1;
        g_status["lastTap"] = {e.position.x, e.position.y, e.id};
        Report();
    });
    Report();
    if (g_backend->ok()) emscripten_request_animation_frame_loop(Frame, nullptr);
}

int main() {
    // The persistent folder is the browser's storage (IndexedDB, a file per save under its own
    // name); it is read in before anything loads a record.
    EM_ASM({
        const dir = Module.dataDir || "/home/web_user";
        FS.mkdirTree(dir);
        FS.mount(IDBFS, {}, dir);
        Module.persist = () => FS.syncfs(false, (e) => { if (e) console.error("storage: " + e); });
        FS.syncfs(true, (e) => {
            if (e) console.error("storage: " + e);
            Module.ccall("tw_storage_ready", null, [], []);
        });
    });
    return 0;
}
