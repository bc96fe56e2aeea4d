/*
 * Keeps one process-wide pointer to the responder in use, and uses it like a stack: each
 * ScriptedResponder installs itself and puts back the one it replaced when destroyed, while
 * RealDialogs empties the pointer for as long as it lives. Replies leave the script front first.
 */
#include "platform/scripted_responder.h"

#include <cstdio>

namespace velatra::platform {
namespace {
ScriptedResponder* installed = nullptr;
}

ScriptedResponder::ScriptedResponder(std::initializer_list<Reply> script)
    : script_(script)
    , previous_(installed)
{
    installed = this;
}

ScriptedResponder::~ScriptedResponder()
{
    installed = previous_;
}

ScriptedResponder* ScriptedResponder::current()
{
    return installed;
}

std::optional<Reply> ScriptedResponder::respond(const Shown& what)
{
    // Recorded before the empty check, so shown() also lists the dialogs left unanswered.
    shown_.push_back(what);
    if (script_.empty()) {
        ++unanswered_;
        std::fprintf(stderr, "ScriptedResponder: no answer left for dialog \"%s\" / \"%s\"\n",
                     what.caption.toUtf8().constData(), what.text.toUtf8().constData());
        if (onUnanswered_) onUnanswered_(what);
        return std::nullopt;
    }
    Reply reply = script_.front();
    script_.pop_front();
    return reply;
}

RealDialogs::RealDialogs()
    : lifted_(installed)
{
    installed = nullptr;
}

RealDialogs::~RealDialogs()
{
    installed = lifted_;
}

}  // namespace velatra::platform
