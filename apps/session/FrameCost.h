#pragma once

#include <algorithm>

// What the simulation costs per frame on this page, in milliseconds of the page's clock.
class FrameCost {
public:
    void Add(double milliseconds) {
        ++_frames;
        _total += milliseconds;
        _max = std::max(_max, milliseconds);
    }
    long long Frames() const { return _frames; }
    double MeanMs() const { return _frames == 0 ? 0.0 : _total / static_cast<double>(_frames); }
    double MaxMs() const { return _max; }

private:
    long long _frames = 0;
    double _total = 0.0;
    double _max = 0.0;
};
