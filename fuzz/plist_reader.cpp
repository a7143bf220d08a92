// Property-list reader and particle definitions: any bytes must give a definition or nothing,
// and a definition must give an emitter that steps without fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/ParticleDefinition.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleEmitter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::setEcho(false);
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  const auto definition = engine::ParticleDefinition::parse(xml, "fuzz.plist");
  if (!definition) return 0;
  engine::ParticleEmitter emitter(*definition, 1);
  for (int i = 0; i < 3; ++i) emitter.update(0.1f);
  return 0;
}
