#pragma once

#include "engine/camera/Camera.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectPool.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Canvas.h"
#include "game/spawning/IEnergyService.h"
#include "game/spawning/MonoEnergyText.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Energy refunds shown as "+N" texts that rise from a world point's place on the screen and fade
// out. Texts come from a pool and go back to it, colours restored, when their flight ends;
// Dispose (scene teardown) stops the flights in place.
class EnergyView {
public:
    static constexpr float FadeDuration = 1.5f;
    static constexpr float RiseDuration = 1.8f;
    static constexpr float RiseHeight = 100.0f; // screen pixels

    // Takes the scene's main camera once. Throws std::invalid_argument when the scene has none.
    EnergyView(Engine::ObjectPool<MonoEnergyText>& energyTextPool, IEnergyService& energyService,
               Engine::Canvas& overlayCanvas);
    EnergyView(const EnergyView&) = delete;
    EnergyView& operator=(const EnergyView&) = delete;
    ~EnergyView() { Dispose(); }

    // Adds `value` to the energy (clamped as any write) and shows "+value" rising from the screen
    // point of the world `position`, drawn behind the canvas's other elements.
    void CreateFlyingText(Engine::Vector3 position, int value);
    // Kills every flight without completing it: those texts stay where they are, out of the pool.
    void Dispose();

    std::size_t TextsInFlight() const { return _sequences.size(); }

private:
    struct Flight {
        std::uint64_t id;
        Engine::SequenceHandle sequence;
    };

    // The colours a text had before its fade, put back when it lands.
    struct Colours {
        Engine::Color label;
        Engine::Color backing;
    };

    void Land(std::uint64_t id, const Engine::Handle<MonoEnergyText>& text, Colours colours);
    Engine::Vector2 AnchoredPositionOf(Engine::Vector3 worldPosition) const;

    Engine::Handle<Engine::Camera> _camera;
    IEnergyService& _energyService;
    Engine::Handle<Engine::Canvas> _overlayCanvas;
    std::vector<Flight> _sequences;
    Engine::ObjectPool<MonoEnergyText>& _energyTextPool;
    std::uint64_t _lastFlightId = 0;
};
