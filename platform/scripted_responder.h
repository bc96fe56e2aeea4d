// Scripted answers for the dialogs of platform/ui.h, for tests.
//
// While a responder is installed (it installs itself on construction and
// removes itself on destruction) no dialog window is shown. Each call of the
// ui service is recorded as a Shown entry and answered with the next Reply
// of the script. A call with no reply left is answered as if the user closed
// the window (Cancel / No / OK, a cancelled dialog) and counted in
// unanswered(), and a note goes to stderr, so a test never hangs.
//
// The test harness installs one responder under every test that fails the
// running test at any dialog it is left to answer, so a dialog the test did
// not expect (say, a message about a missing drive) fails the test at once
// instead of waiting for a user. A test of the real dialogs lifts it with a
// RealDialogs object and closes the windows it shows itself.
//
//   velatra::platform::ScriptedResponder r({Reply::button(Answer::Yes)});
//   codeUnderTest();
//   ASSERT_EQ(r.shown().size(), 1u);
//   EXPECT_EQ(r.shown()[0].text, "計算しますか？");
//   EXPECT_EQ(r.shown()[0].icon, Icon::Question);
//   EXPECT_EQ(r.unanswered(), 0);
//
// Our own modal windows (ui::execDialog) are answered the same way:
//
//   ScriptedResponder r({Reply::window([](QDialog& d) { findOk(d)->click(); })});
#pragma once

#include "platform/ui.h"

#include <QString>

class QDialog;

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace velatra::platform {

enum class DialogKind { Message, OpenFile, SaveFile, Color, Folder, Print, Window };

// What the code under test showed.
struct Shown {
    DialogKind kind = DialogKind::Message;
    QString text;     // message text (Message)
    QString caption;  // window title (all kinds)
    ui::Icon icon = ui::Icon::None;
    ui::Buttons buttons = ui::Buttons::Ok;
    QString filter;          // OpenFile, SaveFile
    QString initialFolder;   // OpenFile, SaveFile, Folder
    QString fileName;        // OpenFile, SaveFile: initial name
    uint32_t color = 0;      // Color: initial colour
    bool selection = false;  // Print: selection offered
};

// How the scripted user answers.
struct Reply {
    ui::Answer answer = ui::Answer::Ok;  // Cancel/No cancels a dialog
    QString path;                        // OpenFile, SaveFile, Folder: Windows path; Print: PDF file (host path)
    uint32_t color = 0;                  // Color
    // Window: what the user does in one of our own dialogs (sets its controls,
    // presses its buttons); runs while the dialog is shown.
    std::function<void(QDialog&)> act;

    static Reply button(ui::Answer a) { return Reply{a, {}, 0, {}}; }
    static Reply file(const QString& winPath) { return Reply{ui::Answer::Ok, winPath, 0, {}}; }
    static Reply colour(uint32_t bgr) { return Reply{ui::Answer::Ok, {}, bgr, {}}; }
    static Reply cancel() { return Reply{ui::Answer::Cancel, {}, 0, {}}; }
    static Reply window(std::function<void(QDialog&)> act) { return Reply{ui::Answer::Ok, {}, 0, std::move(act)}; }
};

class ScriptedResponder {
public:
    explicit ScriptedResponder(std::initializer_list<Reply> script = {});
    ~ScriptedResponder();
    ScriptedResponder(const ScriptedResponder&) = delete;
    ScriptedResponder& operator=(const ScriptedResponder&) = delete;

    void push(const Reply& reply) { script_.push_back(reply); }
    void push(ui::Answer answer) { script_.push_back(Reply::button(answer)); }

    const std::vector<Shown>& shown() const { return shown_; }
    // Convenience: the last entry shown (a default entry when none).
    Shown last() const { return shown_.empty() ? Shown{} : shown_.back(); }
    size_t pending() const { return script_.size(); }
    int unanswered() const { return unanswered_; }
    void clear()
    {
        shown_.clear();
        unanswered_ = 0;
    }

    // Used by the ui service: records `what` and returns the scripted reply,
    // or nullopt when the script is used up.
    std::optional<Reply> respond(const Shown& what);

    // The responder installed now, or nullptr.
    static ScriptedResponder* current();

    // Called for every dialog this responder has no reply left for.
    void onUnanswered(std::function<void(const Shown&)> handler) { onUnanswered_ = std::move(handler); }

private:
    friend class RealDialogs;
    std::deque<Reply> script_;
    std::vector<Shown> shown_;
    int unanswered_ = 0;
    ScriptedResponder* previous_ = nullptr;
    std::function<void(const Shown&)> onUnanswered_;
};

// While it lives, no responder is installed: dialogs are shown for real.
class RealDialogs {
public:
    RealDialogs();
    ~RealDialogs();
    RealDialogs(const RealDialogs&) = delete;
    RealDialogs& operator=(const RealDialogs&) = delete;

private:
    ScriptedResponder* lifted_ = nullptr;
};

}  // namespace velatra::platform
