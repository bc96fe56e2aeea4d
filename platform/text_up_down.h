// Spin arrows bound to a text box. An arrow reads the number in the box,
// steps it by the increment within the range, writes it back and then
// reports Change (the box's own handlers see the text change first); an
// arrow that leaves the box as it is (at the end of the range) reports
// nothing. Typed
// text stays as typed (a QSpinBox would rewrite or refuse it); the step starts
// from the box's number brought into the range (text without a number is 0).
//
//   auto* arrows = new velatra::platform::TextUpDown(box, 1, 7);  // step 1
//   connect(arrows, &TextUpDown::Change, this, [this] { ... });
#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace velatra::platform {

class TextUpDown : public QWidget {
    Q_OBJECT
public:
    TextUpDown(QLineEdit* buddy, int minimum, int maximum, int increment = 1, QWidget* parent = nullptr);

    void StepUp() { Step(+1); }
    void StepDown() { Step(-1); }

    // Each arrow at a fixed size; by default they share the widget's height.
    void setArrowSize(int width, int height);
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void Change();

private:
    void Step(int direction);

    QPointer<QLineEdit> buddy_;
    int minimum_;
    int maximum_;
    int increment_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace velatra::platform
