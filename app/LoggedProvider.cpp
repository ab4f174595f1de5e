/*
 * Hands each provider call on to the wrapped provider and adds a single log line when the start
 * step is called. The wrapped provider is owned here and is never null after construction, so the
 * forwarding methods use it unchecked.
 */
#include "app/LoggedProvider.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"

namespace game {

LoggedProvider::LoggedProvider(std::unique_ptr<engine::ServiceProvider> inner)
    : m_inner(std::move(inner)) {
  // Tests the member, because the parameter is already empty after the move.
  if (!m_inner) throw std::invalid_argument("LoggedProvider needs a provider to wrap");
}

std::string LoggedProvider::ServiceName() const { return m_inner->ServiceName(); }

int LoggedProvider::Order() const { return m_inner->Order(); }

engine::Task<engine::StepResult> LoggedProvider::Init(engine::ServiceCore& core) {
  return m_inner->Init(core);
}

void LoggedProvider::Register(engine::ServiceCore& core) { m_inner->Register(core); }

engine::Task<engine::StepResult> LoggedProvider::Start(engine::ServiceCore& core) {
  engine::Log::Info("Start service " + m_inner->ServiceName());
  return m_inner->Start(core);
}

void LoggedProvider::Quit() { m_inner->Quit(); }

}  // namespace game
