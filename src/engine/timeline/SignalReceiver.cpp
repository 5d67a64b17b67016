/*
 * Maps signal names to events and raises the matching event when a signal marker arrives. OnNotify
 * is the way in at playback; the add and remove methods edit the same m_reactions list that scene
 * data fills. Lookups go through Find, which returns a pointer into that list, so it holds only
 * until the list next changes.
 */
#include "engine/timeline/SignalReceiver.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"
#include "engine/timeline/SignalEmitter.h"

namespace engine {

ENGINE_REGISTER_STRUCT(SignalReaction, "SignalReaction")
void SignalReaction::Reflect(TypeBuilder<SignalReaction>& t) { t.Field("m_signal", &SignalReaction::m_signal).Field("m_reaction", &SignalReaction::m_reaction); }

ENGINE_REGISTER_COMPONENT(SignalReceiver, "SignalReceiver")
void SignalReceiver::Reflect(TypeBuilder<SignalReceiver>& t) { t.Field("m_reactions", &SignalReceiver::m_reactions); }

// The first match wins: if scene data lists a signal twice, only the earlier entry is raised.
SignalReaction* SignalReceiver::Find(const std::string& signal) {
    for (auto& r : m_reactions)
        if (r.m_signal == signal) return &r;
    return nullptr;
}

EventToken SignalReceiver::AddReaction(const std::string& signal, std::function<void()> handler) {
    SignalReaction* r = Find(signal);
    if (!r) {
        // Growing the vector can move its elements, so r is taken from back() only afterwards.
        m_reactions.emplace_back();
        r = &m_reactions.back();
        r->m_signal = signal;
    }
    return r->m_reaction.Subscribe(std::move(handler));
}

void SignalReceiver::RemoveReaction(const std::string& signal, EventToken token) {
    // The entry stays even when its last handler goes, so HasReaction still returns true.
    if (SignalReaction* r = Find(signal)) r->m_reaction.Unsubscribe(token);
}

void SignalReceiver::RemoveReaction(const std::string& signal) {
    std::erase_if(m_reactions, [&](const SignalReaction& r) { return r.m_signal == signal; });
}

bool SignalReceiver::HasReaction(const std::string& signal) const {
    return std::any_of(m_reactions.begin(), m_reactions.end(), [&](const SignalReaction& r) { return r.m_signal == signal; });
}

std::vector<std::string> SignalReceiver::Signals() const {
    std::vector<std::string> out;
    for (auto& r : m_reactions) out.push_back(r.m_signal);
    return out;
}

void SignalReceiver::OnNotify(PlayableDirector&, Marker& marker) {
    auto* emitter = dynamic_cast<SignalEmitter*>(&marker);
    // Markers of other types are ignored.
    if (!emitter) return;
    // A copy: a reaction may remove reactions (m_reactions may reallocate).
    if (SignalReaction* r = Find(emitter->m_signal)) {
        Event<> handlers = r->m_reaction;
        handlers.Raise();
    }
}

}  // namespace engine
