/*
 * Draws the enabled particle systems through the main camera, lowest sortingOrder first; without a
 * main camera nothing is drawn.
 */
#include "engine/anim/ParticleDrawSource.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/render/Camera2D.h"
#include "engine/render/RenderModule.h"

namespace engine {

ParticleDrawSource& ParticleDrawSource::instance() {
    static ParticleDrawSource source;
    return source;
}

void ParticleDrawSource::attach() {
    if (RenderModule* module = RenderModule::current()) module->addDrawSource(&instance());
}

void ParticleDrawSource::collect(DrawList& list) {
    Camera2D* camera = Camera2D::main();
    if (!camera) return;
    const auto& live = ParticleSystem::all();
    // Sorting a copy leaves the shared list in enabling order, and the stable sort keeps that
    // order among equals: orders 1, 0, 1 draw second, first, third.
    sorted_.assign(live.begin(), live.end());
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const ParticleSystem* a, const ParticleSystem* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (const ParticleSystem* ps : sorted_) ps->draw(list, *camera);
}

}  // namespace engine
