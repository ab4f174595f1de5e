// The one thing UI controls need from a text label: to show a string.
#pragma once

#include <string>

namespace engine {

/// Implemented by text labels so that controls (input fields, drop-downs) can show text without
/// depending on the text library. Controls hold a reference to the label component and reach this
/// interface by cast.
class ITextDisplay {
 public:
  virtual ~ITextDisplay() = default;
  virtual void SetDisplayedText(const std::string& text) = 0;
};

}  // namespace engine
