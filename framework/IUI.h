// The window manager's interface: open, await, find, message, show, hide and close windows.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/uikit/ScriptBehaviour.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/OpenParam.h"
#include "framework/ShortTypeName.h"

namespace engine {
class Camera;
}

namespace game {

class XQueueBehavior;

/// Found through the service core (IUI, bound by UIProvider to UIManager). T is a window
/// behaviour class; "name" is a window name without the ".prefab" ending. A window's id is the
/// instance id of its root object; 0 means that the window could not be opened (the reason is
/// logged).
///
/// Typed operations use T's class name as the name and, to open, a new T. The template a window
/// opens is its class's `static constexpr const char* PrefabPath` when it has one, else the name
/// plus ".prefab"; names without "/" are looked up under the UI kit's root folder.
///
/// Name search (every operation by name or by T except IsExistUI): the windows whose name is the
/// name plus ".prefab", or ends with "/" and that, in the order they were opened; the first match
/// fixes the full name, and only windows of that same full name follow it.
class IUI {
 public:
  virtual ~IUI() = default;

  /// The camera windows are drawn with; null while they are drawn as an overlay.
  virtual engine::Camera* UICamera() = 0;

  // ---- Opening, at once (the window is open when the call returns) -------------------------
  // Close-by-mask comes only with a mask colour: a window without one has no mask to tap. Opened
  // without a behaviour, a window gets one of its template's class when that class is registered
  // (WindowClassRegistry), so code below the windows library can open a window by name.
  virtual uint64_t OpenWindow(engine::UIOpenParams params, engine::MessageArgs args) = 0;

  template <class T>
  uint64_t OpenUI(engine::MessageArgs args = {}) {
    return OpenWindow(Typed<T>(std::nullopt, false), std::move(args));
  }
  template <class T>
  uint64_t OpenUI(engine::Color maskColor, engine::MessageArgs args = {}) {
    return OpenWindow(Typed<T>(maskColor, false), std::move(args));
  }
  template <class T>
  uint64_t OpenUI(engine::Color maskColor, bool closeByMask, engine::MessageArgs args = {}) {
    return OpenWindow(Typed<T>(maskColor, closeByMask), std::move(args));
  }
  template <class B>
  uint64_t OpenUI(const std::string& name, std::unique_ptr<B> behaviour,
                  engine::MessageArgs args = {}) {
    return OpenWindow(Named(name, std::move(behaviour), std::nullopt, false), std::move(args));
  }
  template <class B>
  uint64_t OpenUI(const std::string& name, std::unique_ptr<B> behaviour, engine::Color maskColor,
                  bool closeByMask = false, engine::MessageArgs args = {}) {
    return OpenWindow(Named(name, std::move(behaviour), maskColor, closeByMask), std::move(args));
  }

  // ---- Opening, awaitable (the template loads on a later frame) ----------------------------
  /// While it is pending, the window's template name is in the pending set (IsExistWaitUI).
  virtual engine::Task<uint64_t> OpenWindowAsync(engine::UIOpenParams params,
                                                 engine::MessageArgs args) = 0;

  template <class T>
  engine::Task<uint64_t> OpenUIAsync(engine::MessageArgs args = {}) {
    return OpenWindowAsync(Typed<T>(std::nullopt, false), std::move(args));
  }
  template <class T>
  engine::Task<uint64_t> OpenUIAsync(engine::Color maskColor, engine::MessageArgs args = {}) {
    return OpenWindowAsync(Typed<T>(maskColor, false), std::move(args));
  }
  template <class T>
  engine::Task<uint64_t> OpenUIAsync(engine::Color maskColor, bool closeByMask,
                                     engine::MessageArgs args = {}) {
    return OpenWindowAsync(Typed<T>(maskColor, closeByMask), std::move(args));
  }
  template <class B>
  engine::Task<uint64_t> OpenUIAsync(const std::string& name, std::unique_ptr<B> behaviour,
                                     engine::MessageArgs args = {}) {
    return OpenWindowAsync(Named(name, std::move(behaviour), std::nullopt, false), std::move(args));
  }
  template <class B>
  engine::Task<uint64_t> OpenUIAsync(const std::string& name, std::unique_ptr<B> behaviour,
                                     engine::Color maskColor, bool closeByMask = false,
                                     engine::MessageArgs args = {}) {
    return OpenWindowAsync(Named(name, std::move(behaviour), maskColor, closeByMask),
                           std::move(args));
  }

  // ---- Checks -------------------------------------------------------------------------------
  /// Whether an open window's name is exactly name + ".prefab" (and, with isShow, whether the
  /// first such window is shown).
  virtual bool IsExistUI(const std::string& name, bool isShow = false) = 0;
  /// Whether any window is open.
  virtual bool IsExistUI() = 0;
  /// Whether a shown window draws on the sorting layer.
  virtual bool IsExistUI(int sortingLayerId) = 0;
  /// Whether an awaitable open of name + ".prefab" (or a queued or stacked window of that
  /// template) is pending.
  virtual bool IsExistWaitUI(const std::string& name) = 0;
  virtual bool IsExistWaitUI() = 0;

  // ---- Messages -----------------------------------------------------------------------------
  /// Delivered through the window's script host: at once when its behaviour is attached, else
  /// when it is. Unknown ids are ignored.
  virtual void SendMessage(uint64_t id, const std::string& msgName,
                           const engine::MessageArgs& args = {}) = 0;
  virtual void SendMessage(const std::string& name, const std::string& msgName,
                           const engine::MessageArgs& args = {}) = 0;
  template <class T>
  void SendMessage(const std::string& msgName, const engine::MessageArgs& args = {}) {
    SendMessage(ShortTypeName<T>(), msgName, args);
  }

  // ---- Queue: windows opened one after the other --------------------------------------------
  virtual void EnqueueUI(OpenParam record) = 0;
  template <class T>
  void EnqueueUI(std::optional<engine::Color> maskColor = std::nullopt, bool closeByMask = false,
                 engine::MessageArgs args = {}) {
    EnqueueUI(
        Record(ShortTypeName<T>(), std::make_unique<T>(), maskColor, closeByMask, std::move(args)));
  }
  template <class T>
  void EnqueueUI(const std::string& name, std::optional<engine::Color> maskColor = std::nullopt,
                 bool closeByMask = false, engine::MessageArgs args = {}) {
    EnqueueUI(Record(name, std::make_unique<T>(), maskColor, closeByMask, std::move(args)));
  }
  void EnqueueUI(const std::string& name, std::unique_ptr<XQueueBehavior> behaviour,
                 std::optional<engine::Color> maskColor = std::nullopt, bool closeByMask = false,
                 engine::MessageArgs args = {});
  /// Opens the oldest queued window; 0 when the queue is empty.
  virtual uint64_t DequeueUI() = 0;
  virtual engine::Task<uint64_t> DequeueUIAsync() = 0;
  virtual bool WaitInQueue() = 0;
  /// Whether a queued record was queued by exactly this name.
  virtual bool WaitInQueue(const std::string& name) = 0;

  // ---- Stack: the top window is shown, the ones below it hidden ----------------------------
  virtual uint64_t PushUI(OpenParam record) = 0;
  virtual engine::Task<uint64_t> PushUIAsync(OpenParam record) = 0;
  template <class T>
  uint64_t PushUI(std::optional<engine::Color> maskColor = std::nullopt, bool closeByMask = false,
                  engine::MessageArgs args = {}) {
    return PushUI(
        Record(ShortTypeName<T>(), std::make_unique<T>(), maskColor, closeByMask, std::move(args)));
  }
  template <class T>
  engine::Task<uint64_t> PushUIAsync(std::optional<engine::Color> maskColor = std::nullopt,
                                     bool closeByMask = false, engine::MessageArgs args = {}) {
    return PushUIAsync(
        Record(ShortTypeName<T>(), std::make_unique<T>(), maskColor, closeByMask, std::move(args)));
  }
  template <class B>
  uint64_t PushUI(const std::string& name, std::unique_ptr<B> behaviour,
                  std::optional<engine::Color> maskColor = std::nullopt, bool closeByMask = false,
                  engine::MessageArgs args = {}) {
    return PushUI(Record(name, std::move(behaviour), maskColor, closeByMask, std::move(args)));
  }
  template <class B>
  engine::Task<uint64_t> PushUIAsync(const std::string& name, std::unique_ptr<B> behaviour,
                                     std::optional<engine::Color> maskColor = std::nullopt,
                                     bool closeByMask = false, engine::MessageArgs args = {}) {
    return PushUIAsync(Record(name, std::move(behaviour), maskColor, closeByMask, std::move(args)));
  }
  /// Closes the top window and shows the one below it again.
  virtual void PopUI() = 0;
  virtual engine::Task<void> PopUIAsync() = 0;
  virtual bool WaitInStack() = 0;
  virtual bool WaitInStack(const std::string& name) = 0;

  // ---- Lookups --------------------------------------------------------------------------------
  /// The behaviour of the window with this id; null when there is none.
  virtual engine::ScriptBehaviour* GetBehaviour(uint64_t id) = 0;
  /// The ids of the name search, in registry order.
  virtual std::vector<uint64_t> FindUI(const std::string& name) = 0;

  template <class T>
  T* GetUI(uint64_t id) {
    return dynamic_cast<T*>(GetBehaviour(id));
  }
  /// The first window of the name search whose behaviour is a T.
  template <class T>
  T* GetUI(const std::string& name) {
    for (uint64_t id : FindUI(name))
      if (T* t = GetUI<T>(id)) return t;
    return nullptr;
  }
  template <class T>
  T* GetUI() {
    return GetUI<T>(ShortTypeName<T>());
  }

  // ---- Show, hide, close ---------------------------------------------------------------------
  /// The window gets "OnShowUIMessage" (or "OnHideUIMessage") with the arguments, then is shown
  /// (or hidden).
  virtual void ShowUI(uint64_t id, const engine::MessageArgs& args = {}) = 0;
  virtual void ShowUI(const std::string& name, const engine::MessageArgs& args = {}) = 0;
  template <class T>
  void ShowUI(const engine::MessageArgs& args = {}) {
    ShowUI(ShortTypeName<T>(), args);
  }
  virtual void HideUI(uint64_t id, const engine::MessageArgs& args = {}) = 0;
  virtual void HideUI(const std::string& name, const engine::MessageArgs& args = {}) = 0;
  template <class T>
  void HideUI(const engine::MessageArgs& args = {}) {
    HideUI(ShortTypeName<T>(), args);
  }
  /// Destroys the window (at the end of the frame, when its DoDestroy runs); it leaves the
  /// registry at once. Unknown ids are ignored.
  virtual void CloseUI(uint64_t id) = 0;
  /// Every window of the name search leaves the registry; then the UI kit closes its windows
  /// of the resolved name (name + ".prefab" when nothing matched).
  virtual void CloseUI(const std::string& name) = 0;
  template <class T>
  void CloseUI() {
    CloseUI(ShortTypeName<T>());
  }

  // ---- Model names ---------------------------------------------------------------------------
  /// Add or remove a name of the model set; each returns the set's size.
  virtual int AddModelUI(const std::string& name) = 0;
  virtual int RemoveModelUI(const std::string& name) = 0;

  /// The template name of a window of class B opened by `name`: B::PrefabPath when B has one,
  /// else name + ".prefab".
  template <class B>
  static std::string TemplateNameOf(const std::string& name) {
    if constexpr (requires { B::PrefabPath; }) {
      if constexpr (std::is_pointer_v<std::decay_t<decltype(B::PrefabPath)>>) {
        if (B::PrefabPath) return B::PrefabPath;
      } else {
        return std::string(B::PrefabPath);
      }
    }
    return name + ".prefab";
  }

 protected:
  template <class T>
  static engine::UIOpenParams Typed(std::optional<engine::Color> maskColor, bool closeByMask) {
    return Named(ShortTypeName<T>(), std::make_unique<T>(), maskColor, closeByMask);
  }
  template <class B>
  static engine::UIOpenParams Named(const std::string& name, std::unique_ptr<B> behaviour,
                                    std::optional<engine::Color> maskColor, bool closeByMask) {
    engine::UIOpenParams p;
    p.name = TemplateNameOf<B>(name);
    p.useMask = maskColor.has_value();
    p.maskColor = maskColor.value_or(engine::Color::Black());
    p.closeByMask = closeByMask;
    p.behaviour = std::move(behaviour);
    return p;
  }
  /// A queue or stack record: always with a mask (opaque black unless a colour is given).
  template <class B>
  static OpenParam Record(const std::string& name, std::unique_ptr<B> behaviour,
                          std::optional<engine::Color> maskColor, bool closeByMask,
                          engine::MessageArgs args) {
    OpenParam r(name, true, closeByMask, maskColor, std::move(behaviour), std::move(args));
    r.templateName = TemplateNameOf<B>(name);
    return r;
  }
};

}  // namespace game
