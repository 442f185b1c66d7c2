#version 330 core
// Glyph quads: (x, y) in screen pixels, (u, v) in the glyph texture.
layout(location = 0) in vec4 vertex;

out vec2 TexCoords;

uniform mat4 projection;
// How far from the camera the text lies, in Z layers.
uniform float depth;

void main() {
  // The screen projection mirrors x for the world view; text has no view to
  // mirror it back, so it is turned around here.
  gl_Position = projection * vec4(-vertex.x, vertex.y, -depth, 1.0);
  TexCoords = vertex.zw;
}
