#pragma once

class DesktopWindow;
class FramePresenter;
class GameSession;

// The player's game: frames of real time at the game's target rate (60 at most) until the
// window closes or the game quits. Nothing runs while the window is iconified.
void RunInteractive(GameSession& session, DesktopWindow& window, FramePresenter& presenter);
