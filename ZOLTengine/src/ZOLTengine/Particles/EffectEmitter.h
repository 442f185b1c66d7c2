// What a fighter asks of one particle emitter of its entity when it starts
// an effect on it; the particle emitter component implements it.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace ECS {
class ZOLTEntity;
}

namespace Particles {

class EffectEmitter {
 public:
  virtual ~EffectEmitter() = default;
  virtual std::string GetEffectName() const = 0;
  virtual void SetVariant(int variant) = 0;
  virtual void SetOffset(glm::vec2 offset) = 0;
  virtual void SetFlip(bool flip) = 0;
  virtual void SetParticleScale(glm::vec2 scale) = 0;
  virtual void SetAttackIntensity(int intensity) = 0;
  virtual void SetEffect(const std::string& name) = 0;
};

// The n-th particle emitter (from 0) of the entity, in component order, or
// none.
std::shared_ptr<EffectEmitter> EffectEmitterAt(const ECS::ZOLTEntity& entity, int n);

}  // namespace Particles
