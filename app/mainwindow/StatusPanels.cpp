#include "StatusPanels.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>

namespace velatra {

StatusPanels::StatusPanels(QWidget* parent)
    : QStatusBar(parent)
{
    for (auto& label : panels_) label = new QLabel(this);
    panels_[0]->setText(QStringLiteral("ｽﾃｰﾀｽ"));
    // A long hint is cut at the window's edge; it must not widen the main window.
    panels_[0]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addWidget(panels_[0], 1);  // the hint line takes the free width
    addPermanentWidget(panels_[1]);
    addPermanentWidget(panels_[2]);
    RefreshClock();
}

QLabel* StatusPanels::panel(int index) const
{
    return (index >= 1 && index <= 3) ? panels_[index - 1] : nullptr;
}

void StatusPanels::SetPanelText(int index, const QString& text)
{
    if (QLabel* label = panel(index)) label->setText(text);
}

QString StatusPanels::PanelText(int index) const
{
    const QLabel* label = panel(index);
    return label ? label->text() : QString();
}

void StatusPanels::RefreshClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    panels_[1]->setText(now.date().toString(QStringLiteral("yyyy/MM/dd")));
    panels_[2]->setText(now.time().toString(QStringLiteral("H:mm")));
}

}  // namespace velatra
