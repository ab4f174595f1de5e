/*
 * XQueueBehavior is only forward-declared in the header, so this overload, which passes its
 * unique_ptr into Record, is defined where the type is complete.
 */
#include "framework/IUI.h"

#include "framework/XQueueBehavior.h"

namespace game {

void IUI::EnqueueUI(const std::string& name, std::unique_ptr<XQueueBehavior> behaviour,
                    std::optional<engine::Color> maskColor, bool closeByMask,
                    engine::MessageArgs args) {
  EnqueueUI(Record(name, std::move(behaviour), maskColor, closeByMask, std::move(args)));
}

}  // namespace game
