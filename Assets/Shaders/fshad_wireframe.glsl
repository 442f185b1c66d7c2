#version 330 core
// Debug lines in one flat colour.
out vec4 FragColor;

uniform vec3 lineColor;

void main() {
  FragColor = vec4(lineColor, 1.0);
}
