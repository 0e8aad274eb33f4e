#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/scene/Component.h"

namespace engine {

// The animation state machine of an object: plays the states of its controller, moving
// between them on its parameters, and poses the object and its descendants from the current
// clip once a frame. It runs late in Update, so a trigger set in a frame's Update is taken in
// that frame. Triggers stay set until a transition uses them or they are reset. A re-enabled
// animator starts again from its default state; its parameters keep their values.
// Scene data: {"type": "Animator", "controller": "chars/bf/bf", "speed": 1}.
class Animator : public Component {
public:
    static constexpr int kExecutionOrder = 1000;
    static void Fields(FieldList<Animator>& f);

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Replaces the controller: parameters take the new one's defaults and the default state plays.
    void setController(std::shared_ptr<AnimatorController> controller);

    bool HasParameter(std::string_view name) const;
    const std::vector<AnimatorControllerParameter>& parameters() const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool IsTriggerSet(std::string_view name) const;

    // Playback speed of the whole animator, multiplying every state's.
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;

    // One step of dt seconds of game time (Update calls it with the frame's delta).
    void step(float dt);

    void OnEnable() override;
    void Update() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    // A curve or sprite track of the current clip resolved to the object it drives.
    struct Binding {
        Ref<GameObject> object;
        const AnimationClip::Curve* curve = nullptr;
        const AnimationClip::SpriteTrack* sprites = nullptr;
    };

    bool bind();
    int parameter(std::string_view name, AnimatorParameterType type, bool reading) const;
    float stateSpeed(const AnimatorState& state) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    bool exitTimeReached(const AnimatorTransition& t, double previousLoops, double loops) const;
    const AnimatorTransition* chooseTransition(double previousLoops, double loops) const;
    void enterState(int state, double seconds);
    // Calls the events of the current clip from clip time `from` (excluded unless `fromIncluded`)
    // to `to`, counted in seconds since the state began. False when a handler changed the
    // animator (or removed it) so that the step must stop.
    bool fireEvents(double from, double to, bool fromIncluded);
    void applyPose();
    void warnOnce(std::string_view name, const char* problem) const;

    std::shared_ptr<AnimatorController> controller_;
    std::shared_ptr<AnimatorController> bound_;
    std::vector<Value> values_;
    float speed_ = 1;
    int state_ = -1;
    double seconds_ = 0;  // of the current state's clip, at the state's speed
    uint64_t generation_ = 0;
    std::shared_ptr<AnimationClip> clip_;
    std::vector<Binding> bindings_;
    mutable std::unordered_set<std::string> warned_;
};

}  // namespace engine
