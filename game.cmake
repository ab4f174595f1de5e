# Game libraries, one per subsystem folder. The subsystems call each other both ways (statuses
# raise combat events, the combat flow reads the run director, the run director spawns items), so
# the game's libraries form one link group: a program that links any of them links them all, each
# archive once (pd_link_whole follows the group).
set(PD_GAME_ENGINE_LIBRARIES engine_core engine_data engine_physics engine_render engine_ui
  engine_text engine_input engine_tween engine_anim engine_audio engine_service engine_uikit)
set(PD_GAME_LIBRARIES "")
foreach(folder IN ITEMS items backpack combat run dungeon presentation progression framework app windows)
  pd_library(game_${folder} ${folder} DEPS ${PD_GAME_ENGINE_LIBRARIES})
  list(APPEND PD_GAME_LIBRARIES game_${folder})
endforeach()
foreach(lib IN LISTS PD_GAME_LIBRARIES)
  set_property(TARGET ${lib} APPEND PROPERTY PD_DEPS ${PD_GAME_LIBRARIES})
endforeach()
