/*
 * Builds the list of uploaders once the platform settings are known, then passes those settings
 * and later revenue to them in list order. Revenue given before Init reaches nobody, as the list
 * is still empty.
 */
#include "sdk/ZellThirdUpload.h"

#include "engine/core/EngineScoped.h"
#include "engine/core/Log.h"
#include "sdk/ZellClassRegistry.h"
#include "sdk/ZellThirdAdjust.h"

namespace game {

namespace {
std::unique_ptr<ZellThirdUpload> s_instance;
PD_RESET_WITH_ENGINE(ZellThirdUpload) { s_instance.reset(); }
}  // namespace

ZellThirdUpload& ZellThirdUpload::Instance() {
  if (!s_instance) s_instance = std::make_unique<ZellThirdUpload>();
  return *s_instance;
}

void ZellThirdUpload::Init(const PlatformInfo& pinfo) {
  uploaders_.push_back(std::make_unique<ZellThirdAdjust>());
  if (std::unique_ptr<ZellObject> helper = ZellClassRegistry::Create(kHelperClass)) {
    if (auto* uploader = dynamic_cast<ZellThirdUploader*>(helper.get())) {
      // The list takes over the object through its uploader pointer; without the release, helper
      // would delete it as well at the end of this block.
      helper.release();
      uploaders_.emplace_back(uploader);
    } else {
      engine::Log::Error(std::string("ZELLSDK[C#]-> cast error: ") + kHelperClass +
                         " is not an uploader");
    }
  }
  engine::Log::Info("ZellThirdUpload bridgeInit " + std::to_string(uploaders_.size()) +
                    " uploaders");
  // Runs after the list is complete, so the logged count comes before the uploaders' own lines.
  for (const auto& uploader : uploaders_) uploader->Init(pinfo);
}

void ZellThirdUpload::IncRevenue(float revenue) {
  engine::Log::Info("ZellThirdUpload IncRevenue");
  for (const auto& uploader : uploaders_) uploader->IncRevenue(revenue);
}

}  // namespace game
