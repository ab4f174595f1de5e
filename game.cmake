# Game libraries, one per subsystem folder, in dependency order: a library is declared after
# everything it depends on.
pd_library(game_items items DEPS engine_core engine_data engine_render)
pd_library(game_run run DEPS engine_core)
pd_library(game_framework framework DEPS engine_core engine_data engine_ui engine_service engine_uikit engine_audio game_run)
pd_library(game_app app DEPS engine_core engine_data engine_service engine_audio game_framework)
