# The publisher SDK's configuration is a build setting: PD_SDK_CONFIG holds the Base64 text of the
# AES-enciphered settings JSON and PD_SDK_CONFIG_KEY its key text (cache variables, or the
# environment variables of the same names). The publisher's values never enter the repository; a
# build that is given none (every developer build and CI) uses the test values below, whose
# settings name test units only (the developer test scene, ZellDemo, always starts with these):
#   {"appName":"Pocketdelve","androidInfo":{"adjustAppkey":"ci-test-app-token",
#    "maxKey":"ci-test-sdk-key","rid":"ci-test-rewarded","iid":"ci-test-interstitial",
#    "bid":"ci-test-banner","aid":"ci-test-appopen","adjustGameStart":"ci-test-start"},
#    "iosInfo":{}}
set(PD_SDK_TEST_CONFIG "GV5NQT9mLLSuwg44X8yvcOtB88IQckGQODw/81wKcHF6F6Z5FDjDTVKpVIvKYWN7JikQN0Ckhgpzsn5JK5OkPWk9xTmfhFNjrUwofGBDgvanxLFhGc/POfNLPnoO1hZNN5j7u+phi51VzUqwXjSMuflTAy2c+lG2Qs2PkAGGIo+h88ZLO5aJDLRTSPfRcQ1uSk+4843+AG6nAg9H85yvf6ko/oYVriV20fXfRGLD9ezT9t1XWDYBBka5LNmGs/RWFKOL7Mmldzo9b3ZSr6nKeiBKbMl4CwpSJulcepHg89AyQh7a3ZbfWHza7R8iVRmyYhAL7iuex039MgyAej/nQQ==")
set(PD_SDK_TEST_CONFIG_KEY "pd-ci-test-key")

foreach(setting PD_SDK_CONFIG PD_SDK_CONFIG_KEY)
  if(NOT DEFINED ${setting} AND DEFINED ENV{${setting}})
    set(${setting} "$ENV{${setting}}")
  endif()
endforeach()
if(NOT PD_SDK_CONFIG)
  set(PD_SDK_CONFIG "${PD_SDK_TEST_CONFIG}")
  set(PD_SDK_CONFIG_KEY "${PD_SDK_TEST_CONFIG_KEY}")
endif()
# Both go into one compiled file as text literals, so they are held to characters that need no
# escaping there.
if(NOT PD_SDK_CONFIG MATCHES "^[A-Za-z0-9+/=]*$")
  message(FATAL_ERROR "PD_SDK_CONFIG must be Base64 text")
endif()
if(NOT PD_SDK_CONFIG_KEY MATCHES "^[A-Za-z0-9_.+/=-]*$")
  message(FATAL_ERROR "PD_SDK_CONFIG_KEY may hold letters, digits and _ . + / = - only")
endif()
set_source_files_properties(${CMAKE_SOURCE_DIR}/sdk/ZellBuildSettings.cpp PROPERTIES
  COMPILE_DEFINITIONS "PD_SDK_CONFIG=\"${PD_SDK_CONFIG}\";PD_SDK_CONFIG_KEY=\"${PD_SDK_CONFIG_KEY}\";PD_SDK_TEST_CONFIG=\"${PD_SDK_TEST_CONFIG}\";PD_SDK_TEST_CONFIG_KEY=\"${PD_SDK_TEST_CONFIG_KEY}\"")
