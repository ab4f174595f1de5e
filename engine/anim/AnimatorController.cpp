/*
 * Turns the parsed JSON of a controller into an AnimatorController, or into a list of problems.
 * FromJson reads parameters before layers, and each layer reads its states before its default
 * state and transitions, because conditions and transitions are stored as indices into lists that
 * must already be filled. The Read functions share one Reader, which appends to the caller's error
 * list and lets reading go on after most failures, so one pass can report many mistakes.
 * Half-filled objects may exist along the way, but a single new error makes FromJson return null.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonPath.h"

namespace engine {

using nlohmann::json;

// The position in `states` is the state's identity: transitions and the default state store it, so
// the list must not be reordered once they are read.
int AnimatorController::Layer::FindState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return int(i);
  return -1;
}

// Layers are searched in order, so when two of them have an "Idle" state, the length from the
// lower layer is returned. A result of -1 can't be mistaken for a length, since ReadState rejects
// negative ones.
float AnimatorController::ClipLength(const std::string& name) const {
  for (const Layer& l : layers)
    if (int s = l.FindState(name); s >= 0) return l.states[size_t(s)].length;
  return -1;
}

namespace {

/// Strict reading of one controller file: every value is checked, every unknown key is an error,
/// and each message names the file and the JSON path.
class Reader {
 public:
  // Keeps a reference to `errors`, so that list must outlive the reader; the file name is held as
  // its own copy.
  Reader(std::string file, std::vector<std::string>& errors)
      : file_(std::move(file)), errors_(errors) {}

  void Fail(const std::string& ptr, const std::string& message) {
    errors_.push_back(JsonPath::Message(file_, ptr, message));
  }
  size_t ErrorCount() const { return errors_.size(); }

  /// An object whose keys are all among `allowed`.
  bool Object(const json& j, const std::string& ptr, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) {
      Fail(ptr, "expected an object");
      return false;
    }
    // Unknown keys are reported, yet the result stays true, so the caller still checks the known
    // members. A required "length" misspelt as "lenght" therefore gives two messages: the unknown
    // key and the missing one.
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known =
          std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
      if (!known) {
        std::string list;
        for (const char* k : allowed) list += (list.empty() ? "" : ", ") + std::string(k);
        Fail(JsonPath::Key(ptr, it.key()), "unknown key (expected one of " + list + ")");
      }
    }
    return true;
  }
  // The pointer returned leads into `obj` and is valid only as long as that JSON is. A member
  // written as null counts as present, so the typed readers below report it instead of falling
  // back to the default.
  const json* Member(const json& obj, const std::string& ptr, const char* key, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) Fail(JsonPath::Key(ptr, key), "missing");
      return nullptr;
    }
    return &*it;
  }
  // `out` is written only when a number is found; otherwise it keeps the default the caller put
  // there.
  void Number(const json& obj, const std::string& ptr, const char* key, float& out,
              bool required = false) {
    if (const json* v = Member(obj, ptr, key, required)) {
      if (v->is_number())
        out = v->get<float>();
      else
        Fail(JsonPath::Key(ptr, key), "expected a number");
    }
  }
  void Bool(const json& obj, const std::string& ptr, const char* key, bool& out) {
    if (const json* v = Member(obj, ptr, key, false)) {
      if (v->is_boolean())
        out = v->get<bool>();
      else
        Fail(JsonPath::Key(ptr, key), "expected true or false");
    }
  }
  // True only when `out` was stored, so callers can skip follow-up checks on a text that is absent
  // or already reported. An empty string is refused like a wrong type.
  bool String(const json& obj, const std::string& ptr, const char* key, std::string& out,
              bool required = false) {
    if (const json* v = Member(obj, ptr, key, required)) {
      if (v->is_string() && !v->get<std::string>().empty()) {
        out = v->get<std::string>();
        return true;
      }
      Fail(JsonPath::Key(ptr, key), "expected a non-empty string");
    }
    return false;
  }
  /// A list member (absent: empty); calls `each` with every element and its pointer.
  template <class F>
  void List(const json& obj, const std::string& ptr, const char* key, F each,
            bool required = false) {
    const json* v = Member(obj, ptr, key, required);
    if (!v) return;
    std::string lp = JsonPath::Key(ptr, key);
    if (!v->is_array()) {
      Fail(lp, "expected a list");
      return;
    }
    // The pointer grows with each nesting level, for instance "/layers/0/states/2" for the third
    // state of the first layer, so a message from deep inside still names its exact place.
    for (size_t i = 0; i < v->size(); ++i) each((*v)[i], JsonPath::Index(lp, i));
  }

 private:
  std::string file_;
  std::vector<std::string>& errors_;
};

using C = AnimatorController;

void ReadParameter(Reader& r, const json& j, const std::string& ptr, C& c) {
  if (!r.Object(j, ptr, {"name", "type", "default"})) return;
  C::Parameter p;
  r.String(j, ptr, "name", p.name, true);
  std::string type;
  if (r.String(j, ptr, "type", type, true)) {
    if (type == "bool")
      p.type = C::ParameterType::Bool;
    else if (type == "trigger")
      p.type = C::ParameterType::Trigger;
    else if (type == "float")
      p.type = C::ParameterType::Float;
    else if (type == "int")
      p.type = C::ParameterType::Int;
    else
      r.Fail(JsonPath::Key(ptr, "type"), "expected one of bool, trigger, float, int");
  }
  // Must come after the type, which decides what kind of default is accepted.
  if (const json* d = r.Member(j, ptr, "default", false)) {
    std::string dp = JsonPath::Key(ptr, "default");
    switch (p.type) {
      case C::ParameterType::Bool:
        if (d->is_boolean())
          p.defaultBool = d->get<bool>();
        else
          r.Fail(dp, "expected true or false");
        break;
      case C::ParameterType::Float:
        if (d->is_number())
          p.defaultFloat = d->get<float>();
        else
          r.Fail(dp, "expected a number");
        break;
      case C::ParameterType::Int:
        // Stricter than the float case: 2 is accepted, while 2.0 is a floating-point value in JSON
        // and is refused.
        if (d->is_number_integer())
          p.defaultInt = d->get<int>();
        else
          r.Fail(dp, "expected a whole number");
        break;
      case C::ParameterType::Trigger:
        r.Fail(dp, "a trigger has no default");
        break;
    }
  }
  // Checked before the push, or the parameter would find itself. It is pushed even when faulty, so
  // conditions naming it don't add "no parameter" messages of their own.
  if (!p.name.empty() && c.FindParameter(p.name) >= 0)
    r.Fail(JsonPath::Key(ptr, "name"), "parameter '" + p.name + "' is declared twice");
  c.parameters.push_back(std::move(p));
}

// Needs the state's length to be read already, because the event's time is checked against it.
void ReadEvent(Reader& r, const json& j, const std::string& ptr, C::State& s) {
  if (!r.Object(j, ptr, {"time", "method", "argument"})) return;
  C::Event e;
  r.Number(j, ptr, "time", e.time, true);
  // The small slack lets an event sit exactly at the end despite float rounding: with length 0.5,
  // time 0.5 passes and 0.6 fails.
  if (e.time < 0 || e.time > s.length + 1e-6f)
    r.Fail(JsonPath::Key(ptr, "time"), "must lie between 0 and the state's length");
  r.String(j, ptr, "method", e.method, true);
  if (const json* a = r.Member(j, ptr, "argument", false)) {
    // Integers are tested first because is_number is true for them too. Thus 3 stays an int, 3.0
    // becomes a float, and without the member the argument stays empty.
    if (a->is_number_integer())
      e.argument = a->get<int>();
    else if (a->is_number())
      e.argument = a->get<float>();
    else if (a->is_string())
      e.argument = a->get<std::string>();
    else
      r.Fail(JsonPath::Key(ptr, "argument"), "expected a number or a string");
  }
  s.events.push_back(std::move(e));
}

// The JSON type alone picks the kind; whether that kind suits the property isn't checked here.
// Unlike names, a text value may be empty.
void ReadValue(Reader& r, const json& v, const std::string& ptr, C::Value& out) {
  using K = C::Value::Kind;
  if (v.is_number()) {
    out.kind = K::Number;
    out.number = v.get<float>();
  } else if (v.is_boolean()) {
    out.kind = K::Bool;
    out.flag = v.get<bool>();
  } else if (v.is_string()) {
    out.kind = K::Text;
    out.text = v.get<std::string>();
  } else if (v.is_array()) {
    out.kind = K::Vector;
    bool numbers = v.size() >= 2 && v.size() <= 4 &&
                   std::all_of(v.begin(), v.end(), [](const json& x) { return x.is_number(); });
    if (!numbers) {
      r.Fail(ptr, "expected 2 to 4 numbers (a vector or a colour)");
      return;
    }
    for (const json& x : v) out.vector.push_back(x.get<float>());
  } else if (v.is_object()) {
    if (!r.Object(v, ptr, {"asset"})) return;
    // The kind is set before loading, so an asset that fails to load doesn't also trigger the
    // message about mixed kinds in ReadCurve.
    out.kind = K::Asset;
    if (!r.String(v, ptr, "asset", out.text, true)) return;
    // Loads during parsing, so a missing asset makes the whole controller fail instead of showing
    // up when the curve first plays.
    AssetLoadResult loaded = AssetDatabase::TryLoad(out.text);
    if (!loaded.asset)
      r.Fail(JsonPath::Key(ptr, "asset"), "can't load '" + out.text + "': " + loaded.error);
    out.asset = loaded.asset;
  } else {
    r.Fail(ptr, "expected a number, true or false, a list of numbers, a text or {\"asset\": path}");
  }
}

// Checks only what can be known without an object: "SpriteRenderer.sprite" is split at the first
// dot and "SpriteRenderer" must be registered. Whether that type has a field "sprite" is not
// checked here.
bool KnownProperty(const std::string& property, std::string& why) {
  if (property == "localPosition" || property == "localScale" || property == "localRotation" ||
      property == "active")
    return true;
  size_t dot = property.find('.');
  // Refuses a missing dot, an empty type (".sprite") and an empty field ("SpriteRenderer.").
  if (dot == std::string::npos || dot == 0 || dot + 1 == property.size()) {
    why = "expected localPosition, localScale, localRotation, active or Type.field";
    return false;
  }
  std::string type = property.substr(0, dot);
  // Component types must be registered before a controller that keys them is read, or the curve is
  // reported as an error.
  if (!TypeRegistry::Find(type)) {
    why = "no component type is registered as '" + type + "'";
    return false;
  }
  return true;
}

void ReadCurve(Reader& r, const json& j, const std::string& ptr, C::State& s) {
  if (!r.Object(j, ptr, {"path", "property", "keys", "step"})) return;
  C::Curve c;
  if (const json* p = r.Member(j, ptr, "path", false)) {
    if (p->is_string())
      c.path = p->get<std::string>();
    else
      r.Fail(JsonPath::Key(ptr, "path"), "expected a string");
  }
  if (r.String(j, ptr, "property", c.property, true)) {
    std::string why;
    if (!KnownProperty(c.property, why)) r.Fail(JsonPath::Key(ptr, "property"), why);
  }
  r.Bool(j, ptr, "step", c.step);
  r.List(
      j, ptr, "keys",
      [&](const json& k, const std::string& kp) {
        if (!r.Object(k, kp, {"time", "value"})) return;
        C::Key key;
        r.Number(k, kp, "time", key.time, true);
        // Keys are not sorted for the author, unlike events; a key earlier than the one before it
        // is an error. Equal times are allowed.
        if (!c.keys.empty() && key.time < c.keys.back().time)
          r.Fail(JsonPath::Key(kp, "time"), "keys must come in time order");
        if (const json* v = r.Member(k, kp, "value", true))
          ReadValue(r, *v, JsonPath::Key(kp, "value"), key.value);
        // Comparing with the first key is enough, since every later key is held to that same one.
        if (!c.keys.empty() && c.keys.front().value.kind != key.value.kind)
          r.Fail(JsonPath::Key(kp, "value"),
                 "every key of a curve must hold the same kind of value");
        c.keys.push_back(std::move(key));
      },
      true);
  if (c.keys.empty()) r.Fail(JsonPath::Key(ptr, "keys"), "a curve needs at least one key");
  s.curves.push_back(std::move(c));
}

// Length is read before events, which are checked against it, and loop before end, which may
// contradict it.
void ReadState(Reader& r, const json& j, const std::string& ptr, C::Layer& layer) {
  if (!r.Object(j, ptr, {"name", "length", "loop", "speed", "end", "events", "curves"})) return;
  C::State s;
  r.String(j, ptr, "name", s.name, true);
  r.Number(j, ptr, "length", s.length, true);
  if (s.length < 0) r.Fail(JsonPath::Key(ptr, "length"), "must not be negative");
  r.Bool(j, ptr, "loop", s.loop);
  r.Number(j, ptr, "speed", s.speed);
  if (s.speed < 0) r.Fail(JsonPath::Key(ptr, "speed"), "must not be negative");
  std::string end;
  if (r.String(j, ptr, "end", end)) {
    if (end == "none")
      s.end = C::EndAction::None;
    else if (end == "deactivate")
      s.end = C::EndAction::Deactivate;
    else if (end == "destroy")
      s.end = C::EndAction::Destroy;
    else
      r.Fail(JsonPath::Key(ptr, "end"), "expected one of none, deactivate, destroy");
    // Only an explicit "none" is accepted on a looping state; an action there could never run.
    if (s.loop && s.end != C::EndAction::None)
      r.Fail(JsonPath::Key(ptr, "end"), "a looping state never ends");
  }
  r.List(j, ptr, "events", [&](const json& e, const std::string& ep) { ReadEvent(r, e, ep, s); });
  // Puts events in firing order whatever order the file has. The sort is stable, so events at the
  // same time keep their file order: 0.4 (A), 0.1 (B), 0.4 (C) becomes B, A, C.
  std::stable_sort(s.events.begin(), s.events.end(),
                   [](const C::Event& a, const C::Event& b) { return a.time < b.time; });
  r.List(j, ptr, "curves", [&](const json& c, const std::string& cp) { ReadCurve(r, c, cp, s); });
  // Transitions name states, and FindState would only ever reach the first of two with the same
  // name.
  if (!s.name.empty() && layer.FindState(s.name) >= 0)
    r.Fail(JsonPath::Key(ptr, "name"), "state '" + s.name + "' appears twice in the layer");
  layer.states.push_back(std::move(s));
}

// Returns -1 for "any", which is also the stored form of that source, and -2 for a failure already
// reported. With `allowAny`, "any" takes precedence over a state of that name; without it, the
// word is looked up like any other name.
int StateIndex(Reader& r, const json& j, const std::string& ptr, const char* key,
               const C::Layer& layer, bool allowAny) {
  std::string name;
  if (!r.String(j, ptr, key, name, true)) return -2;
  if (allowAny && name == "any") return -1;
  int s = layer.FindState(name);
  if (s < 0) r.Fail(JsonPath::Key(ptr, key), "no state '" + name + "' in this layer");
  return s < 0 ? -2 : s;
}

void ReadCondition(Reader& r, const json& j, const std::string& ptr, const C& c, C::Transition& t) {
  if (!r.Object(j, ptr, {"parameter", "is", "greater", "less", "equals", "notEquals"})) return;
  std::string name;
  if (!r.String(j, ptr, "parameter", name, true)) return;
  int p = c.FindParameter(name);
  if (p < 0) {
    r.Fail(JsonPath::Key(ptr, "parameter"), "no parameter '" + name + "'");
    return;
  }
  C::Condition cond;
  cond.parameter = p;
  const C::Parameter& param = c.parameters[size_t(p)];
  int tests = 0;
  // Counts the tests written so that none is dropped silently. A range such as {"greater": 1,
  // "less": 3} counts 2 and is refused; it has to be written as two conditions.
  for (const char* k : {"is", "greater", "less", "equals", "notEquals"})
    tests += j.contains(k) ? 1 : 0;
  if (tests > 1) r.Fail(ptr, "a condition makes one test");
  switch (param.type) {
    case C::ParameterType::Trigger:
      cond.mode = C::ConditionMode::Trigger;
      if (tests) r.Fail(ptr, "a trigger condition takes only the parameter");
      break;
    case C::ParameterType::Bool: {
      // Leaving out "is" means true, so a bool parameter alone is a complete condition.
      bool is = true;
      r.Bool(j, ptr, "is", is);
      cond.mode = is ? C::ConditionMode::If : C::ConditionMode::IfNot;
      if (tests && !j.contains("is")) r.Fail(ptr, "a bool condition tests with \"is\"");
      break;
    }
    case C::ParameterType::Float:
    case C::ParameterType::Int: {
      // Picks the first test present; if there are several, the count above has already reported
      // it.
      const char* k = j.contains("greater")     ? "greater"
                      : j.contains("less")      ? "less"
                      : j.contains("equals")    ? "equals"
                      : j.contains("notEquals") ? "notEquals"
                                                : nullptr;
      if (!k || j.contains("is")) {
        r.Fail(ptr, "a number condition tests with greater, less, equals or notEquals");
        break;
      }
      // Exact comparison suits whole numbers only, since computed floats seldom land on the exact
      // threshold.
      if ((k[0] == 'e' || k[0] == 'n') && param.type == C::ParameterType::Float)
        r.Fail(JsonPath::Key(ptr, k), "a float parameter is compared with greater or less");
      // The first letter is enough because the four names start differently. A new test sharing
      // one of these letters would need a full comparison here.
      cond.mode = k[0] == 'g'   ? C::ConditionMode::Greater
                  : k[0] == 'l' ? C::ConditionMode::Less
                  : k[0] == 'e' ? C::ConditionMode::Equals
                                : C::ConditionMode::NotEquals;
      r.Number(j, ptr, k, cond.threshold, true);
      break;
    }
  }
  t.conditions.push_back(cond);
}

void ReadTransition(Reader& r, const json& j, const std::string& ptr, const C& c, C::Layer& layer) {
  if (!r.Object(j, ptr, {"from", "to", "conditions", "exitTime"})) return;
  C::Transition t;
  t.from = StateIndex(r, j, ptr, "from", layer, true);
  t.to = StateIndex(r, j, ptr, "to", layer, false);
  if (j.contains("exitTime")) {
    t.hasExitTime = true;
    r.Number(j, ptr, "exitTime", t.exitTime);
    // The time is a fraction of the state's length: 0.5 on a 2 second state means 1 second in. If
    // the value isn't a number, the default of 1 passes here and only the type error is reported.
    if (t.exitTime <= 0 || t.exitTime > 1)
      r.Fail(JsonPath::Key(ptr, "exitTime"), "must lie above 0 and at most 1");
    // Only "any" gives -1; a source that failed to resolve is -2 and gets no second message.
    if (t.from == -1)
      r.Fail(JsonPath::Key(ptr, "exitTime"),
             "a transition from any state can't wait for an exit time");
  }
  r.List(j, ptr, "conditions",
         [&](const json& e, const std::string& ep) { ReadCondition(r, e, ep, c, t); });
  // With neither, nothing would hold the transition back and it would be taken at once.
  if (!t.hasExitTime && t.conditions.empty())
    r.Fail(ptr, "a transition needs conditions, an exit time or both");
  // Drops transitions whose ends did not resolve, so a -2 never gets into the layer. File order is
  // kept, and it matters because the first transition that holds is taken.
  if (t.from >= -1 && t.to >= 0) layer.transitions.push_back(std::move(t));
}

void ReadLayer(Reader& r, const json& j, const std::string& ptr, C& c) {
  if (!r.Object(j, ptr, {"name", "defaultState", "states", "transitions"})) return;
  C::Layer layer;
  // Numbered by the layers already read, so an unnamed first layer is "Layer 0". A given name
  // replaces this.
  layer.name = "Layer " + std::to_string(c.layers.size());
  r.String(j, ptr, "name", layer.name);
  r.List(
      j, ptr, "states", [&](const json& s, const std::string& sp) { ReadState(r, s, sp, layer); },
      true);
  // A missing list was already reported by List, so only a list that is present but has no usable
  // state is reported here.
  if (layer.states.empty() && j.contains("states"))
    r.Fail(JsonPath::Key(ptr, "states"), "a layer needs a state");
  std::string def;
  // Optional: without it the index stays 0, the first state in the file.
  if (r.String(j, ptr, "defaultState", def)) {
    layer.defaultState = layer.FindState(def);
    if (layer.defaultState < 0) {
      r.Fail(JsonPath::Key(ptr, "defaultState"), "no state '" + def + "' in this layer");
      layer.defaultState = 0;
    }
  }
  r.List(j, ptr, "transitions",
         [&](const json& t, const std::string& tp) { ReadTransition(r, t, tp, c, layer); });
  c.layers.push_back(std::move(layer));
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const std::string& path,
                                                                 const json& file,
                                                                 std::vector<std::string>& errors) {
  // `errors` may arrive with entries from the caller, so success is judged by whether the list
  // grew, not by whether it is empty.
  size_t before = errors.size();
  Reader r(path, errors);
  auto c = std::make_shared<AnimatorController>();
  c->SetPath(path);
  // Members are looked up by key, so parameters are read first even when the file lists layers
  // first.
  if (r.Object(file, "", {"parameters", "layers"})) {
    r.List(file, "", "parameters",
           [&](const json& p, const std::string& pp) { ReadParameter(r, p, pp, *c); });
    r.List(
        file, "", "layers", [&](const json& l, const std::string& lp) { ReadLayer(r, l, lp, *c); },
        true);
    if (c->layers.empty() && file.contains("layers"))
      r.Fail("/layers", "a controller needs a layer");
  }
  if (errors.size() > before) return nullptr;
  return c;
}

}  // namespace engine
