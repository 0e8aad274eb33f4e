/*
 * Emits, moves and draws particles. Update passes the frame's game time to simulate, which ages
 * and moves what is out, then lets out new particles by rate and by burst; both go through
 * emitOne, as does Emit. Particles are stored in world or object space, and worldPosition resolves
 * the difference when drawing. Enabling puts a system on a shared list of raw pointers and
 * disabling takes it off, so the two must stay paired.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

}  // namespace

void FieldCodec<ParticleBurst>::read(const nlohmann::json& j, ParticleBurst& out, FieldReader& r) {
    if (!j.is_object()) return r.error("a burst is {\"time\": seconds, \"count\": particles}");
    if (auto t = j.find("time"); t != j.end() && t->is_number()) out.time = std::max(0.0f, t->get<float>());
    // A missing or fractional count, such as 2.5, leaves the value out already had; a negative one
    // becomes 0.
    if (auto c = j.find("count"); c != j.end() && c->is_number_integer()) out.count = std::max(0, c->get<int>());
}

void ParticleSystem::Fields(FieldList<ParticleSystem>& f) {
    f("duration", &ParticleSystem::duration)("looping", &ParticleSystem::looping)(
        "playOnAwake", &ParticleSystem::playOnAwake)("startLifetime", &ParticleSystem::startLifetime)(
        "startSpeed", &ParticleSystem::startSpeed)("startSize", &ParticleSystem::startSize)(
        "startColor", &ParticleSystem::startColor)("gravityModifier", &ParticleSystem::gravityModifier)(
        "maxParticles", &ParticleSystem::maxParticles)("rateOverTime", &ParticleSystem::rateOverTime)(
        "bursts", &ParticleSystem::bursts)("direction", &ParticleSystem::direction)(
        "spreadAngle", &ParticleSystem::spreadAngle)("shapeRadius", &ParticleSystem::shapeRadius)(
        "simulateInWorldSpace", &ParticleSystem::simulateInWorldSpace)(
        "colorOverLifetime", &ParticleSystem::colorOverLifetime)("randomSeed", &ParticleSystem::randomSeed)(
        "sprite", &ParticleSystem::sprite)("sortingLayer", &ParticleSystem::sortingLayer)(
        "sortingOrder", &ParticleSystem::sortingOrder);
}

void ParticleSystem::Awake() {
    if (!seeded_) {
        // Each system draws from a sequence of its own, so its particles do not depend on what
        // else draws in between; that sequence starts from the run's seed.
        random_.seed(randomSeed != 0 ? randomSeed : static_cast<uint32_t>(Random::generator()()));
        seeded_ = true;
    }
    particles_.reserve(size_t(std::max(0, maxParticles)));
}

void ParticleSystem::OnEnable() {
    live_.push_back(this);
    joinWorld();
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // The list holds plain pointers, so a system must leave it before it is destroyed.
    std::erase(live_, this);
    leaveWorld();
    // A hidden effect comes back empty.
    playing_ = false;
    particles_.clear();
}

// Restarts the cycle from 0 but keeps the particles already out; call Clear first for an empty
// start.
void ParticleSystem::Play() {
    // Play can come before Awake. Seeding here sets seeded_, so a later Awake does not restart the
    // random sequence.
    if (!seeded_) Awake();
    playing_ = true;
    time_ = 0;
    rateCarry_ = 0;
    // Bursts at the very start come out at once, so an effect played in any part of a frame
    // shows them in that frame's drawing.
    emitBursts(0, 0, true);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    if (!seeded_) Awake();
    for (int i = 0; i < count; ++i) emitOne();
}

void ParticleSystem::emitOne() {
    // At the limit a particle is dropped, not postponed. Lowering maxParticles removes none that
    // are already out.
    if (int(particles_.size()) >= maxParticles) return;
    std::uniform_real_distribution<float> unit(0, 1);
    Particle p;
    // The random factor runs from -1 to 1, so direction 90 with spreadAngle 25 gives headings
    // between 65 and 115 degrees.
    float angle = (direction + (unit(random_) * 2 - 1) * spreadAngle) * std::numbers::pi_v<float> / 180;
    Vector3 heading(std::cos(angle), std::sin(angle), 0);
    Vector3 offset{};
    if (shapeRadius > 0) {
        float a = unit(random_) * 2 * std::numbers::pi_v<float>;
        // The square root spreads starts evenly over the disc: a draw of 0.25 lands at half the
        // radius, and that inner circle is a quarter of the area. Without it they would crowd the
        // centre.
        float d = shapeRadius * std::sqrt(unit(random_));
        offset = {d * std::cos(a), d * std::sin(a), 0};
    }
    if (simulateInWorldSpace && gameObject()) {
        const Transform& t = gameObject()->transform();
        // Only the object's position is added here; its rotation and scale turn neither the offset
        // nor the heading.
        p.position = t.position() + offset;
    } else {
        p.position = offset;
    }
    p.velocity = heading * startSpeed;
    // Kept above zero because colorOf divides the age by it.
    p.lifetime = std::max(1e-4f, startLifetime);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

// The window excludes from and includes to, so back-to-back steps let each burst out once.
// includeFrom is for the start of a cycle, where no earlier step has covered time 0.
void ParticleSystem::emitBursts(double from, double to, bool includeFrom) {
    for (const auto& b : bursts)
        if ((b.time > from || (includeFrom && b.time >= from)) && b.time <= to)
            for (int i = 0; i < b.count; ++i) emitOne();
}

Color ParticleSystem::colorOf(const Particle& p) const {
    if (colorOverLifetime.keys.empty()) return p.color;
    return p.color * colorOverLifetime.evaluate(std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

Vector3 ParticleSystem::worldPosition(const Particle& p) const {
    if (simulateInWorldSpace || !gameObject()) return p.position;
    // Stored in object space, these particles follow the object as it moves, turns or scales.
    return gameObject()->transform().transformPoint(p.position);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    // The particles out first, so the new ones begin this frame where they are let out.
    Vector3 fall(0, -kGravity * gravityModifier * dt, 0);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so i stays put to look at it next. This avoids
            // shifting the rest but does not keep their order.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += fall;
        p.position += p.velocity * dt;
        ++i;
    }
    // Checked after the movement above, so particles already out go on flying when emission has
    // stopped.
    if (!isEmitting()) {
        // A cycle that has run out ends the play once its last particle is gone.
        if (playing_ && particles_.empty()) playing_ = false;
        return;
    }
    // The floor matters for looping: with a cycle of 0 the loop below would never end.
    double cycle = std::max(1e-3f, duration);
    double from = time_;
    time_ += dt;
    rateCarry_ += std::max(0.0f, rateOverTime) * dt;
    int due = int(rateCarry_);
    // The fraction carries over: at 10 a second and steps of 0.016, each step adds 0.16, the
    // seventh reaches 1.12, lets one out and keeps 0.12.
    rateCarry_ -= float(due);
    for (int i = 0; i < due; ++i) emitOne();
    if (!looping) {
        // Capped at the cycle's end: with duration 5, a step from 4.9 to 5.1 lets out a burst at 5
        // but not one at 5.05.
        emitBursts(from, std::min(time_, cycle), false);
        return;
    }
    // Each pass of the cycle lets its bursts out again.
    while (time_ >= cycle) {
        // With a cycle of 2, a step from 1.9 to 2.3 covers bursts after 1.9 up to 2, then those at
        // 0, and after the loop those up to 0.3.
        emitBursts(from, cycle, false);
        time_ -= cycle;
        from = 0;
        emitBursts(0, 0, true);
    }
    emitBursts(from, time_, false);
}

void ParticleSystem::Update() { simulate(Time::deltaTime()); }

float ParticleSystem::worldDepth() const { return gameObject()->transform().position().z; }

void ParticleSystem::draw(DrawList& list, const Camera2D& camera) const {
    if (particles_.empty()) return;
    // A sprite keeps its shape: size is its width, its height follows.
    float aspect = sprite && sprite->rect.width > 0 ? sprite->rect.height / sprite->rect.width : 1;
    for (const Particle& p : particles_) {
        Color tint = colorOf(p);
        if (tint.a <= 0 || p.size <= 0) continue;
        Vector3 at = worldPosition(p);
        auto screen = [&](float dx, float dy) { return camera.WorldToScreenPoint(at + Vector3(dx, dy, 0)).xy(); };
        // The particle's centre and the points one world unit right and up from it fix the map to
        // the screen, so the quad can be given in world units. The offsets are along world axes,
        // so the object's rotation does not turn the quad.
        Affine2D toScreen = Affine2D::fromPoints(screen(0, 0), screen(1, 0), screen(0, 1));
        // A sprite 64 by 32 with size 2 is drawn 2 wide and 1 high.
        float w = p.size, h = p.size * aspect;
        spritemesh::simple(list, sprite.get(), Rect(-w / 2, -h / 2, w, h), toScreen, tint);
    }
}

}  // namespace engine
