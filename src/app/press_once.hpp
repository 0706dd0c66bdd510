#pragma once
// One press, one action: a key held down presses a button once, however long it is held and
// however the window system reports its repeats.
//
// A held key comes back as repeated presses. The window system marks them as repeats, but not
// always: under X a repeat is a release and a press at the same moment, which Qt can take for a
// real release and a new press when the press has not arrived yet. So a press counts as a repeat
// when Qt says so, when its key is down already, or when it comes at the very moment of its key's
// last release. A repeat reaches only the control that took the key's real press, and never a
// button that acts once per press, nor a shortcut: a held key that pressed a button or a shortcut
// does nothing more, wherever the focus goes meanwhile, while held keys still repeat in an edit.

#include <QObject>
#include <QPointer>
#include <QtGlobal>
#include <map>
#include <optional>

class QAbstractButton;
class QKeyEvent;

namespace app {

// Marks button as one that acts once per press: a held key presses it once (KeyRepeatGuard), and
// a double click is one click, its second press dropped also where it reaches the window only
// after the first click's handler ended.
void PressOnce(QAbstractButton* button);

class KeyRepeatGuard : public QObject {
  public:
    // Watches every key event of the application while it lives.
    explicit KeyRepeatGuard(QObject* parent);

  protected:
    bool eventFilter(QObject* target, QEvent* event) override;

  private:
    struct KeyState {
        bool down = false;
        quint64 lastRelease = 0;
        QPointer<QObject> pressTarget;  // the control that took the last real press
    };
    // One press as its events report it.
    struct PressId {
        int key = 0;
        quint64 timestamp = 0;
        bool autoRepeat = false;
        bool operator==(const PressId&) const = default;
    };

    // Whether the press that event reports is a repeat. A press is judged once, whichever of its
    // events comes first: its shortcut override, or the press itself delivered to its first
    // object.
    bool IsRepeat(const QKeyEvent& event);
    bool TakeShortcutOverride(QKeyEvent& event);
    bool TakePress(QObject* target, const QKeyEvent& event);
    void TakeRelease(const QKeyEvent& event);

    std::map<int, KeyState> keys_;
    // The press judged last, until a release, and the verdict.
    std::optional<PressId> judged_;
    bool judgedRepeat_ = false;
};

}  // namespace app
