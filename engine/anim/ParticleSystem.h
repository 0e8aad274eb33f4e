#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/ColorGradient.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldDrawable.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera2D;
class DrawList;

// A number of particles let out at a moment of the emission cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;
};

// Scene data: {"time": 0, "count": 20}.
template <>
struct FieldCodec<ParticleBurst> {
    static constexpr bool kHasRefs = false;
    static void read(const nlohmann::json& j, ParticleBurst& out, FieldReader& r);
};

// A particle effect: particles let out at a rate and in bursts over an emission cycle of
// `duration` seconds (once, or looping), each flying off at the start speed in a direction
// within `spreadAngle` of `direction`, falling with gravity, and tinted by its start colour
// times the colour over its lifetime. Every start value is a public field that may change at
// run time; it acts on the particles let out after the change. Runs on game time while its
// object is active. Each particle is drawn as its sprite (a plain square without one), `size`
// world units wide, among the world's sprites by sortingLayer, sortingOrder and its object's z,
// as a sprite would be; under the interface.
class ParticleSystem : public Component, public WorldDrawable {
public:
    struct Particle {
        Vector3 position;  // world units, in the world or in the object's space (see simulateInWorldSpace)
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white();
    // Times the usual 9.81 units a second per second, downwards.
    float gravityModifier = 0;
    int maxParticles = 1000;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    // Degrees: the centre direction of the emission (90 is up) and how far either side of it a
    // particle may leave; 180 sends them every way.
    float direction = 90;
    float spreadAngle = 25;
    // Particles start at random points within this distance of the object.
    float shapeRadius = 0;
    bool simulateInWorldSpace = false;
    ColorGradient colorOverLifetime;  // empty: off
    uint32_t randomSeed = 0;          // 0: drawn from the program's generator (the run's seed)
    std::shared_ptr<Sprite> sprite;
    int sortingLayer = 0;
    int sortingOrder = 0;

    static void Fields(FieldList<ParticleSystem>& f);

    void Play();
    // Ends the emission; the particles out live on unless clear is set.
    void Stop(bool clear = false);
    void Clear();
    // Lets out this many particles at once, whether playing or not.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && (looping || time_ < duration); }
    bool isAlive() const { return isEmitting() || !particles_.empty(); }
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's colour now: its start colour times the colour over its lifetime.
    Color colorOf(const Particle& p) const;
    // Where a particle is in the world.
    Vector3 worldPosition(const Particle& p) const;

    // One step of dt seconds (Update calls it with the frame's game-time delta).
    void simulate(float dt);

    // Every enabled system of the loaded scenes, in the order they were enabled.
    static const std::vector<ParticleSystem*>& all() { return live_; }
    void draw(DrawList& list, const Camera2D& camera) const;

    int worldSortingLayer() const override { return sortingLayer; }
    int worldSortingOrder() const override { return sortingOrder; }
    float worldDepth() const override;
    void drawInWorld(DrawList& list, const Camera2D& camera) const override { draw(list, camera); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void emitOne();
    void emitBursts(double from, double to, bool includeFrom);

    std::vector<Particle> particles_;
    std::mt19937 random_;
    bool seeded_ = false;
    bool playing_ = false;
    double time_ = 0;  // into the emission cycle; double so that many frames add up exactly enough
    float rateCarry_ = 0;
    static inline std::vector<ParticleSystem*> live_;
};

}  // namespace engine
