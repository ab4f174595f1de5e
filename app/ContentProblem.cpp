#include "app/ContentProblem.h"

#include <vector>

#include "app/IL12N.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/data/ContentCheck.h"
#include "engine/data/ContentName.h"
#include "engine/service/ServiceCore.h"

namespace game {

namespace {
// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kTextFileCantLoad{engine::ContentKind::TextKey, "fileCantLoad"};
// The English form, for a start before the text service is up.
constexpr const char* kFallback = "{0} can't be loaded: {1}";

std::string Compose(const std::string& file, const std::string& problem) {
  std::string reason = problem;
  // The problem lines start with the file's name already.
  if (reason.rfind(file, 0) == 0) reason.erase(0, file.size());
  while (!reason.empty() && (reason.front() == ':' || reason.front() == ' ')) reason.erase(0, 1);
  engine::ServiceCore* core = engine::ServiceCore::Main();
  IL12N* texts = core ? core->Get<IL12N>() : nullptr;
  std::string form = texts ? texts->GetText(kTextFileCantLoad.c_str()) : kFallback;
  // A table without the row answers with the key itself.
  if (form.find("{0}") == std::string::npos) form = kFallback;
  // The file first: the reason, which the check wrote, is put in as it stands.
  return engine::ReplaceAll(engine::ReplaceAll(form, "{0}", file), "{1}", reason);
}
}  // namespace

std::string ContentProblem::Line(const std::string& file) {
  std::optional<std::string> line = Find(file);
  return line ? *line : Compose(file, "see game.log");
}

std::optional<std::string> ContentProblem::Find(const std::string& file) {
  const std::vector<std::string> problems = engine::CheckContentFile(file);
  for (const std::string& p : problems) engine::Log::Error(p);
  if (problems.empty()) return std::nullopt;
  return Compose(file, problems.front());
}

}  // namespace game
