#include "app/press_once.hpp"

#include <QAbstractButton>
#include <QApplicationStateChangeEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace app {

namespace {

constexpr const char* kPressOnce = "pressOnce";

// Drops the double-click events of the object it watches.
class DoubleClickFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::MouseButtonDblClick;
    }
};

bool PressesOnce(const QObject* target) {
    return target->property(kPressOnce).toBool();
}

}  // namespace

// The window system tells a double click by the times of the clicks, not by when they are
// handled, so the second click of a double click on a button whose handler takes long is one too.
void PressOnce(QAbstractButton* button) {
    button->setProperty(kPressOnce, true);
    button->installEventFilter(new DoubleClickFilter(button));
}

KeyRepeatGuard::KeyRepeatGuard(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeyRepeatGuard::eventFilter(QObject* target, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            return TakeShortcutOverride(*static_cast<QKeyEvent*>(event));
        case QEvent::KeyPress:
            return TakePress(target, *static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            TakeRelease(*static_cast<QKeyEvent*>(event));
            return false;
        case QEvent::ApplicationStateChange:
            // A key released while another program had the keyboard was never seen going up.
            if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() !=
                Qt::ApplicationActive) {
                keys_.clear();
            }
            return false;
        default:
            return false;
    }
}

bool KeyRepeatGuard::IsRepeat(const QKeyEvent& event) {
    const PressId id{event.key(), event.timestamp(), event.isAutoRepeat()};
    if (judged_ && *judged_ == id) {
        return judgedRepeat_;
    }
    KeyState& key = keys_[event.key()];
    judgedRepeat_ = event.isAutoRepeat() || key.down ||
                    (event.timestamp() != 0 && event.timestamp() == key.lastRelease);
    judged_ = id;
    key.down = true;
    if (!judgedRepeat_) {
        key.pressTarget = nullptr;
    }
    return judgedRepeat_;
}

// A repeat triggers no shortcut: taking the override, the focus control gets the press instead,
// which TakePress judges.
bool KeyRepeatGuard::TakeShortcutOverride(QKeyEvent& event) {
    if (!IsRepeat(event)) {
        return false;
    }
    event.accept();
    return true;
}

// The first control that a real press reaches takes the repeats; a press is delivered to the
// focus control's window before the control itself, and to its parents where it ignores it.
bool KeyRepeatGuard::TakePress(QObject* target, const QKeyEvent& event) {
    const bool repeat = IsRepeat(event);
    if (!target->isWidgetType()) {
        return false;
    }
    KeyState& key = keys_[event.key()];
    if (!repeat) {
        if (key.pressTarget == nullptr) {
            key.pressTarget = target;
        }
        return false;
    }
    return PressesOnce(target) || target != key.pressTarget;
}

void KeyRepeatGuard::TakeRelease(const QKeyEvent& event) {
    KeyState& key = keys_[event.key()];
    key.down = false;
    key.lastRelease = event.timestamp();
    judged_.reset();
}

}  // namespace app
