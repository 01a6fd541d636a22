/*
 * Registers the scene's builder from a static initialiser, so nobody has to call it.
 */
#include "StartScreenBuilder.h"
#include "platform/core/SceneRegistry.h"

namespace {
const bool registered = SceneRegistry::Add("StartScreen", &StartScreenBuilder::Build);
} // namespace
