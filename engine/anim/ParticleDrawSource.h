#pragma once
#include <vector>

#include "engine/render/DrawSource.h"

namespace engine {

class ParticleSystem;

// Draws the live particle systems over the world's sprites and under the interface, by their
// sorting order, then the order they were enabled in. Each system joins the render module's
// sources when it is enabled.
class ParticleDrawSource final : public DrawSource {
public:
    static ParticleDrawSource& instance();
    // Puts the source into the running render module (once; further calls change nothing).
    static void attach();

    int drawOrder() const override { return 1; }
    void collect(DrawList& list) override;

private:
    std::vector<const ParticleSystem*> sorted_;
};

}  // namespace engine
