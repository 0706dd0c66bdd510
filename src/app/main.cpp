// ScenarioCropper: the window for summarising and cropping the scenarios of the Maps folder.

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QStyle>

#include "app/ScenarioCropper.xpm"
#include "app/Unit1.hpp"
#include "app/program_title.hpp"
#include "app/window_font.hpp"

namespace {

void CentreOnScreen(QWidget& window) {
    // The available geometry leaves out taskbars and docks, and works before the window is shown.
    const QRect screen = window.screen()->availableGeometry();
    window.setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(), screen));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Set before any window exists, since ShowFailureBox takes its caption from the application
    // name.
    QApplication::setApplicationName(app::ProgramTitle(QApplication::applicationFilePath()));
    QApplication::setFont(app::WindowFont());
    QApplication::setWindowIcon(QIcon(QPixmap(kScenarioCropperIcon)));
    // Declared after the application object, so it is destroyed first, as widgets must be.
    app::TForm1 form1;
    CentreOnScreen(form1);
    form1.show();
    return QApplication::exec();
}
