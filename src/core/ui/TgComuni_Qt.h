#pragma once
// The shared routines that need the window system: the picture reader behind
// PrepareImageFile and the width of the screen.

namespace talvem {

// Makes Qt's image reader the one of ReadImageFile.
void InstallImageReader();
// The width of the primary screen in pixels, at most 1024.
int GetScreenWidthMax1024();

}  // namespace talvem
