#version 330 core
// Debug lines: two floats a vertex (the third of each vertex is not read).
layout(location = 0) in vec2 aPos;

uniform mat4 view;
uniform mat4 projection;

void main() {
  gl_Position = projection * view * vec4(aPos, 0.0, 1.0);
}
