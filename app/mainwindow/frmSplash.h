#pragma once
// The splash window shown while the main window loads: product name, platform
// line and version. It has no commands and ignores clicks.

#include <QWidget>

class QFrame;
class QLabel;

namespace velatra {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    // Shows the window centred on the screen and paints it at once.
    void ShowNow();

    QFrame* fraMainFrame;
    QLabel* picLogo;
    QLabel* lblCompanyProduct;
    QLabel* lblPlatform;
    QLabel* lblVersion;
};

}  // namespace velatra
