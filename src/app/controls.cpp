/*
 * Creates child controls at fixed pixel places and sets the behaviour that Qt's defaults would not
 * give. Each Add function constructs its control with the parent, which then owns it, and passes
 * it through Place for its name and geometry; the returned pointer is for use, not for deletion.
 */
#include "app/controls.hpp"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace app {

namespace {

constexpr int kCaptionHeight = 13;
constexpr int kCaptionGap = 3;
// A memo's tab stops stand every eight average characters, as in the system's own edits.
constexpr int kMemoTabStopChars = 8;

// A push button that Enter presses while it has the focus, as on Windows. It stays no default
// button, so it looks as before; a held key presses it once.
class PushButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    // A repeated Enter from a held key is swallowed here and not passed to the base class. click()
    // does nothing on a disabled button.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
            QPushButton::keyPressEvent(event);
        } else if (!event->isAutoRepeat()) {
            click();
        }
    }
};

// Returns the control's own type, so callers can go on setting it up without a cast. An empty
// place suits a control that a layout will position later.
template <typename Control>
Control* Place(Control* control, const QString& name, const QRect& place) {
    control->setObjectName(name);
    control->setGeometry(place);
    return control;
}

}  // namespace

QLabel* AddLabel(QWidget* parent, const QString& name, const QRect& place, const QString& text) {
    auto* label = Place(new QLabel(text, parent), name, place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(false);
    return label;
}

QPushButton* AddButton(QWidget* parent, const QString& name, const QRect& place,
                       const QString& text) {
    auto* button = Place(new PushButton(text, parent), name, place);
    // Qt turns this on by itself for buttons inside a QDialog; Enter does not depend on it, as
    // PushButton handles the key.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* AddLabeledEdit(QWidget* parent, const QString& name, const QRect& place,
                          const QString& caption, int captionWidth) {
    // For an edit at top 40 the caption starts at 40 - 3 - 13 = 24 and fills rows 24 to 36,
    // leaving 37 to 39 empty.
    const QRect captionPlace(place.left(), place.top() - kCaptionGap - kCaptionHeight, captionWidth,
                             kCaptionHeight);
    AddLabel(parent, name + QStringLiteral("Label"), captionPlace, caption);
    return Place(new QLineEdit(parent), name, place);
}

QPlainTextEdit* AddMemo(QWidget* parent, const QString& name, const QRect& place) {
    auto* memo = Place(new QPlainTextEdit(parent), name, place);
    memo->setReadOnly(true);
    memo->setFocusPolicy(Qt::StrongFocus);
    // Tab moves on to the next control, so the keyboard does not get stuck in the memo.
    memo->setTabChangesFocus(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Measured once with the font of this moment; a font set later leaves the stops at their old
    // distance.
    memo->setTabStopDistance(kMemoTabStopChars * QFontMetricsF(memo->font()).averageCharWidth());
    return memo;
}

QFrame* AddBevel(QWidget* parent, const QString& name, const QRect& place) {
    auto* bevel = Place(new QFrame(parent), name, place);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // Clicks pass through the frame to what lies under it.
    bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Puts the frame below siblings that already exist; those created later stack above it anyway,
    // so the order of the Add calls is free.
    bevel->lower();
    return bevel;
}

QCheckBox* AddCheckBox(QWidget* parent, const QString& name, const QRect& place,
                       const QString& text) {
    return Place(new QCheckBox(text, parent), name, place);
}

QRadioButton* AddCaptionlessRadioButton(QWidget* parent, const QString& name, const QRect& place) {
    return Place(new QRadioButton(parent), name, place);
}

}  // namespace app
