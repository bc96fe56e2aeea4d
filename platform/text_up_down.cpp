/*
 * Spin arrows for a QLineEdit: two auto-repeating buttons stacked with no margins or spacing.
 * Their clicks call StepUp and StepDown, which both go through Step. Step reads the box's text,
 * writes the stepped number back, and emits Change.
 */
#include "text_up_down.h"

#include "platform/numtext.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velatra::platform {

TextUpDown::TextUpDown(QLineEdit* buddy, int minimum, int maximum, int increment, QWidget* parent)
    : QWidget(parent)
    , buddy_(buddy)
    , minimum_(minimum)
    , maximum_(maximum)
    , increment_(increment)
    , up_(new QToolButton(this))
    , down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        button->setAutoRepeat(true);
        // Pressing an arrow leaves keyboard focus in the text box.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, &TextUpDown::StepUp);
    connect(down_, &QToolButton::clicked, this, &TextUpDown::StepDown);
}

void TextUpDown::setArrowSize(int width, int height)
{
    for (QToolButton* button : {up_, down_}) button->setFixedSize(width, height);
}

void TextUpDown::Step(int direction)
{
    // buddy_ is a QPointer, so it is null once the box has been destroyed.
    if (!buddy_) return;
    // The box may hold typed text; its number, brought into the range, is the starting point.
    const int shown = std::clamp(num::roundHalfEven(num::Val(buddy_->text())), minimum_, maximum_);
    const int value = std::clamp(shown + direction * increment_, minimum_, maximum_);
    // An arrow at the end of the range changes nothing and reports nothing.
    const QString text = QString::number(value);
    if (text == buddy_->text()) return;
    buddy_->setText(text);
    emit Change();
}

}  // namespace velatra::platform
