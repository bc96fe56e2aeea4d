/*
 * Steps an integer shown in a linked text box with two arrow buttons stacked on top of each other.
 * Each click reads the box's current text, rounds it and clamps it into the range, adds or
 * subtracts the increment, clamps again and writes the result back. value_ keeps the last result.
 * If the box has been destroyed, the QPointer is null and only the stored value is stepped.
 */
#include "TextUpDown.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/numtext.h"

namespace velatra {

TextUpDown::TextUpDown(QLineEdit* buddy, int minimum, int maximum, int increment, int value, QWidget* parent)
    : QWidget(parent)
    , buddy_(buddy)
    , minimum_(minimum)
    , maximum_(maximum)
    , increment_(increment)
    , value_(value)
    , up_(new QToolButton(this))
    , down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        // Holding an arrow down repeats its clicked signal, so the value keeps stepping.
        button->setAutoRepeat(true);
        // A click leaves keyboard focus in the text box.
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

void TextUpDown::StepUp()
{
    Step(+1);
}
void TextUpDown::StepDown()
{
    Step(-1);
}

void TextUpDown::Step(int direction)
{
    // The box may hold typed text; its number is the starting point.
    if (buddy_) {
        // Non-integer text is rounded to the nearest integer first. Example: with range 0..10 and
        // increment 2, the text "7.6" becomes 8, and StepUp then writes 10.
        const double shown = std::nearbyint(velatra::platform::num::Val(buddy_->text()));
        // Clamping is done in double before the cast, so a huge typed number never reaches the int
        // conversion.
        value_ = static_cast<int>(std::clamp(shown, double(minimum_), double(maximum_)));
    }
    value_ = std::clamp(value_ + direction * increment_, minimum_, maximum_);
    if (buddy_) buddy_->setText(QString::number(value_));
}

}  // namespace velatra
