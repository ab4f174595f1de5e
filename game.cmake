# Game libraries, one per subsystem folder, in dependency order: a library is declared after
# everything it depends on.
pd_library(game_items items DEPS engine_core engine_data engine_render)
