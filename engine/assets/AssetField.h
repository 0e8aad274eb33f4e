#pragma once
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

// A field holding a built-in asset reads as its resource path: "sprite": "chars/bf/idle".
template <class A>
struct FieldCodec<std::shared_ptr<A>> {
    static constexpr bool kHasRefs = false;
    static void read(const nlohmann::json& j, std::shared_ptr<A>& out, FieldReader& r) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) return r.error("expected a resource path");
        out = Resources::Load<A>(j.get<std::string>());
        if (!out) r.error("resource '" + j.get<std::string>() + "' not found");
    }
};

}  // namespace engine
