// The content check: loads every content file headless and lists every problem.
#pragma once

#include <string>
#include <vector>

#include "engine/data/RequiredReference.h"
#include "engine/data/TextKeyField.h"

namespace engine {

class ContentName;

/// Loads every .json file under `dir` (templates, data assets, scenes) as content rooted at
/// `dir`, with a cache of its own, and builds every template and scene once with all their asset
/// references resolved. A template that holds no object (a file of `{}`) is a problem too. Returns
/// every problem, one line each ("templates/A.json: /children/0/components/1/fields/icon: ..."),
/// in file order; empty when all is well. Runs inside the current engine, or makes a headless one
/// for the check when none is running.
std::vector<std::string> CheckContent(const std::string& dir);

/// Looks up every name in the content under `dir` (and the generated content), as its kind says
/// (ContentName.h), and returns a line for each one that is missing, naming where the code declares
/// it ("sound 'hit' (items/Status.cpp:30): no sounds/hit.wav, .ogg or .mp3"), sorted. A name
/// declared NotMadeYet is no problem while it is missing (it goes to `notMadeYet`, when given, as
/// "sound 'hit' (items/Status.cpp:30)"), and is one once the content has it. Engine and cache as
/// for CheckContent.
/// Then, in file order, every text key that a content file gives to one of `textKeyFields` and that
/// the text table lacks, as "runtypes/A.json: /fields/nameKey: text key 'rt9': no row for it in
/// tables/game_dtl12n.tsv".
std::vector<std::string> CheckContentNames(
    const std::string& dir, const std::vector<const ContentName*>& names,
    std::vector<std::string>* notMadeYet = nullptr,
    const std::vector<const TextKeyField*>& textKeyFields = TextKeyField::All());

/// Reads every .json file under `dir` and returns, in file order, a line for each component (and
/// data asset) of one of the `required` types that leaves the field unset: "templates/A.json:
/// /components/0/fields/icon: Enemy needs icon set (combat/Enemy.cpp:40)". Needs no engine: a file
/// that can't be read is CheckContent's to report.
std::vector<std::string> CheckRequiredReferences(
    const std::string& dir,
    const std::vector<const RequiredReference*>& required = RequiredReference::All());

/// Checks one file of the running engine's content as CheckContent does (a scene before it is
/// loaded, say); returns its problems, empty when it is good. Needs a running engine.
std::vector<std::string> CheckContentFile(const std::string& file);

}  // namespace engine
