// The main window's status bar with three panels: 1 the hint line, 2 the
// current date, 3 the current time. Panels are numbered from 1.
#pragma once

#include <QStatusBar>
#include <QString>

class QLabel;

namespace velatra {

class StatusPanels : public QStatusBar {
    Q_OBJECT

public:
    explicit StatusPanels(QWidget* parent = nullptr);

    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const;
    // Writes the current date and time into panels 2 and 3.
    void RefreshClock();

private:
    QLabel* panel(int index) const;
    QLabel* panels_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace velatra
