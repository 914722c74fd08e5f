#pragma once

// A boat on a flat sea for the sailing tests: the water, a hull tagged "Player" with its body,
// ship controller, one engine and the input handler. Include it as "sailing/boatRig.h".

#include <memory>

#include "platform/sim/ship.h"
#include "sailing/boat/Engine.h"
#include "sailing/boat/InputHandler.h"
#include "support/gameRig.h"

namespace testrig {

struct BoatRig : Rig {
    platform::Object* water = nullptr;
    platform::Object* boat = nullptr;
    platform::Rigidbody* body = nullptr;
    platform::ShipController* sc = nullptr;
    game::Engine* engine = nullptr;
    game::InputHandler* input = nullptr;

    // withWater: the engine's drive test looks at the water surface (thrust point below it).
    explicit BoatRig(bool withWater = true, bool start = true) {
        water = &world.createObject("water");
        boat = &world.createObject("boat");
        boat->setTag("Player");
        boat->transform.setPosition({0, 1.12f, 0});
        body = &boat->add<platform::Rigidbody>();
        body->mass = 1000;
        body->useGravity = false;
        body->angularDamping = 0;
        boat->add<platform::BoxCollider>().size = {5, 3, 20};
        auto e = std::make_unique<game::Engine>();
        e->thrustPosition = {0, -2.5f, -9};
        engine = e.get();
        auto in = std::make_unique<game::InputHandler>();
        input = in.get();
        // The controller goes on last, once the caller has set up the engine and handler.
        if (start) fit(std::move(e), std::move(in), withWater);
        else {
            pendingEngine = std::move(e);
            pendingInput = std::move(in);
            pendingWater = withWater;
        }
    }

    void fit() { fit(std::move(pendingEngine), std::move(pendingInput), pendingWater); }

    float speed() const { return sc->forwardSpeed(); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) world.frame(0.02);
    }

 private:
    void fit(std::unique_ptr<game::Engine> e, std::unique_ptr<game::InputHandler> in, bool withWater) {
        sc = &boat->add<platform::ShipController>();
        sc->waterSurface = withWater ? water : nullptr;
        sc->rudders.push_back({nullptr, {0, -2, -10}});
        sc->engines.push_back(std::move(e));
        sc->input = std::move(in);
    }
    std::unique_ptr<game::Engine> pendingEngine;
    std::unique_ptr<game::InputHandler> pendingInput;
    bool pendingWater = true;
};

}  // namespace testrig
