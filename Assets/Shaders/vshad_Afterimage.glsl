#version 330 core
// Instanced afterimage trail: instance i is placed by afterimageOffsets[i]
// (0 is the newest snapshot).
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;

out vec2 TexCoord;
flat out int instance;

const int MAX_AFTERIMAGES = 16;
uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;
uniform mat4 afterimageOffsets[MAX_AFTERIMAGES];

void main() {
  int i = clamp(gl_InstanceID, 0, MAX_AFTERIMAGES - 1);
  gl_Position = projection * view * afterimageOffsets[i] * vec4(aPos, 1.0);
  TexCoord = aTexCoord;
  instance = gl_InstanceID;
}
