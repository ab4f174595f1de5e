// Animator controllers: the states, parameters and transitions an Animator plays, read from
// content.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

/// A controller is a shared, read-only asset (a ".controller" file of JSON in content, format in
/// content/animations/README.md). Each layer holds states; a state is one clip: a length, whether
/// it loops, events that call methods by name at set times, what happens to the object when it
/// ends, and optional curves that key properties of the object or its children. Transitions move
/// between states when parameters say so or when a state reaches its exit time.
class AnimatorController : public Asset {
 public:
  enum class ParameterType { Bool, Trigger, Float, Int };
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
  };

  struct Event {
    float time = 0;
    std::string method;
    MethodArg argument;  // none, int, float or string, as written
  };

  /// What a non-looping state does to its object when it ends (and no exit transition leaves it).
  enum class EndAction { None, Deactivate, Destroy };

  /// One keyed value: a number, a flag, a vector or colour (2 to 4 numbers), a text, or an asset.
  struct Value {
    enum class Kind { Number, Bool, Vector, Text, Asset };
    Kind kind = Kind::Number;
    float number = 0;
    bool flag = false;
    std::vector<float> vector;
    std::string text;
    std::shared_ptr<engine::Asset> asset;
  };
  struct Key {
    float time = 0;
    Value value;
  };
  /// Keys of one property of the object at `path` ("" for the animator's own object, "a/b" for a
  /// descendant). Properties: "localPosition", "localScale", "localRotation", "active", or
  /// "Type.field" for a described field of the first component of a registered type
  /// ("SpriteRenderer.sprite"; "Type.enabled" switches the component). Numbers and vectors blend
  /// between keys unless `step`; everything else holds each key until the next.
  struct Curve {
    std::string path;
    std::string property;
    std::vector<Key> keys;  // by time
    bool step = false;
  };

  struct State {
    std::string name;
    float length = 0;
    bool loop = false;
    float speed = 1;
    EndAction end = EndAction::None;
    std::vector<Event> events;  // by time
    std::vector<Curve> curves;
  };

  enum class ConditionMode { If, IfNot, Trigger, Greater, Less, Equals, NotEquals };
  struct Condition {
    int parameter = 0;  // index into parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
  };
  struct Transition {
    int from = -1;  // state index; -1: from any state (other than `to`)
    int to = 0;
    std::vector<Condition> conditions;
    /// With an exit time the transition waits until the state's run reaches that fraction of its
    /// length (and its conditions hold); without one it goes as soon as the conditions hold.
    bool hasExitTime = false;
    float exitTime = 1;
  };

  struct Layer {
    std::string name;
    int defaultState = 0;
    std::vector<State> states;
    std::vector<Transition> transitions;
    /// Index of the state with this name, or -1.
    int FindState(const std::string& name) const;
  };

  std::vector<Parameter> parameters;
  std::vector<Layer> layers;

  /// Index of the parameter with this name, or -1.
  int FindParameter(const std::string& name) const;
  /// The length in seconds of the state (clip) with this name in any layer; -1 when none.
  float ClipLength(const std::string& name) const;

  /// Reads a controller from the JSON of its file at content path `path`. Sprite and other asset
  /// keys load at once. Null with every problem in `errors` ("path: /json/pointer: message").
  static std::shared_ptr<AnimatorController> FromJson(const std::string& path,
                                                      const nlohmann::json& file,
                                                      std::vector<std::string>& errors);
};

}  // namespace engine
