/*
 * Stacks two auto-repeating arrow buttons beside a line edit; each click goes through Step, which
 * reads the box, moves one within the range, writes the text and only then emits Change.
 */
#include "UpDown.h"

#include "platform/numtext.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velatra {

UpDown::UpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent)
    , buddy_(buddy)
    , minimum_(minimum)
    , maximum_(maximum)
    , up_(new QToolButton(this))
    , down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(16, 11);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, &UpDown::StepUp);
    connect(down_, &QToolButton::clicked, this, &UpDown::StepDown);
}

void UpDown::Step(int direction)
{
    if (!buddy_) return;
    const int shown = velatra::platform::num::roundHalfEven(velatra::platform::num::Val(buddy_->text()));
    // Clamping before the step makes an out-of-range value move from the nearest bound: 15 in a
    // 1..7 box steps down to 6, and 7 steps up and stays 7.
    const int value = std::clamp(std::clamp(shown, minimum_, maximum_) + direction, minimum_, maximum_);
    buddy_->setText(QString::number(value));
    emit Change();
}

}  // namespace velatra
