// The base of a window whose opener awaits its answer (a yes or no, a choice of two).
#pragma once

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/service/ServiceCore.h"
#include "engine/uikit/UIOpenParams.h"
#include "framework/CUIBehaviour.h"
#include "framework/IUI.h"

namespace game {

/// The window keeps a completion source (`_utcs`, made when it is created) that it completes
/// with its answer before it closes; the first answer counts and later ones are ignored. A window
/// that goes without answering (closed by type, destroyed with a scene, torn down with its
/// canvas) answers `declined`, so its opener never waits for ever. Main thread only.
///
/// Openers await OpenSync: by the window's class (a derived class W, from code that can see
/// it) or by its template name (from code below the window classes; the window manager attaches
/// the class registered for that template).
template <class T>
class UIAnswerWindow : public CUIBehaviour {
 public:
  /// Opens W with `args`, awaits its open and then its answer. A window that could not be
  /// opened answers `whenNotOpen` (logged by the window manager).
  template <class W>
  static engine::Task<T> OpenSync(engine::MessageArgs args, T whenNotOpen) {
    IUI* ui = Manager();
    if (!ui) co_return whenNotOpen;
    const uint64_t id = co_await ui->template OpenUIAsync<W>(std::move(args));
    co_return co_await AnswerOf(id, std::move(whenNotOpen));
  }
  static engine::Task<T> OpenSync(std::string templateName, engine::MessageArgs args,
                                  T whenNotOpen) {
    IUI* ui = Manager();
    if (!ui) co_return whenNotOpen;
    engine::UIOpenParams params;
    params.name = std::move(templateName);
    const uint64_t id = co_await ui->OpenWindowAsync(std::move(params), std::move(args));
    co_return co_await AnswerOf(id, std::move(whenNotOpen));
  }

  bool IsAnswered() const { return _utcs.IsCompleted(); }

 protected:
  explicit UIAnswerWindow(T declined) : _declined(std::move(declined)) {}

  /// The answer; true when it is the first.
  bool Answer(T value) { return _utcs.TrySetResult(std::move(value)); }

  void DoAwake() override {
    CUIBehaviour::DoAwake();
    _utcs = engine::TaskCompletionSource<T>();
  }
  void DoDestroy() override {
    CUIBehaviour::DoDestroy();
    Answer(_declined);
  }

 private:
  static IUI* Manager() {
    engine::ServiceCore* core = engine::ServiceCore::Main();
    IUI* ui = core ? core->Get<IUI>() : nullptr;
    if (!ui) engine::Log::Error("UIAnswerWindow: no window manager, so no question is asked");
    return ui;
  }

  static engine::Task<T> AnswerOf(uint64_t id, T whenNotOpen) {
    IUI* ui = id != 0 ? Manager() : nullptr;
    auto* window = ui ? ui->template GetUI<UIAnswerWindow<T>>(id) : nullptr;
    if (!window) {
      if (id != 0)
        engine::Log::Error("UIAnswerWindow: the window " + std::to_string(id) +
                           " gives no answer; it counts as declined");
      co_return whenNotOpen;
    }
    // The source is shared: the task outlives the window that completes it.
    co_return co_await window->_utcs.GetTask();
  }

  engine::TaskCompletionSource<T> _utcs;
  T _declined;
};

}  // namespace game
