# The layers and their modules, lowest first. A module may only depend on the ones above it.
vornask_module(platform_core platform/core DEPS SDL2::SDL2)
vornask_module(platform_raster platform/raster DEPS platform_core PkgConfig::RSVG PkgConfig::FONTCONFIG PkgConfig::SDLX SDL2::SDL2)
vornask_module(platform_system platform/system DEPS platform_core nlohmann_json::nlohmann_json)
target_compile_definitions(platform_system PUBLIC VORNASK_SOURCE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
vornask_module(platform_audio platform/audio DEPS platform_core SDL2::SDL2)
vornask_module(platform_assets platform/assets DEPS platform_raster platform_system)
vornask_module(services services DEPS platform_core platform_system platform_audio pugixml::pugixml)
vornask_module(framework framework DEPS platform_core)
