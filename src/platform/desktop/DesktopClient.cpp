/*
 * Runs the game's desktop window: it opens the window, renderer, interface and sound, then drives
 * frames until the player quits, a hook says stop or a frame limit is reached. Each frame goes
 * through the same steps: pump events, let hooks.frame simulate with the current steering, draw
 * the scene and the interface over it, then swap. An event is offered to the window handling
 * first, then to a modal page, then to the interface, and only what is left reaches the game's
 * input. Screenshot and benchmark runs use the same path with a fixed time step, and a benchmark
 * is summed up when the loop ends. open must succeed before any of the other steps.
 */
#include "platform/desktop/DesktopClient.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/desktop/Screenshot.h"
#include "platform/desktop/SoundMixer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/Files.h"

namespace volley::desktop {

namespace {
using Clock = std::chrono::steady_clock;
double millisecondsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}
// CPU time summed over all threads of the process, so it can exceed the elapsed time of a frame
// when several threads work.
double processCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
}  // namespace

DesktopClient::DesktopClient() = default;

DesktopClient::~DesktopClient() = default;

bool DesktopClient::open(const ClientOptions& options, std::string& error) {
  options_ = options;
  // Just two rates exist: 30 stays 30, and anything else, such as 45 or 0, becomes 60. So the
  // division by fps in run cannot hit zero.
  options_.fps = options.fps == 30 ? 30 : 60;
  // Pictures and measurements are taken at one known size; otherwise the window opens as it was left.
  const bool measured = !options_.screenshotPath.empty() || options_.benchmark || options_.scripted;
  WindowSize size;
  // A missing or unreadable file leaves the default size; it is not an error.
  if (!measured && !options_.windowSizeFile.empty())
    if (const auto text = storage::ReadAllBytes(options_.windowSizeFile)) size = ParseWindowSize(*text);
  // The window comes first because the renderer and the interface need its GL context. Failure of
  // the window or the renderer ends open; a missing interface or missing sound does not.
  if (!window_.open(options_.title, size, error)) return false;
  std::string why;
  if (!renderer_.init(why)) {
    error = "the renderer could not start: " + why;
    // Undoes the first step, so a failed open leaves no window behind.
    window_.close();
    return false;
  }
  std::string warnings;
  // Later code tests this flag before touching widgets_, so the game can run without an interface.
  widgetsReady_ = widgets_.init(why, warnings);
  if (!widgetsReady_) engine::Log::warning("The interface cannot be drawn (" + why + "); the game runs without it");
  if (!warnings.empty()) engine::Log::warning("Fonts: " + warnings);
  SDL_StopTextInput();  // typing starts when a text field is tapped
  // With vertical sync on, the wait for the screen would end up in the measured frame times.
  if (measured) SDL_GL_SetSwapInterval(0);
  int w = 1, h = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window_.handle(), &w, &h);
  // Window units and pixels differ on high-density screens, so the input needs both sizes to map a
  // pointer position.
  window_.drawableSize(pw, ph);
  input_.setWindowMetrics(w, h, pw, ph);
  if (options_.withSound) {
    mixer_ = std::make_unique<SoundMixer>();
    // A mixer that cannot open is dropped, and takeMixer then returns null.
    if (!mixer_->open()) mixer_.reset();
  }
  // The store page of rate-us opens in the system's browser; a measured run opens nothing.
  if (!measured)
    engine::Application::setPageOpener([](const std::string& url) {
      if (SDL_OpenURL(url.c_str()) != 0)
        engine::Log::warning("The page could not be opened: " + std::string(SDL_GetError()));
    });
  return true;
}

glm::vec2 DesktopClient::steering(const ClientHooks& hooks, float dt) {
  // Read anew for each steered frame, so a changed setting acts at once; 0.5 stands in when there
  // is no hook.
  input_.setSensitivity(hooks.sensitivity ? hooks.sensitivity() : 0.5f);
  return input_.steer(dt);
}

// Ownership passes to the caller and mixer_ is null afterwards, so a second call returns null.
std::unique_ptr<SoundMixer> DesktopClient::takeMixer() { return std::move(mixer_); }

void DesktopClient::rememberSize() {
  // The same runs that ignore the stored size in open must not overwrite it here with their fixed
  // one.
  if (options_.windowSizeFile.empty() || !options_.screenshotPath.empty() || options_.benchmark || options_.scripted)
    return;
  std::string why;
  if (!storage::WriteAllBytesAtomic(options_.windowSizeFile, FormatWindowSize(window_.size()), &why))
    engine::Log::warning("The window size could not be remembered: " + why);
}

// Returns true when the interface used the event, and pumpEvents then keeps it from the game's
// input. One pointer at a time may hold the interface: either the left mouse button or the finger
// stored in interfaceFinger_, where -1 means none.
bool DesktopClient::routeToInterface(const SDL_Event& e, engine::GameObject* root) {
  if (!widgetsReady_) return false;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also sends mouse events made from touches. They are skipped because the finger events
      // below handle the same tap, which would otherwise count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || widgets_.capturing())
        return false;
      return widgets_.pointerDown(
          root, input_.screenPosition(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
    case SDL_MOUSEMOTION:
      // While a finger holds the interface, mouse movement must not drag what the finger is
      // pressing.
      if (e.motion.which == SDL_TOUCH_MOUSEID || interfaceFinger_ >= 0) return false;
      // Without a press this is only hovering: the highlight is updated, but false lets the game
      // see the movement as well.
      if (!widgets_.capturing()) {
        widgets_.hover(root, input_.screenPosition(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        return false;
      }
      return widgets_.pointerMove(
          root, input_.screenPosition(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || interfaceFinger_ >= 0)
        return false;
      return widgets_.pointerUp(root,
                                input_.screenPosition(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int w = 1, h = 1;
      SDL_GetWindowSize(window_.handle(), &w, &h);
      // SDL gives finger positions as fractions of the window, so x = 0.5 in a window 1280 wide
      // becomes 640 before the mapping.
      const glm::vec2 at =
          input_.screenPosition(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
      const int64_t id = static_cast<int64_t>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        // The order matters: a second finger stops at capturing() and never reaches pointerDown,
        // so it cannot take over a press in progress. It goes to the game instead.
        if (widgets_.capturing() || !widgets_.pointerDown(root, at)) return false;
        interfaceFinger_ = id;
        return true;
      }
      // Fingers that did not start on the interface belong to the game through their whole
      // movement, even when they pass over a button.
      if (id != interfaceFinger_) return false;
      if (e.type == SDL_FINGERMOTION) return widgets_.pointerMove(root, at);
      // Cleared before the release is delivered and whatever it returns, so the next touch can
      // take the interface.
      interfaceFinger_ = -1;
      return widgets_.pointerUp(root, at);
    }
    case SDL_TEXTINPUT:
      if (!widgets_.editing()) return false;
      widgets_.typeText(root, e.text.text);
      return true;
    case SDL_KEYDOWN:
      // While a name is edited, every key press is swallowed, including those that do nothing
      // here. Key releases are not caught and go on to the input.
      if (!widgets_.editing()) return false;
      switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE:
          widgets_.backspace(root);
          break;
        // All four keys end the edit the same way; Escape does not take a separate path.
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_ESCAPE:
        case SDLK_TAB:
          widgets_.endEdit(root);
          break;
        default:
          break;
      }
      return true;  // typed letters are the name's, not the stick's
    default:
      return false;
  }
}

// Empties the event queue once per frame. False means the player quit; the events still queued are
// then left unread and the caller must not draw another frame.
bool DesktopClient::pumpEvents(engine::Engine& engine, const ClientHooks& hooks) {
  const bool measured = !options_.screenshotPath.empty() || options_.benchmark || options_.scripted;
  // Fetched once, so all events of this pump go to the same root. Without a root they go straight
  // to the input.
  engine::GameObject* root = hooks.interfaceRoot ? hooks.interfaceRoot() : nullptr;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) return false;
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // focusPaused_ is set only if this code did the pausing. A game that was already paused
          // when the window lost focus therefore stays paused when it comes back.
          if (!measured && !engine.paused()) {
            engine.setPaused(true);
            focusPaused_ = true;
          }
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (focusPaused_) engine.setPaused(false);
          focusPaused_ = false;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: {
          int w = 1, h = 1, pw = 1, ph = 1;
          SDL_GetWindowSize(window_.handle(), &w, &h);
          window_.drawableSize(pw, ph);
          // Without new metrics, pointer positions would still be mapped with the old window size.
          input_.setWindowMetrics(w, h, pw, ph);
          break;
        }
        default:
          break;
      }
      continue;
    }
    // Ignoring key repeats makes a held F11 toggle once instead of flickering between modes. Being
    // tested this early, it works under a modal page and during text entry too.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
      window_.toggleFullscreen();
      continue;
    }
    // drawFrame hands the page to the widgets, so a page opened during hooks.frame starts to take
    // presses at the next pump.
    if (widgetsReady_ && widgets_.overlayShown()) {
      // A modal page: its buttons take the presses; nothing reaches the game under it.
      if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        widgets_.overlayPointerDown(
            input_.screenPosition(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        widgets_.overlayPointerUp(
            input_.screenPosition(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      else if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP) {
        int w = 1, h = 1;
        SDL_GetWindowSize(window_.handle(), &w, &h);
        const glm::vec2 at =
            input_.screenPosition(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
        if (e.type == SDL_FINGERDOWN)
          widgets_.overlayPointerDown(at);
        else
          widgets_.overlayPointerUp(at);
      }
      // Swallows everything else as well, such as keys and pointer movement, whether or not a
      // button was hit.
      continue;
    }
    if (root && routeToInterface(e, root)) continue;
    input_.handle(e);
  }
  // These requests are collected by input_ while events are handled, so they are read after the
  // queue is empty. takeBack and takeConfirm are tested first in their conditions and thus asked
  // on each completed pump, even when nobody can act on the answer.
  if (input_.takeBack() && hooks.back) hooks.back();
  // The pad's d-pad walks a focus through the buttons; A (or Enter) presses the focused one.
  int dx = 0, dy = 0;
  input_.takeFocusMove(dx, dy);
  if (widgetsReady_ && root && (dx != 0 || dy != 0)) widgets_.moveFocus(root, dx, dy);
  if (input_.takeConfirm() && widgetsReady_ && root) widgets_.activateFocus(root);
  return true;
}

void DesktopClient::drawFrame(const ClientHooks& hooks, float dt) {
  // Set on each frame, so a page disappears as soon as the hook returns null.
  if (widgetsReady_) widgets_.setOverlay(hooks.overlay ? hooks.overlay() : nullptr);
  int w = 1, h = 1;
  window_.drawableSize(w, h);
  renderer_.draw(w, h, dt);
  // Drawn after the scene so that it lies on top, and at the same pixel size.
  if (widgetsReady_) widgets_.draw(hooks.interfaceRoot ? hooks.interfaceRoot() : nullptr, w, h);
}

// Reads the frame just drawn, so it has to run before the swap. False with a reason in why means
// the picture could not be written; the line on standard output appears only on success.
bool DesktopClient::capture(const std::string& path, const ClientHooks& hooks, int64_t frame, std::string& why) {
  int w = 1, h = 1;
  window_.drawableSize(w, h);
  std::vector<uint8_t> pixels;
  ReadFramebuffer(w, h, pixels);
  if (!WritePng(path, w, h, pixels, why)) return false;
  char line[512];
  glm::vec3 at(0.0f);
  glm::vec4 color(0.0f);
  // Without a focus hook this stays at -1,-1 and is printed so, after the words "not on screen".
  glm::vec2 px(-1.0f);
  const bool seen = hooks.focus && hooks.focus(at, color) && renderer_.project(at, px);
  // The buffer bounds the line: a very long path cuts the text short instead of overrunning it.
  std::snprintf(line, sizeof line,
                "Screenshot: %s (frame %lld, %dx%d, %d draw calls; player %s%.0f,%.0f colour %.3f,%.3f,%.3f)",
                path.c_str(), static_cast<long long>(frame), w, h, renderer_.stats().drawCalls,
                seen ? "at " : "not on screen ", static_cast<double>(px.x), static_cast<double>(px.y),
                static_cast<double>(color.r), static_cast<double>(color.g), static_cast<double>(color.b));
  std::puts(line);
  std::fflush(stdout);
  return true;
}

// One frame under the caller's control: the caller chooses dt, and nothing here measures time or
// sleeps. A quit returns before anything is drawn, while a stop from hooks.frame still shows that
// last frame.
bool DesktopClient::stepFrame(engine::Engine& engine, const ClientHooks& hooks, float dt) {
  if (!pumpEvents(engine, hooks)) return false;
  const bool goOn = hooks.frame ? hooks.frame(dt, steering(hooks, dt)) : true;
  drawFrame(hooks, dt);
  ++steppedFrames_;
  window_.swap();
  return goOn;
}

bool DesktopClient::writeScreenshot(const std::string& path, const ClientHooks& hooks, std::string& why) {
  // A time step of 0 repeats the picture without moving time on, and no simulation runs.
  drawFrame(hooks, 0.0f);  // the back buffer after a swap is undefined: draw it once more
  return capture(path, hooks, steppedFrames_, why);
}

// Runs frames until something ends the loop and returns the exit code: 1 if a screenshot could not
// be written, otherwise 0.
int DesktopClient::run(engine::Engine& engine, const ClientHooks& hooks) {
  const bool screenshot = !options_.screenshotPath.empty();
  // These runs advance by exactly 1 / fps per frame, however long a frame really takes, so that a
  // given frame number stands for the same game time on a slow and a fast machine.
  const bool fixedStep = screenshot || options_.benchmark;
  const double frameSeconds = 1.0 / options_.fps;
  std::vector<double> frameMs, simMs, sceneMs, uiMs, calls, instances, finishMs, swapMs, collectMs, cpuMs, allocs;
  std::vector<double> triangles, casters, shadowTriangles, particles;
  // Reserved up front so that growing these lists does not show up as allocations or delays in the
  // frames being measured.
  if (options_.benchmark && options_.frames > 0) {
    const size_t n = static_cast<size_t>(options_.frames);
    for (auto* v : {&frameMs, &simMs, &sceneMs, &uiMs, &calls, &instances, &finishMs, &swapMs, &collectMs, &cpuMs,
                    &allocs, &triangles, &casters, &shadowTriangles, &particles})
      v->reserve(n);
  }
  auto last = Clock::now();
  int64_t frame = 0;
  int code = 0;
  for (;;) {
    const auto frameStart = Clock::now();
    const double cpuStart = options_.benchmark ? processCpuMilliseconds() : 0.0;
    const int64_t allocStart = options_.allocationCount ? options_.allocationCount() : 0;
    if (!pumpEvents(engine, hooks)) break;
    float dt = static_cast<float>(frameSeconds);
    // The step is capped at 0.1 s: after a stall of 3 s the game moves on by 0.1 s rather than
    // jumping.
    if (!fixedStep)
      dt = static_cast<float>(std::clamp(std::chrono::duration<double>(frameStart - last).count(), 0.0, 0.1));
    last = frameStart;

    const auto simStart = Clock::now();
    const bool goOn = hooks.frame ? hooks.frame(dt, steering(hooks, dt)) : true;
    const double sim = millisecondsSince(simStart);
    drawFrame(hooks, dt);
    ++frame;

    // Tested after drawing and before the swap, while the back buffer still holds the picture. A
    // limit of 0 or 1 takes the first frame.
    if (screenshot && frame >= options_.frames) {
      std::string why;
      if (!capture(options_.screenshotPath, hooks, frame, why)) {
        engine::Log::error(why);
        code = 1;
      }
      break;
    }
    const auto finishStart = Clock::now();
    // glFinish waits until the GPU is done, so the rasterising time is counted here and not hidden
    // in the swap or a later frame.
    if (options_.benchmark) glFinish();  // the frame's drawing counts in its time
    const double finish = millisecondsSince(finishStart);
    const auto swapStart = Clock::now();
    window_.swap();
    const double swap = millisecondsSince(swapStart);
    // hooks.measure can hold recording back, for instance until a match is running; without the
    // hook each frame counts. The lists filled here grow together, so one index means the same
    // frame in all of them. Only allocs may stay empty.
    if (options_.benchmark && (!hooks.measure || hooks.measure())) {
      // Starts the trace once half of the wanted frames are recorded: with 600 frames, when 300
      // are stored. That is the same half the allocation summary below treats as steady.
      if (options_.traceAllocationsFrom && options_.traceAllocations > 0 && options_.frames > 0 &&
          static_cast<int64_t>(frameMs.size()) == options_.frames / 2)
        options_.traceAllocationsFrom(options_.traceAllocations);
      // Taken from the start of the frame to here, so it covers events, simulation, drawing,
      // glFinish and the swap.
      frameMs.push_back(millisecondsSince(frameStart));
      simMs.push_back(sim);
      sceneMs.push_back(renderer_.stats().cpuMilliseconds);
      uiMs.push_back(widgetsReady_ ? widgets_.cpuMilliseconds() : 0.0);
      calls.push_back(renderer_.stats().drawCalls);
      finishMs.push_back(finish);
      swapMs.push_back(swap);
      instances.push_back(renderer_.stats().instances);
      collectMs.push_back(renderer_.stats().collectMilliseconds);
      triangles.push_back(renderer_.stats().triangles);
      casters.push_back(renderer_.stats().shadowCasters);
      shadowTriangles.push_back(renderer_.stats().shadowTriangles);
      particles.push_back(renderer_.stats().particles);
      cpuMs.push_back(processCpuMilliseconds() - cpuStart);
      if (options_.allocationCount) allocs.push_back(static_cast<double>(options_.allocationCount() - allocStart));
    }
    // Comes after the recording, so the frame in which the hook asked to stop is still shown and
    // counted.
    if (!goOn) break;
    // A benchmark counts only recorded frames, so those held back by hooks.measure do not use up
    // the limit. A negative limit means no limit.
    const int64_t counted = options_.benchmark ? static_cast<int64_t>(frameMs.size()) : frame;
    if (!screenshot && options_.frames >= 0 && counted >= options_.frames) break;
    if (!fixedStep) {
      // vsync paces a 60 Hz screen; this paces 30 fps, or any screen without vsync.
      const auto next =
          frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds));
      // The deadline is counted from the start of the frame, so work already done shortens the
      // sleep. Waking 0.5 ms early allows for a late wake-up.
      if (Clock::now() < next) std::this_thread::sleep_until(next - std::chrono::microseconds(500));
    }
  }
  if (options_.benchmark && !frameMs.empty()) {
    // Divides by the size, so it needs a non-empty list; the test around this block and the one on
    // allocs see to that.
    auto mean = [](const std::vector<double>& v) {
      double s = 0;
      for (const double x : v) s += x;
      return s / static_cast<double>(v.size());
    };
    benchmark_.frames = static_cast<int64_t>(frameMs.size());
    benchmark_.meanFrameMs = mean(frameMs);
    benchmark_.meanSimulationMs = mean(simMs);
    benchmark_.meanSceneCpuMs = mean(sceneMs);
    benchmark_.meanInterfaceMs = mean(uiMs);
    benchmark_.meanDrawCalls = mean(calls);
    benchmark_.meanInstances = mean(instances);
    benchmark_.meanRasterMs = mean(finishMs);
    benchmark_.meanSwapMs = mean(swapMs);
    benchmark_.meanCollectMs = mean(collectMs);
    benchmark_.meanProcessCpuMs = mean(cpuMs);
    // With 601 frames the first 300 are dropped and 301 kept. A single frame is kept, because 1 /
    // 2 rounds down to 0, so steady is never empty here.
    if (!allocs.empty()) {
      // The first half warms the caches and pools up; the second is the steady match.
      const std::vector<double> steady(allocs.begin() + static_cast<std::ptrdiff_t>(allocs.size() / 2), allocs.end());
      benchmark_.meanAllocations = mean(steady);
      benchmark_.steadyFrames = static_cast<int64_t>(steady.size());
      // Comparing with 0.0 is exact, as the values are differences of whole counts.
      benchmark_.framesWithoutAllocation = std::count(steady.begin(), steady.end(), 0.0);
    }
    // Sorts a copy, because frameMs must keep its order to match the other lists by index.
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    // For 250 frames the index is 247, so that frame and the two slower ones make up the slow
    // group.
    benchmark_.p99FrameMs =
        sorted[std::min(sorted.size() - 1, static_cast<size_t>(static_cast<double>(sorted.size()) * 0.99))];
    auto load = [&](size_t i) {
      return BenchmarkReport::Load{instances[i], triangles[i], casters[i], shadowTriangles[i],
                                   particles[i], calls[i],     sceneMs[i], finishMs[i]};
    };
    // The factor k lets one helper do both jobs: k = 1 adds up the slow frames, and 1 / slow turns
    // the sum into an average.
    auto accumulate = [](BenchmarkReport::Load& into, const BenchmarkReport::Load& l, double k) {
      into.instances += l.instances * k;
      into.triangles += l.triangles * k;
      into.shadowCasters += l.shadowCasters * k;
      into.shadowTriangles += l.shadowTriangles * k;
      into.particles += l.particles * k;
      into.drawCalls += l.drawCalls * k;
      into.sceneMs += l.sceneMs * k;
      into.rasterMs += l.rasterMs * k;
    };
    // The median frame by its time: what an ordinary frame of this run holds.
    std::vector<size_t> order(frameMs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Partly orders frame numbers instead of times, so the median frame's load can be looked up in
    // the other lists. A full sort is not needed for the middle element.
    std::nth_element(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(order.size() / 2), order.end(),
                     [&](size_t a, size_t b) { return frameMs[a] < frameMs[b]; });
    // With an even count this is the upper of the two middle frames: of 4 frames, the third
    // fastest.
    benchmark_.median = load(order[order.size() / 2]);
    int slow = 0;
    for (size_t i = 0; i < frameMs.size(); ++i) {
      // Frames equal to the limit count as slow, so at least one is always found, and ties can
      // make the group larger than one percent.
      if (frameMs[i] < benchmark_.p99FrameMs) continue;
      ++slow;
      accumulate(benchmark_.slow, load(i), 1.0);
      benchmark_.slowFrameIndexMean += static_cast<double>(i);
      benchmark_.slowSimulationMs += simMs[i];
      benchmark_.slowSceneCpuMs += sceneMs[i];
      benchmark_.slowInterfaceMs += uiMs[i];
      benchmark_.slowRasterMs += finishMs[i];
    }
    for (double* v : {&benchmark_.slowSimulationMs, &benchmark_.slowSceneCpuMs, &benchmark_.slowInterfaceMs,
                      &benchmark_.slowRasterMs})
      *v /= std::max(slow, 1);
    // Built in a separate value because accumulate adds to its target; averaging into the sum
    // itself would leave the sum in the result.
    BenchmarkReport::Load average{};
    accumulate(average, benchmark_.slow, 1.0 / std::max(slow, 1));
    benchmark_.slow = average;
    // Shows where in the run the slow frames lie: frames 2, 4 and 300 give 102, which is a mean
    // and not itself a slow frame.
    benchmark_.slowFrameIndexMean /= std::max(slow, 1);
    const auto& m = benchmark_.median;
    const auto& w = benchmark_.slow;
    std::printf(
        "benchmark: median frame vs the slowest 1%% (around frame %.0f): %.0f vs %.0f instances, %.0f vs %.0f "
        "triangles, %.0f vs %.0f shadow casters (%.0f vs %.0f triangles), %.0f vs %.0f particles, %.0f vs %.0f draw "
        "calls; scene drawing %.2f vs %.2f ms, rasterising %.2f vs %.2f ms\n",
        benchmark_.slowFrameIndexMean, m.instances, w.instances, m.triangles, w.triangles, m.shadowCasters,
        w.shadowCasters, m.shadowTriangles, w.shadowTriangles, m.particles, w.particles, m.drawCalls, w.drawCalls,
        m.sceneMs, w.sceneMs, m.rasterMs, w.rasterMs);
  }
  // Reached however the loop ends, a quit included, while the window still exists to be asked for
  // its size.
  rememberSize();
  return code;
}

}  // namespace volley::desktop
