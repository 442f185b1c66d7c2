// The particle editor: a test emitter that follows the window, to try
// effects on.
#pragma once

namespace Editor {

// The object file the test entity is made from.
inline constexpr const char* TestEntityObject = "EmptyObject";

void DrawParticleEditor(bool& open);
// Makes the test entity and its emitter again when there is none or the
// scene took its entity; false when particles cannot be made.
bool SpawnTestEmitter();
void ReleaseTestEmitterForTests();

}  // namespace Editor
