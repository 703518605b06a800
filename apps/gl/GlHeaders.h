#pragma once

// OpenGL ES 3.0 only: the desktop's GLFW context and the browser's WebGL 2 both provide it.
#include <GLES3/gl3.h>
