/*
 * Plays a parsed script against the running game, one step at a time, and stops at the first step
 * that fails. runScript hands each step to ScriptRunner::run, which answers with an empty string
 * for success or the reason for failure; the free functions use the same convention. Steps move
 * the game on by running frames through frame(), mostly from waitFor, which polls a condition, or
 * from playOut, which drains queued input. Targets are looked up again on each poll, because
 * objects can come and go between frames. Standing handlers registered by one step stay in the
 * runner and press during later waits.
 */
#include "app/ScriptRun.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/Text.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera2D.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "sdk/Services.h"
#include "sdk/console/DebugConsole.h"

namespace app {
namespace {

using engine::GameObject;
using Kind = ScriptStep::Kind;

// The game time passed to each frame, and the unit in which held presses and keys are counted.
constexpr double kFrame = 1.0 / 60;
// A standing handler presses again only after this long: a dialogue box tapped line by line
// stays on screen between its lines.
constexpr double kHandlerPause = 0.25;
// How many child names onScreen lists for a canvas before it only counts: with 15 showing, it
// prints 12 names and "and 3 more".
constexpr size_t kShownPerCanvas = 12;

// A text in a message, on one line: a label's line breaks are shown, not taken.
std::string quote(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        // The named escapes come before the test for control characters, which would otherwise
        // turn a line break into '?'.
        if (c == '\n') quoted += "\\n";
        else if (c == '\r') quoted += "\\r";
        else if (c == '\t') quoted += "\\t";
        else if (c == '"' || c == '\\') quoted += std::string("\\") + c;
        else if (static_cast<unsigned char>(c) < 0x20) quoted += '?';
        else quoted += c;
    }
    return quoted + "\"";
}

double now() { return engine::Time::realtimeSinceStartup(); }

std::string seconds(double value) { return engine::text::formatFloat(value, 2) + " s"; }

// An object counts as under itself. A null object is under nothing, unless the loop is never
// entered, which also gives false.
bool isUnder(const GameObject* object, const GameObject* ancestor) {
    for (; object; object = object->parent())
        if (object == ancestor) return true;
    return false;
}

// Where a player would put a finger on the object: the centre of its interface rectangle or of
// its sprite on screen.
std::optional<engine::Vector2> screenPoint(GameObject* object) {
    // The interface rectangle wins when an object has both. Layout runs first so that the point
    // comes from where the rectangle is now, not from before the latest change. An object with
    // neither, or a sprite without a main camera, has no point.
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
        engine::CanvasSystem::layout();
        return rect->localToScreen().apply(rect->rect().center());
    }
    if (auto* sprite = object->GetComponent<engine::SpriteRenderer>())
        if (engine::Camera2D* camera = engine::Camera2D::main())
            return camera->WorldToScreenPoint(sprite->bounds().center).xy();
    return std::nullopt;
}

// Active, not faded out by a canvas group, and with its rectangle at least partly on screen.
bool shows(GameObject* object) {
    if (!object || object->isDestroying() || !object->activeInHierarchy()) return false;
    auto* rect = object->GetComponent<engine::RectTransform>();
    // Without a rectangle, being active is enough: a sprite outside the camera's view still counts
    // as showing.
    if (!rect) return true;
    // Group alphas multiply up the parent chain, so a group at 0.5 inside one at 0.001 gives
    // 0.0005 and the object counts as hidden. Disabled groups are left out of the product.
    float alpha = 1;
    for (GameObject* o = object; o; o = o->parent())
        if (auto* group = o->GetComponent<engine::CanvasGroup>(); group && group->isActiveAndEnabled()) alpha *= group->alpha;
    if (alpha <= 0.001f) return false;
    engine::CanvasSystem::layout();
    const engine::Rect area = rect->screenRect();
    // The comparisons are strict, so a rectangle that only touches the edge is off screen: one at
    // x = -100 with width 100 ends at 0 and does not show.
    return area.xMax() > 0 && area.yMax() > 0 && area.x < float(engine::Screen::width()) &&
           area.y < float(engine::Screen::height());
}

// Shown, and a tap at its point would reach it: nothing covers it and its control takes presses.
std::string notPressable(GameObject* object) {
    if (!shows(object)) return "it does not show";
    auto point = screenPoint(object);
    if (!point) return "it has no rectangle or sprite to tap";
    if (object->GetComponent<engine::RectTransform>()) {
        engine::Graphic* hit = engine::CanvasSystem::raycast(*point);
        // The hit may be the object or something below it, such as the label inside a button. A
        // hit on a parent counts as covering, because the tap would not land on the object itself.
        // Objects without a rectangle skip this test.
        if (!hit || !isUnder(hit->gameObject(), object))
            return hit ? "'" + hit->gameObject()->path() + "' covers it" : "nothing there takes a tap";
    }
    if (auto* control = object->GetComponentInParent<engine::Selectable>(); control && !control->IsInteractable())
        return "its control is not interactable";
    return "";
}

// Adds the showing objects of that name in this subtree. An object switched off ends the descent,
// since nothing below it can be active. A match does not end it, so a copy nested in another copy
// is collected too.
void collectNamed(GameObject* object, const std::string& name, std::vector<GameObject*>& out) {
    if (!object->activeSelf() || object->isDestroying()) return;
    if (object->name() == name && shows(object)) out.push_back(object);
    for (size_t i = 0; i < object->childCount(); ++i) collectNamed(object->child(i), name, out);
}

engine::Text* labelAt(GameObject* object) {
    if (!object) return nullptr;
    if (auto* own = object->GetComponent<engine::Text>()) return own;
    return object->GetComponentInChildren<engine::Text>();
}

// The result of find: either an object with no problem, or no object and the reason. The ambiguous
// flag lets a wait for hiding tell "too many match" from "nothing shows", as both leave object
// empty.
struct Found {
    GameObject* object = nullptr;
    std::string problem;  // why there is none, when object is empty
    bool ambiguous = false;  // several objects match, so something the target names shows
};

Found find(const ScriptTarget& target) {
    switch (target.kind) {
        case ScriptTarget::Kind::Path: {
            GameObject* object = GameObject::FindByPath(target.text);
            if (!object) return {nullptr, "no object is at '" + target.text + "'"};
            if (!shows(object)) return {nullptr, "'" + target.text + "' does not show"};
            return {object, ""};
        }
        case ScriptTarget::Kind::Label: {
            std::vector<GameObject*> owners;
            // The label's text must match exactly. The result is the control that holds the label,
            // or the label's own object when there is none, so two equal labels within one button
            // give one owner and are not ambiguous.
            for (engine::Text* label : GameObject::FindObjectsOfType<engine::Text>()) {
                if (label->text != target.text || !shows(label->gameObject())) continue;
                auto* control = label->gameObject()->GetComponentInParent<engine::Selectable>();
                GameObject* owner = control ? control->gameObject() : label->gameObject();
                if (std::find(owners.begin(), owners.end(), owner) == owners.end()) owners.push_back(owner);
            }
            if (owners.empty()) return {nullptr, "no shown label reads " + quote(target.text)};
            if (owners.size() > 1) {
                std::string all;
                for (GameObject* owner : owners) all += (all.empty() ? "" : ", ") + owner->path();
                return {nullptr,
                        "the label " + quote(target.text) + " is on " + std::to_string(owners.size()) +
                            " shown objects (" + all + ")",
                        true};
            }
            return {owners.front(), ""};
        }
        case ScriptTarget::Kind::Copy: {
            std::vector<GameObject*> copies;
            for (GameObject* root : engine::loadedRootObjects()) collectNamed(root, target.text, copies);
            // Top to bottom, then left to right, as a player counts rows; y grows upwards.
            std::vector<std::pair<engine::Vector2, GameObject*>> placed;
            // Copies without a screen point cannot be placed in the order, so they are dropped
            // here and are not part of the count in the message.
            for (GameObject* copy : copies)
                if (auto point = screenPoint(copy)) placed.emplace_back(*point, copy);
            std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
                if (std::abs(a.first.y - b.first.y) > 0.5f) return a.first.y > b.first.y;
                return a.first.x < b.first.x;
            });
            // The index counts from 1 and must be at least 1. With two copies placed, index 2
            // takes placed[1] and index 3 is refused with "2 copies".
            if (size_t(target.index) > placed.size())
                return {nullptr, std::to_string(placed.size()) + " copies of '" + target.text + "' show, not " +
                                     std::to_string(target.index)};
            return {placed[size_t(target.index) - 1].second, ""};
        }
    }
    return {};
}

std::string describe(const ScriptTarget& target) {
    switch (target.kind) {
        case ScriptTarget::Kind::Path: return "'" + target.text + "'";
        case ScriptTarget::Kind::Label: return "the label " + quote(target.text);
        case ScriptTarget::Kind::Copy: return "copy " + std::to_string(target.index) + " of '" + target.text + "'";
    }
    return {};
}

// What the player sees: the scene and, on each canvas, the objects that show at its top level.
std::string onScreen() {
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    std::string text = "scene " + quote(active ? active->name() : std::string("(none)"));
    if (engine::SceneManager::current() && engine::SceneManager::current()->hasPending()) text += " (a load is waiting)";
    for (engine::Canvas* canvas : engine::Canvas::all()) {
        GameObject* root = canvas->gameObject();
        if (!shows(root)) continue;
        std::string shown;
        size_t count = 0;
        for (size_t i = 0; i < root->childCount(); ++i) {
            GameObject* child = root->child(i);
            if (!shows(child)) continue;
            if (++count <= kShownPerCanvas) shown += (shown.empty() ? "" : ", ") + child->name();
        }
        if (count > kShownPerCanvas) shown += " and " + std::to_string(count - kShownPerCanvas) + " more";
        text += "; " + root->name() + (shown.empty() ? "" : ": " + shown);
    }
    return text;
}

// Holds what outlives a single step: the standing handlers and the frame count. It keeps
// references to the engine and to the script's name, so both must outlive it.
class ScriptRunner {
public:
    ScriptRunner(engine::Engine& engine, const std::string& name, std::FILE* out)
        : engine_(engine), name_(name), out_(out) {}

    // "" when the step passed, else why not.
    std::string run(const ScriptStep& step) {
        switch (step.kind) {
            case Kind::WaitScene:
                return waitFor(step, [&]() -> std::string {
                    const engine::Scene* active = engine::SceneManager::GetActiveScene();
                    if (active && active->name() == step.text) return "";
                    return "the scene " + quote(step.text) + " is not the active one";
                });
            case Kind::WaitShows:
                return waitFor(step, [&] { return find(step.target).problem; });
            // Passes at once if the target was never there, since absence and hiding look the same
            // to find. A label found on several objects still shows, so that case keeps waiting.
            case Kind::WaitHides:
                return waitFor(step, [&]() -> std::string {
                    Found found = find(step.target);
                    if (found.ambiguous) return found.problem;
                    return found.object ? "'" + found.object->path() + "' still shows" : "";
                });
            case Kind::WaitLabel:
                return waitFor(step, [&] { return labelProblem(step); });
            case Kind::WaitSeconds: {
                const double until = now() + step.amount;
                // The small allowance absorbs rounding in the clock, so a wait that is due on this
                // frame does not run one more.
                return waitFor(step, [&] { return now() + 1e-9 >= until ? "" : std::string("waiting"); });
            }
            case Kind::Press: {
                // One deadline covers all attempts. Giving waitFor a fresh timeout on each retry
                // would let a control that is covered again and again hold the step for ever.
                const double deadline = now() + step.timeout;
                for (;;) {
                    GameObject* target = nullptr;
                    // Besides answering, this stores the object in target. waitFor returns right
                    // after a successful call with no frame in between, so target and its screen
                    // point are current when the tap is queued.
                    auto pressable = [&] {
                        Found found = find(step.target);
                        target = found.object;
                        if (!target) return found.problem;
                        std::string why = notPressable(target);
                        return why.empty() ? "" : describe(step.target) + " cannot be pressed: " + why;
                    };
                    std::string problem = waitFor(step, pressable, deadline);
                    if (!problem.empty()) return problem;
                    input().tap(*screenPoint(target));
                    // The finger lands with this frame; it lifts with the next, and only a lift
                    // over the control presses it. Something that came over it in between (an
                    // overlay made as the screen starts) takes the tap, and a player taps again.
                    if (std::string settings = frame(); !settings.empty()) return settings;
                    if (quit()) return "the game quit";
                    // Asked while the finger is still down, but acted on only after playOut: the
                    // touch has to be lifted either way before another tap is queued.
                    const std::string covered = pressable();
                    if (std::string rest = playOut(); !rest.empty()) return rest;
                    if (covered.empty()) return "";
                    std::fprintf(out_, "script %s line %d: the tap did not press it (%s); again\n", name_.c_str(),
                                 step.line, covered.c_str());
                    std::fflush(out_);
                }
            }
            case Kind::Tap:
                // Taps the given pixel without asking what is there, so the step passes even if
                // nothing takes the tap.
                input().tap({float(step.x), float(step.y)});
                return playOut();
            case Kind::Hold:
                input().hold({float(step.x), float(step.y)}, heldFrames(step.amount));
                return playOut();
            case Kind::Type:
                input().typeText(step.text);
                return playOut();
            case Kind::Key:
                input().key(step.text, heldFrames(step.amount));
                return playOut();
            // Only registers the handler and runs no frame. It first acts in a later step that
            // goes through waitFor, and stays for the rest of the run; playOut does not call
            // handlers.
            case Kind::Whenever:
                handlers_.push_back({step.target, step.line});
                return "";
            case Kind::ExpectInt: {
                if (!engine::StoredSettings::HasKey(step.text)) return "the stored key '" + step.text + "' is missing";
                // Reads the key twice with different fallbacks. A stored 7 comes back as 7 both
                // times, while a value that is not a whole number gives back each fallback, and
                // they differ. With one read, a stored number equal to the fallback could not be
                // told from a failure.
                const int32_t value = engine::StoredSettings::GetInt(step.text, INT32_MIN);
                const int32_t other = engine::StoredSettings::GetInt(step.text, INT32_MAX);
                if (value != other) return "the stored key '" + step.text + "' is not a whole number";
                if (value != step.number) return "'" + step.text + "' holds " + std::to_string(value);
                return "";
            }
            case Kind::ExpectFloat: {
                const float value = engine::StoredSettings::GetFloat(step.text, NAN);
                if (std::isnan(value)) return "the stored key '" + step.text + "' is missing or not a number";
                // The stored value is a float and the script's a double, so they rarely match
                // exactly. The tolerance is 1e-6 up to a size of 1 and grows with the expected
                // value beyond it: 5000000 allows a difference of 5.
                if (std::abs(double(value) - step.amount) > 1e-6 * std::max(1.0, std::abs(step.amount)))
                    return "'" + step.text + "' holds " + engine::text::formatFloatShortest(value);
                return "";
            }
            case Kind::ExpectText: {
                if (!engine::StoredSettings::HasKey(step.text)) return "the stored key '" + step.text + "' is missing";
                // A fallback of one NUL character, not an empty text, so that a key holding an
                // empty text is still compared and not reported as the wrong type.
                const std::string none(1, '\0');
                const std::string value = engine::StoredSettings::GetString(step.text, none);
                if (value == none) return "the stored key '" + step.text + "' is not a text";
                return value == step.value ? "" : "'" + step.text + "' holds " + quote(value);
            }
            case Kind::ExpectMissing:
                return engine::StoredSettings::HasKey(step.text) ? "the stored key '" + step.text + "' is there" : "";
            case Kind::ExpectLabel:
                return labelProblem(step);
            case Kind::Console: {
                auto& console = sdk::Services::console();
                if (console.execute(step.text)) return "";
                const auto& output = console.output();
                return "the console did not run it" + (output.empty() ? std::string() : ": " + output.back());
            }
            case Kind::Screenshot: return screenshot(step.text);
            case Kind::Listen: return listen(step);
            case Kind::Quit: return quitGame();
        }
        return "";
    }

    bool quit() const { return engine_.quitting(); }

    // Returns the verdict of that last frame, so a `quit` step can still fail on writes that were
    // not committed.
    std::string quitGame() {
        // Inside a frame, as the game's own quit is, so that frame is still drawn.
        engine::MainThread::post([] { engine::Application::Quit(); });
        return frame();
    }

private:
    struct Handler {
        ScriptTarget target;
        int line = 0;
        // So far in the past that the pause never delays a handler's first press.
        double pressedAt = -1e300;
    };

    static engine::ScriptedInput& input() { return engine::InputState::get().script(); }

    // Rounds to whole frames, with at least one so that the press exists: 0.5 s gives 30 frames, 0
    // s gives 1.
    static int heldFrames(double seconds) { return std::max(1, int(std::lround(seconds / kFrame))); }

    // One frame, then the check that every write of it is in the file.
    std::string frame() {
        engine_.runFrame(kFrame);
        ++frames_;
        // Since each step that runs the game comes through here, an uncommitted write fails the
        // step during which it happened. The check is skipped while the store is closed.
        if (engine::StoredSettings::isOpen() && engine::StoredSettings::hasUnsavedChanges())
            return "stored settings hold writes that were not committed at the end of frame " + std::to_string(frames_);
        return "";
    }

    // Frames until the queued input has been played.
    std::string playOut() {
        // Quitting is tested before each frame, so no further frame runs after the game has quit.
        // If it quits in the very frame that empties the queue, this returns success and runScript
        // reports the quit.
        while (input().pending()) {
            if (quit()) return "the game quit";
            if (std::string problem = frame(); !problem.empty()) return problem;
        }
        return "";
    }

    // Frames until the condition holds (it is tried before the first), the standing handlers
    // pressing what they are for in between.
    std::string waitFor(const ScriptStep& step, const std::function<std::string()>& condition,
                        std::optional<double> until = std::nullopt) {
        // A caller's own deadline comes first. A timed wait gets its length plus one second,
        // because a timeout of 10 s would otherwise cut off a wait of 30 s.
        const double deadline =
            until ? *until : now() + (step.kind == Kind::WaitSeconds ? step.amount + 1 : step.timeout);
        for (;;) {
            // Tested before quitting and before the deadline, so a condition met by the last frame
            // still counts, and one that already holds costs no frame.
            std::string problem = condition();
            if (problem.empty()) return "";
            if (quit()) return "the game quit; " + problem;
            if (now() >= deadline) return "timed out after " + seconds(step.timeout) + ": " + problem;
            // Must come before frame(), so that the frame about to run can deliver the tap.
            runHandlers();
            if (std::string settings = frame(); !settings.empty()) return settings;
        }
    }

    void runHandlers() {
        // Input still queued belongs to an earlier tap; another one now would mix with it.
        if (input().pending()) return;
        for (Handler& handler : handlers_) {
            // The pause is kept per handler: one that pressed at 2.00 s is passed over until 2.25
            // s, while the others may press. Among those ready, the first registered goes first.
            if (now() - handler.pressedAt < kHandlerPause) continue;
            GameObject* target = find(handler.target).object;
            if (!target || !notPressable(target).empty()) continue;
            input().tap(*screenPoint(target));
            handler.pressedAt = now();
            std::fprintf(out_, "script %s line %d: pressed %s\n", name_.c_str(), handler.line, target->path().c_str());
            std::fflush(out_);
            return;  // one finger at a time
        }
    }

    // Shared by the waiting and the immediate label steps. The label may be on the object at the
    // path or on one below it, and it is the label's own object that must show.
    std::string labelProblem(const ScriptStep& step) {
        GameObject* object = GameObject::FindByPath(step.target.text);
        if (!object) return "no object is at '" + step.target.text + "'";
        engine::Text* label = labelAt(object);
        if (!label) return "'" + step.target.text + "' has no label";
        if (!shows(label->gameObject())) return "the label at '" + step.target.text + "' does not show";
        const bool matches = step.contains ? label->text.find(step.text) != std::string::npos : label->text == step.text;
        if (!matches) return "the label at '" + step.target.text + "' reads " + quote(label->text);
        // What the player reads is what is drawn: a box too low for one line of its font shows nothing.
        if (!label->text.empty() && label->shownLineCount() == 0)
            return "the label at '" + step.target.text + "' reads " + quote(label->text) +
                   " but none of it is drawn: its box is too low for one line at size " + std::to_string(label->fontSize);
        return "";
    }

    std::string screenshot(const std::string& file) {
        engine::RenderModule* render = engine::RenderModule::current();
        if (!render) return "nothing is drawn";
        // The capture is booked for the next frame before that frame is run; the other way round,
        // the frame to be saved would already be past.
        render->captureScreenshot(file, render->framesRendered() + 1);
        if (std::string problem = frame(); !problem.empty()) return problem;
        return render->screenshotSaved() ? "" : "the screenshot '" + file + "' was not saved";
    }

    // Lets the game run while the mixer counts what it puts out; the level of that stretch must
    // be above silence. It is written out either way, for whoever measures a run.
    std::string listen(const ScriptStep& step) {
        engine::AudioMixer* mixer = engine::AudioMixer::current();
        if (!mixer) return "no sound is mixed in this run";
        const engine::AudioMixer::Loudness from = mixer->loudness();
        const double until = now() + step.amount;
        // The end time plus a second is passed as the deadline, since this step's kind would
        // otherwise get its plain timeout. Handlers keep pressing while it listens.
        if (std::string problem = waitFor(step, [&] { return now() + 1e-9 >= until ? "" : std::string("listening"); },
                                          until + 1);
            !problem.empty())
            return problem;
        const engine::AudioMixer::Loudness to = mixer->loudness();
        // The mixer's figures are running totals, so the difference between the two readings
        // belongs to this stretch alone.
        const int64_t frames = to.frames - from.frames;
        if (frames <= 0) return "nothing was mixed in " + seconds(step.amount);
        const double energy = step.musicOnly ? to.heldEnergy - from.heldEnergy : to.mixEnergy - from.mixEnergy;
        // The mean is taken over two samples for each mixed frame. If all samples are at 0.5, the
        // energy is 0.25 * 2 * frames, the rms 0.5 and the level about -6 dBFS; the limit of -60
        // matches an rms of 0.001. Clamping at zero keeps a negative difference from giving NaN.
        const double rms = std::sqrt(std::max(0.0, energy) / double(2 * frames));
        // The logarithm is taken only of a positive rms. Total silence becomes minus infinity,
        // which fails the comparison with kSilenceDb below like any other level that is too low.
        const double db = rms > 0 ? 20 * std::log10(rms) : -std::numeric_limits<double>::infinity();
        const std::string what = step.musicOnly ? "the music" : "the sound";
        const std::string level = std::isfinite(db) ? engine::text::formatFloat(db, 1) + " dBFS" : "nothing (-inf dBFS)";
        std::fprintf(out_, "script %s line %d: %s was at %s over %s\n", name_.c_str(), step.line, what.c_str(),
                     level.c_str(), seconds(step.amount).c_str());
        std::fflush(out_);
        if (db >= kSilenceDb) return "";
        return what + " was silent: " + level + " over " + seconds(step.amount) + ", below " +
               engine::text::formatFloat(kSilenceDb, 0) + " dBFS";
    }

    engine::Engine& engine_;
    const std::string& name_;
    std::FILE* out_;
    // Frames run so far, raised before the settings check so that messages count from 1.
    int64_t frames_ = 0;
    std::vector<Handler> handlers_;
};

}  // namespace

// Returns 0 when all steps up to the end or to a `quit` step passed, and 1 at the first failure.
// Progress goes to out and the failure to err.
int runScript(engine::Engine& engine, const Script& script, const std::string& name, std::FILE* out, std::FILE* err) {
    ScriptRunner runner(engine, name, out);
    const double start = now();
    for (const ScriptStep& step : script.steps) {
        const double begun = now();
        std::string problem = runner.run(step);
        // A step may pass in the same frame in which the game quits by itself. That still fails
        // the run, as only a `quit` step is meant to end it.
        if (problem.empty() && runner.quit() && step.kind != Kind::Quit) problem = "the game quit";
        if (!problem.empty()) {
            // Flushed before writing to err, so that the progress lines come ahead of the failure
            // when both go to the same place.
            std::fflush(out);
            std::fprintf(err, "game: script %s line %d failed: %s: %s; on screen: %s\n", name.c_str(), step.line,
                         step.source.c_str(), problem.c_str(), onScreen().c_str());
            return 1;
        }
        std::fprintf(out, "script %s line %d: %s (%s)\n", name.c_str(), step.line, step.source.c_str(),
                     seconds(now() - begun).c_str());
        // Out at once, not when a buffer fills: whoever watches a run (the windowed run waits
        // for a step to pass; a time-out kills a stuck run) sees how far it got.
        std::fflush(out);
        if (step.kind == Kind::Quit) break;
    }
    // The end of the script is the end of the run, as a player quitting.
    if (!runner.quit()) runner.quitGame();
    std::fprintf(out, "script %s: done in %s\n", name.c_str(), seconds(now() - start).c_str());
    return 0;
}

}  // namespace app
