# Game libraries, one per subsystem folder, declared bottom up. A folder may include the headers of
# its own library and of everything that library depends on (scripts/check-includes holds every
# source to that, reading these declarations):
#
#   windows/                          the publisher's windows: may include everything below
#     items/ backpack/ combat/ run/   one link group: each may include any of the seven
#     dungeon/ presentation/
#     progression/
#   app/                              start-up and the services' interfaces: sdk/ and below, and the
#                                     physics' layer names (the window camera's layers) and text labels
#   sdk/                              the publisher SDK (event log, attribution, ads): framework/
#   framework/                        service providers, UI manager, behaviours: the engine only
#
# The seven in the middle call each other both ways (statuses raise combat events, the combat flow
# reads the run director, the run director spawns items, items read the player's progression, the
# description cards are built from the items and everything looks up texts and plays sounds), so
# they form one link group: a program that links any of them links all seven, each archive once
# (pd_link_whole follows the group). The folders around them do not: a test of framework/ links
# framework/ and the engine, nothing more. program/ links everything.
pd_library(game_framework framework
  DEPS engine_core engine_data engine_render engine_ui engine_text engine_tween engine_audio engine_service engine_uikit
  engine_save engine_net SYSTEM PkgConfig::SQLITE3 OpenSSL::Crypto)
pd_library(game_sdk sdk DEPS game_framework)
include(cmake/SdkTestConfig.cmake)
pd_library(game_app app DEPS game_framework game_sdk engine_physics engine_text)
set(PD_GAME_GROUP "")
foreach(folder IN ITEMS items backpack combat run dungeon presentation progression)
  pd_library(game_${folder} ${folder}
    DEPS game_app engine_physics engine_input engine_anim engine_text engine_tween)
  list(APPEND PD_GAME_GROUP game_${folder})
endforeach()
pd_link_group(${PD_GAME_GROUP})
pd_library(game_windows windows DEPS ${PD_GAME_GROUP} engine_tween)
