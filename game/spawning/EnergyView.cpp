/*
 * Credits an energy refund and shows it as a pooled "+N" text that rises and fades over the
 * refund's world position. CreateFlyingText starts one tween sequence per text and records it in
 * _sequences under a fresh id. When the sequence completes, Land restores the text's colours,
 * drops the record and returns the text to the pool. Dispose stops whatever is still in flight.
 */
#include "game/spawning/EnergyView.h"

#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

namespace {

Engine::Camera& MainCameraOf(const Engine::Canvas& canvas) {
    Engine::Camera* camera = Engine::Camera::Main(canvas.GetScene());
    // Throwing here lets the constructor bind its camera without a null case.
    if (camera == nullptr) {
        throw std::invalid_argument("EnergyView: scene \"" + canvas.GetScene().Name() +
                                    "\" has no main camera to place energy texts with");
    }
    return *camera;
}

// Energy plus a refund without overflowing; the service clamps the sum to its maximum.
int AddedEnergy(int energy, int value) {
    // Widened before adding: 2147483647 + 10 gives 2147483657, which is clamped back to 2147483647
    // instead of wrapping to a negative number that SetEnergy would ignore.
    const long long sum = static_cast<long long>(energy) + value;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

} // namespace

EnergyView::EnergyView(Engine::ObjectPool<MonoEnergyText>& energyTextPool, IEnergyService& energyService,
                       Engine::Canvas& overlayCanvas)
    : _camera(MainCameraOf(overlayCanvas)), _energyService(energyService), _overlayCanvas(overlayCanvas),
      _energyTextPool(energyTextPool) {}

void EnergyView::CreateFlyingText(Engine::Vector3 position, int value) {
    // Credited before the text is spawned, so the refund holds even if the text turns out to be
    // unusable and the check below throws.
    _energyService.SetEnergy(AddedEnergy(_energyService.Energy(), value));
    const std::string caption = "+" + std::to_string(value);

    MonoEnergyText& text = _energyTextPool.Spawn();
    Engine::SceneObject& object = text.Object();
    auto* rect = object.GetComponent<Engine::RectTransform>();
    if (rect == nullptr || !text.label || !text.icon) {
        // Handed back before the throw, so that a badly set up text is not lost to the pool.
        _energyTextPool.Despawn(text);
        throw std::invalid_argument("MonoEnergyText on \"" + object.Path() +
                                    "\": needs a RectTransform, a label and an icon");
    }
    object.SetParent(nullptr);
    object.GetTransform().SetLocalScale(Engine::Vector3::One());
    rect->anchoredPosition = AnchoredPositionOf(position);
    object.SetParent(&_overlayCanvas->Object(), false);
    object.SetAsFirstSibling();

    text.label->text = caption;
    object.SetActive(true);
    // Read before the fades start, as Land needs the unfaded colours for the next use. White is a
    // filler for a missing backing.
    const Colours colours{text.label->GetColor(), text.backing ? text.backing->GetColor() : Engine::Color::White()};

    Engine::TweenManager& tweens = _overlayCanvas->GetScene().Tweens();
    // Taken after placement under the canvas, so the rise is measured from where the text really
    // starts.
    const float risenY = rect->Position().y + RiseHeight;
    const std::uint64_t id = ++_lastFlightId;
    Engine::SequenceHandle sequence = tweens.CreateSequence();
    sequence.Append(Engine::Tweens::Fade(tweens, *text.label, 0.0f, FadeDuration))
        .Join(Engine::Tweens::Fade(tweens, *text.icon, 0.0f, FadeDuration));
    if (text.backing) {
        sequence.Join(Engine::Tweens::Fade(tweens, *text.backing, 0.0f, FadeDuration));
    }
    sequence.Join(Engine::Tweens::MoveScreenY(tweens, *rect, risenY, RiseDuration))
        .SetTarget(object.Watch())
        .OnComplete([this, id, target = Engine::Handle<MonoEnergyText>(text), colours] { Land(id, target, colours); });
    _sequences.push_back({id, sequence});
}

void EnergyView::Dispose() {
    // The completion callbacks capture this view, so no sequence may go on to call Land after the
    // view is gone.
    for (Flight& flight : _sequences) {
        flight.sequence.Kill(false);
    }
    _sequences.clear();
}

void EnergyView::Land(std::uint64_t id, const Engine::Handle<MonoEnergyText>& text, Colours colours) {
    if (MonoEnergyText* landed = text.Get()) {
        landed->Object().SetActive(false);
        if (landed->label) {
            landed->label->SetColor(colours.label);
        }
        if (landed->backing) {
            landed->backing->SetColor(colours.backing);
        }
        if (landed->icon) {
            landed->icon->SetColor(Engine::Color::White());
        }
    }
    // Runs for a destroyed text too, otherwise its finished flight would stay in the list.
    std::erase_if(_sequences, [id](const Flight& flight) { return flight.id == id; });
    // Asked again instead of reusing the first pointer, so only a text that still exists goes
    // back, and it does so with its colours restored.
    if (MonoEnergyText* landed = text.Get()) {
        _energyTextPool.Despawn(*landed);
    }
}

// The screen point measured from the canvas's centre (the screen's, less its safe insets), in canvas
// units so that the text lands on the point whatever the canvas's scale (the text is anchored at the
// canvas's centre).
Engine::Vector2 EnergyView::AnchoredPositionOf(Engine::Vector3 worldPosition) const {
    const Engine::Vector3 screenPoint = _camera->WorldToScreenPoint(worldPosition);
    const Engine::RectLayout canvas = _overlayCanvas->Layout();
    // For a canvas rect from (0, 0) to (1080, 1920) the centre is (540, 960); at scale 2 the
    // screen point (740, 1160) becomes (100, 100).
    const Engine::Vector2 centre = (canvas.rect.min + canvas.rect.max) * 0.5f;
    return {(screenPoint.x - centre.x) / canvas.scale.x, (screenPoint.y - centre.y) / canvas.scale.y};
}
