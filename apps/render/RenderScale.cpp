#include "apps/render/RenderScale.h"

#include <algorithm>

namespace {

// How much of a new frame time goes into the running average: about the last ten frames count.
constexpr double Smoothing = 0.1;

} // namespace

RenderScale::RenderScale(double devicePixelRatio) { SetDevicePixelRatio(devicePixelRatio); }

void RenderScale::SetDevicePixelRatio(double devicePixelRatio) {
    _ratio = devicePixelRatio > 0.0 ? devicePixelRatio : 1.0;
    _density = Highest();
    _averageMs = 0.0;
    _longForMs = 0.0;
    _onTimeForMs = 0.0;
}

double RenderScale::Highest() const { return std::min(_ratio, Cap); }

double RenderScale::Lowest() const { return std::min(_ratio, Floor); }

void RenderScale::Frame(double frameMs, double targetMs) {
    if (!(frameMs > 0.0) || !(targetMs > 0.0)) {
        return;
    }
    _averageMs = _averageMs > 0.0 ? _averageMs + (frameMs - _averageMs) * Smoothing : frameMs;
    if (_averageMs > targetMs * LongFrame) {
        // Only the long frames count: the short ones after a single hitch bring the average back.
        if (frameMs > targetMs * LongFrame) {
            _longForMs += frameMs;
        }
        _onTimeForMs = 0.0;
    } else if (_averageMs <= targetMs * ShortFrame) {
        _onTimeForMs += frameMs;
        _longForMs = 0.0;
    } else {
        _longForMs = 0.0;
        _onTimeForMs = 0.0;
    }
    if (_longForMs >= DropAfterMs && _density > Lowest()) {
        _density = std::max(Lowest(), _density * DropFactor);
        _longForMs = 0.0;
        _averageMs = 0.0; // the frames drawn at the old density say nothing of the new one
    } else if (_onTimeForMs >= RiseAfterMs && _density < Highest()) {
        _density = std::min(Highest(), _density * RiseFactor);
        _onTimeForMs = 0.0;
        _averageMs = 0.0;
    }
}
