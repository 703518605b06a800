#pragma once

// Where the game is drawn inside the window's framebuffer: pixels from the bottom-left corner,
// the letterboxed 9:16 area. The engine's Screen has the viewport's width and height, so a UI
// rectangle's screen pixels plus (x, y) are framebuffer pixels.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 720;
    int height = 1280;
};
