/*
 * Hands out four compile-time macros as strings, and stops the build with a readable error when
 * PD_SDK_CONFIG is not defined.
 */
#include "sdk/ZellBuildSettings.h"

#ifndef PD_SDK_CONFIG
#error "PD_SDK_CONFIG is set by cmake/SdkTestConfig.cmake"
#endif

namespace game {

std::string ZellBuildSettings::Config() { return PD_SDK_CONFIG; }

std::string ZellBuildSettings::Key() { return PD_SDK_CONFIG_KEY; }

std::string ZellBuildSettings::TestConfig() { return PD_SDK_TEST_CONFIG; }

std::string ZellBuildSettings::TestKey() { return PD_SDK_TEST_CONFIG_KEY; }

}  // namespace game
