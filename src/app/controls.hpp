#pragma once
// The kinds of control the main window is made of, each placed by pixels in its parent and named
// after the control it stands for.

#include <QRect>
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace app {

// A static text of one line, cut off at its right edge.
QLabel* AddLabel(QWidget* parent, const QString& name, const QRect& place, const QString& text);

// A push button that Enter, as well as Space, presses while it has the focus.
QPushButton* AddButton(QWidget* parent, const QString& name, const QRect& place,
                       const QString& text);

// A single-line edit with its caption standing 3 pixels above it; the caption is named after
// the edit with "Label" appended.
QLineEdit* AddLabeledEdit(QWidget* parent, const QString& name, const QRect& place,
                          const QString& caption, int captionWidth);

// A read-only multi-line edit whose long lines wrap, without scroll bars.
QPlainTextEdit* AddMemo(QWidget* parent, const QString& name, const QRect& place);

// A sunken frame that only draws, beneath every other control of its parent.
QFrame* AddBevel(QWidget* parent, const QString& name, const QRect& place);

QCheckBox* AddCheckBox(QWidget* parent, const QString& name, const QRect& place,
                       const QString& text);

// A radio button without caption: its mark alone shows what it stands for.
QRadioButton* AddCaptionlessRadioButton(QWidget* parent, const QString& name, const QRect& place);

}  // namespace app
