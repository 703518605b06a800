#pragma once

// How many pixels the 3D world is drawn with per CSS pixel (a "density"), chosen to hold the frame
// rate: a phone at device pixel ratio 3 that cannot fill every device pixel in time draws the world
// with fewer and lets the picture be stretched, while the UI keeps every pixel. The density starts
// at its cap, drops a step when frames run long for half a second, and rises a step again after a
// few seconds of frames on time. It never goes below one pixel per CSS pixel nor above the device's
// own ratio.
class RenderScale {
public:
    static constexpr double Cap = 2.0;         // pixels per CSS pixel, at most
    static constexpr double Floor = 1.0;       // and at least (where the device has that many)
    static constexpr double DropFactor = 0.85; // a step down
    static constexpr double RiseFactor = 1.1;  // a step up
    static constexpr double LongFrame = 1.2;   // times the target frame time: a frame too long
    static constexpr double ShortFrame = 1.08; // times the target: a frame on time
    static constexpr double DropAfterMs = 500.0;
    static constexpr double RiseAfterMs = 3000.0;

    explicit RenderScale(double devicePixelRatio = 1.0);

    // The device's ratio changed (the page moved to another screen, the browser zoomed): the density
    // starts again at its cap for that ratio.
    void SetDevicePixelRatio(double devicePixelRatio);

    // One frame that took `frameMs` against a target of `targetMs` (1000 / the target frame rate).
    void Frame(double frameMs, double targetMs);

    // Pixels per CSS pixel the world is drawn with now.
    double Density() const { return _density; }
    // The share of the device's pixels along each side: Density / device pixel ratio, 1 at most.
    double ShareOfDevicePixels() const { return _density / _ratio; }

private:
    double Highest() const;
    double Lowest() const;

    double _ratio = 1.0;
    double _density = 1.0;
    double _averageMs = 0.0;
    double _longForMs = 0.0;
    double _onTimeForMs = 0.0;
};
